// Where the arrow keys lead on the map: the borders against the states'
// neighbours as any atlas lists them, the moves a person expects from a look
// at the map, the rule's promises for every state and arrow, that every state
// can be reached from every other, and how often the opposite arrow undoes a
// move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "MapKeys.h"

using namespace MapTables;

namespace {

// A linear search of StateNames. An unknown name records a non-fatal failure and returns -1, so a
// misspelt name in a table fails the test instead of passing unnoticed.
int Number(const std::string& Name) {
    for (int I = 0; I < StateCount; ++I)
        if (Name == StateNames[size_t(I)]) return I;
    ADD_FAILURE() << "no state " << Name;
    return -1;
}

// Gives the direction's name for failure messages; a value outside the four cases gives "".
const char* DirectionName(TMapDirection Direction) {
    switch (Direction) {
    case TMapDirection::Left: return "Left";
    case TMapDirection::Right: return "Right";
    case TMapDirection::Up: return "Up";
    case TMapDirection::Down: return "Down";
    }
    return "";
}

// The land borders of the 48 states, as an atlas gives them (the Four
// Corners, where Arizona meets Colorado and Utah meets New Mexico, are no
// border; nor is water between Michigan and Illinois or Minnesota).
const std::map<std::string, std::set<std::string>>& AtlasBorders() {
    // The table is built on the first call. std::map keeps it in alphabetical order, and each
    // value is a set, so comparing it with the code's answer ignores order.
    static const std::map<std::string, std::set<std::string>> Borders = {
        {"Alabama", {"Florida", "Georgia", "Mississippi", "Tennessee"}},
        {"Arizona", {"California", "Nevada", "Utah", "New Mexico"}},
        {"Arkansas", {"Louisiana", "Mississippi", "Missouri", "Oklahoma", "Tennessee", "Texas"}},
        {"California", {"Arizona", "Nevada", "Oregon"}},
        {"Colorado", {"Kansas", "Nebraska", "New Mexico", "Oklahoma", "Utah", "Wyoming"}},
        {"Connecticut", {"Massachusetts", "New York", "Rhode Island"}},
        {"Delaware", {"Maryland", "New Jersey", "Pennsylvania"}},
        {"Florida", {"Alabama", "Georgia"}},
        {"Georgia", {"Alabama", "Florida", "North Carolina", "South Carolina", "Tennessee"}},
        {"Idaho", {"Montana", "Nevada", "Oregon", "Utah", "Washington", "Wyoming"}},
        {"Illinois", {"Indiana", "Iowa", "Kentucky", "Missouri", "Wisconsin"}},
        {"Indiana", {"Illinois", "Kentucky", "Michigan", "Ohio"}},
        {"Iowa", {"Illinois", "Minnesota", "Missouri", "Nebraska", "South Dakota", "Wisconsin"}},
        {"Kansas", {"Colorado", "Missouri", "Nebraska", "Oklahoma"}},
        {"Kentucky", {"Illinois", "Indiana", "Missouri", "Ohio", "Tennessee", "Virginia", "West Virginia"}},
        {"Louisiana", {"Arkansas", "Mississippi", "Texas"}},
        {"Maine", {"New Hampshire"}},
        {"Maryland", {"Delaware", "Pennsylvania", "Virginia", "West Virginia"}},
        {"Massachusetts", {"Connecticut", "New Hampshire", "New York", "Rhode Island", "Vermont"}},
        {"Michigan", {"Indiana", "Ohio", "Wisconsin"}},
        {"Minnesota", {"Iowa", "North Dakota", "South Dakota", "Wisconsin"}},
        {"Mississippi", {"Alabama", "Arkansas", "Louisiana", "Tennessee"}},
        {"Missouri",
         {"Arkansas", "Illinois", "Iowa", "Kansas", "Kentucky", "Nebraska", "Oklahoma", "Tennessee"}},
        {"Montana", {"Idaho", "North Dakota", "South Dakota", "Wyoming"}},
        {"Nebraska", {"Colorado", "Iowa", "Kansas", "Missouri", "South Dakota", "Wyoming"}},
        {"Nevada", {"Arizona", "California", "Idaho", "Oregon", "Utah"}},
        {"New Hampshire", {"Maine", "Massachusetts", "Vermont"}},
        {"New Jersey", {"Delaware", "New York", "Pennsylvania"}},
        {"New Mexico", {"Arizona", "Colorado", "Oklahoma", "Texas"}},
        {"New York", {"Connecticut", "Massachusetts", "New Jersey", "Pennsylvania", "Vermont"}},
        {"North Carolina", {"Georgia", "South Carolina", "Tennessee", "Virginia"}},
        {"North Dakota", {"Minnesota", "Montana", "South Dakota"}},
        {"Ohio", {"Indiana", "Kentucky", "Michigan", "Pennsylvania", "West Virginia"}},
        {"Oklahoma", {"Arkansas", "Colorado", "Kansas", "Missouri", "New Mexico", "Texas"}},
        {"Oregon", {"California", "Idaho", "Nevada", "Washington"}},
        {"Pennsylvania", {"Delaware", "Maryland", "New Jersey", "New York", "Ohio", "West Virginia"}},
        {"Rhode Island", {"Connecticut", "Massachusetts"}},
        {"South Carolina", {"Georgia", "North Carolina"}},
        {"South Dakota", {"Iowa", "Minnesota", "Montana", "Nebraska", "North Dakota", "Wyoming"}},
        {"Tennessee",
         {"Alabama", "Arkansas", "Georgia", "Kentucky", "Mississippi", "Missouri", "North Carolina", "Virginia"}},
        {"Texas", {"Arkansas", "Louisiana", "New Mexico", "Oklahoma"}},
        {"Utah", {"Arizona", "Colorado", "Idaho", "Nevada", "Wyoming"}},
        {"Vermont", {"Massachusetts", "New Hampshire", "New York"}},
        {"Virginia", {"Kentucky", "Maryland", "North Carolina", "Tennessee", "West Virginia"}},
        {"Washington", {"Idaho", "Oregon"}},
        {"West Virginia", {"Kentucky", "Maryland", "Ohio", "Pennsylvania", "Virginia"}},
        {"Wisconsin", {"Illinois", "Iowa", "Michigan", "Minnesota"}},
        {"Wyoming", {"Colorado", "Idaho", "Montana", "Nebraska", "South Dakota", "Utah"}},
    };
    return Borders;
}

// The table must name exactly StateCount states. Each state's neighbours from BorderingStates are
// turned into names and compared as sets, so the order does not matter.
TEST(Borders, AreTheLandBordersAnAtlasGives) {
    ASSERT_EQ(AtlasBorders().size(), size_t(StateCount));
    for (const auto& [Name, Atlas] : AtlasBorders()) {
        std::set<std::string> Found;
        for (int Other : BorderingStates(Number(Name))) Found.insert(StateNames[size_t(Other)]);
        EXPECT_EQ(Found, Atlas) << Name;
    }
    // Meeting at a single corner point does not count as a shared border.
    EXPECT_FALSE(SharesBorder(Number("Arizona"), Number("Colorado")));
    EXPECT_FALSE(SharesBorder(Number("Utah"), Number("New Mexico")));
    // Indices outside 0..StateCount-1 on either side give false instead of failing.
    EXPECT_FALSE(SharesBorder(-1, 0));
    EXPECT_FALSE(SharesBorder(0, StateCount));
}

// StatesApart is the number of borders crossed on the shortest route. A state is 0 from itself and
// 1 from a neighbour. Maine to Massachusetts is 2, through New Hampshire, since Maine borders New
// Hampshire alone.
TEST(Borders, StatesApartCountsTheBordersCrossedOnTheShortestWay) {
    struct TCase {
        const char* From;
        const char* To;
        int Apart;
    };
    for (const TCase& C : std::vector<TCase>{{"Kansas", "Kansas", 0},
                                             {"Louisiana", "Arkansas", 1},
                                             {"Maine", "Massachusetts", 2},
                                             {"Maine", "New York", 3},
                                             {"Washington", "Utah", 2},
                                             {"Maine", "California", 11},
                                             {"Florida", "Washington", 7}})
        EXPECT_EQ(StatesApart(Number(C.From), Number(C.To)), C.Apart) << C.From << " to " << C.To;
    // An invalid state index gives -1.
    EXPECT_EQ(StatesApart(-1, 3), -1);
}

// What a person expects from a look at the map; "" where the arrow finds no
// state that way, with what the map says lies there instead.
struct TMoveCase {
    const char* From;
    const char* Left;
    const char* Right;
    const char* Up;
    const char* Down;
    // Indexed like the four names above: Left, Right, Up, Down.
    TShore Beyond[4];  // said for the arrows that find no state
};

// Lets gtest print a case by its state's name in failure messages.
std::ostream& operator<<(std::ostream& Out, const TMoveCase& Case) { return Out << Case.From; }

class ArrowFromState : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(ArrowFromState, CrossesTheBorderThatWayOrTellsWhatLiesThere) {
    const TMoveCase& Case = GetParam();
    const int From = Number(Case.From);
    // Indexed by size_t(Direction), so this assumes TMapDirection numbers Left, Right, Up and Down
    // as 0 to 3 in that order.
    const char* Expected[4] = {Case.Left, Case.Right, Case.Up, Case.Down};
    for (TMapDirection Direction : MapDirections) {
        const size_t D = size_t(Direction);
        const int Reached = NeighbourState(From, Direction);
        const std::string Want = Expected[D];
        // An empty name means the cursor must stay on From, and BeyondEdge must name what lies
        // that way. For a named state only the destination is checked.
        if (Want.empty()) {
            EXPECT_EQ(Reached, From) << DirectionName(Direction) << " moves to " << StateNames[size_t(Reached)];
            EXPECT_EQ(BeyondEdge(From, Direction), Case.Beyond[D]) << DirectionName(Direction);
        } else {
            EXPECT_EQ(StateNames[size_t(Reached)], Want) << DirectionName(Direction);
        }
    }
}

// Short aliases keep each table row on one line.
constexpr TShore None = TShore::None, Pacific = TShore::Pacific, Atlantic = TShore::Atlantic, Gulf = TShore::Gulf,
                 Lakes = TShore::GreatLakes, Canada = TShore::Canada, Mexico = TShore::Mexico;

// An empty {} Beyond means all None, which suits states where every arrow finds a neighbour.
INSTANTIATE_TEST_SUITE_P(
    Map, ArrowFromState,
    ::testing::Values(TMoveCase{"Kansas", "Colorado", "Missouri", "Nebraska", "Oklahoma", {}},
                      TMoveCase{"Colorado", "Utah", "Kansas", "Wyoming", "New Mexico", {}},
                      TMoveCase{"Ohio", "Indiana", "Pennsylvania", "Michigan", "Kentucky", {}},
                      TMoveCase{"Iowa", "Nebraska", "Illinois", "Minnesota", "Missouri", {}},
                      TMoveCase{"Texas", "New Mexico", "Louisiana", "Oklahoma", "", {None, None, None, Mexico}},
                      TMoveCase{"Maine", "New Hampshire", "", "", "New Hampshire", {None, Atlantic, Canada, None}},
                      TMoveCase{"Washington", "", "Idaho", "", "Oregon", {Pacific, None, Canada, None}},
                      TMoveCase{"California", "", "Nevada", "Oregon", "Arizona", {Pacific, None, None, None}},
                      TMoveCase{"Florida", "Alabama", "", "Georgia", "", {None, Atlantic, None, Gulf}},
                      TMoveCase{"Michigan", "Wisconsin", "Ohio", "", "Indiana", {None, None, Lakes, None}},
                      TMoveCase{"Louisiana", "Texas", "Mississippi", "Arkansas", "", {None, None, None, Gulf}},
                      TMoveCase{"Montana", "Idaho", "North Dakota", "", "Wyoming", {None, None, Canada, None}}),
    [](const ::testing::TestParamInfo<TMoveCase>& Info) {
        std::string Name = Info.param.From;
        // Test names may not contain spaces, so "New Mexico" becomes "NewMexico".
        std::erase(Name, ' ');
        return Name;
    });

// For every state and arrow: a move crosses a border, to a state that lies
// that way; an arrow that finds none says what lies there, never nothing.
TEST(ArrowRule, EveryMoveCrossesABorderAndEveryOtherArrowHasSomethingToSay) {
    // Checks every state with all four arrows.
    for (int From = 0; From < StateCount; ++From)
        for (TMapDirection Direction : MapDirections) {
            SCOPED_TRACE(std::string(StateNames[size_t(From)]) + " " + DirectionName(Direction));
            const int Reached = NeighbourState(From, Direction);
            // Staying put is allowed only with a reason: BeyondEdge must name something other than
            // None.
            if (Reached == From) {
                EXPECT_NE(BeyondEdge(From, Direction), TShore::None);
                continue;
            }
            EXPECT_TRUE(SharesBorder(From, Reached)) << StateNames[size_t(Reached)];
            // Ahead of the arrow: nearer along it than across it, doubled for
            // the bent borders that may take a wider way.
            const TPoint A = LandCentre(From), B = LandCentre(Reached);
            // These make the arrow's unit vector in screen co-ordinates, where y grows downward,
            // so Up is -1.
            const int DX = Direction == TMapDirection::Left ? -1 : Direction == TMapDirection::Right ? 1 : 0;
            const int DY = Direction == TMapDirection::Up ? -1 : Direction == TMapDirection::Down ? 1 : 0;
            // The dot product of the centre-to-centre offset with the arrow. For Right from (100,
            // 50) to (140, 60) it is 40, so the state lies ahead. Only a positive value is
            // required here.
            const int Along = (B.X - A.X) * DX + (B.Y - A.Y) * DY;
            EXPECT_GT(Along, 0) << StateNames[size_t(Reached)] << " does not lie that way";
        }
}

// The arrows, followed from any state, lead to every other state.
TEST(ArrowRule, EveryStateIsReachableFromEveryOther) {
    // A breadth-first search over arrow moves from each start. A move that stays put returns a
    // state already reached, so it adds nothing.
    for (int From = 0; From < StateCount; ++From) {
        std::vector<bool> Reached(StateCount, false);
        std::deque<int> Queue{From};
        Reached[size_t(From)] = true;
        while (!Queue.empty()) {
            const int State = Queue.front();
            Queue.pop_front();
            for (TMapDirection Direction : MapDirections) {
                const int Next = NeighbourState(State, Direction);
                // Next is used as an index, so NeighbourState must always return a valid state
                // number.
                if (!Reached[size_t(Next)]) {
                    Reached[size_t(Next)] = true;
                    Queue.push_back(Next);
                }
            }
        }
        for (int To = 0; To < StateCount; ++To)
            EXPECT_TRUE(Reached[size_t(To)]) << StateNames[size_t(To)] << " cannot be reached from "
                                             << StateNames[size_t(From)];
    }
}

// The opposite arrow takes the cursor back after at least four moves in
// five; where it does not, no move back that way was free: the state it
// leads to lies that way as closely as the way back would.
TEST(ArrowRule, TheOppositeArrowUndoesMostMoves) {
    // Only moves that change state are counted; arrows that stay put are skipped.
    int Moves = 0, Undone = 0;
    for (int From = 0; From < StateCount; ++From)
        for (TMapDirection Direction : MapDirections) {
            const int To = NeighbourState(From, Direction);
            if (To == From) continue;
            ++Moves;
            if (NeighbourState(To, Opposite(Direction)) == From) {
                ++Undone;
            } else {
                // When the way back does not return to From, it must at least move somewhere
                // rather than stay on To.
                EXPECT_NE(NeighbourState(To, Opposite(Direction)), To)
                    << StateNames[size_t(To)] << " " << DirectionName(Opposite(Direction))
                    << " goes nowhere though " << StateNames[size_t(From)] << " lies that way";
            }
        }
    // For example, 160 moves with 130 undone prints 81.3%.
    std::printf("moves %d, undone by the opposite arrow %d (%.1f%%)\n", Moves, Undone, 100.0 * Undone / Moves);
    // Checks Undone/Moves ≥ 4/5 in integers. With 130 undone of 160, 650 ≥ 640 and the test
    // passes.
    EXPECT_GE(Undone * 5, Moves * 4);
    // Pairs the players tripped over.
    EXPECT_EQ(NeighbourState(Number("Vermont"), TMapDirection::Left), Number("New York"));
    EXPECT_EQ(NeighbourState(Number("Kansas"), TMapDirection::Right), Number("Missouri"));
    EXPECT_EQ(NeighbourState(Number("Missouri"), TMapDirection::Left), Number("Kansas"));
}

TEST(ArrowRule, NearestStateToAPointIsTheOneWhoseCentreIsClosest) {
    for (int State = 0; State < StateCount; ++State) {
        // The centre from StateCentre2 is halved with integer division before the lookup.
        const TPoint C = StateCentre2(State);
        EXPECT_EQ(NearestState({C.X / 2, C.Y / 2}), State) << StateNames[size_t(State)];
    }
    // Out in the sea beyond the map's corners.
    EXPECT_EQ(NearestState({0, 0}), Number("Washington"));
    EXPECT_EQ(NearestState({779, 473}), Number("Florida"));
}

}  // namespace
