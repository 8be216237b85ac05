// How many key presses the Find quiz takes with the keyboard alone, when
// each state is reached by the shortest way of arrows from the one answered
// before, and pressed with Enter. Prints the figures; it times nothing.
//
// The quiz asks the 48 states in a random order, so two states asked one
// after the other are a pair of different states drawn evenly: the arrows
// a turn takes are, on average, the mean shortest path over all ordered
// pairs. The first turn starts from the state in the middle of the view the
// map opens with, where the cursor is shown when the map takes the focus;
// the first arrow already moves. It also counts how many moves the
// opposite arrow undoes.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

#include "MapKeys.h"

using namespace MapTables;

int main() {
    // Shortest ways of arrows between every two states.
    std::vector<std::vector<int>> Arrows(StateCount, std::vector<int>(StateCount, -1));
    for (int From = 0; From < StateCount; ++From) {
        std::vector<int>& D = Arrows[size_t(From)];
        std::deque<int> Queue{From};
        D[size_t(From)] = 0;
        while (!Queue.empty()) {
            const int State = Queue.front();
            Queue.pop_front();
            for (TMapDirection Direction : MapDirections) {
                const int Next = NeighbourState(State, Direction);
                if (D[size_t(Next)] < 0) {
                    D[size_t(Next)] = D[size_t(State)] + 1;
                    Queue.push_back(Next);
                }
            }
        }
    }
    int64_t Sum = 0, Pairs = 0;
    int Longest = 0, Unreachable = 0;
    for (int From = 0; From < StateCount; ++From)
        for (int To = 0; To < StateCount; ++To) {
            if (From == To) continue;
            const int D = Arrows[size_t(From)][size_t(To)];
            if (D < 0) {
                ++Unreachable;
                continue;
            }
            Sum += D;
            ++Pairs;
            Longest = std::max(Longest, D);
        }
    const double MeanArrows = double(Sum) / double(Pairs);

    // The map opens scrolled to its bottom-right corner (380, 174) of a
    // 400 x 300 view; its middle is the cursor's first place.
    const int Start = NearestState({380 + 200, 174 + 150});
    double FromStart = 0;
    for (int To = 0; To < StateCount; ++To) FromStart += Arrows[size_t(Start)][size_t(To)];
    FromStart /= StateCount;
    // The arrows of each turn and one Enter a state.
    const double Expected = (FromStart + (StateCount - 1) * MeanArrows + StateCount) / StateCount;

    int Moves = 0, Undone = 0, Blocked = 0;
    for (int From = 0; From < StateCount; ++From)
        for (TMapDirection Direction : MapDirections) {
            const int To = NeighbourState(From, Direction);
            if (To == From) {
                ++Blocked;
                continue;
            }
            ++Moves;
            Undone += NeighbourState(To, Opposite(Direction)) == From;
        }

    // The same, played out over many random orders.
    std::mt19937 Random(20261217);
    std::vector<int> Order(StateCount);
    std::iota(Order.begin(), Order.end(), 0);
    const int Quizzes = 100000;
    int64_t All = 0;
    int Fewest = 1 << 30, Most = 0;
    for (int Quiz = 0; Quiz < Quizzes; ++Quiz) {
        std::shuffle(Order.begin(), Order.end(), Random);
        int Keys = 0, At = Start;
        for (int State : Order) {
            Keys += Arrows[size_t(At)][size_t(State)] + 1;
            At = State;
        }
        All += Keys;
        Fewest = std::min(Fewest, Keys);
        Most = std::max(Most, Keys);
    }

    std::printf("states unreachable from another: %d pairs\n", Unreachable);
    std::printf("shortest arrow path between two different states: mean %.3f, longest %d\n", MeanArrows, Longest);
    std::printf("first place of the cursor: state %d (%s)\n", Start, StateNames[size_t(Start)]);
    std::printf("Find quiz by keys, expected: %.2f key presses a state (%.1f a quiz)\n", Expected,
                Expected * StateCount);
    std::printf("Find quiz by keys, %d random orders: %.2f a state (%.1f a quiz, fewest %d, most %d)\n", Quizzes,
                double(All) / Quizzes / StateCount, double(All) / Quizzes, Fewest, Most);
    std::printf("Find quiz by pointer: 1 pointer move and 1 click a state\n");
    std::printf("arrows that move: %d of %d; undone by the opposite arrow: %d (%.1f%%); "
                "arrows that tell what lies beyond instead: %d\n",
                Moves, Moves + Blocked, Undone, 100.0 * Undone / Moves, Blocked);
    return Unreachable == 0 ? 0 : 1;
}
