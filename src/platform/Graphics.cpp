#include "Graphics.h"

#include <algorithm>
#include <cstring>

#include "Platform.h"

HPALETTE TPaletteStore::Create(const TLogPalette& Palette) {
    HPALETTE Handle = FNextHandle++;
    FPalettes.emplace(Handle, std::make_unique<TLogPalette>(Palette));
    return Handle;
}

bool TPaletteStore::Delete(HPALETTE Handle) { return FPalettes.erase(Handle) > 0; }

const TLogPalette* TPaletteStore::Find(HPALETTE Handle) const {
    auto It = FPalettes.find(Handle);
    return It == FPalettes.end() ? nullptr : It->second.get();
}

TDeviceContext::TDeviceContext(IDisplay& Display, int Width, int Height)
    : FDisplay(Display), FWidth(std::max(0, Width)), FHeight(std::max(0, Height)),
      FPixels(size_t(FWidth) * FHeight, 0) {}

void TDeviceContext::Resize(int Width, int Height) {
    FFramed = false;
    FWidth = std::max(0, Width);
    FHeight = std::max(0, Height);
    FPixels.assign(size_t(FWidth) * FHeight, 0);
}

HPALETTE TDeviceContext::SelectPalette(HPALETTE Palette, bool /*ForceBackground*/) {
    HPALETTE Old = FPalette;
    FPalette = Palette;
    return Old;
}

unsigned TDeviceContext::RealizePalette() { return FPalette ? FDisplay.RealizePalette(FPalette, false) : 0; }

int TDeviceContext::StretchDIBits(int X, int Y, int Width, int Height, int SourceX, int SourceY,
                                  int SourceWidth, int SourceHeight, const uint8_t* Bits,
                                  const TBitmapInfo& Info, uint32_t Usage, uint32_t Rop) {
    // Only what the program asks for: 1:1 palette-index transfers.
    if (Width != SourceWidth || Height != SourceHeight || Width <= 0 || Height <= 0 || !Bits) return 0;
    if (Usage != DIB_PAL_COLORS) return 0;
    if (Rop != SRCCOPY && Rop != SRCAND && Rop != SRCPAINT) return 0;
    const int32_t BitmapWidth = Info.Header.biWidth;
    const int32_t BitmapHeight = Info.Header.biHeight;
    if (BitmapWidth <= 0 || BitmapHeight <= 0) return 0;
    const size_t Stride = (size_t(BitmapWidth) + 3) & ~size_t(3);

    // Colours of the 256 pixel values through the selected palette; the
    // table of the last transfer serves again while palette and colour
    // table are the same (a palette never changes once made).
    const TLogPalette* Palette = FPalette ? FDisplay.PaletteOf(FPalette) : nullptr;
    if (!Palette || Palette != FTablePalette || FPalette != FTableHandle ||
        std::memcmp(Info.Colors.data(), FTableIndices.data(), sizeof FTableIndices) != 0) {
        std::array<TPaletteEntry, 256> System;
        if (!Palette) FDisplay.GetSystemPaletteEntries(System);
        for (int V = 0; V < 256; ++V) {
            const uint16_t Index = Info.Colors[V] & 0xFF;
            const TPaletteEntry& E = Palette ? Palette->Entries[Index] : System[Index];
            FTable[V] = (uint32_t(E.Red) << 16) | (uint32_t(E.Green) << 8) | E.Blue;
        }
        FTablePalette = Palette;
        FTableHandle = Palette ? FPalette : 0;
        FTableIndices = Info.Colors;
    }
    const std::array<uint32_t, 256>& Colour = FTable;

    // Clip against the source bitmap and the destination image together:
    // columns once for every row, rows one by one.
    const int FirstCol = std::max({0, -SourceX, -X});
    const int EndCol = std::min({Width, BitmapWidth - SourceX, FWidth - X});
    if (FirstCol >= EndCol) {
        ++FTransfers;
        return 0;
    }
    const int Count = EndCol - FirstCol;
    // Only what changes needs showing again: each row is written from its
    // first changed pixel to its last, and neighbouring rows are reported
    // together as one band as wide as the changes in it, for as long as
    // that band adds little that did not change (a window pays for each
    // rectangle it repaints as well as for its pixels).
    TRect Band{};
    int64_t BandChanged = 0;  // pixels of the band's spans
    auto EndBand = [&] {
        if (BandChanged > 0) Changed(Band);
        BandChanged = 0;
    };
    int Transferred = 0;
    int FirstRow = -1, LastRow = -1;
    for (int Row = 0; Row < Height; ++Row) {
        // Destination row Y + Row shows source row counted from the bottom:
        // the top destination row is the highest source row.
        const int SourceRow = SourceY + (Height - 1 - Row);
        const int DestY = Y + Row;
        if (SourceRow < 0 || SourceRow >= BitmapHeight || DestY < 0 || DestY >= FHeight) continue;
        const uint8_t* Source = Bits + size_t(SourceRow) * Stride + (SourceX + FirstCol);
        uint32_t* Dest = FPixels.data() + size_t(DestY) * FWidth + (X + FirstCol);
        int Left = 0, Right = Count - 1;
        switch (Rop) {
        case SRCCOPY:
            while (Left < Count && Dest[Left] == Colour[Source[Left]]) ++Left;
            if (Left == Count) break;
            while (Dest[Right] == Colour[Source[Right]]) --Right;
            for (int I = Left; I <= Right; ++I) Dest[I] = Colour[Source[I]];
            break;
        case SRCAND:
            while (Left < Count && (Dest[Left] & Colour[Source[Left]]) == Dest[Left]) ++Left;
            if (Left == Count) break;
            while ((Dest[Right] & Colour[Source[Right]]) == Dest[Right]) --Right;
            for (int I = Left; I <= Right; ++I) Dest[I] &= Colour[Source[I]];
            break;
        default:
            while (Left < Count && (Dest[Left] | Colour[Source[Left]]) == Dest[Left]) ++Left;
            if (Left == Count) break;
            while ((Dest[Right] | Colour[Source[Right]]) == Dest[Right]) --Right;
            for (int I = Left; I <= Right; ++I) Dest[I] |= Colour[Source[I]];
            break;
        }
        FPixelsTransferred += uint64_t(Count);
        ++Transferred;
        if (FirstRow < 0) FirstRow = DestY;
        LastRow = DestY;
        if (Left == Count) {
            EndBand();
            continue;
        }
        const TRect Span{X + FirstCol + Left, DestY, X + FirstCol + Right + 1, DestY + 1};
        if (BandChanged > 0) {
            const TRect Joined{std::min(Band.Left, Span.Left), Band.Top, std::max(Band.Right, Span.Right),
                               Span.Bottom};
            const int64_t Area = int64_t(RectWidth(Joined)) * RectHeight(Joined);
            const int64_t Spans = BandChanged + RectWidth(Span);
            if ((Area - Spans) * ReportWaste <= Area) {
                Band = Joined;
                BandChanged = Spans;
                continue;
            }
            EndBand();
        }
        Band = Span;
        BandChanged = RectWidth(Span);
    }
    EndBand();
    ++FTransfers;
    if (Transferred > 0 && OnWritten) OnWritten(TRect{X + FirstCol, FirstRow, X + EndCol, LastRow + 1});
    return Transferred;
}

void TDeviceContext::Changed(const TRect& R) {
    // A write that reaches the last frame's edges may have covered them.
    if (FFramed) {
        const TRect Inside{FFrameRect.Left + 1, FFrameRect.Top + 1, FFrameRect.Right - 1, FFrameRect.Bottom - 1};
        TRect Over;
        if (IntersectRect(Over, R, FFrameRect) && !(R.Left >= Inside.Left && R.Top >= Inside.Top &&
                                                     R.Right <= Inside.Right && R.Bottom <= Inside.Bottom))
            FFramed = false;
    }
    if (!OnChanged) return;
    OnChanged(R);
    if (FHeld > 0)
        FReportsHeld = true;
    else if (OnChangesDone)
        OnChangesDone();
}

void TDeviceContext::EndChanges() {
    if (FHeld == 0 || --FHeld > 0 || !FReportsHeld) return;
    FReportsHeld = false;
    if (OnChangesDone) OnChangesDone();
}

void TDeviceContext::FrameRect(const TRect& R, uint32_t Colour) {
    if (IsRectEmpty(R)) return;
    // Drawn over the same frame with nothing written on it since: nothing
    // to look at, nothing changes.
    if (FFramed && FFrameColour == Colour && FFrameRect.Left == R.Left && FFrameRect.Top == R.Top &&
        FFrameRect.Right == R.Right && FFrameRect.Bottom == R.Bottom)
        return;
    // Top and bottom rows, then the columns between them.
    const TRect Edges[4] = {{R.Left, R.Top, R.Right, R.Top + 1},
                            {R.Left, R.Bottom - 1, R.Right, R.Bottom},
                            {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1},
                            {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}};
    const TRect Image{0, 0, FWidth, FHeight};
    FFramed = false;
    for (const TRect& Edge : Edges) {
        const TRect Part = Intersection(Edge, Image);
        if (IsRectEmpty(Part)) continue;
        bool Differs = false;
        for (int Y = Part.Top; Y < Part.Bottom; ++Y) {
            uint32_t* Row = FPixels.data() + size_t(Y) * FWidth;
            for (int X = Part.Left; X < Part.Right; ++X) {
                Differs |= Row[X] != Colour;
                Row[X] = Colour;
            }
        }
        if (Differs) Changed(Part);
    }
    FFramed = true;
    FFrameRect = R;
    FFrameColour = Colour;
}

void TDeviceContext::ScrollRect(const TRect& R, TPoint Delta) {
    const TRect Image{0, 0, FWidth, FHeight};
    // The source part whose destination also lies in the image.
    TRect Source = Intersection(Intersection(R, Image), SubtractPointFromRect(Image, Delta));
    if (IsRectEmpty(Source)) return;
    const TRect Dest = AddPointToRect(Source, Delta);
    const size_t Count = size_t(RectWidth(Source));
    auto MoveRow = [&](int Y) {
        std::memmove(FPixels.data() + size_t(Y + Delta.Y) * FWidth + Dest.Left,
                     FPixels.data() + size_t(Y) * FWidth + Source.Left, Count * sizeof(uint32_t));
    };
    // Rows are taken in the order that never reads a row already written.
    if (Delta.Y > 0)
        for (int Y = Source.Bottom - 1; Y >= Source.Top; --Y) MoveRow(Y);
    else
        for (int Y = Source.Top; Y < Source.Bottom; ++Y) MoveRow(Y);
    FPixelsScrolled += Count * size_t(RectHeight(Source));
    if (OnScrolled) {
        // Moved pixels may land on the frame's edges (never do in the view).
        if (FFramed) {
            const bool Inside = Dest.Left > FFrameRect.Left && Dest.Top > FFrameRect.Top &&
                                Dest.Right < FFrameRect.Right && Dest.Bottom < FFrameRect.Bottom;
            if (!Inside) FFramed = false;
        }
        OnScrolled(Source, Delta);
    } else {
        Changed(Dest);
    }
}
