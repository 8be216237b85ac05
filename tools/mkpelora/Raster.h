#pragma once
// Pixel masks and the scan conversion of projected outlines into them.
#include <cstdint>
#include <functional>
#include <vector>

#include "Projection.h"

struct TMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Bits;

    TMask() = default;
    TMask(int W, int H) : Width(W), Height(H), Bits(size_t(W) * H, 0) {}
    bool Inside(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
    bool At(int X, int Y) const { return Inside(X, Y) && Bits[size_t(Y) * Width + X] != 0; }
    void Set(int X, int Y, bool On = true) {
        if (Inside(X, Y)) Bits[size_t(Y) * Width + X] = On ? 1 : 0;
    }
    long Count() const;
    // Smallest rectangle holding every set pixel; all zero when none is set.
    TRect Extent() const;
};

using TPointMap = std::function<TXY(TXY)>;

// Sets every pixel whose centre lies inside one of the polygons (even-odd
// within a polygon, so holes stay clear), after Map takes projected points
// to mask pixels.
void FillPolygons(TMask& Mask, const std::vector<std::vector<std::vector<TXY>>>& Polygons, const TPointMap& Map);
