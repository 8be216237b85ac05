// The pixel loops every processor builds and runs. They are choices rather
// than jumps on pixels all read, so that the compiler takes them in vector
// steps; each is a function of its own, out of the callers' loops over rows
// (whose line calls can throw, and inlined there the compiler no longer
// takes them in vector steps).
#include "PixelRowsSets.h"

namespace PixelRows::Generic {

void HighlightRow(uint8_t* __restrict S, const uint8_t* __restrict A, int W, uint8_t Key) {
    for (int K = 0; K < W; ++K) {
        const uint8_t Atlas = A[K], Shown = S[K];
        S[K] = Atlas != Key ? Atlas : Shown;
    }
}

void PutMapBackRow(uint8_t* __restrict S, const uint8_t* __restrict A, const uint8_t* __restrict M, int W,
                   uint8_t Colour, uint8_t Key) {
    for (int K = 0; K < W; ++K) {
        const uint8_t Atlas = A[K], Under = M[K], Shown = S[K];
        const uint8_t Pixel = Atlas != Colour ? Atlas : Under;
        S[K] = Pixel != Key ? Pixel : Shown;
    }
}

// One call for a whole part: the view's parts are bands of a few dozen
// pixels' width, where a call and a look at the target's row length per row
// would weigh.
void CopyOpaque(uint32_t* __restrict Dest, size_t DestStride, const uint32_t* __restrict Source,
                size_t SourceStride, int Width, int Height) {
    for (int Row = 0; Row < Height; ++Row, Dest += DestStride, Source += SourceStride)
        for (int I = 0; I < Width; ++I) Dest[I] = Source[I] | 0xFF000000u;
}

}  // namespace PixelRows::Generic
