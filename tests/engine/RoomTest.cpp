// Rooms and hit boxes on their own: scrolling, anchored boxes, scripts, the
// hit test and cursors, and the classes the init script names.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <typeinfo>

#include "Exceptions.h"
#include "HitBox.h"
#include "MapRoom.h"
#include "Room.h"
#include "World.h"

namespace {

// Takes a reference to the box before release(), because the unique_ptr is empty afterwards. After
// release() the unique_ptr no longer deletes the box, and the raw pointer goes to the front of the
// room's list. Boxes added later therefore come first, and the hit-test cases below depend on that
// order.
THitBox& AddBox(TRoom& Room, std::unique_ptr<THitBox> Box) {
    THitBox& Added = *Box;
    Room.FBoxes.AddFirst(Box.release());
    return Added;
}

// One horizontal scroll request: the picture width, the position asked for, and the position
// SetScrollX is expected to settle on.
struct TScrollCase {
    uint16_t PicWidth;
    int32_t Asked;
    int32_t Expected;
};

class ScrollClamp : public testing::TestWithParam<TScrollCase> {};

// The view is 400 wide, so with a 780-wide picture the largest position is 780 - 400 = 380. For
// example, 500 becomes 380 and -5 becomes 0.
TEST_P(ScrollClamp, KeepsTheViewInsideThePicture) {
    const TScrollCase& Case = GetParam();
    TRoom Room("R");
    Room.FPicWidth = Case.PicWidth;
    Room.SetScrollX(Case.Asked);
    EXPECT_EQ(Room.FScrollX, Case.Expected);
    // The same rule vertically, with the height: 474 - 300 = 174.
    Room.SetScrollY(Case.Asked);
    // The picture height stays at its default of 474 here, so the upper bound is the same 174 for
    // every case.
    EXPECT_EQ(Room.FScrollY, Case.Asked < 0 ? 0 : std::min(Case.Asked, 174));
}

// INT_MAX and INT_MIN check that clamping does not overflow at the extremes. 380 checks that a
// position exactly at the bound is kept.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollClamp,
                         testing::Values(TScrollCase{780, -5, 0}, TScrollCase{780, 500, 380},
                                         TScrollCase{780, 200, 200}, TScrollCase{780, INT_MAX, 380},
                                         TScrollCase{780, INT_MIN, 0}, TScrollCase{780, 380, 380}));

// With a picture 300 wide and a view 400 wide, the upper bound is 300 - 400 = -100, below the
// lower bound of 0. Because the upper bound is applied last, 50 and -50 both end at -100.
TEST(Room, ViewWiderThanThePictureEndsAtANegativePosition) {
    // The lower bound is applied first, the upper one last.
    TRoom Room("R");
    Room.FPicWidth = 300;
    Room.SetScrollX(50);
    EXPECT_EQ(Room.FScrollX, 300 - int32_t(ViewWidth));
    Room.SetScrollX(-50);
    EXPECT_EQ(Room.FScrollX, 300 - int32_t(ViewWidth));
}

// A box ID with its declared rectangle, and where the box should sit after scrolling to (30, 10).
struct TAnchorCase {
    const char* ID;
    TRect Declared;
    TRect Expected;  // at scroll (30, 10)
};

class AnchoredBox : public testing::TestWithParam<TAnchorCase> {};

// The box is created before any scroll, and each SetScroll call moves it. The check therefore
// looks at its bounds after both axes have been applied.
TEST_P(AnchoredBox, FollowsThePicture) {
    const TAnchorCase& Case = GetParam();
    TRoom Room("R");
    THitBox& Box = AddBox(Room, THitBox::Create(Case.ID, Case.Declared));
    Room.SetScrollX(30);
    Room.SetScrollY(10);
    EXPECT_EQ(Box.FBounds, Case.Expected);
}

// Worked cases at scroll (30, 10). "%120045ABC" keeps its 20 by 30 size and lands at 120 - 30 = 90
// and 45 - 10 = 35. "#5" moves only in X (5 - 30 = -25), and "#200rest" moves only in X (200 - 30
// = 170). "$050" moves only in Y (50 - 10 = 40). "%000000map" follows the whole picture to (-30,
// -10). "PLAIN" does not move.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredBox,
    testing::Values(TAnchorCase{"%120045ABC", {5, 6, 25, 36}, {90, 35, 110, 65}},
                    TAnchorCase{"#5", {7, 8, 17, 28}, {-25, 8, -15, 28}},
                    TAnchorCase{"#200rest", {0, 8, 40, 28}, {170, 8, 210, 28}},
                    TAnchorCase{"$050", {7, 8, 17, 28}, {7, 40, 17, 60}},
                    TAnchorCase{"%000000map", {0, 0, 780, 474}, {-30, -10, 750, 464}},
                    TAnchorCase{"PLAIN", {7, 8, 17, 28}, {7, 8, 17, 28}}));

// Creating a box with a malformed ID does not throw. The error only comes when a scroll or an
// Enter repositions the boxes.
class BadAnchor : public testing::TestWithParam<const char*> {};

TEST_P(BadAnchor, RaisesTheConversionError) {
    TRoom Room("R");
    AddBox(Room, THitBox::Create(GetParam(), {0, 0, 10, 10}));
    EXPECT_THROW(Room.SetScrollX(5), EConvertError);
    EXPECT_THROW(Room.Enter(""), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadAnchor, testing::Values("#A12", "%12X045", "%120", "$", "#", "%1200x5"));

// Only the exact upper-case "NIL" is accepted as the empty script. Any other name raises a
// QevException whose message quotes the name and the sender as given.
TEST(Room, RunScriptKnowsOnlyNil) {
    TRoom Room("R");
    EXPECT_NO_THROW(Room.RunScript("NIL", "BOX"));
    try {
        Room.RunScript("nil", "BOX1");
        FAIL() << "a lower-case nil is not the empty script";
    } catch (const QevException& E) {
        EXPECT_EQ(E.Message(), "Caught an attempt to run an unknown script called \"nil\" (sender = \"BOX1\")");
    }
}

// The ID is stored upper-cased. The picture size defaults to 780 by 474 before any picture is
// read. Display with no surface raises a QevException.
TEST(Room, BaseOperations) {
    TRoom Room("lobby");
    EXPECT_EQ(Room.GetID(), "LOBBY");
    EXPECT_THROW(Room.RoomInit("anything"), EAbstractError);
    EXPECT_EQ(Room.HookQuery(1, 2, 3), 0);
    EXPECT_FALSE(Room.ControlEvent(nullptr, ceDown));
    Room.SetPicName("Hall");
    Room.SetDescription("A hall");
    Room.SetInformOnEntry("Welcome");
    EXPECT_EQ(Room.GetPicName(), "Hall");
    EXPECT_EQ(Room.GetDescription(), "A hall");
    EXPECT_EQ(Room.GetInformOnEntry(), "Welcome");
    EXPECT_EQ(Room.FPicWidth, 780);
    EXPECT_EQ(Room.FPicHeight, 474);
    EXPECT_THROW(Room.Display(nullptr), QevException);
}

// Leave clears rfDisplayed but keeps the scroll. The box's bounds are reset by hand, so Enter has
// to place the box again from its anchor: 100 - 60 = 40.
TEST(Room, LeavingAndEnteringKeepsTheScrollPosition) {
    TRoom Room("R");
    THitBox& Box = AddBox(Room, THitBox::Create("#100", {0, 0, 10, 10}));
    Room.SetScrollX(60);
    Room.AddFlag(rfDisplayed);
    Room.Leave();
    EXPECT_FALSE(Room.HasFlag(rfDisplayed));
    Box.FBounds = {0, 0, 10, 10};
    Room.Enter("");
    EXPECT_EQ(Room.FScrollX, 60);
    EXPECT_EQ(Box.FBounds, (TRect{40, 0, 50, 10}));
}

struct THitCase {
    TPoint P;
    bool Inside;
};

class BoxEdges : public testing::TestWithParam<THitCase> {};

// Left and top edges are inside the box; right and bottom edges are outside. For example, (39, 59)
// is the last pixel hit in {10, 20, 40, 60}.
TEST_P(BoxEdges, RightAndBottomAreOutside) {
    THitBox Box("B", {10, 20, 40, 60});
    EXPECT_EQ(Box.Contains(GetParam().P.X, GetParam().P.Y), GetParam().Inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxEdges,
                         testing::Values(THitCase{{10, 20}, true}, THitCase{{39, 59}, true},
                                         THitCase{{40, 20}, false}, THitCase{{10, 60}, false},
                                         THitCase{{9, 30}, false}, THitCase{{20, 19}, false}));

// With Left equal to Right, no X satisfies Left <= X < Right, so every point in the scanned area
// is a miss.
TEST(HitBox, ABoxOfWidthZeroContainsNothing) {
    THitBox Box("B", {10, 10, 10, 30});
    for (int Y = 5; Y < 35; ++Y)
        for (int X = 5; X < 15; ++X) EXPECT_FALSE(Box.Contains(X, Y));
}

// LATER was added after FIRST and therefore sits first in the list, so it wins where the two
// overlap at (60, 60). A disabled box is passed over, not treated as a blocker, so the point falls
// through to FIRST. At (120, 120), where FIRST does not reach, the result is null.
TEST(HitBoxList, TheBoxDeclaredLaterWinsAndDisabledBoxesAreSkipped) {
    TRoom Room("R");
    THitBox& First = AddBox(Room, TGoBox::Create("FIRST", {0, 0, 100, 100}));
    THitBox& Later = AddBox(Room, TReturnBox::Create("LATER", {50, 50, 150, 150}));
    EXPECT_EQ(Room.FBoxes.HitTest(60, 60), &Later);
    EXPECT_EQ(Room.FBoxes.HitTest(10, 10), &First);
    EXPECT_EQ(Room.FBoxes.HitTest(200, 10), nullptr);
    Later.SetEnabled(false);
    EXPECT_EQ(Room.FBoxes.HitTest(60, 60), &First);
    EXPECT_EQ(Room.FBoxes.HitTest(120, 120), nullptr);
    Later.SetEnabled(true);
    EXPECT_EQ(Room.FBoxes.HitTest(120, 120), &Later);
}

// Lookup ignores case. FindBox returns null for an unknown ID, while BoxByID raises a QevException
// with the same message as a missing room.
TEST(HitBoxList, BoxByIDIgnoresCaseAndRaisesWhenMissing) {
    TRoom Room("R");
    THitBox& Box = AddBox(Room, TControlBox::Create("%000000map", {0, 0, 10, 10}));
    EXPECT_EQ(Room.FBoxes.BoxByID("%000000MAP"), &Box);
    EXPECT_EQ(Room.FindBox("%000000Map"), &Box);
    EXPECT_EQ(Room.FindBox("OTHER"), nullptr);
    try {
        Room.FBoxes.BoxByID("OTHER");
        FAIL() << "a missing box must raise";
    } catch (const QevException& E) {
        EXPECT_EQ(E.Message(), "NIL pointer detected");
    }
}

struct TCursorCase {
    int16_t Cursor;
    bool Disabled;
    int16_t Shown;
};

class BoxCursor : public testing::TestWithParam<TCursorCase> {};

// The cursor is set before the enabled state, and GetCursor is asked at a point inside the box.
TEST_P(BoxCursor, ShowsTheCursorItCanShow) {
    THitBox Box("B", {0, 0, 10, 10});
    Box.SetCursor(GetParam().Cursor);
    Box.SetEnabled(!GetParam().Disabled);
    EXPECT_EQ(Box.GetCursor(1, 1), GetParam().Shown);
}

// An enabled box shows -1 for curNone, 0 for the default and both dynamic cursors, 1 for action
// and 2 for URL. A disabled box shows 0 whatever cursor it holds.
INSTANTIATE_TEST_SUITE_P(Cases, BoxCursor,
                         testing::Values(TCursorCase{curNone, false, -1}, TCursorCase{curDefault, false, 0},
                                         TCursorCase{curAction, false, 1}, TCursorCase{curURL, false, 2},
                                         TCursorCase{curDynamic1, false, 0}, TCursorCase{curDynamic2, false, 0},
                                         TCursorCase{curURL, true, 0}, TCursorCase{curNone, true, 0}));

// A script name is upper-cased on storage, but a go target keeps its case. A new go box has an
// empty target.
TEST(HitBox, ScriptsAreStoredUpperCaseAndTargetsAsGiven) {
    TRoomScriptBox Script("S", {});
    Script.SetScript("open_door");
    EXPECT_EQ(Script.GetScript(), "OPEN_DOOR");
    TGoBox Go("G", {});
    EXPECT_EQ(Go.GetTarget(), "");
    Go.SetTarget("Hall");
    EXPECT_EQ(Go.GetTarget(), "Hall");
}

// IsClass checks the exact dynamic type of the box that the looked-up factory built.
struct TBoxClassCase {
    const char* Type;
    int16_t Cursor;
    bool Captures;
    bool (*IsClass)(THitBox&);
};

// Compares the exact dynamic types, so a class derived from T does not match.
template <class T>
bool Is(THitBox& Box) {
    return typeid(Box) == typeid(T);
}

class BoxClasses : public testing::TestWithParam<TBoxClassCase> {};

// The class function is a factory: given an ID and bounds it returns an owned box. The ID comes
// back upper-cased and the bounds unchanged.
TEST_P(BoxClasses, MadeByTypeWithTheirDefaults) {
    const TBoxClassCase& Case = GetParam();
    THitBoxClass Class = FindHitBoxClass(Case.Type);
    ASSERT_NE(Class, nullptr);
    std::unique_ptr<THitBox> Box = Class("b1", {1, 2, 3, 4});
    EXPECT_TRUE(Case.IsClass(*Box));
    EXPECT_EQ(Box->GetID(), "B1");
    EXPECT_EQ(Box->FBounds, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(Box->FCursor, Case.Cursor);
    EXPECT_EQ(Box->FCaptures, Case.Captures);
    EXPECT_FALSE(Box->FTracksHover);
    EXPECT_FALSE(Box->FDisabled);
}

// Only ROOMSCRIPT and CONTROL start with cursor 1, and only CONTROL captures the mouse. Every
// class starts enabled and without hover tracking.
INSTANTIATE_TEST_SUITE_P(Cases, BoxClasses,
                         testing::Values(TBoxClassCase{"GO", 0, false, &Is<TGoBox>},
                                         TBoxClassCase{"RETURN", 0, false, &Is<TReturnBox>},
                                         TBoxClassCase{"ROOMSCRIPT", 1, false, &Is<TRoomScriptBox>},
                                         TBoxClassCase{"CONTROL", 1, true, &Is<TControlBox>},
                                         TBoxClassCase{"ACCESS", 0, false, &Is<TAccessBox>}));

// Lookup is case-sensitive: "go" and "map" find nothing, although "GO" and "MAP" do.
TEST(Classes, UnknownNamesGiveNoClass) {
    EXPECT_EQ(FindHitBoxClass("BACK"), nullptr);
    EXPECT_EQ(FindHitBoxClass("go"), nullptr);
    EXPECT_EQ(FindRoomClass("BIG"), nullptr);
    EXPECT_EQ(FindRoomClass("map"), nullptr);
}

// An empty room class name gives a plain TRoom. "MAP" gives a TMapRoom that starts in explore mode
// with an upper-cased ID.
TEST(Classes, RoomKindsMakeTheirRooms) {
    std::unique_ptr<TRoom> Plain = FindRoomClass("")("hall");
    std::unique_ptr<TRoom> Map = FindRoomClass("MAP")("usa");
    EXPECT_EQ(typeid(*Plain), typeid(TRoom));
    EXPECT_EQ(typeid(*Map), typeid(TMapRoom));
    EXPECT_EQ(Map->GetID(), "USA");
    EXPECT_EQ(static_cast<TMapRoom&>(*Map).FMode, TMapMode::Explore);
}

}  // namespace
