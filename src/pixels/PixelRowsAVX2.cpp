// The pixel loops in AVX2 steps, built for x86 processors only (elsewhere
// the file is empty) and run where the processor has them. Every function
// carries the instruction set itself rather than the file being compiled
// for it, so that nothing of a shared header is compiled here for a
// processor that might lack it.
#include "PixelRowsSets.h"

#ifdef PELORA_PIXELS_AVX2
#include <immintrin.h>

namespace {
// A cell's rows are a few dozen to a few hundred pixels: in steps of 32
// the compiler's loop leaves up to 31 of them to a pixel-by-pixel tail, and
// a tail of another length on every row. Both passes give the same result
// when run twice over a pixel, so the last step here is the row's last 32
// pixels, overlapping the one before; it is worked out first, from the
// pixels as they were, and stored last.
[[gnu::target("avx2")]] inline __m256i Load32(const uint8_t* P) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
}
[[gnu::target("avx2")]] inline __m256i Highlit(const uint8_t* S, const uint8_t* A, __m256i Keys) {
    const __m256i Atlas = Load32(A);
    return _mm256_blendv_epi8(Atlas, Load32(S), _mm256_cmpeq_epi8(Atlas, Keys));
}
[[gnu::target("avx2")]] inline __m256i MapPutBack(const uint8_t* S, const uint8_t* A, const uint8_t* M,
                                                  __m256i Colours, __m256i Keys) {
    const __m256i Atlas = Load32(A);
    const __m256i Pixel = _mm256_blendv_epi8(Atlas, Load32(M), _mm256_cmpeq_epi8(Atlas, Colours));
    return _mm256_blendv_epi8(Pixel, Load32(S), _mm256_cmpeq_epi8(Pixel, Keys));
}
}  // namespace

namespace PixelRows::AVX2 {

bool Supported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

[[gnu::target("avx2")]] void HighlightRow(uint8_t* __restrict S, const uint8_t* __restrict A, int W, uint8_t Key) {
    const __m256i Keys = _mm256_set1_epi8(char(Key));
    const int Last = W - 32;
    const __m256i Tail = Highlit(S + Last, A + Last, Keys);
    for (int K = 0; K < Last; K += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(S + K), Highlit(S + K, A + K, Keys));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(S + Last), Tail);
}

[[gnu::target("avx2")]] void PutMapBackRow(uint8_t* __restrict S, const uint8_t* __restrict A,
                                           const uint8_t* __restrict M, int W, uint8_t Colour, uint8_t Key) {
    const __m256i Keys = _mm256_set1_epi8(char(Key)), Colours = _mm256_set1_epi8(char(Colour));
    const int Last = W - 32;
    const __m256i Tail = MapPutBack(S + Last, A + Last, M + Last, Colours, Keys);
    for (int K = 0; K < Last; K += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(S + K), MapPutBack(S + K, A + K, M + K, Colours, Keys));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(S + Last), Tail);
}

// In steps of 8 pixels, the last step of a row being its last 8 pixels
// (overlapping the one before, which writes the same there) instead of a
// pixel-by-pixel tail of another length on every row.
[[gnu::target("avx2")]] void CopyOpaque(uint32_t* __restrict Dest, size_t DestStride,
                                        const uint32_t* __restrict Source, size_t SourceStride, int Width,
                                        int Height) {
    const __m256i Opaque = _mm256_set1_epi32(int(0xFF000000u));
    const int Last = Width - 8;
    for (int Row = 0; Row < Height; ++Row, Dest += DestStride, Source += SourceStride) {
        for (int I = 0; I < Last; I += 8) {
            const __m256i Pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + I));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dest + I), _mm256_or_si256(Pixels, Opaque));
        }
        const __m256i Pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Source + Last));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Dest + Last), _mm256_or_si256(Pixels, Opaque));
    }
}

}  // namespace PixelRows::AVX2
#endif
