// The drawing surface: line access, fill, copies with colour key, mirroring
// and clipping, transfers to a device context, and damage.
#include "AC8TestSupport.h"
#include "FakePlatform.h"

using namespace ac8test;

namespace {
// With no palette selected the fake display's grey system palette applies:
// value v shows as (v, v, v).
uint32_t Grey(uint8_t V) { return (uint32_t(V) << 16) | (uint32_t(V) << 8) | V; }

// Walks the damage list from Next(nullptr) until Next gives null, keeping the order in which
// rectangles are held.
std::vector<TRect> DamageRects(const TAC8ImageData& Surface) {
    std::vector<TRect> Out;
    for (TQevNode* N = Surface.Damage().Next(nullptr); N; N = Surface.Damage().Next(N))
        Out.push_back(static_cast<TDamageNode*>(N)->FRect);
    return Out;
}
}  // namespace

TEST(SurfaceLines, StartLineAndRanges) {
    // Rows are held bottom-up: segment 0 starts with row 255, and segment 1 holds rows 0..127
    // starting with row 127.
    TSurface S(256, 256);  // two segments of 128 rows
    uint8_t* Bottom = S->StartLine(0, 255);
    EXPECT_EQ(Bottom, S.Image->FSegments[0]->FData) << "first byte of segment 0";
    uint8_t* Top = S->StartLine(3, 127);
    EXPECT_EQ(Top, S.Image->FSegments[1]->FData + 3) << "row 0 of segment 1";
    struct TCase {
        int X, Y;
    };
    // Each case lies one step outside a single edge. GetPixel reports StartLine's message because
    // it goes through it.
    for (TCase C : std::vector<TCase>{{256, 0}, {-1, 0}, {0, 256}, {0, -1}}) {
        EXPECT_EQ(ErrorOf([&] { S->StartLine(C.X, C.Y); }), "StartLine: co-ordinates outside drawing area");
        EXPECT_EQ(ErrorOf([&] { S->UnlockSegment(C.X, C.Y); }), "UnlockSegment: co-ordinates outside drawing area");
        EXPECT_EQ(ErrorOf([&] { S->GetPixel({C.X, C.Y}); }), "StartLine: co-ordinates outside drawing area");
    }
}

TEST(SurfaceLines, PrevAndNextStartLineWalkAcrossSegments) {
    // A width of 254 gives a stride of 256, the next multiple of 4.
    TSurface S(254, 256);  // stride 256, rows 128 + 128
    S.Fill();
    // Up from the top row of segment 0 into segment 1.
    int Y = 128;
    uint8_t* Line = S->StartLine(7, Y);
    uint8_t* Up = S->PrevStartLine(Line, 7, Y);
    EXPECT_EQ(Y, 127);
    EXPECT_EQ(S.Image->FSegments[0]->FData, nullptr) << "the old segment is unlocked";
    EXPECT_EQ(Up, S->StartLine(7, 127));
    // Inside a segment the address moves by one stride.
    uint8_t* Up2 = S->PrevStartLine(Up, 7, Y);
    // Rows are stored bottom-up, so moving up a row adds one stride and moving down subtracts one.
    EXPECT_EQ(Up2, Up + 256);
    int Y2 = 127;
    uint8_t* Down = S->NextStartLine(S->StartLine(7, 127), 7, Y2);
    EXPECT_EQ(Y2, 128);
    EXPECT_EQ(*Down, PatternPixel(7, 128));
    EXPECT_EQ(S.Image->FSegments[1]->FData, nullptr);
    uint8_t* Down2 = S->NextStartLine(Down, 7, Y2);
    EXPECT_EQ(Down2, Down - 256);
    // Walking off the surface raises and leaves Y moved.
    int Top = 0;
    EXPECT_EQ(ErrorOf([&] { S->PrevStartLine(S->StartLine(0, 0), 0, Top); }),
              "PrevStartLine: co-ordinates outside drawing area");
    EXPECT_EQ(Top, -1);
    int Last = 255;
    EXPECT_EQ(ErrorOf([&] { S->NextStartLine(S->StartLine(0, 255), 0, Last); }),
              "NextStartLine: co-ordinates outside drawing area");
}

TEST(SurfaceSettings, ColourKeyClipAndNormalize) {
    TSurface S(100, 50);
    EXPECT_EQ(S->GetTransparentColour(), -1);
    // Only the low byte of the value is kept: 0x107 gives key 7. Turning the key off reports -1.
    S->SetTransparentColour(0x107, true);
    EXPECT_EQ(S->GetTransparentColour(), 7);
    S->SetTransparentColour(7, false);
    EXPECT_EQ(S->GetTransparentColour(), -1);

    // The clip is cut to the surface bounds, and a clip wholly outside them becomes the empty
    // rectangle.
    S->SetClipRect({-10, 10, 60, 80});
    EXPECT_EQ(S->FClipRect, (TRect{0, 10, 60, 50}));
    S->SetClipRect({200, 0, 300, 10});
    EXPECT_EQ(S->FClipRect, TRect{});
    S->ResetClipRect();
    EXPECT_EQ(S->FClipRect, (TRect{0, 0, 100, 50}));

    struct TCase {
        TRect In, Out;
    };
    // Swapped edges are put in order and edges past the bounds are clamped. The last case clamps
    // only right and bottom, to 100 and 50, leaving left and top beyond them.
    for (TCase C : std::vector<TCase>{{{-5, -5, 10, 10}, {0, 0, 10, 10}},
                                      {{10, 20, 5, 2}, {5, 2, 10, 20}},
                                      {{90, 40, 120, 70}, {90, 40, 100, 50}},
                                      {{150, 60, 200, 80}, {150, 60, 100, 50}}}) {
        TRect R = C.In;
        S->NormalizeRect(R);
        EXPECT_EQ(R, C.Out);
    }
    TRect Dest{3, 4, 0, 0};
    // Dest keeps its top-left corner and takes the source's 20 x 5 size, giving {3, 4, 23, 9}.
    TAC8ImageData::CopyRectSize(Dest, {10, 10, 30, 15});
    EXPECT_EQ(Dest, (TRect{3, 4, 23, 9}));
}

TEST(SurfaceFill, FillsInsideTheClipAndReportsTheClippedRectangle) {
    struct TCase {
        TRect Clip, Fill, Written;
    };
    // Written is both what the fill changes and the single damage rectangle it records, empty when
    // the fill misses the clip.
    const std::vector<TCase> Cases = {
        {{0, 0, 240, 300}, {5, 100, 230, 200}, {5, 100, 230, 200}},  // across both segments
        {{10, 10, 20, 20}, {0, 0, 40, 40}, {10, 10, 20, 20}},      // clipped
        {{10, 10, 20, 20}, {30, 30, 35, 35}, {0, 0, 0, 0}},        // outside the clip
        {{0, 0, 240, 300}, {235, -4, 250, 2}, {235, 0, 240, 2}},     // past the bounds
    };
    for (const TCase& C : Cases) {
        // A fresh surface for each case starts with every pixel at 0.
        TSurface S(240, 300);  // two segments
        S->SetClipRect(C.Clip);
        S->FillRect(C.Fill, 9);
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 240; ++X)
                ASSERT_EQ(S->GetPixel({X, Y}), PtInRect(C.Written, {X, Y}) ? 9 : 0) << X << "," << Y;
        EXPECT_EQ(DamageRects(*S), std::vector<TRect>{C.Written});
    }
}

// Draw against a plain reference: destination (P.X + i, P.Y + j) inside the
// clip shows source column SR.Left + i (SR.Right - 1 - i mirrored) and row
// SR.Top + j (SR.Bottom - 1 - j upside down), unless it is the key.
TEST(SurfaceDraw, CopiesWithMirroringKeyAndClipping) {
    struct TCase {
        const char* Name;
        TPoint P;
        TRect SR;
        bool FlipX, FlipY;
        int Key;
        TRect Clip;
    };
    const TRect All{0, 0, 1000, 1000};
    // The keyed cases use the value of an actual source pixel as the key, so some pixels really
    // are skipped.
    const std::vector<TCase> Cases = {
        {"plain", {10, 20}, {3, 4, 33, 24}, false, false, -1, All},
        {"mirrored", {10, 20}, {3, 4, 33, 24}, true, false, -1, All},
        {"upside down", {10, 20}, {3, 4, 33, 24}, false, true, -1, All},
        {"both", {10, 20}, {3, 4, 33, 24}, true, true, -1, All},
        {"mirrored, clipped left by 4", {-4, 0}, {0, 0, 10, 5}, true, false, -1, All},
        {"mirrored, clip rectangle on the left", {20, 0}, {0, 0, 10, 5}, true, false, -1, {24, 0, 100, 100}},
        {"upside down, clipped above", {0, -3}, {0, 0, 10, 8}, false, true, -1, All},
        {"clipped on every side", {-5, -5}, {0, 0, 60, 60}, false, false, -1, {2, 3, 40, 30}},
        {"keyed", {0, 0}, {0, 0, 60, 60}, false, false, PatternPixel(2, 3, 5), All},
        {"keyed and mirrored", {0, 0}, {0, 0, 60, 60}, true, false, PatternPixel(2, 3, 5), All},
        {"across segments of both", {5, 100}, {0, 100, 50, 200}, false, false, -1, All},
        {"across segments upside down", {5, 100}, {0, 100, 50, 200}, true, true, -1, All},
        {"entirely outside", {300, 0}, {0, 0, 10, 10}, false, false, -1, All},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Both surfaces span two segments (130 and 150 rows), so the copy crosses segment
        // boundaries on each side.
        TSurface Source(300, 260);  // two segments of 130 rows
        Source.Fill(5);
        Source->FFlipX = C.FlipX;
        Source->FFlipY = C.FlipY;
        if (C.Key >= 0) Source->SetTransparentColour(C.Key, true);
        TSurface Dest(240, 300);  // two segments of 150 rows
        Dest.Fill(1);
        Dest->SetClipRect(C.Clip);
        Dest->Draw(C.P, *Source, C.SR);
        // Written grows for keyed pixels as well, so the expected damage covers the whole clipped
        // destination rectangle.
        TRect Written{};
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 240; ++X) {
                const int I = X - C.P.X, J = Y - C.P.Y;
                uint8_t Expected = PatternPixel(X, Y, 1);
                if (PtInRect(Dest->FClipRect, {X, Y}) && I >= 0 && J >= 0 && I < RectWidth(C.SR) &&
                    J < RectHeight(C.SR)) {
                    // In the case mirrored and clipped left by 4, X = 0 gives I = 4 and SX = 10 -
                    // 1 - 4 = 5, so source columns 9..6 are the ones clipped away.
                    const int SX = C.FlipX ? C.SR.Right - 1 - I : C.SR.Left + I;
                    const int SY = C.FlipY ? C.SR.Bottom - 1 - J : C.SR.Top + J;
                    if (PatternPixel(SX, SY, 5) != C.Key) Expected = PatternPixel(SX, SY, 5);
                    Written = IsRectEmpty(Written) ? TRect{X, Y, X + 1, Y + 1}
                                                   : TRect{Min(Written.Left, X), Min(Written.Top, Y),
                                                           Max(Written.Right, X + 1), Max(Written.Bottom, Y + 1)};
                }
                ASSERT_EQ(Dest->GetPixel({X, Y}), Expected) << X << "," << Y;
            }
        EXPECT_EQ(DamageRects(*Dest), IsRectEmpty(Written) ? std::vector<TRect>{} : std::vector<TRect>{Written});
    }
}

TEST(SurfaceDraw, SourceRectangleStickingOutMovesTheDestination) {
    TSurface Source(30, 20);
    Source.Fill(2);
    TSurface Dest(200, 200);
    // The source rectangle sticks out 5 columns left and 3 rows above, so the destination moves to
    // (105, 103) and receives the 20 x 10 block of source columns 0..19 and rows 0..9.
    Dest->Draw({100, 100}, *Source, {-5, -3, 20, 10});
    for (int Y = 95; Y < 120; ++Y)
        for (int X = 90; X < 130; ++X) {
            const bool Inside = X >= 105 && X < 125 && Y >= 103 && Y < 113;
            ASSERT_EQ(Dest->GetPixel({X, Y}), Inside ? PatternPixel(X - 105, Y - 103, 2) : 0) << X << "," << Y;
        }
    EXPECT_EQ(DamageRects(*Dest), std::vector<TRect>{TRect({105, 103, 125, 113})});
}

TEST(SurfaceDraw, ColourKeyOnAndOff) {
    for (bool KeyOn : {true, false}) {
        TSurface Source(8, 1);
        // Odd columns hold 0, the key value. With the key off, they are copied as 0.
        for (int X = 0; X < 8; ++X) *Source->StartLine(X, 0) = X % 2 ? 0 : 50;
        Source->SetTransparentColour(0, KeyOn);
        TSurface Dest(8, 1);
        Dest->FillRect({0, 0, 8, 1}, 9);
        Dest->Draw({0, 0}, *Source, {0, 0, 8, 1});
        for (int X = 0; X < 8; ++X) EXPECT_EQ(Dest->GetPixel({X, 0}), X % 2 ? (KeyOn ? 9 : 0) : 50) << X;
    }
}

// The device context is 120 x 300, and every transfer's destination rectangle is recorded in
// Transfers.
class SurfacePaint : public ::testing::Test {
protected:
    TFakeDisplay Display;
    TDeviceContext DC{Display, 120, 300};
    std::vector<TRect> Transfers;
    void SetUp() override {
        DC.OnChanged = [this](const TRect& R) { Transfers.push_back(R); };
    }
};

// A rectangle over two segments goes in two transfers, the lower part
// first, meeting without gap or overlap.
TEST_F(SurfacePaint, RectangleAcrossTwoSegments) {
    TSurface S(256, 256);  // rows 0..127 in segment 1, 128..255 in segment 0
    S.Fill(3);
    // Rows 100..127 (28 rows) lie in segment 1 and rows 128..159 (32 rows) in segment 0. The
    // segment 0 part lands at 35..67, and the two parts together make 40 x 60 = 2400 pixels.
    const TRect R{10, 100, 50, 160};
    S->PaintRect(DC, {5, 7}, R);
    ASSERT_EQ(Transfers.size(), 2u);
    EXPECT_EQ(Transfers[0], (TRect{5, 7 + 28, 45, 7 + 60})) << "rows 128..159 first";
    EXPECT_EQ(Transfers[1], (TRect{5, 7, 45, 7 + 28}));
    for (int Y = 0; Y < 300; ++Y)
        for (int X = 0; X < 120; ++X) {
            const bool Inside = X >= 5 && X < 45 && Y >= 7 && Y < 67;
            ASSERT_EQ(DC.Pixel(X, Y), Inside ? Grey(PatternPixel(X - 5 + 10, Y - 7 + 100, 3)) : 0u) << X << "," << Y;
        }
    EXPECT_EQ(DC.PixelsTransferred(), 40u * 60u);
}

TEST_F(SurfacePaint, WidthNotAMultipleOfFour) {
    TSurface S(10, 5);
    S.Fill(4);
    S->PaintRect(DC, {0, 0}, {0, 0, 10, 5});
    // Column 10 and row 5 show that the padding of each 12-byte row is never transferred.
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 12; ++X)
            EXPECT_EQ(DC.Pixel(X, Y), X < 10 && Y < 5 ? Grey(PatternPixel(X, Y, 4)) : 0u) << X << "," << Y;
}

// Keyed surfaces go as the AND mask and then the OR image: the key shows
// what was there.
TEST_F(SurfacePaint, KeyedSurfaceShowsTheTargetThroughTheKey) {
    TSurface Back(20, 4);
    // A painted background of 200 is what the key should show through.
    Back->FillRect({0, 0, 20, 4}, 200);
    Back->PaintRect(DC, {0, 0}, {0, 0, 20, 4});
    Transfers.clear();
    TSurface S(20, 4);
    S.Fill(6);
    // The key is taken from the pattern, so some pixels match it, as Shown confirms.
    const uint8_t Key = PatternPixel(4, 1, 6);
    S->SetTransparentColour(Key, true);
    S->PaintRect(DC, {0, 0}, {0, 0, 20, 4});
    EXPECT_EQ(Transfers.size(), 2u) << "mask, then image";
    int Shown = 0;
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 20; ++X) {
            const uint8_t V = PatternPixel(X, Y, 6);
            EXPECT_EQ(DC.Pixel(X, Y), V == Key ? Grey(200) : Grey(V)) << X << "," << Y;
            Shown += V == Key;
        }
    EXPECT_GT(Shown, 0);
    // The shared description is untouched by the keyed tables.
    for (int I = 0; I < 256; ++I) ASSERT_EQ(AC8BitmapInfo.Colors[I], I);
}

// A keyed transfer over two segments, then the same after the key changed:
// each time exactly the pixels of the key in force show the target.
TEST_F(SurfacePaint, KeyedTransferFollowsAChangedKeyAcrossTwoSegments) {
    TSurface Back(120, 300);
    Back->FillRect({0, 0, 120, 300}, 200);
    TSurface S(256, 256);  // rows 0..127 in segment 1, 128..255 in segment 0
    S.Fill(2);
    const TRect R{10, 100, 70, 160};
    // One key comes from row 100 (segment 1) and the other from row 150 (segment 0). They must
    // differ for the second pass to test a changed key.
    const uint8_t Keys[] = {PatternPixel(10, 100, 2), PatternPixel(11, 150, 2)};
    ASSERT_NE(Keys[0], Keys[1]);
    for (uint8_t Key : Keys) {
        SCOPED_TRACE("key " + std::to_string(Key));
        // Repainting the background resets the device context before each pass.
        Back->PaintRect(DC, {0, 0}, {0, 0, 120, 300});
        Transfers.clear();
        S->SetTransparentColour(Key, true);
        S->PaintRect(DC, {5, 7}, R);
        EXPECT_EQ(Transfers.size(), 4u) << "mask and image for each segment";
        int Through = 0, Wrong = 0;
        for (int Y = 0; Y < RectHeight(R); ++Y)
            for (int X = 0; X < RectWidth(R); ++X) {
                const uint8_t V = PatternPixel(R.Left + X, R.Top + Y, 2);
                Wrong += DC.Pixel(5 + X, 7 + Y) != (V == Key ? Grey(200) : Grey(V));
                Through += V == Key;
            }
        EXPECT_EQ(Wrong, 0);
        EXPECT_GT(Through, 0);
    }
}

TEST_F(SurfacePaint, NoSegmentsAndNoDescription) {
    // A 0 x 0 surface has no segments, so painting it transfers nothing and raises nothing.
    TSurface Empty(0, 0);
    EXPECT_NO_THROW(Empty->PaintRect(DC, {0, 0}, {0, 0, 10, 10}));
    EXPECT_TRUE(Transfers.empty());

    TSurface S(4, 4);
    TAC8ImageData Bare;
    // The surface is initialised over S's segments but without a bitmap description, which
    // PaintRect refuses.
    Bare.Init(4, 4, 1, &S.Image->FSegments, 0, false, nullptr);
    EXPECT_EQ(ErrorOf([&] { Bare.PaintRect(DC, {0, 0}, {0, 0, 4, 4}); }), "PBMInfo not initialized for Display");
}

TEST(Damage, MergingByContainment) {
    struct TCase {
        const char* Name;
        std::vector<TRect> Added, Kept;
    };
    // Adding a rectangle the list already holds (or that lies inside one) changes nothing. A
    // larger one widens the first rectangle it holds, and later held rectangles stay even when now
    // covered. An empty rectangle is appended.
    const std::vector<TCase> Cases = {
        {"inside a recorded one", {{10, 10, 50, 50}, {20, 20, 30, 30}}, {{10, 10, 50, 50}}},
        {"holding a recorded one", {{20, 20, 30, 30}, {10, 10, 50, 50}}, {{10, 10, 50, 50}}},
        {"widens the first it holds",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 0, 30, 10}},
         {{0, 0, 30, 10}, {20, 0, 30, 10}}},
        {"partial overlap keeps both", {{0, 0, 20, 20}, {10, 10, 30, 30}}, {{0, 0, 20, 20}, {10, 10, 30, 30}}},
        {"equal", {{1, 1, 5, 5}, {1, 1, 5, 5}}, {{1, 1, 5, 5}}},
        {"empty is appended", {{1, 1, 5, 5}, {0, 0, 0, 0}}, {{1, 1, 5, 5}, {0, 0, 0, 0}}},
    };
    for (const TCase& C : Cases) {
        TDamageList List;
        for (const TRect& R : C.Added) List.Add(R);
        std::vector<TRect> Kept;
        for (TQevNode* N = List.Next(nullptr); N; N = List.Next(N)) Kept.push_back(static_cast<TDamageNode*>(N)->FRect);
        EXPECT_EQ(Kept, C.Kept) << C.Name;
    }
}

TEST(Damage, AddDamageNormalizesToTheBounds) {
    TSurface S(100, 100);
    S->SetClipRect({50, 50, 60, 60});
    // Damage is normalised against the surface bounds, not the clip. The reversed {40, 30, 20, 25}
    // becomes {20, 25, 40, 30}.
    S->AddDamage({-5, -5, 10, 10});
    S->AddDamage({40, 30, 20, 25});
    S->AddDamage({90, 90, 120, 130});
    EXPECT_EQ(DamageRects(*S), (std::vector<TRect>{{0, 0, 10, 10}, {20, 25, 40, 30}, {90, 90, 100, 100}}));
    S->ClearDamage();
    EXPECT_FALSE(S->HasDamage());
}

// With no damage recorded, Paint transfers nothing even though pixels were filled.
TEST_F(SurfacePaint, PaintTransfersDamageAndEmptiesIt) {
    TSurface S(50, 40);
    S.Fill(8);
    S->Paint(DC, {0, 0});
    EXPECT_TRUE(Transfers.empty()) << "nothing damaged, nothing transferred";
    S->FillRect({2, 3, 6, 9}, 77);
    S->AddDamage({30, 30, 35, 32});
    ASSERT_TRUE(S->HasDamage());
    S->Paint(DC, {10, 20});
    EXPECT_FALSE(S->HasDamage());
    // Each damage rectangle is moved by the origin (10, 20): {2, 3, 6, 9} becomes {12, 23, 16,
    // 29}.
    EXPECT_EQ(Transfers, (std::vector<TRect>{{12, 23, 16, 29}, {40, 50, 45, 52}}));
    EXPECT_EQ(DC.Pixel(12, 23), Grey(77));
    EXPECT_EQ(DC.Pixel(40, 50), Grey(PatternPixel(30, 30, 8)));
    // The pixel just left of the first rectangle was never damaged, so it was never transferred.
    EXPECT_EQ(DC.Pixel(11, 23), 0u);
}

TEST_F(SurfacePaint, FailedTransferKeepsTheDamage) {
    TFaultGuard Guard;
    TSurface S(50, 40);
    S->FillRect({2, 3, 6, 9}, 77);
    MemoryFaults().LockFails = true;
    // Unlocking segment 0 makes Paint lock it again, and that lock fails while LockFails is set.
    S.Image->FSegments[0]->Unlock();
    EXPECT_EQ(ErrorOf([&] { S->Paint(DC, {0, 0}); }), "PaintRect: Lock failed");
    // The damage survives the failure, so the next Paint transfers it.
    EXPECT_TRUE(S->HasDamage());
    MemoryFaults().LockFails = false;
    S->Paint(DC, {0, 0});
    EXPECT_FALSE(S->HasDamage());
    EXPECT_EQ(DC.Pixel(2, 3), Grey(77));
}
