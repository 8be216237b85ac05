// What is said of a state without its name: its place in a three by three
// grid, its size, its outer edges and its number of neighbours, for every
// state against what a look at a map of the country shows; and the way from
// one state to another.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MapKeys.h"
#include "StateLook.h"

using namespace MapTables;

namespace {

// Short aliases so that each row of the table below fits on one line.
constexpr TGridPlace NW = TGridPlace::NorthWest, N = TGridPlace::North, NE = TGridPlace::NorthEast,
                     W = TGridPlace::West, C = TGridPlace::Centre, E = TGridPlace::East,
                     SW = TGridPlace::SouthWest, S = TGridPlace::South, SE = TGridPlace::SouthEast;
constexpr TStateSize Small = TStateSize::Small, Middle = TStateSize::Middle, Large = TStateSize::Large;
// Each shore or border is one bit; a state's shores are these bits combined with |. A value of 0
// means the state has none of these outer edges.
constexpr uint8_t Pac = ShoreBit(TShore::Pacific), Atl = ShoreBit(TShore::Atlantic), Gulf = ShoreBit(TShore::Gulf),
                  Lakes = ShoreBit(TShore::GreatLakes), Can = ShoreBit(TShore::Canada),
                  Mex = ShoreBit(TShore::Mexico);

// A state's name with the facts expected for it. The name guards against the table drifting out of
// line with the state numbers.
struct TFactsCase {
    const char* Name;
    TStateLook Facts;
};

// Every state, in state-number order.
const TFactsCase Expected[StateCount] = {
    {"Alabama", {SE, Middle, Gulf, 4}},
    {"Arizona", {W, Large, Mex, 4}},
    {"Arkansas", {C, Middle, 0, 6}},
    {"California", {W, Large, Pac | Mex, 3}},
    {"Colorado", {C, Large, 0, 6}},
    {"Connecticut", {NE, Small, Atl, 3}},
    {"Delaware", {E, Small, Atl, 3}},
    {"Florida", {SE, Middle, Atl | Gulf, 2}},
    {"Georgia", {SE, Middle, Atl, 5}},
    {"Idaho", {NW, Large, Can, 6}},
    {"Illinois", {C, Middle, Lakes, 5}},
    {"Indiana", {E, Small, Lakes, 4}},
    {"Iowa", {C, Middle, 0, 6}},
    {"Kansas", {C, Large, 0, 4}},
    {"Kentucky", {E, Small, 0, 7}},
    {"Louisiana", {S, Middle, Gulf, 3}},
    {"Maine", {NE, Small, Atl | Can, 1}},
    {"Maryland", {E, Small, Atl, 4}},
    {"Massachusetts", {NE, Small, Atl, 5}},
    {"Michigan", {NE, Middle, Lakes, 3}},
    {"Minnesota", {N, Large, Lakes | Can, 4}},
    {"Mississippi", {S, Middle, Gulf, 4}},
    {"Missouri", {C, Middle, 0, 8}},
    {"Montana", {NW, Large, Can, 4}},
    {"Nebraska", {C, Large, 0, 6}},
    {"Nevada", {W, Large, 0, 5}},
    {"New Hampshire", {NE, Small, Atl | Can, 3}},
    {"New Jersey", {NE, Small, Atl, 3}},
    {"New Mexico", {W, Large, Mex, 4}},
    {"New York", {NE, Middle, Atl | Lakes | Can, 5}},
    {"North Carolina", {E, Middle, Atl, 4}},
    {"North Dakota", {N, Middle, Can, 3}},
    {"Ohio", {E, Small, Lakes, 5}},
    {"Oklahoma", {C, Large, 0, 6}},
    {"Oregon", {NW, Large, Pac, 4}},
    {"Pennsylvania", {NE, Middle, Lakes, 6}},
    {"Rhode Island", {NE, Small, Atl, 2}},
    {"South Carolina", {E, Small, Atl, 2}},
    {"South Dakota", {N, Large, 0, 6}},
    {"Tennessee", {E, Small, 0, 8}},
    {"Texas", {S, Large, Gulf | Mex, 4}},
    {"Utah", {W, Large, 0, 5}},
    {"Vermont", {NE, Small, Can, 3}},
    {"Virginia", {E, Small, Atl, 5}},
    {"Washington", {NW, Middle, Pac | Can, 2}},
    {"West Virginia", {E, Small, 0, 5}},
    {"Wisconsin", {N, Middle, Lakes, 4}},
    {"Wyoming", {NW, Large, 0, 6}},
};

// ASSERT_STREQ stops at the first name mismatch, because a misaligned table would make every later
// comparison meaningless. The neighbour count must also equal the size of the bordering list, so
// the two sources cannot disagree.
TEST(StateLook, EveryStateIsDescribedAsTheMapShowsIt) {
    for (int State = 0; State < StateCount; ++State) {
        SCOPED_TRACE(StateNames[size_t(State)]);
        ASSERT_STREQ(Expected[State].Name, StateNames[size_t(State)]);
        const TStateLook F = LookOf(State);
        EXPECT_EQ(int(F.Place), int(Expected[State].Facts.Place));
        EXPECT_EQ(int(F.Size), int(Expected[State].Facts.Size));
        EXPECT_EQ(int(F.Shores), int(Expected[State].Facts.Shores));
        EXPECT_EQ(F.Neighbours, Expected[State].Facts.Neighbours);
        EXPECT_EQ(F.Neighbours, int(BorderingStates(State).size()));
    }
}

// A third of the states in each size, and the figure for the notes: how
// many states share their spoken facts with another (told apart then by
// their neighbours' names).
TEST(StateLook, SizesAreThirdsAndFewStatesSoundAlike) {
    // Indexed by the size's enum value, so Small, Middle and Large must be 0, 1 and 2. With 48
    // states, thirds are 16 each.
    int Sizes[3] = {};
    // Counts states that have at least one look-alike; the break makes each such state count once,
    // however many twins it has.
    int Shared = 0;
    for (int State = 0; State < StateCount; ++State) {
        ++Sizes[int(StateSize(State))];
        for (int Other = 0; Other < StateCount; ++Other)
            if (Other != State && LookOf(Other) == LookOf(State)) {
                ++Shared;
                break;
            }
    }
    EXPECT_EQ(Sizes[0], 16);
    EXPECT_EQ(Sizes[1], 16);
    EXPECT_EQ(Sizes[2], 16);
    // Printed so that the figure appears in the test output, as well as being bounded below.
    std::printf("descriptions shared with another state: %d of %d\n", Shared, StateCount);
    // The limit allows up to 12 states to have a look-alike.
    EXPECT_LE(Shared, 12);
    // With the neighbours named, none.
    for (int State = 0; State < StateCount; ++State)
        for (int Other = 0; Other < StateCount; ++Other)
            if (Other != State)
                EXPECT_FALSE(LookOf(Other) == LookOf(State) && BorderingStates(Other) == BorderingStates(State))
                    << StateNames[size_t(State)] << " and " << StateNames[size_t(Other)];
}

// Finds both states by exact name. An unmatched name leaves its index at -1 before CompassWay is
// called.
TEST(StateLook, CompassWayIsWhereOneStateLiesFromAnother) {
    auto Way = [](const char* From, const char* To) {
        int F = -1, T = -1;
        for (int I = 0; I < StateCount; ++I) {
            if (std::string(StateNames[size_t(I)]) == From) F = I;
            if (std::string(StateNames[size_t(I)]) == To) T = I;
        }
        return CompassWay(F, T);
    };
    // Each pair is checked both ways, and the diagonal cases show that CompassWay can give one of
    // the in-between directions.
    EXPECT_EQ(Way("Arkansas", "Louisiana"), TCompass::South);
    EXPECT_EQ(Way("Louisiana", "Arkansas"), TCompass::North);
    EXPECT_EQ(Way("Kansas", "Missouri"), TCompass::East);
    EXPECT_EQ(Way("Missouri", "Kansas"), TCompass::West);
    EXPECT_EQ(Way("California", "Maine"), TCompass::East);
    EXPECT_EQ(Way("Maine", "Florida"), TCompass::South);
    EXPECT_EQ(Way("Washington", "Florida"), TCompass::SouthEast);
    EXPECT_EQ(Way("Florida", "Washington"), TCompass::NorthWest);
}

}  // namespace
