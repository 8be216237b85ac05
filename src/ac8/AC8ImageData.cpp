// The drawing surface over a decoded image's segments, and its damage list.
#include <algorithm>
#include <cstring>

#include "AC8ImageData.h"
#include "Exceptions.h"

namespace {
// Half-open test, 0 <= V < Limit, so a Limit of 0 rejects every value.
bool InRange(int V, int Limit) { return V >= 0 && V < Limit; }
}  // namespace

// Damage ---------------------------------------------------------------------

void TDamageList::Add(const TRect& R) {
    // Only the first recorded rectangle that holds R or lies inside it is touched, and other
    // rectangles inside R stay recorded. With {0,0,10,10} recorded, {2,2,5,5} is dropped and
    // {0,0,20,20} replaces it. {5,5,15,15} only overlaps, so it is appended and the shared part is
    // painted twice.
    for (TQevNode* Node = Next(nullptr); Node; Node = Next(Node)) {
        auto* Damage = static_cast<TDamageNode*>(Node);
        TRect I;
        if (!IntersectRect(I, R, Damage->FRect)) continue;
        if (RectsEqual(I, R)) return;
        if (RectsEqual(I, Damage->FRect)) {
            Damage->FRect = R;
            return;
        }
    }
    AddLast(new TDamageNode(R));
}

void TAC8ImageData::AddDamage(TRect R) {
    // Inverted edges are swapped, and negative or oversized edges are clamped to the surface,
    // before the rectangle is recorded.
    NormalizeRect(R);
    FDamage.Add(R);
}

void TAC8ImageData::Paint(TDeviceContext& DC, TPoint Origin) {
    // Each rectangle is drawn at Origin plus its own top-left, so the surface lands on the device
    // at Origin. If PaintRect throws, the clear below is skipped and all damage stays recorded.
    for (TQevNode* Node = FDamage.Next(nullptr); Node; Node = FDamage.Next(Node)) {
        const TRect& R = static_cast<TDamageNode*>(Node)->FRect;
        PaintRect(DC, AddPoint(Origin, R.TopLeft()), R);
    }
    ClearDamage();
}

// Settings -------------------------------------------------------------------

void TAC8ImageData::Init(uint16_t Width, uint16_t Height, uint8_t SegmentCount, const TAC8SegmentArray* Segments,
                         uint8_t TransparentColour, bool Transparent, TBitmapInfo* BMInfo) {
    FWidth = Width;
    FHeight = Height;
    FSegmentCount = SegmentCount;
    FSegments = Segments;
    FTransparentColour = TransparentColour;
    FTransparent = Transparent;
    FBMInfo = BMInfo;
    // FStride is the row length in bytes. FLines is segment 0's row count, which every segment but
    // the last shares, and it is the divisor that locates a row's segment.
    FStride = uint16_t(AC8RowStride(Width));
    FLines = TAC8ImageSegment::SegmentLines(Width, Height, 0);
    // -1 matches no key in 0..255, so the first keyed paint builds its tables.
    FKeyTablesFor = -1;
    // This must follow the size fields, since the bounds come from FWidth and FHeight.
    ResetClipRect();
}

void TAC8ImageData::SetTransparentColour(int Colour, bool Enabled) {
    // Only the low byte is kept, so 0x1FF becomes 255.
    FTransparentColour = uint8_t(Colour & 0xFF);
    FTransparent = Enabled;
}

// -1 stands for no key, since keys are 0..255; Draw copies every pixel when it sees it.
int TAC8ImageData::GetTransparentColour() const { return FTransparent ? FTransparentColour : -1; }

void TAC8ImageData::SetClipRect(const TRect& R) { IntersectRect(FClipRect, R, GetBounds()); }

void TAC8ImageData::NormalizeRect(TRect& R) const {
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    if (R.Left < 0) R.Left = 0;
    if (R.Top < 0) R.Top = 0;
    if (R.Right > FWidth) R.Right = FWidth;
    if (R.Bottom > FHeight) R.Bottom = FHeight;
}

void TAC8ImageData::ClipToDrawingArea(TRect& R) const {
    NormalizeRect(R);
    // The rectangle is clamped to the surface first, then cut to the rectangle given to
    // SetClipRect.
    IntersectRect(R, R, FClipRect);
}

void TAC8ImageData::CopyRectSize(TRect& Dest, const TRect& Src) {
    Dest.Right = Dest.Left + (Src.Right - Src.Left);
    Dest.Bottom = Dest.Top + (Src.Bottom - Src.Top);
}

// Line access ----------------------------------------------------------------

TAC8ImageSegment* TAC8ImageData::SegmentOfRow(int Y) const {
    if (!FSegments || FLines == 0) return nullptr;
    // Rows are kept bottom-up, so the row count from the bottom picks the segment. With height 100
    // and 40 lines, Y 99 gives 0/40, which is segment 0. Y 0 gives 99/40, which is segment 2, the
    // 20-row last one.
    const uint32_t Index = uint32_t(FHeight - Y - 1) / FLines;
    // An index beyond the recorded count or the array gives null, which StartLine and
    // UnlockSegment turn into exceptions.
    if (Index >= FSegmentCount || Index >= FSegments->size()) return nullptr;
    return (*FSegments)[Index].get();
}

uint8_t* TAC8ImageData::StartLine(int X, int Y) {
    if (!InRange(X, FWidth) || !InRange(Y, FHeight))
        throw AC8Exception("StartLine: co-ordinates outside drawing area");
    TAC8ImageSegment* Segment = SegmentOfRow(Y);
    uint8_t* Base = nullptr;
    // A throwing Lock is folded into the same failure as a null result, so callers see one
    // exception type.
    try {
        if (Segment) Base = Segment->Lock();
    } catch (...) {
        Base = nullptr;
    }
    if (!Base) throw AC8Exception("StartLine: Lock failed");
    const uint32_t R = uint32_t(FHeight - Y - 1);
    // This is the row's offset within its segment, counted from the segment's bottom; Y 0 above
    // gives 99 % 40 = 19 rows up. The segment stays locked until UnlockSegment is called for a row
    // in it.
    return Base + (R % FLines) * FStride + X;
}

uint8_t* TAC8ImageData::PrevStartLine(uint8_t* Line, int X, int& Y) {
    // Y is moved before the check, so the caller's Y has changed even when this throws.
    --Y;
    if (!InRange(X, FWidth) || !InRange(Y, FHeight))
        throw AC8Exception("PrevStartLine: co-ordinates outside drawing area");
    const int R = FHeight - Y - 1;
    // R grew by one. While the old and new rows share a segment, the row above lies one stride
    // higher in memory. With 40 lines, R going from 39 to 40 crosses a segment, so the old segment
    // is unlocked and the new one locked.
    if (R / FLines == (R - 1) / FLines) return Line + FStride;
    UnlockSegment(X, Y + 1);
    return StartLine(X, Y);
}

uint8_t* TAC8ImageData::NextStartLine(uint8_t* Line, int X, int& Y) {
    ++Y;
    if (!InRange(X, FWidth) || !InRange(Y, FHeight))
        throw AC8Exception("NextStartLine: co-ordinates outside drawing area");
    const int R = FHeight - Y - 1;
    // R shrank by one, so the next row down lies a stride lower. Crossing a segment's bottom
    // unlocks the old segment and locks the new one.
    if (R / FLines == (R + 1) / FLines) return Line - FStride;
    UnlockSegment(X, Y - 1);
    return StartLine(X, Y);
}

void TAC8ImageData::UnlockSegment(int X, int Y) {
    if (!InRange(X, FWidth) || !InRange(Y, FHeight))
        throw AC8Exception("UnlockSegment: co-ordinates outside drawing area");
    TAC8ImageSegment* Segment = SegmentOfRow(Y);
    if (!Segment) throw AC8Exception("UnlockSegment: Unlock failed");
    Segment->Unlock();
}

uint8_t TAC8ImageData::GetPixel(TPoint P) { return *StartLine(P.X, P.Y); }

// Drawing --------------------------------------------------------------------

void TAC8ImageData::FillRect(TRect R, uint8_t Colour) {
    // Each row locks its segment through StartLine and is filled with Right - Left bytes.
    ClipToDrawingArea(R);
    if (!IsRectEmpty(R))
        for (int Y = R.Top; Y < R.Bottom; ++Y) std::memset(StartLine(R.Left, Y), Colour, size_t(R.Right - R.Left));
    Changed(R);
}

void TAC8ImageData::Draw(TPoint P, TAC8ImageData& Source, TRect SR) {
    // The key comes from the source: -1 selects a plain copy, and 0..255 skips source pixels of
    // that value.
    const int Key = Source.GetTransparentColour();
    // A negative source origin moves the destination by the same amount, keeping pixels aligned.
    // SR.Left -3 at P.X 10 becomes SR.Left 0 at P.X 13.
    if (SR.Left < 0) {
        P.X -= SR.Left;
        SR.Left = 0;
    }
    if (SR.Top < 0) {
        P.Y -= SR.Top;
        SR.Top = 0;
    }
    // This clamps the source's right and bottom to its own size, and D below takes that clamped
    // size.
    Source.NormalizeRect(SR);
    TRect D{P.X, P.Y, P.X, P.Y};
    CopyRectSize(D, SR);
    IntersectRect(D, D, FClipRect);
    const int W = RectWidth(D);
    const int H = RectHeight(D);
    // Cutting the destination's left edge of a mirrored source removes
    // source columns on the right; likewise for rows.
    if (!Source.FFlipX) {
        // If P.X is 10 and the clip's left edge is 14, 4 columns are cut. An unmirrored source
        // then starts 4 further right, and a mirrored one ends 4 sooner.
        SR.Left += D.Left - P.X;
        SR.Right = SR.Left + W;
    } else {
        SR.Right -= D.Left - P.X;
        SR.Left = SR.Right - W;
    }
    if (!Source.FFlipY) {
        SR.Top += D.Top - P.Y;
        SR.Bottom = SR.Top + H;
    } else {
        SR.Bottom -= D.Top - P.Y;
        SR.Top = SR.Bottom - H;
    }
    // Returning here, before any StartLine, leaves no segment locked.
    if (SR.Left >= SR.Right || SR.Top >= SR.Bottom) return;

    // A vertically mirrored source is read from its bottom row upwards, while the destination is
    // always written downwards.
    int SY = Source.FFlipY ? SR.Bottom - 1 : SR.Top;
    const uint8_t* Src = Source.StartLine(SR.Left, SY);
    uint8_t* Dst = StartLine(D.Left, D.Top);
    int DY = D.Top;
    const bool FlipX = Source.FFlipX;
    for (;;) {
        if (Key < 0) {
            // Mirrored rows are reversed, so source column K goes to destination column W-1-K.
            if (!FlipX)
                std::memmove(Dst, Src, size_t(W));  // the source may be this surface
            else
                for (int K = 0; K < W; ++K) Dst[W - 1 - K] = Src[K];
        } else {
            const uint8_t KeyValue = uint8_t(Key);
            if (!FlipX) {
                // A choice rather than a jump per pixel, so that the compiler
                // can take the row in vector steps.
                for (int K = 0; K < W; ++K) {
                    const uint8_t Pixel = Src[K];
                    Dst[K] = Pixel != KeyValue ? Pixel : Dst[K];
                }
            } else {
                // Keyed and mirrored: only pixels that differ from the key are written, at
                // reversed columns.
                for (int K = 0; K < W; ++K)
                    if (Src[K] != KeyValue) Dst[W - 1 - K] = Src[K];
            }
        }
        // The loop stops before stepping, because the row walks throw once they would leave their
        // picture, and the last row may be the picture's edge.
        if (DY == D.Bottom - 1) break;
        Src = Source.FFlipY ? Source.PrevStartLine(const_cast<uint8_t*>(Src), SR.Left, SY)
                            : Source.NextStartLine(const_cast<uint8_t*>(Src), SR.Left, SY);
        Dst = NextStartLine(Dst, D.Left, DY);
    }
    // The walks unlocked segments as they crossed boundaries; only the segments of the last rows
    // read and written are still locked.
    Source.UnlockSegment(SR.Left, Source.FFlipY ? SR.Top : SR.Bottom - 1);
    UnlockSegment(D.Left, D.Bottom - 1);
    Changed(D);
}

// Display --------------------------------------------------------------------

TRect TAC8ImageData::GetSegmentRect(uint8_t Index) const {
    // An index beyond the count gives an empty rectangle.
    if (Index >= FSegmentCount) return TRect{};
    const int N = TAC8ImageSegment::SegmentLines(FWidth, FHeight, Index);
    // Segments are numbered from the picture's bottom. With height 100 and 40 lines, index 0
    // covers rows 60..100 and index 2 covers rows 0..20.
    const int Below = Index * FLines;
    return {0, FHeight - (Below + N), FWidth, FHeight - Below};
}

void TAC8ImageData::BuildKeyTables() {
    // Tables are rebuilt only for a new key, and they copy FBMInfo's colour entries as they stand
    // at build time.
    if (FKeyTablesFor == FTransparentColour && FMaskInfo && FImageInfo) return;
    FMaskInfo = std::make_unique<TBitmapInfo>(*FBMInfo);
    FImageInfo = std::make_unique<TBitmapInfo>(*FBMInfo);
    // The mask blackens where the surface is opaque and keeps the target
    // under the key (white); the image is black under the key, so OR adds
    // only the opaque pixels.
    FMaskInfo->Colors.fill(0);
    FMaskInfo->Colors[FTransparentColour] = 255;
    FImageInfo->Colors[FTransparentColour] = 0;
    FKeyTablesFor = FTransparentColour;
}

void TAC8ImageData::PaintRect(TDeviceContext& DC, TPoint D, const TRect& R) {
    if (FSegmentCount == 0) return;
    if (!FBMInfo) throw AC8Exception("PBMInfo not initialized for Display");
    // FBMInfo is not owned by the surface, so its header is set before every transfer.
    FBMInfo->Header.biWidth = FWidth;
    if (FTransparent) {
        BuildKeyTables();
        FMaskInfo->Header.biWidth = FWidth;
        FImageInfo->Header.biWidth = FWidth;
    }
    // Y starts at the destination's lower edge and rises by each part's height, since segment 0 is
    // the picture's bottom. For R rows 50..100 at D.Y 0, segment 0's part 60..100 goes to 10 and
    // segment 1's part 50..60 goes to 0.
    int Y = D.Y + (R.Bottom - R.Top);
    for (uint32_t I = 0; I < FSegmentCount && FSegments && I < FSegments->size(); ++I) {
        const TRect S = GetSegmentRect(uint8_t(I));
        TRect Part;
        if (!IntersectRect(Part, R, S)) continue;
        const int W = RectWidth(Part);
        const int H = RectHeight(Part);
        Y -= H;
        TAC8ImageSegment& Segment = *(*FSegments)[I];
        uint8_t* Bits = nullptr;
        try {
            Bits = Segment.Lock();
        } catch (...) {
            Bits = nullptr;
        }
        if (!Bits) throw AC8Exception("PaintRect: Lock failed");
        const int SegmentHeight = S.Bottom - S.Top;
        // The whole segment's bits are passed, so the size and height describe the segment, not
        // the part.
        const uint32_t ImageSize = uint32_t(FStride) * uint32_t(SegmentHeight);
        // This equals S.Bottom - Part.Bottom, the rows below the part within the segment; both
        // parts above give 0.
        const int SourceY = S.Bottom - Part.Top - H;
        try {
            if (!FTransparent) {
                FBMInfo->Header.biHeight = SegmentHeight;
                FBMInfo->Header.biSizeImage = ImageSize;
                DC.StretchDIBits(D.X, Y, W, H, Part.Left, SourceY, W, H, Bits, *FBMInfo, DIB_PAL_COLORS, SRCCOPY);
            } else {
                for (TBitmapInfo* Info : {FMaskInfo.get(), FImageInfo.get()}) {
                    Info->Header.biHeight = SegmentHeight;
                    Info->Header.biSizeImage = ImageSize;
                }
                // The AND pass with the mask must precede the OR pass with the image.
                DC.StretchDIBits(D.X, Y, W, H, Part.Left, SourceY, W, H, Bits, *FMaskInfo, DIB_PAL_COLORS, SRCAND);
                DC.StretchDIBits(D.X, Y, W, H, Part.Left, SourceY, W, H, Bits, *FImageInfo, DIB_PAL_COLORS,
                                 SRCPAINT);
            }
        } catch (...) {
            // The segment is unlocked before rethrowing, so a failed transfer does not leave it
            // locked.
            Segment.Unlock();
            throw;
        }
        Segment.Unlock();
    }
}
