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

    // Colours of the 256 pixel values through the selected palette.
    std::array<uint32_t, 256> Colour{};
    const TLogPalette* Palette = FPalette ? FDisplay.PaletteOf(FPalette) : nullptr;
    std::array<TPaletteEntry, 256> System;
    if (!Palette) FDisplay.GetSystemPaletteEntries(System);
    for (int V = 0; V < 256; ++V) {
        uint16_t Index = Info.Colors[V] & 0xFF;
        const TPaletteEntry& E = Palette ? Palette->Entries[Index] : System[Index];
        Colour[V] = (uint32_t(E.Red) << 16) | (uint32_t(E.Green) << 8) | E.Blue;
    }

    // Clip against the source bitmap and the destination image together.
    int Transferred = 0;
    for (int Row = 0; Row < Height; ++Row) {
        // Destination row Y + Row shows source row counted from the bottom:
        // the top destination row is the highest source row.
        const int SourceRow = SourceY + (Height - 1 - Row);
        const int DestY = Y + Row;
        if (SourceRow < 0 || SourceRow >= BitmapHeight || DestY < 0 || DestY >= FHeight) continue;
        const uint8_t* Source = Bits + size_t(SourceRow) * Stride;
        uint32_t* Dest = FPixels.data() + size_t(DestY) * FWidth;
        int Count = 0;
        for (int Col = 0; Col < Width; ++Col) {
            const int SX = SourceX + Col;
            const int DX = X + Col;
            if (SX < 0 || SX >= BitmapWidth || DX < 0 || DX >= FWidth) continue;
            const uint32_t C = Colour[Source[SX]];
            switch (Rop) {
                case SRCCOPY: Dest[DX] = C; break;
                case SRCAND: Dest[DX] &= C; break;
                default: Dest[DX] |= C; break;
            }
            ++Count;
        }
        FPixelsTransferred += Count;
        ++Transferred;
    }
    ++FTransfers;
    if (OnChanged) OnChanged(TRect{X, Y, X + Width, Y + Height});
    return Transferred;
}

void TDeviceContext::FrameRect(const TRect& R, uint32_t Colour) {
    if (IsRectEmpty(R)) return;
    auto Put = [&](int X, int Y) {
        if (X >= 0 && X < FWidth && Y >= 0 && Y < FHeight) FPixels[size_t(Y) * FWidth + X] = Colour;
    };
    for (int X = R.Left; X < R.Right; ++X) {
        Put(X, R.Top);
        Put(X, R.Bottom - 1);
    }
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        Put(R.Left, Y);
        Put(R.Right - 1, Y);
    }
    if (OnChanged) OnChanged(R);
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
    if (OnChanged) OnChanged(Dest);
}
