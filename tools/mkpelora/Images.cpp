/*
 * Builds the palette-indexed images from a composed map. The map image gives each pixel a colour
 * index by its kind, and fills take the index of their owner's fill slot. The nations image sets
 * each state's silhouette into that state's cell, in its own colour, over a transparent key.
 * ToQImage looks each index up in the colour table for true colour, and DrawKeyed copies a
 * rectangle with clipping and key skipping.
 */
#include "Images.h"

#include "Colours.h"

namespace {

TAC8SourceImage Blank(const char* Name, int W, int H, uint8_t Value) {
    TAC8SourceImage I;
    I.Name = Name;
    I.Width = uint16_t(W);
    I.Height = uint16_t(H);
    // Pixels are row-major, W times H, all set to Value.
    I.Pixels.assign(size_t(W) * H, Value);
    return I;
}

}  // namespace

TAC8SourceImage MakeMapImage(const TComposedMap& Map) {
    using namespace PeloraColours;
    // Starting as water lets water pixels be skipped below.
    TAC8SourceImage I = Blank("map", MapWidth, MapHeight, Water);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            size_t K = size_t(Y) * MapWidth + X;
            switch (Map.Kind[K]) {
                case TPixelKind::Water: break;
                case TPixelKind::Coast: I.Pixels[K] = Coast; break;
                case TPixelKind::StateBorder: I.Pixels[K] = StateBorder; break;
                // The fill index comes through the owner's slot: an owner whose FillSlot is 3 gets
                // FirstFill + 3.
                case TPixelKind::Fill: I.Pixels[K] = uint8_t(FirstFill + Map.FillSlot[Map.Owner[K]]); break;
            }
        }
    return I;
}

TAC8SourceImage MakeNationsImage(const TComposedMap& Map) {
    TAC8SourceImage I = Blank("nations", NationsWidth, NationsHeight, PeloraColours::Clear);
    // Clear is both the background and the key, so only silhouette pixels show when the image is
    // drawn keyed.
    I.TransparentColour = PeloraColours::Clear;
    I.Transparent = true;
    for (int S = 0; S < MapTables::StateCount; ++S) {
        const TRect& Cell = MapTables::NationRects[S];
        const TMask& M = Map.Silhouettes[S];
        for (int Y = 0; Y < M.Height; ++Y)
            for (int X = 0; X < M.Width; ++X)
                if (M.At(X, Y))
                    I.Pixels[size_t(Cell.Top + Y) * NationsWidth + Cell.Left + X] = MapTables::NationColours[S];
    }
    return I;
}

QImage ToQImage(const TAC8SourceImage& Image, const TAC8ColourTable& Colours) {
    QImage Q(Image.Width, Image.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Image.Height; ++Y)
        for (int X = 0; X < Image.Width; ++X) {
            const TAC8Colour& C = Colours[Image.Pixels[size_t(Y) * Image.Width + X]];
            Q.setPixel(X, Y, qRgb(C.Red, C.Green, C.Blue));
        }
    return Q;
}

void DrawKeyed(TAC8SourceImage& Target, const TAC8SourceImage& Source, const TRect& R, int X, int Y) {
    for (int SY = R.Top; SY < R.Bottom; ++SY)
        for (int SX = R.Left; SX < R.Right; ++SX) {
            int TX = X + SX - R.Left, TY = Y + SY - R.Top;
            // Pixels falling outside Target are skipped, so Source may hang over its edges.
            if (TX < 0 || TY < 0 || TX >= Target.Width || TY >= Target.Height) continue;
            uint8_t V = Source.Pixels[size_t(SY) * Source.Width + SX];
            // The key is honoured only when Source is marked transparent.
            if (Source.Transparent && V == Source.TransparentColour) continue;
            Target.Pixels[size_t(TY) * Target.Width + TX] = V;
        }
}
