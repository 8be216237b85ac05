/*
 * Turns MapGeography's tables into the facts of StateLook.h. Every function checks the state
 * number and gives a fixed answer for one out of range: Centre, Middle, no shores, no neighbours
 * or North.
 */
#include "StateLook.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "MapGeography.h"
#include "MapKeys.h"

using namespace MapTables;

namespace {
bool Valid(int State) { return State >= 0 && State < StateCount; }

// 0, 1 or 2: the third of [Low, High) that Value falls in.
int Third(int32_t Value, int32_t Low, int32_t High) {
    const int64_t Span = int64_t(High) - Low;
    if (Span <= 0) return 1;
    // Example: Low 0, High 300 and Value 150 give 150 * 3 / 300 = 1; Value 300 gives 3, which is
    // clamped to 2.
    return std::clamp(int((int64_t(Value) - Low) * 3 / Span), 0, 2);
}
}  // namespace

TGridPlace GridPlace(int State) {
    if (!Valid(State)) return TGridPlace::Centre;
    const TPoint C = LandCentre(State);
    const TRect& E = MapGeography::LandExtent;
    // Row times three plus column follows the enum's order, NorthWest 0 to SouthEast 8.
    return TGridPlace(Third(C.Y, E.Top, E.Bottom) * 3 + Third(C.X, E.Left, E.Right));
}

TStateSize StateSize(int State) {
    if (!Valid(State)) return TStateSize::Middle;
    const int32_t Own = MapGeography::LandPixels[size_t(State)];
    // Its rank among the states, largest first; equal areas share a rank.
    const auto Larger = std::count_if(MapGeography::LandPixels.begin(), MapGeography::LandPixels.end(),
                                      [&](int32_t Other) { return Other > Own; });
    constexpr int Third = StateCount / 3;
    // Third is 16: fewer than 16 larger states makes Large, fewer than 32 makes Middle. Ties can
    // make a group larger than sixteen.
    return Larger < Third ? TStateSize::Large : Larger < 2 * Third ? TStateSize::Middle : TStateSize::Small;
}

uint8_t StateShores(int State) { return Valid(State) ? MapGeography::Shores[size_t(State)] : 0; }

int NeighbourCount(int State) { return Valid(State) ? std::popcount(MapGeography::Borders[size_t(State)]) : 0; }

TCompass CompassWay(int From, int To) {
    if (!Valid(From) || !Valid(To)) return TCompass::North;
    const TPoint A = LandCentre(From), B = LandCentre(To);
    // Clockwise from north, with y growing downwards on the map.
    const double Degrees = std::atan2(double(B.X - A.X), double(A.Y - B.Y)) * 180.0 / 3.14159265358979323846;
    // Dividing by 45 and rounding picks the nearest way, and % 8 folds 360 back to North. Example:
    // due east is 90 degrees, which gives 2, East.
    const int Sector = int(std::lround((Degrees < 0 ? Degrees + 360 : Degrees) / 45.0)) % 8;
    return TCompass(Sector);
}

TStateLook LookOf(int State) { return {GridPlace(State), StateSize(State), StateShores(State), NeighbourCount(State)}; }
