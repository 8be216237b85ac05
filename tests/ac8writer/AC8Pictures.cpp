/*
 * Builds deterministic test pictures and colour tables from a seed. MakePicture names the image
 * after its kind, sizes the pixel buffer, seeds one mt19937 and fills the buffer according to the
 * kind. Map pictures are drawn by DrawMap from that same generator, so a given kind, size and seed
 * always give the same pixels.
 */
#include "AC8Pictures.h"

#include <algorithm>
#include <random>
#include <vector>

// Gives the lowercase name that MakePicture stores in Image.Name; "?" is returned only for a value
// outside the four enumerators.
const char* PictureKindName(TPictureKind Kind) {
    switch (Kind) {
        case TPictureKind::Noise: return "noise";
        case TPictureKind::Flat: return "flat";
        case TPictureKind::Stripes: return "stripes";
        case TPictureKind::Map: return "map";
    }
    return "?";
}

namespace {

// Regions are the cells of a few dozen random centres (nearest centre wins);
// a pixel whose right or lower neighbour lies in another region is border.
void DrawMap(TAC8SourceImage& Image, std::mt19937& Random) {
    struct TCentre {
        int X, Y;
        uint8_t Colour;
    };
    const int W = Image.Width, H = Image.Height;
    // The 48 colours run 16, 20, … up to 16 + 47*4 = 204, so they are all distinct and never 0,
    // which stays free for borders.
    std::vector<TCentre> Centres(48);
    for (size_t I = 0; I < Centres.size(); ++I)
        Centres[I] = {int(Random() % W), int(Random() % H), uint8_t(16 + I * 4)};
    std::vector<uint8_t> Region(size_t(W) * H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            size_t Best = 0;
            // -1 means no centre has been seen yet, since a squared distance is never negative.
            long BestDistance = -1;
            for (size_t I = 0; I < Centres.size(); ++I) {
                const long DX = X - Centres[I].X, DY = Y - Centres[I].Y;
                const long D = DX * DX + DY * DY;
                // The comparison is strict, so on equal distances (or coinciding centres) the
                // lower index keeps the pixel.
                if (BestDistance < 0 || D < BestDistance) {
                    BestDistance = D;
                    Best = I;
                }
            }
            // The centre index is stored here, and 48 centres fit in a byte.
            Region[size_t(Y) * W + X] = uint8_t(Best);
        }
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const size_t At = size_t(Y) * W + X;
            // Only the right and lower neighbours are compared, so a boundary is one pixel wide
            // and falls in the left or upper region; the last column and the last row can be
            // border only through their other neighbour.
            const bool Border = (X + 1 < W && Region[At + 1] != Region[At]) ||
                                (Y + 1 < H && Region[At + W] != Region[At]);
            Image.Pixels[At] = Border ? 0 : Centres[Region[At]].Colour;
        }
}

}  // namespace

TAC8SourceImage MakePicture(TPictureKind Kind, uint16_t Width, uint16_t Height, uint32_t Seed) {
    TAC8SourceImage Image;
    Image.Name = PictureKindName(Kind);
    Image.Width = Width;
    Image.Height = Height;
    // The width is widened before multiplying, so 65535 x 65535 does not overflow int.
    Image.Pixels.resize(size_t(Width) * Height);
    std::mt19937 Random(Seed);
    switch (Kind) {
        case TPictureKind::Noise:
            // Each pixel takes the low byte of its own draw.
            for (uint8_t& P : Image.Pixels) P = uint8_t(Random());
            break;
        case TPictureKind::Flat:
            // A single draw picks the one value for the whole picture.
            std::fill(Image.Pixels.begin(), Image.Pixels.end(), uint8_t(Random() % 256));
            break;
        case TPictureKind::Stripes:
            for (size_t Y = 0; Y < Height; ++Y)
                for (size_t X = 0; X < Width; ++X) Image.Pixels[Y * Width + X] = uint8_t((X / 5 + Y / 4) % 6 * 41);
            break;
        case TPictureKind::Map:
            DrawMap(Image, Random);
            break;
    }
    return Image;
}

TAC8ColourTable MakeColourTable(uint32_t Seed) {
    TAC8ColourTable Table;
    for (int I = 0; I < 256; ++I)
        Table[I] = {uint8_t(I), uint8_t((I * 7 + Seed) % 256), uint8_t(255 - I)};
    return Table;
}
