// The map room: entering, scrolling with the pointer, highlighting and
// labels, the two commands, the rules of each mode, and that the pieces it
// redraws always add up to what a full redraw shows.
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "AC8Image.h"
#include "EngineHarness.h"
#include "Exceptions.h"
#include "MapKeys.h"
#include "MapTables.h"

using namespace EngineTest;
using namespace MapTables;

namespace {

const std::string Quit = "\r\n\r\nQuit game?";

class MapRoomTest : public testing::Test {
protected:
    void Enter() { H.W->GoRoom("map"); }
    TPoint Scroll() const { return {Map.FScrollX, Map.FScrollY}; }
    const std::vector<TRecordedBox>& Boxes() { return H.Fake.Boxes.Shown; }
    std::vector<uint8_t> Expected(int Highlight, bool Names) {
        return ExpectedView(Map.FScrollX, Map.FScrollY, Highlight, Names);
    }
    // A map of the view's width: the pointer then never scrolls the map
    // (nor vertically above view row 270), so view points are map points.
    void EnterWithoutScrolling() {
        Map.FPicWidth = ViewWidth;
        Map.FPicHeight = ViewHeight + 1;
        Enter();
        H.Move(5, 5);  // over the sea; settles the scroll at (0, 0)
        ASSERT_EQ(Scroll(), (TPoint{0, 0}));
    }
    // The view's picture is the work surface through the library palette,
    // inside a black frame.
    void ExpectScreenShowsWork() {
        const std::vector<uint8_t> Work = H.WorkPixels();
        const TDeviceContext& DC = H.View().Canvas();
        int Wrong = 0;
        for (int Y = 0; Y < ViewHeight; ++Y)
            for (int X = 0; X < ViewWidth; ++X)
                Wrong += DC.Pixel(X + 1, Y + 1) != ScreenPixel(Work[size_t(Y) * ViewWidth + X]);
        EXPECT_EQ(Wrong, 0);
        for (int X = 0; X < ViewWidth + 2; ++X) {
            EXPECT_EQ(DC.Pixel(X, 0), 0u);
            EXPECT_EQ(DC.Pixel(X, ViewHeight + 1), 0u);
        }
    }

    THarness H;
    TMapRoom& Map = H.AddMapRoom();
};

// Points of the test map at scroll (0, 0), checked against the geometry.
constexpr TPoint OverColorado{262, 231};
constexpr TPoint OverKansas{366, 242};
constexpr TPoint OverSea{5, 5};

TEST_F(MapRoomTest, EnteringShowsTheBottomRightCorner) {
    Enter();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Scroll(), (TPoint{380, 174}));
    EXPECT_TRUE(Map.FShowNames);
    EXPECT_FALSE(Map.FHighlighted);
    EXPECT_TRUE(Map.FBoxes.BoxByID(MapBoxID)->FTracksHover);
    EXPECT_EQ(Map.FBoxes.BoxByID(MapBoxID)->FBounds, (TRect{-380, -174, 400, 300}));
    EXPECT_EQ(H.WorkPixels(), Expected(-1, true));
    H.W->Tick(1);
    ExpectScreenShowsWork();
}

TEST_F(MapRoomTest, TheGeometryOfTheTestPointsHolds) {
    EXPECT_EQ(StateAtMap(OverColorado.X, OverColorado.Y), 4);
    EXPECT_EQ(StateAtMap(OverKansas.X, OverKansas.Y), 13);
    EXPECT_EQ(StateAtMap(OverSea.X, OverSea.Y), -1);
    Enter();
    uint8_t State = 99;
    EXPECT_TRUE(Map.FindStateAt(OverKansas, State));
    EXPECT_EQ(State, 13);
    EXPECT_FALSE(Map.FindStateAt(OverSea, State));
    // Every state is found at the centre of its ellipse unless a state of a
    // lower number covers that point.
    for (int S = 0; S < StateCount; ++S) {
        const TPoint C{MapPositions[S].X + RectWidth(NationRects[S]) / 2,
                       MapPositions[S].Y + RectHeight(NationRects[S]) / 2};
        ASSERT_TRUE(Map.FindStateAt(C, State)) << S;
        EXPECT_EQ(State, StateAtMap(C.X, C.Y)) << S;
    }
}

TEST_F(MapRoomTest, AMissingControlBoxIsReportedNotACrash) {
    Map.FBoxes.Clear();
    Enter();
    ASSERT_GE(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "NIL pointer detected" + Quit);
    H.Move(100, 100);
    H.W->SelectState(4);
    H.W->Tick(1);
    EXPECT_FALSE(H.W->Flags() & wfQuit);
}

struct TScrollCase {
    TPoint Pointer;
    TPoint Scroll;
};

class PointerScroll : public MapRoomTest, public testing::WithParamInterface<TScrollCase> {};

TEST_P(PointerScroll, ThePointersPlaceChoosesThePartShown) {
    Enter();
    const TPoint P = GetParam().Pointer;
    const int Under = StateAtMap(P.X + 380, P.Y + 174);  // hit-tested before the scroll
    H.Move(P.X, P.Y);
    EXPECT_EQ(Scroll(), GetParam().Scroll);
    EXPECT_EQ(H.WorkPixels(), Expected(Under, true));
    H.W->Tick(1);
    ExpectScreenShowsWork();
}

INSTANTIATE_TEST_SUITE_P(Margins, PointerScroll,
                         testing::Values(TScrollCase{{10, 10}, {0, 0}}, TScrollCase{{39, 29}, {0, 0}},
                                         TScrollCase{{40, 30}, {0, 0}}, TScrollCase{{200, 150}, {190, 87}},
                                         TScrollCase{{359, 269}, {378, 173}}, TScrollCase{{360, 270}, {380, 174}},
                                         TScrollCase{{395, 295}, {380, 174}}, TScrollCase{{399, 10}, {380, 0}},
                                         TScrollCase{{100, 299}, {71, 174}}));

TEST_F(MapRoomTest, AScrollTransfersOnlyWhatItUncovered) {
    Enter();
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    // To (374, 170): 6 columns and 4 rows come into view.
    const int Under = StateAtMap(355 + 380, 265 + 174);
    H.Move(355, 265);
    ASSERT_EQ(Scroll(), (TPoint{374, 170}));
    H.W->Tick(1);
    const uint64_t Strips = 6 * 300 + 400 * 4;
    const uint64_t Hover =
        Under < 0 ? 0 : uint64_t(RectWidth(NationRects[Under])) * RectHeight(NationRects[Under]);
    EXPECT_LE(DC.PixelsTransferred(), Strips + Hover);
    EXPECT_GT(DC.PixelsScrolled(), 0u);
    EXPECT_EQ(H.WorkPixels(), Expected(Under, true));
    ExpectScreenShowsWork();
}

struct TSelectCase {
    TPoint Start;
    uint8_t State;
    TPoint Scroll;
};

class SelectCountry : public MapRoomTest, public testing::WithParamInterface<TSelectCase> {};

TEST_P(SelectCountry, BringsTheStateIntoView) {
    Enter();
    Map.SetScrollX(GetParam().Start.X);
    Map.SetScrollY(GetParam().Start.Y);
    H.W->SelectState(GetParam().State);
    EXPECT_EQ(Scroll(), GetParam().Scroll);
    EXPECT_TRUE(Map.FHighlighted);
    EXPECT_EQ(Map.FHoverState, GetParam().State);
    EXPECT_EQ(H.WorkPixels(), Expected(GetParam().State, true));
    EXPECT_TRUE(H.Owner.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, SelectCountry,
    testing::Values(TSelectCase{{380, 174}, 40, {229, 174}},  // Texas, cut off at the left: 10 inside
                    TSelectCase{{0, 0}, 13, {29, 0}},         // Kansas, cut off at the right
                    TSelectCase{{0, 0}, 33, {36, 38}},        // Oklahoma, right and bottom
                    TSelectCase{{0, 0}, 4, {0, 0}},           // Colorado, in view: no scroll
                    TSelectCase{{0, 174}, 22, {251, 90}},     // Missouri, out of view: centred
                    TSelectCase{{380, 174}, 44, {0, 0}},      // Washington: centred, clamped
                    TSelectCase{{0, 174}, 16, {380, 0}},      // Maine: centred, clamped
                    // Washington's right edge touches the view's left edge:
                    // touching is overlapping, so it comes in 10 inside
                    // instead of being centred.
                    TSelectCase{{140, 0}, 44, {37, 0}}));

struct TFlagCase {
    const char* Name;
    TRoomFlags Flags;
    bool MapRoom;
};

class RoomFlags : public MapRoomTest, public testing::WithParamInterface<TFlagCase> {};

// The room flags turn the picture: mirrored left to right, upside down, or
// both, in a plain room and in the map room alike.
TEST_P(RoomFlags, TurnThePictureAsItIsDrawn) {
    TRoom* Room = &Map;
    if (!GetParam().MapRoom) {
        std::unique_ptr<TRoom> Plain = TRoom::Create("PLAIN");
        Plain->SetPicName("map");
        Room = Plain.get();
        H.W->AddRoom(Plain.release());
    }
    Room->AddFlag(GetParam().Flags);
    H.W->GoRoom(Room->GetID());
    if (GetParam().MapRoom) H.W->SetMode(1);  // no names over the picture
    ASSERT_TRUE(Boxes().empty());
    const bool Mirror = GetParam().Flags & rfMirror;
    const bool Flip = GetParam().Flags & rfFlipVertical;
    int Wrong = 0;
    for (int Y = 0; Y < ViewHeight; ++Y)
        for (int X = 0; X < ViewWidth; ++X) {
            const int MX = Room->FScrollX + (Mirror ? ViewWidth - 1 - X : X);
            const int MY = Room->FScrollY + (Flip ? ViewHeight - 1 - Y : Y);
            Wrong += H.WorkPixel(X, Y) != MapPixel(MX, MY);
        }
    EXPECT_EQ(Wrong, 0);
    H.W->Tick(1);
    ExpectScreenShowsWork();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RoomFlags,
    testing::Values(TFlagCase{"PlainUnchanged", 0, false}, TFlagCase{"PlainMirrored", rfMirror, false},
                    TFlagCase{"PlainUpsideDown", rfFlipVertical, false},
                    TFlagCase{"PlainBoth", rfMirror | rfFlipVertical, false},
                    TFlagCase{"MapMirrored", rfMirror, true}, TFlagCase{"MapUpsideDown", rfFlipVertical, true},
                    TFlagCase{"MapBoth", rfMirror | rfFlipVertical, true}),
    [](const testing::TestParamInfo<TFlagCase>& Info) { return std::string(Info.param.Name); });

class SelectNoState : public MapRoomTest, public testing::WithParamInterface<const char*> {};

TEST_P(SelectNoState, IsIgnored) {
    Enter();
    H.W->Tick(1);
    Map.RunScript("SELECT_COUNTRY", GetParam());
    EXPECT_FALSE(Map.FHighlighted);
    EXPECT_EQ(Scroll(), (TPoint{380, 174}));
    EXPECT_FALSE(H.W->FWork->HasDamage());
}

INSTANTIATE_TEST_SUITE_P(Numbers, SelectNoState, testing::Values("255", "-1", "48"));

TEST_F(MapRoomTest, CommandsNeedNumbersAndOtherScriptsAreIgnored) {
    Enter();
    EXPECT_THROW(Map.RunScript("SELECT_COUNTRY", "Texas"), EConvertError);
    EXPECT_THROW(Map.RunScript("SET_MODE", ""), EConvertError);
    for (const char* Name : {"FOCUS", "NIL", "select_country", "ANYTHING"}) Map.RunScript(Name, "3");
    EXPECT_FALSE(Map.FHighlighted);
    EXPECT_EQ(Map.FMode, TMapMode::Explore);
    EXPECT_TRUE(Boxes().empty());
}

struct TModeCase {
    uint32_t Mode;
    bool Exploring;
    std::vector<int32_t> Shown;
    std::vector<int32_t> Clicked;
    int Highlight;
};

class ModeRules : public MapRoomTest, public testing::WithParamInterface<TModeCase> {};

TEST_P(ModeRules, HoverAndPress) {
    const TModeCase& Case = GetParam();
    EnterWithoutScrolling();
    H.W->SetMode(Case.Mode);
    H.Owner.Exploring = Case.Exploring;
    H.Move(OverColorado.X, OverColorado.Y);
    H.Press(OverColorado.X, OverColorado.Y);  // no change of highlight
    H.Press(OverSea.X, OverSea.Y);            // the sea is no answer
    H.Move(OverKansas.X, OverKansas.Y);
    H.Press(OverColorado.X, OverColorado.Y);  // changes the highlight
    EXPECT_EQ(H.Owner.Shown, Case.Shown);
    EXPECT_EQ(H.Owner.Clicked, Case.Clicked);
    EXPECT_EQ(Map.FHighlighted, Case.Highlight >= 0);
    EXPECT_EQ(Scroll(), (TPoint{0, 0}));
    EXPECT_EQ(H.WorkPixels(), Expected(Case.Highlight, Case.Mode == 0));
    EXPECT_EQ(H.W->Captured(), nullptr);  // the map never keeps the mouse
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRules,
                         testing::Values(TModeCase{0, true, {4, -1, 13, 4}, {4}, 4},
                                         TModeCase{1, false, {4, -1, 13, 4}, {4, 4}, 4},
                                         TModeCase{2, false, {}, {}, -1},
                                         TModeCase{2, true, {4, -1, 13, 4}, {}, 4}));

// The keys on the map, mode by mode: the first key shows the cursor on the
// state in the middle of the view, the arrows move it by the map's rule
// and report each state as the pointer does, Enter presses on it; every
// picture drawn piece by piece is the picture a full redraw gives.
struct TKeyCase {
    const char* Name;
    uint32_t Mode;
    bool Exploring;
    bool Follows;   // the keys move the highlight
    bool Answers;   // Enter is reported as a press
};

std::ostream& operator<<(std::ostream& Out, const TKeyCase& Case) { return Out << Case.Name; }

class KeyRules : public MapRoomTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(KeyRules, ArrowsMoveTheHighlightAndEnterPresses) {
    const TKeyCase& Case = GetParam();
    Enter();
    H.W->SetMode(Case.Mode);
    H.Owner.Exploring = Case.Exploring;
    if (!Case.Follows) H.W->SelectState(40);  // the state asked
    const std::vector<uint8_t> Before = H.WorkPixels();
    const TPoint ScrollBefore = Scroll();
    const int Middle = StateAtMap(Map.FScrollX + ViewWidth / 2, Map.FScrollY + ViewHeight / 2);
    ASSERT_GE(Middle, 0);

    EXPECT_TRUE(H.W->ViewKey(TViewKey::Arrive));
    std::vector<int32_t> Shown;
    int Cursor = Middle;
    if (Case.Follows) Shown.push_back(Cursor);
    const TViewKey Walk[] = {TViewKey::Left, TViewKey::Left, TViewKey::Up, TViewKey::Left, TViewKey::Down,
                             TViewKey::Left, TViewKey::Up, TViewKey::Right, TViewKey::Right};
    for (TViewKey Key : Walk) {
        EXPECT_TRUE(H.W->ViewKey(Key));
        if (!Case.Follows) continue;
        const TMapDirection Direction = Key == TViewKey::Left    ? TMapDirection::Left
                                        : Key == TViewKey::Right ? TMapDirection::Right
                                        : Key == TViewKey::Up    ? TMapDirection::Up
                                                                 : TMapDirection::Down;
        const int Next = NeighbourState(Cursor, Direction);
        if (Next != Cursor) Shown.push_back(Next);
        Cursor = Next;
        SCOPED_TRACE(StateNames[size_t(Cursor)]);
        ASSERT_EQ(Map.FHoverState, Cursor);
        const TRect R = MoveRectTo(NationRects[size_t(Cursor)], MapPositions[size_t(Cursor)]);
        EXPECT_TRUE(R.Left >= Map.FScrollX && R.Top >= Map.FScrollY && R.Right <= Map.FScrollX + ViewWidth &&
                    R.Bottom <= Map.FScrollY + ViewHeight)
            << "not brought into view";
        ASSERT_EQ(H.WorkPixels(), Expected(Cursor, Case.Mode == 0));
    }
    EXPECT_TRUE(H.W->ViewKey(TViewKey::Press));
    EXPECT_EQ(H.Owner.Shown, Shown);
    EXPECT_EQ(H.Owner.Clicked, Case.Answers ? std::vector<int32_t>{Cursor} : std::vector<int32_t>{});
    if (!Case.Follows) {
        // The asked state stays highlighted where it was.
        EXPECT_EQ(Map.FHoverState, 40);
        EXPECT_EQ(Scroll(), ScrollBefore);
        EXPECT_EQ(H.WorkPixels(), Before);
    }
    H.W->Tick(1);
    ExpectScreenShowsWork();
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyRules,
                         testing::Values(TKeyCase{"Explore", 0, true, true, false},
                                         TKeyCase{"Find", 1, false, true, true},
                                         TKeyCase{"IdentifyRunning", 2, false, false, false},
                                         TKeyCase{"IdentifyFinished", 2, true, true, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// No key is lost to showing the cursor: the first arrow, with no focus
// arriving by the keys before it, moves on from the middle of the view, and
// after the highlight went away (a mode chosen) from where the cursor was.
// An arrow that finds no state that way leaves the cursor and tells the
// owner which way it could not go.
TEST_F(MapRoomTest, TheFirstArrowMovesAndABlockedArrowIsTold) {
    Enter();
    const int Middle = StateAtMap(Map.FScrollX + ViewWidth / 2, Map.FScrollY + ViewHeight / 2);
    ASSERT_GE(Middle, 0);
    const int Left = NeighbourState(Middle, TMapDirection::Left);
    ASSERT_NE(Left, Middle);
    EXPECT_TRUE(H.W->ViewKey(TViewKey::Left));
    EXPECT_EQ(Map.FHoverState, Left);
    EXPECT_EQ(H.Owner.Shown, std::vector<int32_t>{Left});

    // The mode changes and the highlight goes; the next arrow moves at once.
    H.W->SetMode(1);
    H.W->SetMode(0);
    ASSERT_FALSE(Map.FHighlighted);
    H.Owner.Shown.clear();
    const int Next = NeighbourState(Left, TMapDirection::Right);
    EXPECT_TRUE(H.W->ViewKey(TViewKey::Right));
    EXPECT_EQ(Map.FHoverState, Next);
    EXPECT_EQ(H.Owner.Shown.back(), Next);

    // Walk west to the Pacific: Washington's Left finds no state.
    H.W->SelectState(44);
    EXPECT_TRUE(H.W->ViewKey(TViewKey::Left));
    ASSERT_EQ(Map.FHoverState, 44);
    ASSERT_FALSE(H.Owner.Blocked.empty());
    EXPECT_EQ(H.Owner.Blocked.back(), (std::pair<int32_t, uint8_t>{44, uint8_t(TMapDirection::Left)}));
    EXPECT_EQ(BeyondEdge(44, TMapDirection::Left), TShore::Pacific);
}

TEST_F(MapRoomTest, KeysAreHeldBackWhileTheWorldIsBusyAndAPlainRoomTakesNone) {
    H.AddPlainRoom("PLAIN", 1);
    H.W->GoRoom("plain");
    EXPECT_FALSE(H.W->ViewKey(TViewKey::Left));
    Enter();
    H.W->SetBusy(true);
    EXPECT_FALSE(H.W->ViewKey(TViewKey::Arrive));
    EXPECT_FALSE(Map.FHighlighted);
    H.W->SetBusy(false);
    EXPECT_TRUE(H.W->ViewKey(TViewKey::Arrive));
    EXPECT_TRUE(Map.FHighlighted);
}

TEST_F(MapRoomTest, TheIdentifyQuizKeepsTheAskedStateHighlighted) {
    EnterWithoutScrolling();
    H.W->SetMode(2);
    H.Owner.Exploring = false;
    H.W->SelectState(13);
    H.Move(OverColorado.X, OverColorado.Y);
    EXPECT_EQ(Map.FHoverState, 13);
    EXPECT_EQ(H.WorkPixels(), Expected(13, false));
    H.Owner.Exploring = true;  // the quiz is over
    H.Move(OverColorado.X, OverColorado.Y);
    EXPECT_EQ(H.Owner.Shown, std::vector<int32_t>{4});
    EXPECT_EQ(H.WorkPixels(), Expected(4, false));
}

TEST_F(MapRoomTest, SwitchingModesRemovesTheHighlightAndShowsOrHidesNames) {
    Enter();
    H.W->SelectState(40);
    EXPECT_EQ(H.WorkPixels(), Expected(40, true));
    const std::pair<uint32_t, bool> Steps[] = {{1, false}, {2, false}, {0, true}};
    for (const auto& [Mode, Names] : Steps) {
        H.W->SelectState(40);
        H.W->SetMode(Mode);
        EXPECT_EQ(Map.FMode, TMapMode(Mode));
        EXPECT_FALSE(Map.FHighlighted);
        EXPECT_EQ(Map.FShowNames, Names);
        EXPECT_EQ(H.WorkPixels(), Expected(-1, Names)) << Mode;
    }
}

TEST_F(MapRoomTest, UnhighlightingRestoresExactlyTheSilhouette) {
    Enter();
    H.W->SetMode(1);
    TAC8ImageData& Work = *H.W->FWork;
    constexpr uint8_t Fill = 5;
    Work.FillRect(Work.GetBounds(), Fill);
    // Georgia's highlight lies partly in Florida's cell, outside its silhouette.
    constexpr uint8_t Florida = 7, Georgia = 8;
    Map.DrawState(&Work, Georgia, true);
    Map.DrawState(&Work, Florida, true);
    Map.DrawState(&Work, Florida, false);
    int Wrong = 0;
    for (int Y = 0; Y < ViewHeight; ++Y)
        for (int X = 0; X < ViewWidth; ++X) {
            const int MX = X + 380, MY = Y + 174;
            uint8_t Want = Fill;
            if (InSilhouette(Georgia, MX - MapPositions[Georgia].X, MY - MapPositions[Georgia].Y))
                Want = NationColours[Georgia];
            if (InSilhouette(Florida, MX - MapPositions[Florida].X, MY - MapPositions[Florida].Y))
                Want = MapPixel(MX, MY);
            Wrong += H.WorkPixel(X, Y) != Want;
        }
    EXPECT_EQ(Wrong, 0);
    // The atlas keeps its own colour key.
    EXPECT_EQ(Map.FNations->Surface()->GetTransparentColour(), 0);
}

TEST_F(MapRoomTest, AHoverChangeTransfersOnlyTheTwoStates) {
    EnterWithoutScrolling();
    H.W->SetMode(1);
    H.Move(OverColorado.X, OverColorado.Y);
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    H.Move(OverKansas.X, OverKansas.Y);
    H.W->Tick(1);
    auto Area = [](int S) { return uint64_t(RectWidth(NationRects[S])) * RectHeight(NationRects[S]); };
    EXPECT_GT(DC.PixelsTransferred(), 0u);
    EXPECT_LE(DC.PixelsTransferred(), Area(4) + Area(13));
    ExpectScreenShowsWork();
}

class RandomPointer : public MapRoomTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(RandomPointer, PiecemealDrawingEqualsAFullRedraw) {
    Enter();
    H.W->SetMode(GetParam());
    std::mt19937 Random(20261216 + GetParam());
    std::uniform_int_distribution<int> X(-5, ViewWidth + 4), Y(-5, ViewHeight + 4), Kind(0, 9);
    for (int Step = 0; Step < 300; ++Step) {
        const int PX = X(Random), PY = Y(Random);
        switch (Kind(Random)) {
        case 0:
            H.Press(PX, PY);
            break;
        case 1:
            H.W->Tick(1);
            break;
        default:
            H.Move(PX, PY);
        }
    }
    H.W->Tick(1);
    ExpectScreenShowsWork();
    const std::vector<uint8_t> Pieces = H.WorkPixels();
    EXPECT_EQ(Pieces, Expected(Map.FHighlighted ? Map.FHoverState : -1, Map.FShowNames));
    Map.Display(H.W->FWork);
    EXPECT_EQ(H.WorkPixels(), Pieces);
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomPointer, testing::Values(0u, 1u));

}  // namespace

// What the world tells of the map for those who do not see it: where each
// state's piece lies in the view (paint box co-ordinates, the picture one
// pixel in from the frame) wherever the map is scrolled, and which state is
// lit; nothing in a room that shows no states.
struct TPlaceCase {
    TPoint Scroll;
    uint8_t State;
};

class StatePlaces : public MapRoomTest, public testing::WithParamInterface<TPlaceCase> {};

TEST_P(StatePlaces, FollowTheScroll) {
    Enter();
    Map.SetScrollX(GetParam().Scroll.X);
    Map.SetScrollY(GetParam().Scroll.Y);
    const uint8_t State = GetParam().State;
    const TRect Piece = MoveRectTo(NationRects[State], MapPositions[State]);
    TRect R{};
    ASSERT_TRUE(H.W->StateBounds(State, R));
    EXPECT_EQ(R.Left, Piece.Left - Map.FScrollX + 1);
    EXPECT_EQ(R.Top, Piece.Top - Map.FScrollY + 1);
    EXPECT_EQ(RectWidth(R), RectWidth(Piece));
    EXPECT_EQ(RectHeight(R), RectHeight(Piece));
    EXPECT_EQ(TWorld::PictureArea(), (TRect{1, 1, 1 + ViewWidth, 1 + ViewHeight}));
    EXPECT_EQ(H.W->LitState(), -1);
    H.W->SelectState(State);
    EXPECT_EQ(H.W->LitState(), State);
    // Brought into view, it meets the picture.
    ASSERT_TRUE(H.W->StateBounds(State, R));
    EXPECT_FALSE(IsRectEmpty(Intersection(R, TWorld::PictureArea())));
}

INSTANTIATE_TEST_SUITE_P(States, StatePlaces,
                         testing::Values(TPlaceCase{{380, 174}, 40},  // Texas, partly in view
                                         TPlaceCase{{380, 174}, 44},  // Washington, out of view
                                         TPlaceCase{{0, 0}, 4},       // Colorado, in view
                                         TPlaceCase{{0, 0}, 16}));    // Maine, out of view

TEST_F(MapRoomTest, StatePlacesNeedTheMapAndTheLightFollowsTheMode) {
    TRect R{};
    EXPECT_FALSE(H.W->StateBounds(0, R)) << "no room yet";
    H.AddPlainRoom("plain", 1);
    H.W->GoRoom("plain");
    EXPECT_FALSE(H.W->StateBounds(0, R)) << "a room without states";
    EXPECT_EQ(H.W->LitState(), -1);
    Enter();
    EXPECT_TRUE(H.W->StateBounds(47, R));
    EXPECT_FALSE(H.W->StateBounds(48, R));
    EXPECT_FALSE(H.W->StateBounds(-1, R));
    H.W->SelectState(4);
    EXPECT_EQ(H.W->LitState(), 4);
    H.W->SetMode(1);
    EXPECT_EQ(H.W->LitState(), -1);
}
