/*
 * Derives each state's geography from topology arcs and the composed map raster, then prints it as
 * C++ header text. ReadStateArcs turns each named geometry into a state number and collects the
 * arc indices it uses. MakeMapGeography takes those arcs together with the map. It uses pixel
 * ownership for land centres, pixel counts and extent, and arcs shared by two or more states for
 * borders. It uses ShoreAt for the kind of each outer-edge segment, and a fan of rays from each
 * land centre for what lies in each arrow's direction. GeographyHeader formats the result. The
 * same state numbering, the order of StateNames, runs through every step.
 */
#include "Borders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>

#include "Projection.h"

using namespace MapTables;

namespace {

// Gives the index into StateNames, or -1 for a name not in the table; ReadStateArcs skips those.
int StateNumber(const std::string& Name) {
    // The District lies inside Maryland's piece of the map.
    const std::string Own = Name == "District of Columbia" ? "Maryland" : Name;
    for (int I = 0; I < StateCount; ++I)
        if (Own == StateNames[size_t(I)]) return I;
    return -1;
}

// State must be a valid index into StateNames; the comparison is by the name's text.
bool Is(int State, const char* Name) { return std::string(StateNames[size_t(State)]) == Name; }

// Unit step of an arrow on the map (y grows downwards), in TMapDirection's
// order: Left, Right, Up, Down.
constexpr int StepX[4] = {-1, 1, 0, 0};
constexpr int StepY[4] = {0, 0, -1, 1};

}  // namespace

// Picks by state name first, then by fixed longitude and latitude thresholds for states with more
// than one kind; e.g. a Washington point at 49.0, -122.0 gives Canada, and one at 47.5 gives
// Pacific.
TShore ShoreAt(int State, TLonLat P) {
    const double Lon = P.Lon, Lat = P.Lat;
    for (const char* Name : {"Oregon"})
        if (Is(State, Name)) return TShore::Pacific;
    if (Is(State, "Washington")) return Lat > 48.97 && Lon > -123.35 ? TShore::Canada : TShore::Pacific;
    if (Is(State, "California")) return Lat < 32.75 && Lon > -117.11 ? TShore::Mexico : TShore::Pacific;
    for (const char* Name : {"Idaho", "Montana", "North Dakota", "Vermont"})
        if (Is(State, Name)) return TShore::Canada;
    if (Is(State, "Minnesota")) {
        // Lake Superior's shore runs from Duluth north-east to Grand Portage;
        // the rest of the outer edge is the border.
        const double Shore = 46.7 + (Lon + 92.1) * 0.5;
        return Lon > -92.3 && Lat < 48.0 && Lat < Shore + 0.08 ? TShore::GreatLakes : TShore::Canada;
    }
    for (const char* Name : {"Wisconsin", "Michigan", "Illinois", "Indiana", "Ohio", "Pennsylvania"})
        if (Is(State, Name)) return TShore::GreatLakes;
    if (Is(State, "New York")) {
        if (Lat < 41.3) return TShore::Atlantic;  // Long Island and the harbour
        // The St. Lawrence and the line along the 45th parallel.
        if (Lat > 44.15 || (Lon > -75.9 && Lat > 44.0)) return TShore::Canada;
        return TShore::GreatLakes;
    }
    if (Is(State, "New Hampshire")) return Lat < 43.4 ? TShore::Atlantic : TShore::Canada;
    if (Is(State, "Maine")) return Lat > 45.2 || (Lon > -67.9 && Lat > 45.05) ? TShore::Canada : TShore::Atlantic;
    for (const char* Name : {"Massachusetts", "Rhode Island", "Connecticut", "New Jersey", "Delaware", "Maryland",
                             "Virginia", "North Carolina", "South Carolina", "Georgia"})
        if (Is(State, Name)) return TShore::Atlantic;
    if (Is(State, "Florida"))
        return (Lat >= 27 && Lon > -81.6) || (Lat < 27 && Lat > 25.3 && Lon > -80.8) ? TShore::Atlantic : TShore::Gulf;
    for (const char* Name : {"Alabama", "Mississippi", "Louisiana"})
        if (Is(State, Name)) return TShore::Gulf;
    if (Is(State, "Texas")) return Lon > -97.6 && Lat > 26.07 ? TShore::Gulf : TShore::Mexico;
    for (const char* Name : {"Arizona", "New Mexico"})
        if (Is(State, Name)) return TShore::Mexico;
    // Any state not named above ends here.
    throw EGeoError(std::string(StateNames[size_t(State)]) + " has an outer edge the builder does not know");
}

// The arcs are decoded once. Each index a state uses must fall inside them, names not in the state
// table are skipped, and every state must end up with at least one arc.
TStateArcs ReadStateArcs(const std::string& Json) {
    TStateArcs Result;
    Result.Arcs = DecodeTopoArcs(Json);
    for (const auto& [Name, Indices] : GeometryArcs(Json, "states")) {
        const int State = StateNumber(Name);
        if (State < 0) continue;
        for (int Index : Indices) {
            if (Index < 0 || size_t(Index) >= Result.Arcs.size()) throw EGeoError("arc index out of range");
            // An arc can land in one state's list twice, e.g. via the District and Maryland; the
            // Users map below counts each state once per arc.
            Result.Used[size_t(State)].push_back(Index);
        }
    }
    for (int I = 0; I < StateCount; ++I)
        if (Result.Used[size_t(I)].empty()) throw EGeoError(std::string("no outline for ") + StateNames[size_t(I)]);
    return Result;
}

TMapGeography MakeMapGeography(const TStateArcs& Arcs, const TComposedMap& Map) {
    TMapGeography G;
    // Where each state's land lies on the map.
    std::array<double, StateCount> SumX{}, SumY{};
    // Starts inverted, with Left at the width and Right at 0, so the first land pixel sets every
    // side; Right and Bottom are exclusive.
    TRect Extent{MapWidth, MapHeight, 0, 0};
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            const int O = Map.OwnerAt(X, Y);
            if (O < 0) continue;
            SumX[size_t(O)] += X;
            SumY[size_t(O)] += Y;
            ++G.States[size_t(O)].LandPixels;
            Extent = {std::min(Extent.Left, X), std::min(Extent.Top, Y), std::max(Extent.Right, X + 1),
                      std::max(Extent.Bottom, Y + 1)};
        }
    G.LandExtent = Extent;
    for (int I = 0; I < StateCount; ++I) {
        TStateGeography& S = G.States[size_t(I)];
        if (S.LandPixels == 0) throw EGeoError(std::string("no land on the map for ") + StateNames[size_t(I)]);
        // Rounded mean of the owned pixels; e.g. x of 10, 11 and 13 gives 34 / 3 = 11.33, stored
        // as 11.
        S.LandCentre = {int32_t(std::lround(SumX[size_t(I)] / S.LandPixels)),
                        int32_t(std::lround(SumY[size_t(I)] / S.LandPixels))};
    }

    // An arc two states use is a border between them; an arc one state uses
    // is its outer edge.
    std::map<int, std::vector<int>> Users;
    // std::map orders arcs by index, so the Outline segments, and with them the output, come out
    // the same on every run.
    for (int I = 0; I < StateCount; ++I)
        for (int Arc : Arcs.Used[size_t(I)]) {
            auto& U = Users[Arc];
            if (std::find(U.begin(), U.end(), I) == U.end()) U.push_back(I);
        }
    const TLambertConic Conic(Map.Fit.Params);
    // Degrees to the Lambert conic projection, then to map pixels by the map's fit.
    auto OnMap = [&](TLonLat P) { return Map.Fit.ToMap(Conic.Project(P)); };
    // Each state's outline on the map as segments, with what lies across
    // each: another state (None) or the kind of its outer edge.
    struct TSegment {
        TXY A, B;
        TShore Across;
    };
    std::array<std::vector<TSegment>, StateCount> Outline;
    std::array<std::array<double, ShoreKinds + 1>, StateCount> EdgeLength{};
    for (const auto& [Arc, U] : Users) {
        if (U.size() >= 2)
            for (int A : U)
                for (int B : U)
                    if (A != B) G.States[size_t(A)].Borders |= uint64_t(1) << B;
        const TRing& Line = Arcs.Arcs[size_t(Arc)];
        for (int State : U)
            for (size_t K = 1; K < Line.size(); ++K) {
                const TXY A = OnMap(Line[K - 1]), B = OnMap(Line[K]);
                TShore Kind = TShore::None;
                // Only an arc used by a single state is outer edge. Its kind is judged at the
                // segment's midpoint in degrees, and its length is summed in map pixels; shared
                // arcs stay None and add no length.
                if (U.size() == 1) {
                    Kind = ShoreAt(State, {(Line[K - 1].Lon + Line[K].Lon) / 2, (Line[K - 1].Lat + Line[K].Lat) / 2});
                    EdgeLength[size_t(State)][size_t(Kind)] += std::hypot(B.X - A.X, B.Y - A.Y);
                }
                Outline[size_t(State)].push_back({A, B, Kind});
            }
    }
    // What lies an arrow's way: rays fanned out from the land's middle to 45
    // degrees either side of the arrow, each ending where it leaves the state
    // for good; the kind most of them end on, when they end on an outer edge.
    constexpr double Pi = 3.14159265358979323846;
    // Per state and direction, how many rays ended on each kind; index 0 counts rays ending on a
    // border or on nothing.
    std::array<std::array<std::array<int, ShoreKinds + 1>, 4>, StateCount> Ahead{};
    for (int State = 0; State < StateCount; ++State) {
        const TPoint C = G.States[size_t(State)].LandCentre;
        for (int D = 0; D < 4; ++D) {
            const double Heading = std::atan2(StepY[D], StepX[D]);
            // 31 rays at steps of (Pi/4)/15, i.e. 3 degrees, covering 45 degrees on each side of
            // the heading.
            for (int Ray = -15; Ray <= 15; ++Ray) {
                const double Angle = Heading + Ray * (Pi / 4) / 15;
                const double RX = std::cos(Angle), RY = std::sin(Angle);
                double Farthest = -1;
                TShore Kind = TShore::None;
                for (const TSegment& S : Outline[size_t(State)]) {
                    // Where the ray C + t R meets the segment A + u (B - A).
                    const double EX = S.B.X - S.A.X, EY = S.B.Y - S.A.Y;
                    // Den is the cross product of the ray and segment directions; near zero they
                    // are parallel and cannot meet at one point.
                    const double Den = RX * EY - RY * EX;
                    if (std::fabs(Den) < 1e-12) continue;
                    const double WX = S.A.X - C.X, WY = S.A.Y - C.Y;
                    const double T = (WX * EY - WY * EX) / Den;
                    const double U = (WX * RY - WY * RX) / Den;
                    // T > 0 keeps crossings ahead of the centre; U within 0..1 keeps them on the
                    // segment itself.
                    if (T <= 0 || U < 0 || U > 1) continue;
                    // The farthest crossing is where the ray leaves the state for good, so its
                    // kind wins over nearer ones; a ray that meets nothing stays None.
                    if (T > Farthest) Farthest = T, Kind = S.Across;
                }
                ++Ahead[size_t(State)][size_t(D)][size_t(Kind)];
            }
        }
    }
    for (int I = 0; I < StateCount; ++I) {
        TStateGeography& S = G.States[size_t(I)];
        // A kind shorter than two map pixels is not seen on the map.
        for (int K = 1; K <= ShoreKinds; ++K)
            if (EdgeLength[size_t(I)][size_t(K)] >= 2.0) S.Shores |= ShoreBit(TShore(K));
        for (int D = 0; D < 4; ++D) {
            const auto& Rays = Ahead[size_t(I)][size_t(D)];
            // Starting at index 1 leaves out the None count. E.g. 20 None, 8 Atlantic and 3 Canada
            // give Atlantic; ties go to the lower kind. When no ray reached an outer edge, Beyond
            // is None.
            const auto Most = std::max_element(Rays.begin() + 1, Rays.end());
            S.Beyond[size_t(D)] = *Most > 0 ? TShore(Most - Rays.begin()) : TShore::None;
        }
    }
    return G;
}

// Prints five arrays in state order, each line tagged with the index and name, then the land box;
// the text depends only on G.
std::string GeographyHeader(const TMapGeography& G) {
    std::string Text =
        "#pragma once\n"
        "// Written by the data build from the state outlines (mkpelora --write-geography);\n"
        "// every data build checks that it still matches them. Indexed by state number.\n"
        "#include <array>\n"
        "#include <cstdint>\n"
        "\n"
        "#include \"Geometry.h\"\n"
        "#include \"MapShores.h\"\n"
        "#include \"MapTables.h\"\n"
        "\n"
        "namespace MapGeography {\n\n";
    // snprintf cuts any line longer than this buffer.
    char Line[256];
    Text += "// Bit N: the state shares a border with state N.\n";
    Text += "constexpr std::array<uint64_t, MapTables::StateCount> Borders = {{\n";
    for (int I = 0; I < StateCount; ++I) {
        // Zero-padded to 12 hex digits, so the columns line up.
        std::snprintf(Line, sizeof Line, "    0x%012llxull,  // %d %s\n",
                      (unsigned long long)G.States[size_t(I)].Borders, I, StateNames[size_t(I)]);
        Text += Line;
    }
    Text += "}};\n\n// The kinds of outer edge along each state (ShoreBit).\n";
    Text += "constexpr std::array<uint8_t, MapTables::StateCount> Shores = {{\n";
    for (int I = 0; I < StateCount; ++I) {
        std::snprintf(Line, sizeof Line, "    %d,  // %d %s\n", G.States[size_t(I)].Shores, I, StateNames[size_t(I)]);
        Text += Line;
    }
    Text += "}};\n\n// What most of the outer edge that lies each arrow's way is: Left, Right, Up, Down.\n";
    Text += "constexpr std::array<std::array<TShore, 4>, MapTables::StateCount> Beyond = {{\n";
    for (int I = 0; I < StateCount; ++I) {
        const auto& B = G.States[size_t(I)].Beyond;
        std::snprintf(Line, sizeof Line, "    {{TShore(%d), TShore(%d), TShore(%d), TShore(%d)}},  // %d %s\n", int(B[0]),
                      int(B[1]), int(B[2]), int(B[3]), I, StateNames[size_t(I)]);
        Text += Line;
    }
    Text += "}};\n\n// The middle of each state's land on the map, in map pixels.\n";
    Text += "constexpr std::array<TPoint, MapTables::StateCount> LandCentres = {{\n";
    for (int I = 0; I < StateCount; ++I) {
        const TPoint C = G.States[size_t(I)].LandCentre;
        std::snprintf(Line, sizeof Line, "    {%d, %d},  // %d %s\n", C.X, C.Y, I, StateNames[size_t(I)]);
        Text += Line;
    }
    Text += "}};\n\n// The map pixels each state owns.\n";
    Text += "constexpr std::array<int32_t, MapTables::StateCount> LandPixels = {{\n";
    for (int I = 0; I < StateCount; ++I) {
        std::snprintf(Line, sizeof Line, "    %d,  // %d %s\n", G.States[size_t(I)].LandPixels, I, StateNames[size_t(I)]);
        Text += Line;
    }
    const TRect E = G.LandExtent;
    std::snprintf(Line, sizeof Line,
                  "}};\n\n// The box of all the states' land on the map.\nconstexpr TRect LandExtent = {%d, %d, %d, %d};\n",
                  E.Left, E.Top, E.Right, E.Bottom);
    Text += Line;
    Text += "\n}  // namespace MapGeography\n";
    return Text;
}
