/*
 * Renders text in a capitals-only pixel font. Each glyph is a width, five strings of 'X' (ink) and
 * '.', and for accented capitals two more mark rows. GlyphOf maps a code point to its glyph, or
 * throws for a character the font lacks. RenderLine turns a line of code points into ink pixel
 * coordinates. The UTF-8 conversions go through QString.
 */
#include "PixelFont.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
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
// With the one-column gap on each side, a space leaves four blank columns between words.
const TGlyph Space{2, {"..", "..", "..", "..", ".."}};

// The accented capitals: the letter's own rows under an acute (rising to
// the right), a tilde or a diaeresis. The acute over I reaches into the
// blank column after the stem, which no other glyph draws in.
constexpr const char* Acute[2] = {"..X", ".X."};
struct TAccented {
    char32_t Code;
    TGlyph Glyph;
};
// GlyphOf searches this list in order. Each entry copies the plain letter's rows, so a change to a
// letter in Letters must be repeated here.
const TAccented Accented[] = {
    {U'\u00C1', {3, {".X.", "X.X", "XXX", "X.X", "X.X"}, {Acute[0], Acute[1]}}},       // Á
    {U'\u00C9', {3, {"XXX", "X..", "XX.", "X..", "XXX"}, {Acute[0], Acute[1]}}},       // É
    {U'\u00CD', {1, {"X", "X", "X", "X", "X"}, {".X", "X."}}},                         // Í
    {U'\u00D3', {3, {".X.", "X.X", "X.X", "X.X", ".X."}, {Acute[0], Acute[1]}}},       // Ó
    {U'\u00DA', {3, {"X.X", "X.X", "X.X", "X.X", "XXX"}, {Acute[0], Acute[1]}}},       // Ú
    {U'\u00D1', {4, {"X..X", "XX.X", "X.XX", "X..X", "X..X"}, {".X.X", "X.X."}}},  // Ñ
    {U'\u00DC', {3, {"X.X", "X.X", "X.X", "X.X", "XXX"}, {"...", "X.X"}}},           // Ü
};

}  // namespace

const TGlyph& GlyphOf(char32_t C) {
    if (C >= U'A' && C <= U'Z') return Letters[C - U'A'];
    if (C == U' ') return Space;
    for (const TAccented& A : Accented)
        if (A.Code == C) return A.Glyph;
    // Sixteen bytes hold "U+", up to eight hex digits and the terminator. %04X pads short codes to
    // four digits.
    char Code[16];
    std::snprintf(Code, sizeof Code, "U+%04X", unsigned(C));
    throw std::invalid_argument("the map's pixel font has no glyph for '" + ToUtf8(std::u32string(1, C)) + "' (" +
                                Code + "); it draws the capitals A to Z, " + ToUtf8(U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1\u00DC") +
                                " and the space");
}

TInk RenderLine(const std::u32string& Text) {
    TInk Ink;
    bool Marked = false;
    // A first pass checks the whole line for marks, so that every letter drops by MarkRows and the
    // letters stay level. A character the font lacks throws here, before any pixel is made.
    for (char32_t C : Text) Marked |= GlyphOf(C).Marks[0] != nullptr;
    const int Top = Marked ? MarkRows : 0;
    // For example, "ÑO" gives Top 3 and Height 8, and "NO" gives Height 5. An empty text has
    // height and width 0.
    Ink.Height = Text.empty() ? 0 : Top + GlyphHeight;
    int X = 0, Right = 0;
    for (size_t I = 0; I < Text.size(); ++I) {
        const TGlyph& G = GlyphOf(Text[I]);
        for (int Y = 0; Y < GlyphHeight; ++Y)
            for (int GX = 0; GX < G.Width; ++GX)
                if (G.Rows[Y][GX] == 'X') Ink.Pixels.emplace_back(X + GX, Top + Y);
        // Mark rows are read up to each string's terminator rather than G.Width, which lets a mark
        // be wider than its letter. They sit on rows 0 and 1, with row 2 blank above letters that
        // start at row 3.
        for (int Y = 0; Y < 2 && G.Marks[0]; ++Y)
            for (int GX = 0; G.Marks[Y][GX]; ++GX)
                if (G.Marks[Y][GX] == 'X') {
                    Ink.Pixels.emplace_back(X + GX, Y);
                    Right = std::max(Right, X + GX + 1);
                }
        X += G.Width + (I + 1 < Text.size() ? 1 : 0);
    }
    // Right counts only marks, which can pass the last letter's edge. For "Í" alone, X is 1 but
    // the mark's ink at column 1 makes Right 2, so Width is 2.
    Ink.Width = std::max(X, Right);
    return Ink;
}

TInk RenderLine(const std::string& Text) { return RenderLine(ToCodePoints(Text)); }

std::u32string ToCodePoints(const std::string& Utf8) {
    const QList<uint> Codes = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())).toUcs4();
    return std::u32string(Codes.begin(), Codes.end());
}

std::string ToUtf8(const std::u32string& Text) {
    return QString::fromUcs4(Text.data(), qsizetype(Text.size())).toStdString();
}
