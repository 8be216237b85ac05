#pragma once
// The loops of each instruction set, for the choice in PixelRows.cpp only:
// callers use PixelRows.h.
#include <cstddef>
#include <cstdint>

// The processors with AVX2 loops in this build.
#if defined(__x86_64__) || defined(__i386__)
#define PELORA_PIXELS_AVX2 1
#endif

// What every processor runs, as the compiler's own vector steps take it.
// The wider sets leave rows too short for their steps to these.
namespace PixelRows::Generic {
void HighlightRow(uint8_t* __restrict S, const uint8_t* __restrict A, int W, uint8_t Key);
void PutMapBackRow(uint8_t* __restrict S, const uint8_t* __restrict A, const uint8_t* __restrict M, int W,
                   uint8_t Colour, uint8_t Key);
void CopyOpaque(uint32_t* __restrict Dest, size_t DestStride, const uint32_t* __restrict Source,
                size_t SourceStride, int Width, int Height);
}  // namespace PixelRows::Generic

#ifdef PELORA_PIXELS_AVX2
namespace PixelRows::AVX2 {
// True where the processor runs AVX2.
bool Supported();
// Rows of at least 32 pixels (HighlightRow, PutMapBackRow) and at least 8
// pixels (CopyOpaque).
void HighlightRow(uint8_t* __restrict S, const uint8_t* __restrict A, int W, uint8_t Key);
void PutMapBackRow(uint8_t* __restrict S, const uint8_t* __restrict A, const uint8_t* __restrict M, int W,
                   uint8_t Colour, uint8_t Key);
void CopyOpaque(uint32_t* __restrict Dest, size_t DestStride, const uint32_t* __restrict Source,
                size_t SourceStride, int Width, int Height);
}  // namespace PixelRows::AVX2
#endif
