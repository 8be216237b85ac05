#pragma once
// Lambert conformal conic projection of the outlines, and the fit that puts
// each state where the map room's tables expect it.
#include <array>
#include <string>
#include <vector>

#include "Geo.h"
#include "MapTables.h"

struct TXY {
    double X = 0;
    double Y = 0;
};

struct TConicParams {
    double CentralMeridian = -100;  // degrees
    double Parallel1 = 33;          // standard parallels, degrees
    double Parallel2 = 45;
};

class TLambertConic {
public:
    explicit TLambertConic(const TConicParams& Params);
    // Projected co-ordinates on the unit sphere, y pointing north.
    TXY Project(TLonLat P) const;

private:
    double FCentralMeridian;
    double FN;
    double FF;
};

// A box in map pixels, as real numbers: the extent an outline must fill so
// that its pixels fill the box.
struct TBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Per-axis scale and shift from the common map placement to a state's own
// piece: x' = ScaleX * x + ShiftX.
struct TAxisAdjust {
    double ScaleX = 1, ShiftX = 0, ScaleY = 1, ShiftY = 0;
    TXY Apply(TXY P) const { return {ScaleX * P.X + ShiftX, ScaleY * P.Y + ShiftY}; }
};

struct TStateFit {
    TBox Target;      // the piece the tables give the state
    TBox Projected;   // where the common placement puts its outline
    TAxisAdjust Adjust;  // what brings Projected onto Target
};

struct TMapFit {
    TConicParams Params;
    double Scale = 1;  // map pixels per projected unit
    double OffsetX = 0, OffsetY = 0;
    double RmsError = 0;  // over the four box edges of all states, pixels
    double MaxError = 0;
    std::array<TStateFit, MapTables::StateCount> States;

    // Common placement: projected point to map pixels (y down).
    TXY ToMap(TXY Projected) const { return {Scale * Projected.X + OffsetX, OffsetY - Scale * Projected.Y}; }
};

// Projected outlines: every ring of every state through the projection.
struct TProjectedState {
    std::vector<std::vector<std::vector<TXY>>> Polygons;  // polygon -> ring -> points
};
std::vector<TProjectedState> ProjectStates(const std::vector<TGeoState>& States, const TConicParams& Params);

// Small islands beyond the main outline's box that the tables' pieces leave
// out (Isle Royale, the Florida Keys): an islet group goes when dropping it
// brings the outline's proportions closer to its cell's.
void TrimOutlyingIslands(std::vector<TProjectedState>& States);

// The scale and offset that best place the projected outlines' boxes on the
// tables' pieces (least squares over the four edges of every box), and each
// state's remaining adjustment.
TMapFit FitMap(const std::vector<TProjectedState>& Projected, const TConicParams& Params);

// Searches the central meridian and the standard parallels for the smallest
// error; slow, used to choose the builder's fixed parameters.
TMapFit SearchConicParams(const std::vector<TGeoState>& States);

// The parameters the builder uses (found with SearchConicParams).
TConicParams ChosenConicParams();

std::string DescribeFit(const TMapFit& Fit);
