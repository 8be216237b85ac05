#pragma once
// The geography the keys and the spoken descriptions rest on, taken from the
// outlines: which states share a border (an arc of the topology used by both),
// what lies along each state's outer edge (coast, Great Lakes, a foreign
// border), what lies beyond it in each arrow's direction, and where its land
// lies on the composed map. Written out as the engine's table and checked
// against it on every data build.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Geo.h"
#include "MapBuild.h"
#include "MapShores.h"
#include "MapTables.h"

struct TStateGeography {
    uint64_t Borders = 0;                 // bit N: shares a border with state N
    uint8_t Shores = 0;                   // ShoreBit of each kind along the outer edge
    std::array<TShore, 4> Beyond{};       // Left, Right, Up, Down (TMapDirection order)
    TPoint LandCentre;                    // mean of the state's map pixels
    int32_t LandPixels = 0;               // map pixels the state owns
};

struct TMapGeography {
    std::array<TStateGeography, MapTables::StateCount> States;
    TRect LandExtent;                     // the box of every state's map pixels
};

// An outer edge's kind at a point of State's outline (degrees); raises
// EGeoError for a state that has no outer edge.
TShore ShoreAt(int State, TLonLat Point);

// Arcs of the topology that each contiguous state uses (the District counted
// as Maryland), and the arcs themselves, in longitude and latitude.
struct TStateArcs {
    std::vector<TRing> Arcs;
    std::array<std::vector<int>, MapTables::StateCount> Used;
};
TStateArcs ReadStateArcs(const std::string& Json);

TMapGeography MakeMapGeography(const TStateArcs& Arcs, const TComposedMap& Map);

// The engine's header text for a geography.
std::string GeographyHeader(const TMapGeography& Geography);
