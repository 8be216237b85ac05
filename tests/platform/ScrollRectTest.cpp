// The device context's scroll, which the map room uses to move the still
// visible part of the view on the screen instead of transferring it again.
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "Graphics.h"

namespace {

struct TScrollRectCase {
    TRect R;
    TPoint Delta;
};

class ScrollRect : public testing::TestWithParam<TScrollRectCase> {};

TEST_P(ScrollRect, MovesThePixelsOfTheRectangleAndNothingElse) {
    TFakePlatform Fake;
    constexpr int W = 13, H = 9;
    TDeviceContext DC(Fake.DisplayDouble, W, H);
    // Distinct pixels, written through a transfer of a W x H bottom-up picture.
    std::vector<uint8_t> Bits(size_t(16) * H);
    for (int Row = 0; Row < H; ++Row)
        for (int X = 0; X < W; ++X) Bits[size_t(Row) * 16 + X] = uint8_t((H - 1 - Row) * W + X);
    TBitmapInfo Info;
    Info.Header.biWidth = W;
    Info.Header.biHeight = H;
    for (int I = 0; I < 256; ++I) Info.Colors[I] = uint16_t(I);
    ASSERT_EQ(DC.StretchDIBits(0, 0, W, H, 0, 0, W, H, Bits.data(), Info, DIB_PAL_COLORS, SRCCOPY), H);
    const std::vector<uint32_t> Before = DC.Pixels();

    const TScrollRectCase& Case = GetParam();
    DC.ScrollRect(Case.R, Case.Delta);

    const TRect Image{0, 0, W, H};
    uint64_t Moved = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const TPoint From = SubtractPoint({X, Y}, Case.Delta);
            const bool Written = PtInRect(Case.R, From) && PtInRect(Image, From);
            const uint32_t Want = Written ? Before[size_t(From.Y) * W + From.X] : Before[size_t(Y) * W + X];
            EXPECT_EQ(DC.Pixel(X, Y), Want) << X << "," << Y;
            Moved += Written;
        }
    EXPECT_EQ(DC.PixelsScrolled(), Moved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollRect,
                         testing::Values(TScrollRectCase{{2, 1, 11, 8}, {-2, 0}}, TScrollRectCase{{0, 0, 13, 9}, {3, 2}},
                                         TScrollRectCase{{0, 3, 13, 9}, {0, -3}}, TScrollRectCase{{1, 1, 6, 6}, {-4, 5}},
                                         TScrollRectCase{{-5, -5, 20, 20}, {1, -1}},
                                         TScrollRectCase{{0, 0, 13, 9}, {13, 0}}, TScrollRectCase{{4, 4, 4, 8}, {1, 1}}));

}  // namespace
