#pragma once
// A capitals-only pixel font five pixels tall, small enough for the map's
// label rectangles.
#include <string>
#include <vector>

constexpr int GlyphHeight = 5;

struct TGlyph {
    int Width = 0;
    const char* Rows[GlyphHeight] = {};  // 'X' = ink
};

// The glyph of an upper-case letter; a space is an empty glyph three wide.
// Raises std::invalid_argument for other characters.
const TGlyph& GlyphOf(char C);

// Ink pixels of Text on one line, letters one pixel apart, top-left at 0, 0.
struct TInk {
    int Width = 0;
    int Height = 0;
    std::vector<std::pair<int, int>> Pixels;
};
TInk RenderLine(const std::string& Text);
