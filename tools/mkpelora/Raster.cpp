/*
 * Counts and bounds a TMask's set pixels, and scan-converts projected polygons into it.
 * FillPolygons passes each point through Map and gathers the edges of all of a polygon's rings.
 * For each pixel row it finds where the row's centre line crosses those edges, sorts the crossings
 * and fills between pairs of them, so holes stay clear. Polygons are filled one after another onto
 * the same mask, so where they overlap the result is their union.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

long TMask::Count() const { return long(std::count(Bits.begin(), Bits.end(), uint8_t(1))); }

// Starts inverted (Left at Width, Right at 0) so the first set pixel sets all four edges; Right
// and Bottom are exclusive, one past the last set pixel.
TRect TMask::Extent() const {
    TRect R{Width, Height, 0, 0};
    bool Any = false;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (Bits[size_t(Y) * Width + X]) {
                Any = true;
                R.Left = std::min(R.Left, X);
                R.Top = std::min(R.Top, Y);
                R.Right = std::max(R.Right, X + 1);
                R.Bottom = std::max(R.Bottom, Y + 1);
            }
    return Any ? R : TRect{};
}

void FillPolygons(TMask& Mask, const std::vector<std::vector<std::vector<TXY>>>& Polygons, const TPointMap& Map) {
    struct TEdge {
        double X0, Y0, X1, Y1;
    };
    std::vector<double> Crossings;
    for (const auto& Polygon : Polygons) {
        std::vector<TEdge> Edges;
        double Top = 1e300, Bottom = -1e300;
        for (const auto& Ring : Polygon) {
            std::vector<TXY> Points;
            Points.reserve(Ring.size());
            for (const TXY& P : Ring) Points.push_back(Map(P));
            for (size_t I = 0, J = Points.size() - 1; I < Points.size(); J = I++) {
                Edges.push_back({Points[J].X, Points[J].Y, Points[I].X, Points[I].Y});
                Top = std::min(Top, Points[I].Y);
                Bottom = std::max(Bottom, Points[I].Y);
            }
        }
        if (Edges.empty()) continue;
        // Clamped as real numbers first: an outline far off the mask must not
        // overflow the conversion to int.
        int FirstRow = int(std::clamp(std::floor(Top), 0.0, double(Mask.Height)));
        // The lower bound of -1 lets an outline lying wholly above the mask run no rows. For
        // example, Bottom -5 clamps to -1 and FirstRow clamps to 0, so the loop never starts.
        int LastRow = int(std::clamp(std::ceil(Bottom), -1.0, double(Mask.Height - 1)));
        for (int Row = FirstRow; Row <= LastRow; ++Row) {
            double Yc = Row + 0.5;
            Crossings.clear();
            for (const TEdge& E : Edges)
                if ((E.Y0 <= Yc) != (E.Y1 <= Yc))
                    Crossings.push_back(E.X0 + (Yc - E.Y0) * (E.X1 - E.X0) / (E.Y1 - E.Y0));
            std::sort(Crossings.begin(), Crossings.end());
            for (size_t K = 0; K + 1 < Crossings.size(); K += 2) {
                // Pixel X is inside when its centre X + 0.5 lies in [from, to).
                int From = int(std::clamp(std::ceil(Crossings[K] - 0.5), 0.0, double(Mask.Width)));
                int To = int(std::clamp(std::ceil(Crossings[K + 1] - 0.5), 0.0, double(Mask.Width)));
                for (int X = From; X < To; ++X) Mask.Bits[size_t(Row) * Mask.Width + X] = 1;
            }
        }
    }
}
