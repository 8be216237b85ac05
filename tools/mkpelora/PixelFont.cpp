#include "PixelFont.h"

#include <stdexcept>

namespace {

const TGlyph Letters[26] = {
    {3, {".X.", "X.X", "XXX", "X.X", "X.X"}},      // A
    {3, {"XX.", "X.X", "XX.", "X.X", "XX."}},      // B
    {3, {".XX", "X..", "X..", "X..", ".XX"}},      // C
    {3, {"XX.", "X.X", "X.X", "X.X", "XX."}},      // D
    {3, {"XXX", "X..", "XX.", "X..", "XXX"}},      // E
    {3, {"XXX", "X..", "XX.", "X..", "X.."}},      // F
    {3, {".XX", "X..", "X.X", "X.X", ".XX"}},      // G
    {3, {"X.X", "X.X", "XXX", "X.X", "X.X"}},      // H
    {1, {"X", "X", "X", "X", "X"}},                // I
    {3, {"..X", "..X", "..X", "X.X", ".X."}},      // J
    {3, {"X.X", "X.X", "XX.", "X.X", "X.X"}},      // K
    {3, {"X..", "X..", "X..", "X..", "XXX"}},      // L
    {4, {"X..X", "XXXX", "X..X", "X..X", "X..X"}},  // M
    {4, {"X..X", "XX.X", "X.XX", "X..X", "X..X"}},  // N
    {3, {".X.", "X.X", "X.X", "X.X", ".X."}},      // O
    {3, {"XX.", "X.X", "XX.", "X..", "X.."}},      // P
    {3, {".X.", "X.X", "X.X", "XX.", ".XX"}},      // Q
    {3, {"XX.", "X.X", "XX.", "X.X", "X.X"}},      // R
    {3, {".XX", "X..", ".X.", "..X", "XX."}},      // S
    {3, {"XXX", ".X.", ".X.", ".X.", ".X."}},      // T
    {3, {"X.X", "X.X", "X.X", "X.X", "XXX"}},      // U
    {3, {"X.X", "X.X", "X.X", "X.X", ".X."}},      // V
    {4, {"X..X", "X..X", "X..X", "XXXX", "X..X"}},  // W
    {3, {"X.X", "X.X", ".X.", "X.X", "X.X"}},      // X
    {3, {"X.X", "X.X", ".X.", ".X.", ".X."}},      // Y
    {3, {"XXX", "..X", ".X.", "X..", "XXX"}},      // Z
};
const TGlyph Space{2, {"..", "..", "..", "..", ".."}};

}  // namespace

const TGlyph& GlyphOf(char C) {
    if (C >= 'A' && C <= 'Z') return Letters[C - 'A'];
    if (C == ' ') return Space;
    throw std::invalid_argument(std::string("no glyph for '") + C + "'");
}

TInk RenderLine(const std::string& Text) {
    TInk Ink;
    Ink.Height = Text.empty() ? 0 : GlyphHeight;
    int X = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        const TGlyph& G = GlyphOf(Text[I]);
        for (int Y = 0; Y < GlyphHeight; ++Y)
            for (int GX = 0; GX < G.Width; ++GX)
                if (G.Rows[Y][GX] == 'X') Ink.Pixels.emplace_back(X + GX, Y);
        X += G.Width + (I + 1 < Text.size() ? 1 : 0);
    }
    Ink.Width = X;
    return Ink;
}
