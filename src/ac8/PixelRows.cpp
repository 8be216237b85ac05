// The choice of the pixel loops, made once when the program starts: the
// widest set the processor runs, for rows long enough for its steps.
#include "PixelRows.h"

#include "PixelRowsSets.h"

namespace PixelRows {
namespace {
#ifdef PELORA_PIXELS_AVX2
const bool UseAVX2 = AVX2::Supported();
#else
constexpr bool UseAVX2 = false;
#endif
}  // namespace

void HighlightRow(uint8_t* S, const uint8_t* A, int W, uint8_t Key) {
    if (UseAVX2 && W >= 32) return AVX2::HighlightRow(S, A, W, Key);
    Generic::HighlightRow(S, A, W, Key);
}

void PutMapBackRow(uint8_t* S, const uint8_t* A, const uint8_t* M, int W, uint8_t Colour, uint8_t Key) {
    if (UseAVX2 && W >= 32) return AVX2::PutMapBackRow(S, A, M, W, Colour, Key);
    Generic::PutMapBackRow(S, A, M, W, Colour, Key);
}

void CopyOpaque(uint32_t* Dest, size_t DestStride, const uint32_t* Source, size_t SourceStride, int Width,
                int Height) {
    if (UseAVX2 && Width >= 8) return AVX2::CopyOpaque(Dest, DestStride, Source, SourceStride, Width, Height);
    Generic::CopyOpaque(Dest, DestStride, Source, SourceStride, Width, Height);
}

const char* InstructionSet() { return UseAVX2 ? "avx2" : "generic"; }

}  // namespace PixelRows
