// Where the arrow keys lead on the map: a table of moves a person expects
// from a look at the map, the rule's own promises for every state and arrow,
// and that every state can be reached from every other with the arrows.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "MapKeys.h"

using namespace MapTables;

namespace {

// State numbers by name, for readable tables.
enum : int {
    California = 3, Colorado = 4, Florida = 7, Georgia = 8, Idaho = 9, Illinois = 10, Indiana = 11, Iowa = 12,
    Kansas = 13, Kentucky = 14, Louisiana = 15, Maine = 16, Michigan = 19, Minnesota = 20, Missouri = 22,
    Nebraska = 24, Nevada = 25, NewHampshire = 26, NewMexico = 28, Ohio = 32, Oklahoma = 33, Oregon = 34,
    SouthCarolina = 37, Texas = 40, Utah = 41, Vermont = 42, Washington = 44, WestVirginia = 45, Wyoming = 47,
    NorthCarolina = 30, Alabama = 0
};

const char* DirectionName(TMapDirection Direction) {
    switch (Direction) {
    case TMapDirection::Left: return "Left";
    case TMapDirection::Right: return "Right";
    case TMapDirection::Up: return "Up";
    case TMapDirection::Down: return "Down";
    }
    return "";
}

struct TMoveCase {
    int From;
    int Left, Right, Up, Down;  // the state each arrow reaches
};

std::ostream& operator<<(std::ostream& Out, const TMoveCase& Case) { return Out << StateNames[size_t(Case.From)]; }

class ArrowFromState : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(ArrowFromState, ReachesTheNeighbourThatWay) {
    const TMoveCase& Case = GetParam();
    const std::pair<TMapDirection, int> Moves[] = {{TMapDirection::Left, Case.Left},
                                                   {TMapDirection::Right, Case.Right},
                                                   {TMapDirection::Up, Case.Up},
                                                   {TMapDirection::Down, Case.Down}};
    for (const auto& [Direction, Expected] : Moves) {
        const int Reached = NeighbourState(Case.From, Direction);
        EXPECT_EQ(Reached, Expected) << DirectionName(Direction) << " reaches " << StateNames[size_t(Reached)]
                                     << " instead of " << StateNames[size_t(Expected)];
    }
}

// A state reached by an arrow that has nothing that way is the state itself:
// the cursor stays.
INSTANTIATE_TEST_SUITE_P(
    Map, ArrowFromState,
    ::testing::Values(TMoveCase{Kansas, Colorado, Missouri, Nebraska, Oklahoma},
                      TMoveCase{Colorado, Utah, Kansas, Wyoming, NewMexico},
                      TMoveCase{Ohio, Indiana, WestVirginia, Michigan, Kentucky},
                      TMoveCase{Iowa, Nebraska, Illinois, Minnesota, Missouri},
                      TMoveCase{Georgia, Alabama, SouthCarolina, NorthCarolina, Florida},
                      TMoveCase{Texas, NewMexico, Louisiana, Oklahoma, Texas},
                      TMoveCase{Maine, Vermont, Maine, Maine, NewHampshire},
                      TMoveCase{Washington, Washington, Idaho, Washington, Oregon},
                      TMoveCase{California, California, Nevada, Oregon, California},
                      TMoveCase{Florida, Louisiana, Florida, Georgia, Florida}),
    [](const ::testing::TestParamInfo<TMoveCase>& Info) {
        std::string Name = StateNames[size_t(Info.param.From)];
        std::erase(Name, ' ');
        return Name;
    });

// For every state and arrow: the state reached lies that way, within 45
// degrees of the arrow, and no state that way lies nearer by the rule's
// measure; with none that way, the cursor stays.
TEST(ArrowRule, EveryMoveGoesThatWayToTheNearestStateThere) {
    for (int From = 0; From < StateCount; ++From)
        for (TMapDirection Direction : MapDirections) {
            SCOPED_TRACE(std::string(StateNames[size_t(From)]) + " " + DirectionName(Direction));
            const int DX = Direction == TMapDirection::Left ? -1 : Direction == TMapDirection::Right ? 1 : 0;
            const int DY = Direction == TMapDirection::Up ? -1 : Direction == TMapDirection::Down ? 1 : 0;
            const TPoint C = StateCentre2(From);
            auto That = [&](int State, int64_t& Measure) {
                const TPoint T = StateCentre2(State);
                const int64_t Along = int64_t(T.X - C.X) * DX + int64_t(T.Y - C.Y) * DY;
                const int64_t Across = int64_t(T.X - C.X) * DY - int64_t(T.Y - C.Y) * DX;
                Measure = Along * Along + 4 * Across * Across;
                return State != From && Along > 0 && Across * Across <= Along * Along;
            };
            std::vector<int> ThatWay;
            int64_t Unused = 0;
            for (int State = 0; State < StateCount; ++State)
                if (That(State, Unused)) ThatWay.push_back(State);
            const int Reached = NeighbourState(From, Direction);
            if (ThatWay.empty()) {
                EXPECT_EQ(Reached, From);
                continue;
            }
            int64_t ReachedMeasure = 0;
            ASSERT_TRUE(That(Reached, ReachedMeasure)) << StateNames[size_t(Reached)] << " does not lie that way";
            for (int State : ThatWay) {
                int64_t Measure = 0;
                That(State, Measure);
                EXPECT_GE(Measure, ReachedMeasure) << StateNames[size_t(State)] << " lies nearer";
            }
        }
}

// The arrows, followed from any state, lead to every other state.
TEST(ArrowRule, EveryStateIsReachableFromEveryOther) {
    for (int From = 0; From < StateCount; ++From) {
        std::vector<bool> Reached(StateCount, false);
        std::deque<int> Queue{From};
        Reached[size_t(From)] = true;
        while (!Queue.empty()) {
            const int State = Queue.front();
            Queue.pop_front();
            for (TMapDirection Direction : MapDirections) {
                const int Next = NeighbourState(State, Direction);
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

TEST(ArrowRule, NearestStateToAPointIsTheOneWhoseCentreIsClosest) {
    for (int State = 0; State < StateCount; ++State) {
        const TPoint C = StateCentre2(State);
        EXPECT_EQ(NearestState({C.X / 2, C.Y / 2}), State) << StateNames[size_t(State)];
    }
    // Out in the sea beyond the map's corners.
    EXPECT_EQ(NearestState({0, 0}), Washington);
    EXPECT_EQ(NearestState({779, 473}), Florida);
}

}  // namespace
