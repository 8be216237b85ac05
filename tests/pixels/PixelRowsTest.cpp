// The pixel loops against the rule each one stands for, pixel by pixel, at
// every row length around the steps of the instruction sets (a tail of
// every length, rows shorter than one step) and with rows that start at odd
// addresses. The set in use is the one the processor running the test
// chooses; the cross build runs the same table on other processors.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "PixelRows.h"

namespace {

std::vector<uint8_t> Bytes(size_t Count, uint32_t Seed, int Values) {
    std::mt19937 Random(Seed);
    std::vector<uint8_t> Result(Count);
    // Few values, so that keys and colours come up often.
    for (uint8_t& B : Result) B = uint8_t(Random() % Values);
    return Result;
}

// Lengths 0..80 cross one, two and three steps of 32 and of 8; 500 is a
// wide cell.
std::vector<int> Lengths() {
    std::vector<int> Result;
    for (int W = 0; W <= 80; ++W) Result.push_back(W);
    Result.push_back(500);
    return Result;
}

TEST(PixelRowsTest, ReportsTheSetInUse) {
    const std::string Set = PixelRows::InstructionSet();
    EXPECT_TRUE(Set == "avx2" || Set == "generic") << Set;
}

TEST(PixelRowsTest, HighlightRowDrawsTheAtlasButItsKey) {
    for (const int W : Lengths())
        for (const int Offset : {0, 1, 7}) {
            const uint8_t Key = 2;
            const std::vector<uint8_t> Atlas = Bytes(W + 8, W * 3 + 1, 4);
            std::vector<uint8_t> Shown = Bytes(W + 8, W * 3 + 2, 256);
            std::vector<uint8_t> Expected = Shown;
            for (int K = 0; K < W; ++K)
                if (Atlas[Offset + K] != Key) Expected[Offset + K] = Atlas[Offset + K];
            PixelRows::HighlightRow(Shown.data() + Offset, Atlas.data() + Offset, W, Key);
            ASSERT_EQ(Shown, Expected) << "width " << W << ", offset " << Offset;
        }
}

TEST(PixelRowsTest, PutMapBackRowBringsTheMapBackUnderTheColour) {
    for (const int W : Lengths())
        for (const int Offset : {0, 3}) {
            const uint8_t Key = 1, Colour = 2;
            const std::vector<uint8_t> Atlas = Bytes(W + 8, W * 5 + 1, 4);
            // The map holds the key too: a map pixel equal to it leaves the
            // surface alone as well.
            const std::vector<uint8_t> Map = Bytes(W + 8, W * 5 + 2, 3);
            std::vector<uint8_t> Shown = Bytes(W + 8, W * 5 + 3, 256);
            std::vector<uint8_t> Expected = Shown;
            for (int K = Offset; K < Offset + W; ++K) {
                const uint8_t Pixel = Atlas[K] == Colour ? Map[K] : Atlas[K];
                if (Pixel != Key) Expected[K] = Pixel;
            }
            PixelRows::PutMapBackRow(Shown.data() + Offset, Atlas.data() + Offset, Map.data() + Offset, W, Colour,
                                     Key);
            ASSERT_EQ(Shown, Expected) << "width " << W << ", offset " << Offset;
        }
}

TEST(PixelRowsTest, CopyOpaqueSetsTheAlphaOfEveryPixelOfThePart) {
    for (const int W : Lengths())
        for (const int Height : {1, 3}) {
            // Rows further apart than the part is wide, on both sides, and
            // a target that keeps its pixels outside the part.
            const size_t SourceStride = size_t(W) + 5, DestStride = size_t(W) + 3;
            std::mt19937 Random(uint32_t(W * 7 + Height));
            std::vector<uint32_t> Source(SourceStride * Height), Dest(DestStride * Height + 1);
            for (uint32_t& P : Source) P = uint32_t(Random()) & 0x7FFFFFFFu;
            for (uint32_t& P : Dest) P = uint32_t(Random()) & 0x7FFFFFFFu;
            std::vector<uint32_t> Expected = Dest;
            for (int Row = 0; Row < Height; ++Row)
                for (int I = 0; I < W; ++I)
                    Expected[Row * DestStride + I] = Source[Row * SourceStride + I] | 0xFF000000u;
            PixelRows::CopyOpaque(Dest.data(), DestStride, Source.data(), SourceStride, W, Height);
            ASSERT_EQ(Dest, Expected) << "width " << W << ", height " << Height;
        }
}

}  // namespace
