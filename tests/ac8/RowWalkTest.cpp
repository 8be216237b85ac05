// Walking a surface's rows, and drawing a cell a row at a time: every row
// the walk hands out is the one the surface itself gives for that place,
// across segment boundaries, and the cell pass refuses what a pass over rows
// cannot stand in for.
#include <vector>

#include "AC8RowWalk.h"
#include "AC8TestSupport.h"
#include "FakePlatform.h"

using namespace ac8test;

namespace {

std::vector<TRect> DamageRects(const TAC8ImageData& Surface) {
    std::vector<TRect> Out;
    for (TQevNode* N = Surface.Damage().Next(nullptr); N; N = Surface.Damage().Next(N))
        Out.push_back(static_cast<TDamageNode*>(N)->FRect);
    return Out;
}

// One call of the row function.
struct TRowCall {
    uint8_t *S;
    const uint8_t *A, *M;
    int W;
    uint8_t Key;
};

struct TRecorder {
    std::vector<TRowCall>* Calls;
    void operator()(uint8_t* S, const uint8_t* A, const uint8_t* M, int W, uint8_t Key) const {
        Calls->push_back({S, A, M, W, Key});
    }
};

}  // namespace

TEST(RowWalk, GivesTheSurfacesOwnRowsDownwardsAcrossSegments) {
    TFakePlatform Fake;
    TSurface S(256, 300);  // two segments of 150 rows
    ASSERT_GT(S->SegmentCount(), 1);
    for (int X : {0, 5, 255}) {
        SCOPED_TRACE(X);
        TRowWalk Walk(*S, X, 0);
        for (int Y = 0; Y < S->Height(); ++Y) {
            ASSERT_EQ(Walk.Line(), S->StartLine(X, Y)) << "row " << Y;
            if (Y + 1 < S->Height()) Walk.Next();
        }
        Walk.Done();
    }
}

TEST(DrawCell, CallsTheRowFunctionForEveryRowOfTheClippedCell) {
    TFakePlatform Fake;
    TSurface Surface(256, 300);
    TSurface Atlas(100, 80);
    TSurface Map(256, 300);
    Atlas->SetTransparentColour(7, true);
    Surface->SetClipRect({0, 140, 256, 300});
    const TRect Cell{10, 20, 40, 70};  // 30 x 50
    for (bool WithMap : {false, true}) {
        SCOPED_TRACE(WithMap);
        Surface->ClearDamage();
        std::vector<TRowCall> Calls;
        // From (240, 120) the cell reaches past the right edge and starts above
        // the clip; its rows cross from one segment of the surface to the next.
        const TPoint At{240, 120};
        const TPoint MapAt{3, 4};
        ASSERT_TRUE(DrawCell(*Surface, At, *Atlas, Cell, WithMap ? &*Map : nullptr, MapAt, TRecorder{&Calls}));
        ASSERT_EQ(Calls.size(), 30u);
        for (size_t I = 0; I < Calls.size(); ++I) {
            const int Row = int(I);
            EXPECT_EQ(Calls[I].W, 16);
            EXPECT_EQ(Calls[I].Key, 7);
            EXPECT_EQ(Calls[I].S, Surface->StartLine(240, 140 + Row));
            EXPECT_EQ(Calls[I].A, Atlas->StartLine(10, 40 + Row));
            EXPECT_EQ(Calls[I].M, WithMap ? Map->StartLine(3, 24 + Row) : nullptr);
        }
        EXPECT_EQ(DamageRects(*Surface), (std::vector<TRect>{{240, 140, 256, 170}}));
    }
}

TEST(DrawCell, RefusesWhatAPassOverRowsCannotDraw) {
    TFakePlatform Fake;
    TSurface Surface(200, 100);
    TSurface Atlas(100, 80);
    TSurface Map(200, 100);
    Atlas->SetTransparentColour(7, true);
    const TRect Cell{10, 20, 40, 70};
    struct TCase {
        const char* Name;
        bool NoKey, FlipAtlas, FlipMap;
        TRect Cell;
        TPoint MapAt;
    } Cases[] = {
        {"atlas without a key", true, false, false, Cell, {0, 0}},
        {"mirrored atlas", false, true, false, Cell, {0, 0}},
        {"mirrored map", false, false, true, Cell, {0, 0}},
        {"cell outside the atlas", false, false, false, {90, 20, 110, 70}, {0, 0}},
        {"empty cell", false, false, false, {10, 20, 10, 70}, {0, 0}},
        {"map part outside the map", false, false, false, Cell, {180, 0}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Atlas->SetTransparentColour(7, !C.NoKey);
        Atlas->FFlipX = C.FlipAtlas;
        Map->FFlipY = C.FlipMap;
        Surface->ClearDamage();
        std::vector<TRowCall> Calls;
        EXPECT_FALSE(DrawCell(*Surface, {0, 0}, *Atlas, C.Cell, &*Map, C.MapAt, TRecorder{&Calls}));
        EXPECT_TRUE(Calls.empty());
        EXPECT_FALSE(Surface->HasDamage());
    }
    Atlas->SetTransparentColour(7, true);
    Atlas->FFlipX = false;
    Map->FFlipY = false;
    // Wholly outside the surface's clip: nothing to draw, but nothing refused.
    std::vector<TRowCall> Calls;
    EXPECT_TRUE(DrawCell(*Surface, {500, 500}, *Atlas, Cell, nullptr, {0, 0}, TRecorder{&Calls}));
    EXPECT_TRUE(Calls.empty());
    EXPECT_FALSE(Surface->HasDamage());
}
