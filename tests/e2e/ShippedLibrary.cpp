/*
 * Works out what the screen should show from the shipped image library. The constructor opens the
 * library through the program's own library code and turns its colour table into screen colours.
 * It reads the map, nation atlas and name-label pictures as colour indices, then records for each
 * map pixel its state and whether a label rectangle covers it. ComputePointers uses those two
 * tables to pick one pointer place per state. ScrollFor models the view's proportional scrolling
 * for those places and for FindQuietCrossing, which searches the single instance ShippedLibrary
 * builds on first use.
 */
#include "ShippedLibrary.h"

#include <stdexcept>

#include "AC8Lib.h"
#include "FakePlatform.h"
#include "MapTables.h"

using namespace MapTables;

namespace {

// Turns a pointer coordinate into the scroll offset along one axis: 0 within Margin of the start,
// the full Picture - View near the end, and linear in between. Example on X (View 400, Picture
// 780, Margin 40): V = 200 gives 160 * 380 / 320 = 190.
int ScrollAxis(int V, int View, int Picture, int Margin) {
    if (V < Margin) return 0;
    if (V >= View - Margin) return Picture - View;
    return (V - Margin) * (Picture - View) / (View - 2 * Margin);
}

// Copies one named image out of the library pixel by pixel, row by row, so the result no longer
// depends on the library staying open.
TIndexPicture ReadPicture(TAC8Library& Library, const std::string& Name) {
    TImageNode* Node = Library.GetImage(Name);
    TAC8ImageData* Surface = Library.AttachImageData(Node);
    if (!Surface) throw std::runtime_error("no surface for " + Name);
    TIndexPicture Picture{Surface->Width(), Surface->Height(), Surface->GetTransparentColour(), {}};
    Picture.Pixels.resize(size_t(Picture.Width) * size_t(Picture.Height));
    for (int Y = 0; Y < Picture.Height; ++Y)
        for (int X = 0; X < Picture.Width; ++X)
            Picture.Pixels[size_t(Y) * size_t(Picture.Width) + size_t(X)] = Surface->GetPixel({X, Y});
    Library.DetachImageData(Node);
    Library.ReleaseImage(Node);
    return Picture;
}

// The state's atlas cell moved to its place on the map, keeping the cell's size.
TRect PieceOnMap(int State) {
    const TRect& Cell = NationRects[State];
    const TPoint& At = MapPositions[State];
    return {At.X, At.Y, At.X + Cell.Right - Cell.Left, At.Y + Cell.Bottom - Cell.Top};
}

TRect LabelOnMap(int State) {
    const TRect& Label = NameRects[State];
    const TPoint& At = LabelPositions[State];
    return {At.X, At.Y, At.X + Label.Right - Label.Left, At.Y + Label.Bottom - Label.Top};
}

bool Inside(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

}  // namespace

TPoint ScrollFor(TPoint P) {
    return {ScrollAxis(P.X, ViewWidth, MapWidth, 40), ScrollAxis(P.Y, ViewHeight, MapHeight, 30)};
}

TShippedLibrary::TShippedLibrary(const std::string& Path) {
    // The library code asks the platform for memory and palettes; the
    // in-memory platform answers as a true-colour screen, where every entry
    // of the file's colour table reaches the screen unchanged.
    TFakePlatform Fake;
    TAC8Library Library;
    Library.OpenLibrary(Path);
    // Each table entry takes four bytes with blue first: byte 2 goes to the red position and byte
    // 0 to blue.
    const auto& Table = *Library.ColorTable();
    for (size_t I = 0; I < 256; ++I)
        FColours[I] = uint32_t(Table[I * 4 + 2]) << 16 | uint32_t(Table[I * 4 + 1]) << 8 | Table[I * 4];
    FMap = ReadPicture(Library, "map");
    FNations = ReadPicture(Library, "nations");
    FNames = ReadPicture(Library, "names");
    Library.CloseLibrary();

    // -1 marks map pixels that no state owns.
    FStateAt.assign(size_t(MapWidth) * MapHeight, -1);
    FLabelCover.assign(size_t(MapWidth) * MapHeight, 0);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            const size_t I = size_t(Y) * MapWidth + size_t(X);
            // The loop stops at the first hit, so where silhouettes overlap the lowest state
            // number wins. L is the map point moved into atlas coordinates; the pixel counts only
            // where the cell holds the state's own nation colour.
            for (int S = 0; S < StateCount && FStateAt[I] < 0; ++S) {
                const TPoint L{X - MapPositions[S].X + NationRects[S].Left, Y - MapPositions[S].Y + NationRects[S].Top};
                if (Inside(NationRects[S], L) && FNations.At(L.X, L.Y) == NationColours[S]) FStateAt[I] = int8_t(S);
            }
            for (int S = 0; S < StateCount && !FLabelCover[I]; ++S) FLabelCover[I] = Inside(LabelOnMap(S), {X, Y});
        }
    // Needs FStateAt and FLabelCover filled, which the loops above have just done.
    ComputePointers();
}

int TShippedLibrary::StateAt(TPoint P) const {
    // Points off the map give -1 instead of reading outside the table.
    if (!FMap.Contains(P.X, P.Y)) return -1;
    return FStateAt[size_t(P.Y) * MapWidth + size_t(P.X)];
}

int TShippedLibrary::HighlightIndex(int State, TPoint P) const {
    const TRect Piece = PieceOnMap(State);
    if (!Inside(Piece, P)) return -1;
    // The map point moved into the atlas cell, as in the constructor.
    const uint8_t Index =
        FNations.At(P.X - Piece.Left + NationRects[State].Left, P.Y - Piece.Top + NationRects[State].Top);
    return Index == FNations.Transparent ? -1 : Index;
}

int TShippedLibrary::LabelIndex(TPoint P) const {
    int Result = -1;
    // Labels are drawn in state order, so a later one wins where two meet.
    for (int S = 0; S < StateCount; ++S) {
        const TRect Label = LabelOnMap(S);
        if (!Inside(Label, P)) continue;
        const uint8_t Index = FNames.At(P.X - Label.Left + NameRects[S].Left, P.Y - Label.Top + NameRects[S].Top);
        if (Index != FNames.Transparent) Result = Index;
    }
    return Result;
}

bool TShippedLibrary::UnderLabel(TPoint P) const {
    return FMap.Contains(P.X, P.Y) && FLabelCover[size_t(P.Y) * MapWidth + size_t(P.X)];
}

TPoint TShippedLibrary::PointerFor(int State) const { return FPointers.at(size_t(State)); }

void TShippedLibrary::ComputePointers() {
    // Depth of each map pixel: how many rings of pixels around it belong to
    // the same state and lie clear of every label (capped).
    constexpr int MaxDepth = 6;
    std::vector<uint8_t> Depth(FStateAt.size());
    for (size_t I = 0; I < Depth.size(); ++I) Depth[I] = FStateAt[I] >= 0 && !FLabelCover[I];
    // Each pass raises a pixel from Ring to Ring + 1 only when all nine pixels of its 3x3 block
    // have depth at least Ring and the same state. Reading Depth while writing Next keeps a pass
    // from building on its own raises. The outer rows and columns stay at 1 at most.
    for (int Ring = 1; Ring < MaxDepth; ++Ring) {
        std::vector<uint8_t> Next = Depth;
        for (int Y = 1; Y + 1 < MapHeight; ++Y)
            for (int X = 1; X + 1 < MapWidth; ++X) {
                const size_t I = size_t(Y) * MapWidth + size_t(X);
                if (Depth[I] != Ring) continue;
                bool Whole = true;
                for (int DY = -1; DY <= 1 && Whole; ++DY)
                    for (int DX = -1; DX <= 1 && Whole; ++DX) {
                        const size_t J = size_t(Y + DY) * MapWidth + size_t(X + DX);
                        Whole = Depth[J] >= Ring && FStateAt[J] == FStateAt[I];
                    }
                if (Whole) Next[I] = uint8_t(Ring + 1);
            }
        Depth = std::move(Next);
    }
    std::array<int, StateCount> Best{};
    // Inside the picture, which begins one pixel into the paint box.
    for (int VY = 2; VY <= ViewHeight; ++VY) {
        // Skips rows whose row above scrolls the map elsewhere, so PointAt's two moves end with
        // the map still.
        if (ScrollFor({0, VY - 1}).Y != ScrollFor({0, VY}).Y) continue;
        for (int VX = 1; VX <= ViewWidth; ++VX) {
            const TPoint Scroll = ScrollFor({VX, VY});
            const TPoint P{Scroll.X + VX, Scroll.Y + VY};
            const int S = StateAt(P);
            if (S < 0) continue;
            const int D = Depth[size_t(P.Y) * MapWidth + size_t(P.X)];
            // Strict > keeps the first deepest place in scan order.
            if (D > Best[size_t(S)]) {
                Best[size_t(S)] = D;
                FPointers[size_t(S)] = {VX, VY};
            }
        }
    }
    // Throws when a state has no visible pixel clear of every label.
    for (int S = 0; S < StateCount; ++S)
        if (Best[size_t(S)] == 0) throw std::runtime_error(std::string("no place to point at ") + StateNames[S]);
}

const TShippedLibrary& ShippedLibrary() {
    // A function-local static, built once on the first call.
    static const TShippedLibrary Library(std::string(PELORA_APP_DIR) + "/pelora.ac8");
    return Library;
}

std::optional<TQuietCrossing> FindQuietCrossing(int FromState, int ToState) {
    const TShippedLibrary& Library = ShippedLibrary();
    // Y runs from 1 and stops three rows short of the bottom, so the checks one row above From and
    // two rows below it stay inside the view.
    for (int Y = 1; Y + 2 < ViewHeight; ++Y)
        for (int X = 0; X < ViewWidth; ++X) {
            const TPoint From{X, Y}, To{X, Y + 1};
            const TPoint Scroll = ScrollFor(From);
            const TPoint ToScroll = ScrollFor(To);
            // Only steps that leave the scroll unchanged count, so one Scroll serves all four
            // checks.
            if (ToScroll.X != Scroll.X || ToScroll.Y != Scroll.Y) continue;
            // Two pixels of each state on the way, so that the pointer is
            // not on the very edge of either.
            auto In = [&](TPoint P, int State) { return Library.StateAt(AddPoint(Scroll, P)) == State; };
            if (In({X, Y - 1}, FromState) && In(From, FromState) && In(To, ToState) && In({X, Y + 2}, ToState))
                return TQuietCrossing{From, To};
        }
    return std::nullopt;
}
