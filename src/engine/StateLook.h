#pragma once
// What a sighted pupil sees of a state without reading its name, as facts a
// screen reader can be told: where on the map it lies (a coarse grid of
// three by three), how large it looks, what runs along its outer edge, how
// many states border it, and which way one state lies from another.
#include <cstdint>

#include "MapShores.h"

enum class TGridPlace : uint8_t { NorthWest, North, NorthEast, West, Centre, East, SouthWest, South, SouthEast };

enum class TStateSize : uint8_t { Small, Middle, Large };

// The eight ways of the compass, clockwise from north.
enum class TCompass : uint8_t { North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };

// The third of the map's land, across and down, that holds the middle of
// the state's land.
TGridPlace GridPlace(int State);

// By the land it covers on the map: the sixteen largest are large, the
// sixteen smallest small.
TStateSize StateSize(int State);

// The kinds of outer edge along the state (ShoreBit of each).
uint8_t StateShores(int State);

// The number of states it shares a border with.
int NeighbourCount(int State);

// Which way the middle of To's land lies from the middle of From's, on the
// map (north up).
TCompass CompassWay(int From, int To);

// The facts a description says, in one value: two states with equal facts
// sound alike until their neighbours are named.
struct TStateLook {
    TGridPlace Place;
    TStateSize Size;
    uint8_t Shores;
    int Neighbours;
    friend bool operator==(const TStateLook&, const TStateLook&) = default;
};
TStateLook LookOf(int State);
