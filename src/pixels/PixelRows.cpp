// The choice of the pixel loops, made once when the program starts: the
// widest set the processor runs, for rows long enough for its steps.
#include "PixelRows.h"

#include "PixelRowsSets.h"

namespace PixelRows {
#ifdef PELORA_PIXELS_AVX2
namespace {
const bool UseAVX2 = AVX2::Supported();
}  // namespace
#endif

void HighlightRow(uint8_t* S, const uint8_t* A, int W, uint8_t Key) {
#ifdef PELORA_PIXELS_AVX2
    if (UseAVX2 && W >= 32) return AVX2::HighlightRow(S, A, W, Key);
#endif
    Generic::HighlightRow(S, A, W, Key);
}

void PutMapBackRow(uint8_t* S, const uint8_t* A, const uint8_t* M, int W, uint8_t Colour, uint8_t Key) {
#ifdef PELORA_PIXELS_AVX2
    if (UseAVX2 && W >= 32) return AVX2::PutMapBackRow(S, A, M, W, Colour, Key);
#endif
    Generic::PutMapBackRow(S, A, M, W, Colour, Key);
}

void CopyOpaque(uint32_t* Dest, size_t DestStride, const uint32_t* Source, size_t SourceStride, int Width,
                int Height) {
#ifdef PELORA_PIXELS_AVX2
    if (UseAVX2 && Width >= 8) return AVX2::CopyOpaque(Dest, DestStride, Source, SourceStride, Width, Height);
#endif
    Generic::CopyOpaque(Dest, DestStride, Source, SourceStride, Width, Height);
}

const char* InstructionSet() {
#ifdef PELORA_PIXELS_AVX2
    if (UseAVX2) return "avx2";
#endif
    return "generic";
}

}  // namespace PixelRows
