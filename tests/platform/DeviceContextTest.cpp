#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Records what a device context reports to its window.
struct TReports {
    explicit TReports(TDeviceContext& DC) {
        DC.OnChanged = [this](const TRect& R) { Changed.push_back(R); };
    }
    std::vector<TRect> Changed;
};

bool SameRect(const TRect& A, const TRect& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

struct TTransferReportCase {
    const char* Name;
    int X, Y, Width, Height, SourceX, SourceY;
    TRect Reported;  // all zero: nothing written, nothing reported
};

class TransferReport : public testing::TestWithParam<TTransferReportCase> {};

// A window repaints what its device context reports: exactly the pixels a
// transfer wrote, whatever part of the request fell outside.
TEST_P(TransferReport, ReportsExactlyTheRectangleWritten) {
    const TTransferReportCase& Case = GetParam();
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 10, 8);
    DC.SelectPalette(MakeRampPalette(P), false);
    TReports Reports(DC);
    const std::vector<uint8_t> Bits(size_t(8) * 6, 7);  // 6 x 6 picture, stride 8
    const TBitmapInfo Info = IdentityInfo(6, 6);
    DC.StretchDIBits(Case.X, Case.Y, Case.Width, Case.Height, Case.SourceX, Case.SourceY, Case.Width, Case.Height,
                     Bits.data(), Info, DIB_PAL_COLORS, SRCCOPY);
    int Written = 0;
    for (int Y = 0; Y < DC.Height(); ++Y)
        for (int X = 0; X < DC.Width(); ++X) {
            const bool In = PtInRect(Case.Reported, {X, Y});
            Written += DC.Pixel(X, Y) != 0;
            EXPECT_EQ(DC.Pixel(X, Y) != 0, In) << X << "," << Y;
        }
    if (IsRectEmpty(Case.Reported)) {
        EXPECT_TRUE(Reports.Changed.empty());
    } else {
        ASSERT_EQ(Reports.Changed.size(), 1u);
        EXPECT_TRUE(SameRect(Reports.Changed[0], Case.Reported))
            << Reports.Changed[0].Left << "," << Reports.Changed[0].Top << "," << Reports.Changed[0].Right << ","
            << Reports.Changed[0].Bottom;
    }
    EXPECT_EQ(uint64_t(Written), DC.PixelsTransferred());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransferReport,
    testing::Values(TTransferReportCase{"Inside", 2, 1, 4, 3, 1, 1, {2, 1, 6, 4}},
                    TTransferReportCase{"PastTheRightAndBottomEdges", 8, 6, 4, 4, 0, 0, {8, 6, 10, 8}},
                    TTransferReportCase{"BeforeTheLeftAndTopEdges", -3, -2, 5, 5, 0, 0, {0, 0, 2, 3}},
                    TTransferReportCase{"PastTheSourcesRightEdge", 0, 0, 5, 2, 3, 0, {0, 0, 3, 2}},
                    // Source rows 4 to 7 from the bottom: two of them exist,
                    // and they are the lower two destination rows.
                    TTransferReportCase{"PastTheSourcesTop", 1, 1, 2, 4, 0, 4, {1, 3, 3, 5}},
                    TTransferReportCase{"WhollyOutside", 12, 0, 3, 3, 0, 0, {0, 0, 0, 0}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Pixels that keep their colour need no repaint: a transfer reports the
// rows it changed, joined into bands as wide as the changes in them while a
// band stays mostly changed.
TEST(DeviceContext, TransferReportsOnlyWhatChanged) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 10, 40);
    DC.SelectPalette(MakeRampPalette(P), false);
    TReports Reports(DC);
    std::vector<uint8_t> Bits(size_t(8) * 20, 7);  // 6 x 20 picture, stride 8
    const TBitmapInfo Info = IdentityInfo(6, 20);
    auto Send = [&] {
        Reports.Changed.clear();
        DC.StretchDIBits(2, 3, 6, 20, 0, 0, 6, 20, Bits.data(), Info, DIB_PAL_COLORS, SRCCOPY);
    };
    // Stored rows count from the bottom: the top row on the screen is 19.
    auto Put = [&](int ScreenRow, int Column) { Bits[size_t(19 - ScreenRow) * 8 + size_t(Column)] = 9; };
    Send();
    // Twenty whole rows changed: one band.
    ASSERT_EQ(Reports.Changed.size(), 1u);
    EXPECT_TRUE(SameRect(Reports.Changed[0], {2, 3, 8, 23}));

    Send();
    EXPECT_TRUE(Reports.Changed.empty());
    EXPECT_EQ(DC.PixelsTransferred(), 2u * 6 * 20);

    // Two pixels of the top row and one of the next: a band round both
    // would be more unchanged than changed, so each row comes alone.
    Put(0, 1);
    Put(0, 4);
    Put(1, 2);
    Send();
    ASSERT_EQ(Reports.Changed.size(), 2u);
    EXPECT_TRUE(SameRect(Reports.Changed[0], {3, 3, 7, 4}));
    EXPECT_TRUE(SameRect(Reports.Changed[1], {4, 4, 5, 5}));
    EXPECT_EQ(DC.Pixel(3, 3), Ramp(9));
    EXPECT_EQ(DC.Pixel(6, 3), Ramp(9));
    EXPECT_EQ(DC.Pixel(4, 4), Ramp(9));
    EXPECT_EQ(DC.Pixel(4, 3), Ramp(7));

    // Three rows changed alike, a row unchanged, one more: two bands.
    for (int Row : {10, 11, 12, 14}) {
        Put(Row, 2);
        Put(Row, 3);
    }
    Send();
    ASSERT_EQ(Reports.Changed.size(), 2u);
    EXPECT_TRUE(SameRect(Reports.Changed[0], {4, 13, 6, 16}));
    EXPECT_TRUE(SameRect(Reports.Changed[1], {4, 17, 6, 18}));
}

TEST(DeviceContext, FrameReportsOnlyTheEdgesItChanged) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 6, 5);
    DC.SelectPalette(MakeRampPalette(P), false);
    TReports Reports(DC);
    constexpr uint32_t Ink = 0x123456;
    DC.FrameRect({0, 0, 6, 5}, Ink);
    // Four edges that together cover the frame's pixels once each.
    ASSERT_EQ(Reports.Changed.size(), 4u);
    int Area = 0;
    for (const TRect& R : Reports.Changed) Area += RectWidth(R) * RectHeight(R);
    EXPECT_EQ(Area, 2 * 6 + 2 * 3);

    // Drawn again over itself: nothing changed, nothing to repaint.
    Reports.Changed.clear();
    DC.FrameRect({0, 0, 6, 5}, Ink);
    EXPECT_TRUE(Reports.Changed.empty());

    // A transfer wrote one pixel of the right edge: only that edge comes back.
    const uint8_t Bits[4] = {9, 0, 0, 0};
    DC.StretchDIBits(5, 2, 1, 1, 0, 0, 1, 1, Bits, IdentityInfo(1, 1), DIB_PAL_COLORS, SRCCOPY);
    Reports.Changed.clear();
    DC.FrameRect({0, 0, 6, 5}, Ink);
    ASSERT_EQ(Reports.Changed.size(), 1u);
    EXPECT_TRUE(SameRect(Reports.Changed[0], {5, 1, 6, 4}));
    EXPECT_EQ(DC.Pixel(5, 2), Ink);
}

TEST(DeviceContext, ScrollIsReportedAsAMoveOrElseAsItsDestination) {
    TFakePlatform P;
    TDeviceContext DC(P.Display(), 10, 8);
    TReports Reports(DC);
    // Without a listener for moves the window repaints the destination,
    // clipped like the move itself.
    DC.ScrollRect({-2, 0, 10, 8}, {-3, 0});
    ASSERT_EQ(Reports.Changed.size(), 1u);
    EXPECT_TRUE(SameRect(Reports.Changed[0], {0, 0, 7, 8}));

    std::vector<std::pair<TRect, TPoint>> Moves;
    DC.OnScrolled = [&](const TRect& Source, TPoint Delta) { Moves.push_back({Source, Delta}); };
    Reports.Changed.clear();
    DC.ScrollRect({0, 2, 10, 8}, {0, -2});
    EXPECT_TRUE(Reports.Changed.empty());
    ASSERT_EQ(Moves.size(), 1u);
    EXPECT_TRUE(SameRect(Moves[0].first, {0, 2, 10, 8}));
    EXPECT_EQ(Moves[0].second.X, 0);
    EXPECT_EQ(Moves[0].second.Y, -2);
    // A move that lands wholly outside moves nothing and says nothing.
    DC.ScrollRect({0, 0, 10, 8}, {10, 0});
    EXPECT_EQ(Moves.size(), 1u);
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
