#pragma once
// The display model the image library and the world draw through: logical
// palettes, the 552-byte bitmap description of 8-bit palette-index pixels,
// and a device context over an RGB32 backing image that takes 1:1 transfers
// of bottom-up 8-bit rows with the copy, AND and OR raster operations.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Geometry.h"

struct TPaletteEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Flags = 0;
    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

constexpr uint8_t PC_NOCOLLAPSE = 4;

struct TLogPalette {
    uint16_t Version = 0x300;
    uint16_t NumEntries = 256;
    std::array<TPaletteEntry, 256> Entries{};
};

// A palette handle: 0 is no palette.
using HPALETTE = uintptr_t;

#pragma pack(push, 1)
struct TBitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 8;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
// Header plus 256 colour-table entries that are palette indices.
struct TBitmapInfo {
    TBitmapInfoHeader Header;
    std::array<uint16_t, 256> Colors{};
};
#pragma pack(pop)
static_assert(sizeof(TBitmapInfoHeader) == 40);
static_assert(sizeof(TBitmapInfo) == 552);

constexpr uint32_t DIB_PAL_COLORS = 1;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCPAINT = 0x00EE0086;

// Keeps the logical palettes a display has made, by handle.
class TPaletteStore {
public:
    HPALETTE Create(const TLogPalette& Palette);
    bool Delete(HPALETTE Handle);
    // The palette of that handle, or nil.
    const TLogPalette* Find(HPALETTE Handle) const;
    size_t Count() const { return FPalettes.size(); }

private:
    std::map<HPALETTE, std::unique_ptr<TLogPalette>> FPalettes;
    HPALETTE FNextHandle = 1;
};

class IDisplay;

// A device context over an RGB32 image (0x00RRGGBB per pixel, top row first).
class TDeviceContext {
public:
    TDeviceContext(IDisplay& Display, int Width, int Height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const std::vector<uint32_t>& Pixels() const { return FPixels; }
    uint32_t Pixel(int X, int Y) const { return FPixels[size_t(Y) * FWidth + X]; }
    void Resize(int Width, int Height);

    // Selects Palette and returns the one selected before. ForceBackground is
    // recorded for the realisation that follows.
    HPALETTE SelectPalette(HPALETTE Palette, bool ForceBackground);
    HPALETTE SelectedPalette() const { return FPalette; }
    // Number of entries that changed in the system palette; a true-colour
    // screen never changes any.
    unsigned RealizePalette();
    // Remaps the window's pixels to the selected palette. A true-colour
    // image has nothing to remap; the request and its palette are recorded.
    void UpdateColors() {
        ++FColourUpdates;
        FUpdatedPalette = FPalette;
    }
    uint64_t ColourUpdates() const { return FColourUpdates; }
    // The palette the last UpdateColors remapped to (0 before any).
    HPALETTE UpdatedPalette() const { return FUpdatedPalette; }

    // A 1:1 transfer (source and destination sizes must match; nothing is
    // scaled). Bits are bottom-up rows of Info's width rounded up to 4 bytes;
    // SourceY counts from the bottom row. With DIB_PAL_COLORS each pixel value
    // is looked up in Info's table, whose entry is an index into the selected
    // palette. Returns the number of rows transferred, 0 on failure. What
    // the transfer changed is reported in bands of rows, each as wide as the
    // changed pixels in it and at most 1 / ReportWaste unchanged; pixels
    // that keep their colour need no repaint and are not reported.
    static constexpr int ReportWaste = 4;
    int StretchDIBits(int X, int Y, int Width, int Height, int SourceX, int SourceY, int SourceWidth,
                      int SourceHeight, const uint8_t* Bits, const TBitmapInfo& Info, uint32_t Usage,
                      uint32_t Rop);

    // A one-pixel frame just inside R: its four edges, each written and
    // reported only where it did not show Colour already, so a frame drawn
    // over itself changes nothing on the screen.
    void FrameRect(const TRect& R, uint32_t Colour);

    // Moves the pixels of R by Delta within the image, as a scroll of the
    // window's contents does; both ends are clipped to the image.
    void ScrollRect(const TRect& R, TPoint Delta);

    // Counts of what reached the image, for tests and benchmarks.
    uint64_t TransferCount() const { return FTransfers; }
    uint64_t PixelsTransferred() const { return FPixelsTransferred; }
    uint64_t PixelsScrolled() const { return FPixelsScrolled; }
    void ResetCounters() { FTransfers = FPixelsTransferred = FPixelsScrolled = 0; }

    // Told of every rectangle whose pixels changed (by a transfer, an edge
    // of a frame, a scroll without OnScrolled), so that a window can
    // repaint it.
    std::function<void(const TRect&)> OnChanged;
    // Told of every rectangle a transfer wrote, whether its pixels changed
    // or not: there the image is as its source has it now.
    std::function<void(const TRect&)> OnWritten;
    // Told when the reports of a piece of work are complete: after each
    // report, or once at the end of a BeginChanges / EndChanges bracket
    // that had any, so that a window updates once for all of them.
    std::function<void()> OnChangesDone;
    void BeginChanges() { ++FHeld; }
    void EndChanges();
    // Told of a scroll: the pixels of Source (clipped to the image) now lie
    // at Source moved by Delta, and only there did anything change. A window
    // can move what it shows the same way instead of repainting it. Without
    // it, the moved rectangle is reported to OnChanged.
    std::function<void(const TRect& Source, TPoint Delta)> OnScrolled;

private:
    IDisplay& FDisplay;
    int FWidth;
    int FHeight;
    std::vector<uint32_t> FPixels;
    HPALETTE FPalette = 0;
    uint64_t FTransfers = 0;
    uint64_t FPixelsTransferred = 0;
    uint64_t FPixelsScrolled = 0;
    uint64_t FColourUpdates = 0;
    HPALETTE FUpdatedPalette = 0;
    // Brackets open, and whether reports were made inside them.
    int FHeld = 0;
    bool FReportsHeld = false;
    // The last frame drawn, while nothing has written over it since.
    bool FFramed = false;
    TRect FFrameRect{};
    uint32_t FFrameColour = 0;
    void Changed(const TRect& R);
    // The colours of the last transfer's pixel values, and what they came from.
    std::array<uint32_t, 256> FTable{};
    const TLogPalette* FTablePalette = nullptr;
    HPALETTE FTableHandle = 0;
    std::array<uint16_t, 256> FTableIndices{};
};
