#pragma once
// Where the arrow keys lead on the map. An arrow crosses a border: it moves
// the keyboard's cursor to a state that shares a border with the cursor's
// state, the one lying closest to the arrow's direction, and the opposite
// arrow leads back wherever the borders allow. Where no bordering state lies
// that way, the map tells what lies there instead (a coast, the Great Lakes,
// a foreign border). The borders and shores come from the outlines through
// the data build (MapGeography.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "MapShores.h"
#include "MapTables.h"

enum class TMapDirection : uint8_t { Left, Right, Up, Down };

constexpr std::array<TMapDirection, 4> MapDirections = {TMapDirection::Left, TMapDirection::Right,
                                                        TMapDirection::Up, TMapDirection::Down};

constexpr TMapDirection Opposite(TMapDirection Direction) {
    switch (Direction) {
    case TMapDirection::Left: return TMapDirection::Right;
    case TMapDirection::Right: return TMapDirection::Left;
    case TMapDirection::Up: return TMapDirection::Down;
    case TMapDirection::Down: return TMapDirection::Up;
    }
    return Direction;
}

// The centre of State's piece of the map, in map pixels, doubled (so that it
// stays a whole number for pieces of odd width or height).
TPoint StateCentre2(int State);
// The middle of State's land on the map, in map pixels.
TPoint LandCentre(int State);

// Whether two states share a border (touching at a corner is no border).
bool SharesBorder(int A, int B);
// The states that share a border with State, in state-number order.
std::vector<int> BorderingStates(int State);

// A move may go to a bordering state whose land centre lies less than this
// many degrees off the arrow's direction.
constexpr double MoveLimitDegrees = 67.5;

// The state an arrow in Direction leads to from State, or State itself where
// no bordering state lies that way. Of the bordering states that way, pairs of
// moves that undo each other are chosen first, the closest to their arrows
// first; a move that cannot be undone takes the state closest to the arrow.
int NeighbourState(int State, TMapDirection Direction);

// What lies beyond State's edge in Direction, said where the arrow cannot
// move: None where the state has no outer edge that way.
TShore BeyondEdge(int State, TMapDirection Direction);

// The fewest borders crossed from one state to another (0 for the same
// state), or -1 for a state number out of range.
int StatesApart(int From, int To);

// The state whose centre lies nearest to map point P; equal distances go to
// the lower state number.
int NearestState(TPoint P);
