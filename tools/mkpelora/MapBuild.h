#pragma once
// The map of the states: each state's silhouette in its piece, composed so
// that every map pixel belongs to at most one state, with borders, water and
// fill colours, and the library images made from it.
#include <array>
#include <cstdint>
#include <vector>

#include "AC8Writer.h"
#include "Geo.h"
#include "MapTables.h"
#include "Projection.h"
#include "Raster.h"

constexpr int MapWidth = 780;
constexpr int MapHeight = 474;
constexpr int NationsWidth = 667;
constexpr int NationsHeight = 545;

enum class TPixelKind : uint8_t { Water, Fill, StateBorder, Coast };

struct TComposedMap {
    TMapFit Fit;
    std::vector<int8_t> Owner;       // MapWidth x MapHeight; state number or -1 for water
    std::vector<TPixelKind> Kind;    // what is drawn at each map pixel
    std::array<TMask, MapTables::StateCount> Silhouettes;  // in piece co-ordinates
    std::array<int, MapTables::StateCount> FillSlot{};     // index into the fill colours
    // Pixels that no silhouette held before the gaps between neighbours were
    // closed, and pixels two silhouettes claimed: what composing had to settle.
    long GapPixels = 0;
    long OverlapPixels = 0;

    int OwnerAt(int X, int Y) const {
        return X >= 0 && Y >= 0 && X < MapWidth && Y < MapHeight ? Owner[size_t(Y) * MapWidth + X] : -1;
    }
    TPixelKind KindAt(int X, int Y) const { return Kind[size_t(Y) * MapWidth + X]; }
};

TComposedMap ComposeMap(const std::vector<TGeoState>& States);

// Pieces of a state on the map as the tables place them.
TRect PieceRect(int State);

// Whether two states touch on the map (for colouring and for checks).
std::vector<std::array<bool, MapTables::StateCount>> Neighbours(const TComposedMap& Map);
