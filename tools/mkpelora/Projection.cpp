/*
 * Projects the states' longitude and latitude outlines with a Lambert conformal conic, then fits
 * one scale and two offsets by least squares. The fit brings each state's projected bounding box
 * as near as it can to its table box, its map position plus its cell's size. Before fitting,
 * TrimOutlyingIslands may drop far small islands from a state. The order is always project, trim,
 * fit: SearchConicParams repeats it over many parameter sets to lower the RMS edge error, while
 * ChosenConicParams gives the set used to build. DescribeFit reports the overall and per-state
 * result as text.
 */
#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;
double Radians(double Degrees) { return Degrees * Pi / 180.0; }

// This is the state's box in map pixels, taken from the tables: its position as the top-left, with
// its cell's width and height.
TBox TableBox(int State) {
    const TPoint P = MapTables::MapPositions[State];
    const TRect& R = MapTables::NationRects[State];
    return {double(P.X), double(P.Y), double(P.X + RectWidth(R)), double(P.Y + RectHeight(R))};
}

// Extent of a projected state in projected units (y north).
struct TExtent {
    // The bounds start inverted so that the first point sets both ends. A state with no points
    // keeps them, giving a negative width.
    double MinX = std::numeric_limits<double>::max(), MaxX = -std::numeric_limits<double>::max();
    double MinY = std::numeric_limits<double>::max(), MaxY = -std::numeric_limits<double>::max();
};

// Every ring counts here, holes included.
TExtent ExtentOf(const TProjectedState& S) {
    TExtent E;
    for (const auto& Polygon : S.Polygons)
        for (const auto& Ring : Polygon)
            for (const TXY& P : Ring) {
                E.MinX = std::min(E.MinX, P.X);
                E.MaxX = std::max(E.MaxX, P.X);
                E.MinY = std::min(E.MinY, P.Y);
                E.MaxY = std::max(E.MaxY, P.Y);
            }
    return E;
}

// Solves the 3 x 3 system A v = b by Cramer's rule (well conditioned here).
std::array<double, 3> Solve3(const double A[3][3], const double B[3]) {
    // This is cofactor expansion along the first row.
    auto Det = [](const double M[3][3]) {
        return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
               M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    };
    double D = Det(A);
    std::array<double, 3> V{};
    // Each unknown is the determinant of A with that column replaced by B, divided by D.
    for (int C = 0; C < 3; ++C) {
        double M[3][3];
        for (int R = 0; R < 3; ++R)
            for (int K = 0; K < 3; ++K) M[R][K] = K == C ? B[R] : A[R][K];
        V[C] = Det(M) / D;
    }
    return V;
}

double RingArea(const std::vector<TXY>& Ring) {
    double Sum = 0;
    for (size_t I = 0, J = Ring.size() - 1; I < Ring.size(); J = I++) Sum += Ring[J].X * Ring[I].Y - Ring[I].X * Ring[J].Y;
    return std::fabs(Sum) / 2;
}

// Only each kept polygon's outer ring, [0], is used. Keep must be as long as Polygons.
TExtent ExtentOfPolygons(const TProjectedState& S, const std::vector<bool>& Keep) {
    TExtent E;
    for (size_t K = 0; K < S.Polygons.size(); ++K) {
        if (!Keep[K]) continue;
        for (const TXY& P : S.Polygons[K][0]) {
            E.MinX = std::min(E.MinX, P.X);
            E.MaxX = std::max(E.MaxX, P.X);
            E.MinY = std::min(E.MinY, P.Y);
            E.MaxY = std::max(E.MaxY, P.Y);
        }
    }
    return E;
}

}  // namespace

void TrimOutlyingIslands(std::vector<TProjectedState>& States) {
    // For example, with a largest polygon of area 1000, any polygon under 20 counts as an islet.
    constexpr double IsletShare = 0.02;  // of the largest polygon's area
    for (int I = 0; I < MapTables::StateCount && I < int(States.size()); ++I) {
        TProjectedState& S = States[I];
        // A state of one polygon has nothing to trim.
        if (S.Polygons.size() < 2) continue;
        std::vector<double> Areas;
        for (const auto& P : S.Polygons) Areas.push_back(P.empty() ? 0 : RingArea(P[0]));
        double Largest = *std::max_element(Areas.begin(), Areas.end());
        std::vector<bool> Main(S.Polygons.size());
        for (size_t K = 0; K < Areas.size(); ++K) Main[K] = Areas[K] >= IsletShare * Largest;
        TExtent MainBox = ExtentOfPolygons(S, Main);
        std::vector<bool> Trimmed(S.Polygons.size());
        for (size_t K = 0; K < S.Polygons.size(); ++K) {
            std::vector<bool> One(S.Polygons.size(), false);
            One[K] = true;
            TExtent E = ExtentOfPolygons(S, One);
            // An islet inside the main polygons' box is kept, since it cannot widen the state's
            // extent.
            bool Inside = E.MinX >= MainBox.MinX && E.MaxX <= MainBox.MaxX && E.MinY >= MainBox.MinY &&
                          E.MaxY <= MainBox.MaxY;
            Trimmed[K] = Main[K] || Inside;
        }
        const TRect& Cell = MapTables::NationRects[I];
        // Comparing logs of aspect ratios makes too wide and too tall by the same factor score
        // alike. Against a 1:1 cell, both 2:1 and 1:2 give ln 2.
        double CellAspect = std::log(double(RectWidth(Cell)) / RectHeight(Cell));
        auto AspectError = [&](const std::vector<bool>& Keep) {
            TExtent E = ExtentOfPolygons(S, Keep);
            return std::fabs(std::log((E.MaxX - E.MinX) / (E.MaxY - E.MinY)) - CellAspect);
        };
        // The islets go only when dropping them brings the box's shape nearer the cell's.
        // Otherwise every polygon stays, far islands included.
        if (AspectError(Trimmed) < AspectError(std::vector<bool>(S.Polygons.size(), true))) {
            std::vector<std::vector<std::vector<TXY>>> Kept;
            for (size_t K = 0; K < S.Polygons.size(); ++K)
                if (Trimmed[K]) Kept.push_back(std::move(S.Polygons[K]));
            S.Polygons = std::move(Kept);
        }
    }
}

TLambertConic::TLambertConic(const TConicParams& Params) : FCentralMeridian(Radians(Params.CentralMeridian)) {
    double P1 = Radians(Params.Parallel1), P2 = Radians(Params.Parallel2);
    auto T = [](double Phi) { return std::tan(Pi / 4 + Phi / 2); };
    // n is the cone constant. When the two parallels are equal the cone is tangent and n is the
    // sine of that parallel; otherwise the usual two-parallel formula is used.
    FN = std::fabs(P1 - P2) < 1e-9 ? std::sin(P1) : std::log(std::cos(P1) / std::cos(P2)) / std::log(T(P2) / T(P1));
    FF = std::cos(P1) * std::pow(T(P1), FN) / FN;
}

TXY TLambertConic::Project(TLonLat P) const {
    // Rho is the distance from the cone's apex and Theta the angle around it. With n > 0, rho
    // shrinks northward, so the returned y grows to the north.
    double Rho = FF / std::pow(std::tan(Pi / 4 + Radians(P.Lat) / 2), FN);
    double Theta = FN * (Radians(P.Lon) - FCentralMeridian);
    return {Rho * std::sin(Theta), -Rho * std::cos(Theta)};
}

// The result has one projected state per input, in the same order, with each polygon's rings kept
// in their structure.
std::vector<TProjectedState> ProjectStates(const std::vector<TGeoState>& States, const TConicParams& Params) {
    TLambertConic Conic(Params);
    std::vector<TProjectedState> Result;
    for (const TGeoState& S : States) {
        TProjectedState P;
        for (const TGeoPolygon& Polygon : S.Polygons) {
            std::vector<std::vector<TXY>> Rings;
            for (const TRing& Ring : Polygon) {
                std::vector<TXY> Points;
                Points.reserve(Ring.size());
                for (const TLonLat& L : Ring) Points.push_back(Conic.Project(L));
                Rings.push_back(std::move(Points));
            }
            P.Polygons.push_back(std::move(Rings));
        }
        Result.push_back(std::move(P));
    }
    return Result;
}

TMapFit FitMap(const std::vector<TProjectedState>& Projected, const TConicParams& Params) {
    // Unknowns v = (Scale, OffsetX, OffsetY). Each box edge gives one
    // equation: Scale * x + OffsetX = edge, or OffsetY - Scale * y = edge.
    double A[3][3] = {}, B[3] = {};
    // Each row is added into the normal equations (AᵀA and Aᵀb), so Solve3 returns the
    // least-squares fit over every edge of every state.
    auto AddRow = [&](double C0, double C1, double C2, double Target) {
        double Row[3] = {C0, C1, C2};
        for (int R = 0; R < 3; ++R) {
            for (int K = 0; K < 3; ++K) A[R][K] += Row[R] * Row[K];
            B[R] += Row[R] * Target;
        }
    };
    std::vector<TExtent> Extents;
    for (int I = 0; I < MapTables::StateCount; ++I) {
        TExtent E = ExtentOf(Projected[I]);
        Extents.push_back(E);
        TBox T = TableBox(I);
        // The west and east extremes map to the box's left and right edges.
        AddRow(E.MinX, 1, 0, T.Left);
        AddRow(E.MaxX, 1, 0, T.Right);
        // Map y runs downward, so the northern extreme MaxY gives Top = OffsetY - Scale * MaxY,
        // and MinY gives the bottom.
        AddRow(-E.MaxY, 0, 1, T.Top);
        AddRow(-E.MinY, 0, 1, T.Bottom);
    }
    std::array<double, 3> V = Solve3(A, B);

    TMapFit Fit;
    Fit.Params = Params;
    Fit.Scale = V[0];
    Fit.OffsetX = V[1];
    Fit.OffsetY = V[2];
    double Sum = 0;
    for (int I = 0; I < MapTables::StateCount; ++I) {
        const TExtent& E = Extents[I];
        TStateFit& S = Fit.States[I];
        S.Target = TableBox(I);
        // Because of the flip in y, the projected top-left corner is (MinX, MaxY).
        TXY TopLeft = Fit.ToMap({E.MinX, E.MaxY}), BottomRight = Fit.ToMap({E.MaxX, E.MinY});
        S.Projected = {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
        for (double D : {S.Projected.Left - S.Target.Left, S.Projected.Right - S.Target.Right,
                         S.Projected.Top - S.Target.Top, S.Projected.Bottom - S.Target.Bottom}) {
            Sum += D * D;
            Fit.MaxError = std::max(Fit.MaxError, std::fabs(D));
        }
        // These are the per-state scale and shift per axis that would carry the fitted box exactly
        // onto the table box.
        S.Adjust.ScaleX = (S.Target.Right - S.Target.Left) / (S.Projected.Right - S.Projected.Left);
        S.Adjust.ShiftX = S.Target.Left - S.Adjust.ScaleX * S.Projected.Left;
        S.Adjust.ScaleY = (S.Target.Bottom - S.Target.Top) / (S.Projected.Bottom - S.Projected.Top);
        S.Adjust.ShiftY = S.Target.Top - S.Adjust.ScaleY * S.Projected.Top;
    }
    // The mean is taken over four edges for each state.
    Fit.RmsError = std::sqrt(Sum / (4.0 * MapTables::StateCount));
    return Fit;
}

TMapFit SearchConicParams(const std::vector<TGeoState>& States) {
    TMapFit Best;
    Best.RmsError = std::numeric_limits<double>::max();
    auto Try = [&](const TConicParams& P) {
        // Parallel1 must lie south of Parallel2, so the equal-parallel case is never tried.
        if (P.Parallel1 >= P.Parallel2) return;
        std::vector<TProjectedState> Projected = ProjectStates(States, P);
        TrimOutlyingIslands(Projected);
        TMapFit F = FitMap(Projected, P);
        if (F.RmsError < Best.RmsError) Best = F;
    };
    // The coarse grid is 9 meridians by 7 by 7 parallels, 441 sets, of which those failing the
    // order check are skipped.
    for (double M = -106; M <= -90; M += 2)
        for (double P1 = 20; P1 <= 44; P1 += 4)
            for (double P2 = 36; P2 <= 60; P2 += 4) Try({M, P1, P2});
    // Coordinate descent follows, moving each parameter by plus and minus Step from the best so
    // far. It repeats while the RMS error falls by more than 1e-9, then moves to the next, finer
    // step.
    for (double Step : {1.0, 0.5, 0.25, 0.1}) {
        bool Improved = true;
        while (Improved) {
            Improved = false;
            TConicParams C = Best.Params;
            double Before = Best.RmsError;
            for (int K = 0; K < 6; ++K) {
                TConicParams P = C;
                double D = (K % 2 ? -Step : Step);
                (K / 2 == 0 ? P.CentralMeridian : K / 2 == 1 ? P.Parallel1 : P.Parallel2) += D;
                Try(P);
            }
            Improved = Best.RmsError < Before - 1e-9;
        }
    }
    return Best;
}

// These are the fixed degrees ComposeMap projects with, so a build does not run the search.
TConicParams ChosenConicParams() { return {-100.1, 27.75, 55.6}; }

std::string DescribeFit(const TMapFit& Fit) {
    std::string Out;
    char Line[256];
    std::snprintf(Line, sizeof Line,
                  "projection lambert-conic central-meridian %.2f parallels %.2f %.2f\n"
                  "placement scale %.4f offset %.3f %.3f\n"
                  "rms-error %.4f\nmax-error %.4f\n",
                  Fit.Params.CentralMeridian, Fit.Params.Parallel1, Fit.Params.Parallel2, Fit.Scale, Fit.OffsetX,
                  Fit.OffsetY, Fit.RmsError, Fit.MaxError);
    Out += Line;
    for (int I = 0; I < MapTables::StateCount; ++I) {
        const TStateFit& S = Fit.States[I];
        // This is the centre's offset, half the summed edge differences. For a target of 10 to 30
        // and a projection of 12 to 30, it is (40 - 42) / 2 = -1.
        double CentreDX = (S.Target.Left + S.Target.Right - S.Projected.Left - S.Projected.Right) / 2;
        double CentreDY = (S.Target.Top + S.Target.Bottom - S.Projected.Top - S.Projected.Bottom) / 2;
        std::snprintf(Line, sizeof Line, "state %2d scale %.4f %.4f shift %+.2f %+.2f  %s\n", I, S.Adjust.ScaleX,
                      S.Adjust.ScaleY, CentreDX, CentreDY, MapTables::StateNames[I]);
        Out += Line;
    }
    return Out;
}
