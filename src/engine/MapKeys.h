#pragma once
// Where the arrow keys lead on the map: one rule, taken from the map's own
// geometry, decides which state an arrow moves the keyboard's cursor to. It
// looks at the centres of the states' pieces of the map, so it needs no
// picture and gives the same answer wherever the map is scrolled.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Geometry.h"
#include "MapTables.h"

enum class TMapDirection : uint8_t { Left, Right, Up, Down };

constexpr std::array<TMapDirection, 4> MapDirections = {TMapDirection::Left, TMapDirection::Right,
                                                        TMapDirection::Up, TMapDirection::Down};

// The centre of State's piece of the map, in map pixels, doubled (so that it
// stays a whole number for pieces of odd width or height).
TPoint StateCentre2(int State);

// The state an arrow in Direction leads to from State: of the states whose
// centres lie within 45 degrees of the direction (the edges of that angle
// included), the one nearest, where the distance across the direction
// counts twice as much as the distance along it, so that a move keeps close
// to the arrow's line. Equal distances go to the lower state number. With
// no state that way the answer is State itself.
int NeighbourState(int State, TMapDirection Direction);

// The state whose centre lies nearest to map point P; equal distances go to
// the lower state number.
int NearestState(TPoint P);
