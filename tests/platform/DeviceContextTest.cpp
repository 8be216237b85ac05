#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "Graphics.h"

namespace {

// A palette whose entry i is (i, 255 - i, 7).
HPALETTE MakeRampPalette(TFakePlatform& P) {
    TLogPalette L;
    for (int I = 0; I < 256; ++I) L.Entries[I] = {uint8_t(I), uint8_t(255 - I), 7, 0};
    return P.Display().CreatePalette(L);
}

uint32_t Ramp(int I) { return (uint32_t(I) << 16) | (uint32_t(255 - I) << 8) | 7; }

TBitmapInfo IdentityInfo(int Width, int Height) {
    TBitmapInfo Info;
    Info.Header.biWidth = Width;
    Info.Header.biHeight = Height;
    for (int I = 0; I < 256; ++I) Info.Colors[I] = uint16_t(I);
    return Info;
}

TEST(DeviceContext, TransfersBottomUpRowsThroughTheSelectedPalette) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 8, 8);
    DC.SelectPalette(MakeRampPalette(P), false);
    // 3 x 2 bitmap, stride 4: stored row 0 is the bottom row.
    const uint8_t Bits[] = {10, 11, 12, 0, 20, 21, 22, 0};
    TBitmapInfo Info = IdentityInfo(3, 2);
    EXPECT_EQ(DC.StretchDIBits(1, 1, 3, 2, 0, 0, 3, 2, Bits, Info, DIB_PAL_COLORS, SRCCOPY), 2);
    EXPECT_EQ(DC.Pixel(1, 1), Ramp(20));  // top row shows the upper stored row
    EXPECT_EQ(DC.Pixel(3, 2), Ramp(12));
    EXPECT_EQ(DC.Pixel(0, 0), 0u);
    EXPECT_EQ(DC.Pixel(4, 1), 0u);
    EXPECT_EQ(DC.PixelsTransferred(), 6u);

    // A part: source x 1, source y 1 (counted from the bottom), one row.
    DC.StretchDIBits(5, 5, 2, 1, 1, 1, 2, 1, Bits, Info, DIB_PAL_COLORS, SRCCOPY);
    EXPECT_EQ(DC.Pixel(5, 5), Ramp(21));
    EXPECT_EQ(DC.Pixel(6, 5), Ramp(22));
}

TEST(DeviceContext, MaskAndImageOperationsKeepTheKeyedPixels) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 2, 1);
    TLogPalette L;
    L.Entries[0] = {0, 0, 0, 0};
    L.Entries[255] = {255, 255, 255, 0};
    L.Entries[9] = {200, 100, 50, 0};
    DC.SelectPalette(P.Display().CreatePalette(L), false);
    const uint8_t Clear[] = {9, 9, 0, 0};
    DC.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, Clear, IdentityInfo(2, 1), DIB_PAL_COLORS, SRCCOPY);
    // Pixel 0 is opaque (value 9), pixel 1 carries the key (value 3).
    const uint8_t Bits[] = {9, 3, 0, 0};
    TBitmapInfo Mask = IdentityInfo(2, 1), Image = IdentityInfo(2, 1);
    for (int I = 0; I < 256; ++I) Mask.Colors[I] = 0;
    Mask.Colors[3] = 255;
    Image.Colors[3] = 0;
    L.Entries[9] = {1, 2, 3, 0};
    DC.SelectPalette(P.Display().CreatePalette(L), false);
    DC.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, Bits, Mask, DIB_PAL_COLORS, SRCAND);
    DC.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, Bits, Image, DIB_PAL_COLORS, SRCPAINT);
    EXPECT_EQ(DC.Pixel(0, 0), 0x010203u);
    EXPECT_EQ(DC.Pixel(1, 0), 0xC86432u);
}

TEST(DeviceContext, RefusesWhatItDoesNotDo) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 4, 4);
    const uint8_t Bits[16] = {};
    TBitmapInfo Info = IdentityInfo(4, 4);
    struct Case {
        int W, H, SW, SH;
        uint32_t Usage, Rop;
    } Cases[] = {
        {2, 2, 4, 4, DIB_PAL_COLORS, SRCCOPY},  // scaling
        {0, 2, 0, 2, DIB_PAL_COLORS, SRCCOPY},  // empty
        {2, 2, 2, 2, 0, SRCCOPY},               // RGB colours
        {2, 2, 2, 2, DIB_PAL_COLORS, 0x42},     // other raster operation
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DC.StretchDIBits(0, 0, C.W, C.H, 0, 0, C.SW, C.SH, Bits, Info, C.Usage, C.Rop), 0);
    EXPECT_EQ(DC.TransferCount(), 0u);
}

TEST(DeviceContext, TransfersAreClippedToImageAndBitmap) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 3, 3);
    const uint8_t Bits[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    TBitmapInfo Info = IdentityInfo(4, 4);
    // Sticks out of the image on every side and out of the bitmap below.
    DC.StretchDIBits(-2, -2, 8, 8, -1, -1, 8, 8, Bits, Info, DIB_PAL_COLORS, SRCCOPY);
    EXPECT_LE(DC.PixelsTransferred(), 9u);
}

TEST(DeviceContext, FrameRectDrawsOnePixelInside) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 5, 4);
    DC.FrameRect({0, 0, 5, 4}, 0xABCDEF);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 5; ++X) {
            bool Edge = X == 0 || Y == 0 || X == 4 || Y == 3;
            EXPECT_EQ(DC.Pixel(X, Y), Edge ? 0xABCDEFu : 0u) << X << "," << Y;
        }
}

TEST(PaletteStore, HandlesAreDistinctAndDeletable) {
    TPaletteStore Store;
    TLogPalette L;
    HPALETTE A = Store.Create(L), B = Store.Create(L);
    EXPECT_NE(A, 0u);
    EXPECT_NE(A, B);
    EXPECT_TRUE(Store.Delete(A));
    EXPECT_FALSE(Store.Delete(A));
    EXPECT_EQ(Store.Find(A), nullptr);
    EXPECT_NE(Store.Find(B), nullptr);
}

}  // namespace
