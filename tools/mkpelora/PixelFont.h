#pragma once
// A capitals-only pixel font five pixels tall, small enough for the map's
// label rectangles. Accented capitals carry their mark in two rows above the
// letter, with a blank row between: a line that holds one is three rows
// taller.
#include <string>
#include <vector>

constexpr int GlyphHeight = 5;
// Rows above the letters on a line that holds an accented capital.
constexpr int MarkRows = 3;

struct TGlyph {
    int Width = 0;
    const char* Rows[GlyphHeight] = {};  // 'X' = ink
    const char* Marks[2] = {};           // the accent's two rows, or none; may reach one
                                         // column into the blank after the letter
};

// The glyph of a capital letter (A to Z, and the accented capitals the
// translations' state names need); a space is an empty glyph two wide.
// Raises std::invalid_argument, naming the character, for any other.
const TGlyph& GlyphOf(char32_t C);

// Ink pixels of Text (UTF-8) on one line, letters one pixel apart, top-left
// at 0, 0. A line with an accented capital has its letters MarkRows lower.
struct TInk {
    int Width = 0;
    int Height = 0;
    std::vector<std::pair<int, int>> Pixels;
};
TInk RenderLine(const std::string& Text);
TInk RenderLine(const std::u32string& Text);

// UTF-8 to code points and back; the builder's texts are UTF-8.
std::u32string ToCodePoints(const std::string& Utf8);
std::string ToUtf8(const std::u32string& Text);
