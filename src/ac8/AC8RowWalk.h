#pragma once
// Walking a surface's rows in memory, and drawing a cell of one picture
// onto another a row at a time with a row function of the caller's. Both
// know how the surface keeps its rows (bottom-up, in segments of equal
// height); the callers see only rows.
#include <optional>

#include "AC8ImageData.h"

// Rows of a picture from (X, Y) downwards: within a segment the next row
// lies a stride lower in memory, and the picture is asked for a row only
// where its segment ends.
class TRowWalk {
public:
    TRowWalk(TAC8ImageData& Image, int X, int Y)
        : FImage(Image), FX(X), FY(Y), FLines(TAC8ImageSegment::SegmentLines(Image.Width(), Image.Height(), 0)),
          FLine(Image.StartLine(X, Y)), FLeft(RowsLeft()) {}
    uint8_t* Line() const { return FLine; }
    void Next() {
        if (FLeft > 0) {
            --FLeft;
            ++FY;
            FLine -= FImage.Stride();
        } else {
            FLine = FImage.NextStartLine(FLine, FX, FY);
            FLeft = RowsLeft();
        }
    }
    void Done() { FImage.UnlockSegment(FX, FY); }

private:
    // Rows below this one in its segment; segments hold FLines rows each,
    // counted from the bottom.
    int RowsLeft() const { return FLines ? (FImage.Height() - FY - 1) % FLines : 0; }
    TAC8ImageData& FImage;
    int FX, FY;
    int FLines;
    uint8_t* FLine;
    int FLeft;
};

inline bool RectInside(const TRect& R, const TRect& Area) {
    return R.Left >= Area.Left && R.Top >= Area.Top && R.Right <= Area.Right && R.Bottom <= Area.Bottom;
}

// Draws the Cell of the keyed Atlas onto the Surface at At, within the
// surface's clip rectangle, in one pass: Row(S, A, M, W, Key) is called for
// each row with the surface's row S, the atlas' row A and, given a Map, the
// row M of the map's part under the cell from MapAt (nil without one), W
// pixels each, and the atlas' Key. The surface's part at At is damaged.
// False, with nothing drawn, where a pass over rows cannot stand in for
// drawing: a mirrored picture, a part outside a picture, an atlas without a
// key.
template <class TRow>
bool DrawCell(TAC8ImageData& Surface, TPoint At, TAC8ImageData& Atlas, const TRect& Cell, TAC8ImageData* Map,
              TPoint MapAt, TRow&& Row) {
    const int Key = Atlas.GetTransparentColour();
    if (Key < 0 || Atlas.FFlipX || Atlas.FFlipY || IsRectEmpty(Cell) || !RectInside(Cell, Atlas.GetBounds()))
        return false;
    if (Map && (Map->FFlipX || Map->FFlipY || !RectInside(MoveRectTo(Cell, MapAt), Map->GetBounds())))
        return false;
    TRect D = Bounds(At.X, At.Y, RectWidth(Cell), RectHeight(Cell));
    if (!IntersectRect(D, D, Surface.FClipRect)) return true;
    const int W = RectWidth(D);
    const TPoint Off = SubtractPoint(D.TopLeft(), At);
    const uint8_t KeyValue = uint8_t(Key);
    TRowWalk A(Atlas, Cell.Left + Off.X, Cell.Top + Off.Y);
    std::optional<TRowWalk> M;
    if (Map) M.emplace(*Map, MapAt.X + Off.X, MapAt.Y + Off.Y);
    TRowWalk S(Surface, D.Left, D.Top);
    for (int Y = D.Top;;) {
        Row(S.Line(), A.Line(), M ? M->Line() : nullptr, W, KeyValue);
        if (++Y == D.Bottom) break;
        A.Next();
        if (M) M->Next();
        S.Next();
    }
    A.Done();
    if (M) M->Done();
    S.Done();
    Surface.Changed(D);
    return true;
}
