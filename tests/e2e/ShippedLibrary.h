#pragma once
// What the screen should show, worked out from the shipped image library: the
// colours of its table, the map, the state atlas and the name labels, read
// through the program's own library code, and the map room's scrolling rule.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"

// One picture of the library as colour indices, row by row from the top.
struct TIndexPicture {
    int Width = 0, Height = 0;
    int Transparent = -1;  // the key colour, -1 when the picture has none
    std::vector<uint8_t> Pixels;

    uint8_t At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
    bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
};

// The view and the map, as the program is built.
constexpr int ViewWidth = 400, ViewHeight = 300;
constexpr int MapWidth = 780, MapHeight = 474;
// The view's paint box fills the frame panel at (12, 12) of the main
// window's client area; its picture starts one pixel in, inside its frame.
constexpr TPoint PaintBoxOrigin{12, 12};
constexpr TPoint ViewOrigin{13, 13};

// The map position the view shows when the pointer is at P (paint box
// pixels): the pointer's place chooses the map's place in proportion. The
// map point the pointer hits is that position plus P, which is drawn one
// pixel right of and below the pointer.
TPoint ScrollFor(TPoint P);

class TShippedLibrary {
public:
    explicit TShippedLibrary(const std::string& Path);

    // The screen colour (0xRRGGBB) of a colour index.
    uint32_t Colour(uint8_t Index) const { return FColours[Index]; }
    uint32_t MapColour(TPoint P) const { return Colour(FMap.At(P.X, P.Y)); }
    // The first state, in number order, whose silhouette holds map point P,
    // or -1.
    int StateAt(TPoint P) const;
    // The colour index a highlighted state gets at map point P inside its
    // piece, or -1 where its atlas cell is transparent.
    int HighlightIndex(int State, TPoint P) const;
    // The colour index a name label puts on map point P, or -1 where no label
    // draws.
    int LabelIndex(TPoint P) const;
    // Map point P lies inside some label's rectangle (drawn or not).
    bool UnderLabel(TPoint P) const;

    // A paint box point whose hit lies well inside State with the map
    // scrolled for that very point, away from every label, and whose row
    // above scrolls the map to the same place (so a move there first and
    // then one row down ends with the map at rest under the pointer).
    TPoint PointerFor(int State) const;

    const TIndexPicture& Map() const { return FMap; }

private:
    void ComputePointers();

    std::array<uint32_t, 256> FColours{};
    TIndexPicture FMap, FNations, FNames;
    std::vector<int8_t> FStateAt;      // per map pixel
    std::vector<uint8_t> FLabelCover;  // per map pixel: inside a label rectangle
    std::array<TPoint, 48> FPointers{};
};

// The library of the program under test, read once.
const TShippedLibrary& ShippedLibrary();

// Two neighbouring places of the pointer, one in each of two states, for
// which the map stands at the same place. Sideways every pixel the pointer
// moves scrolls the map (but in the view's side margins); downwards the map
// moves less than a pixel per pixel, so some steps down leave it still.
struct TQuietCrossing {
    TPoint From, To;
};
std::optional<TQuietCrossing> FindQuietCrossing(int FromState, int ToState);
