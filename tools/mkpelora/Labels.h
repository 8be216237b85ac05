#pragma once
// The state name labels: laid out so that, drawn at their map positions, no
// pixel covers another state or another label. The English labels fill the
// rectangles of the map tables; a label set of another language finds its
// own places near the states by the same rules and gets rectangles of its
// own in an atlas of its own.
#include <array>
#include <string>
#include <vector>

#include "AC8Writer.h"
#include "MapBuild.h"

enum class TLabelPixel : uint8_t { None, Ink, Halo };

struct TLabel {
    std::vector<std::u32string> Lines;  // as laid out; one letter a line when stacked
    bool Leader = false;                // a line joins the text to its state
    std::vector<TLabelPixel> Pixels;    // the label rectangle, row by row
};

// Lays out every label over the composed map. Raises std::runtime_error
// when a label finds no place that keeps off the other states.
std::array<TLabel, MapTables::StateCount> LayOutLabels(const TComposedMap& Map);

TAC8SourceImage MakeNamesImage(const std::array<TLabel, MapTables::StateCount>& Labels);

// A language's labels: where each goes on the map (its rectangle's
// top-left) and its rectangle in the set's atlas.
struct TLabelLayout {
    std::array<TLabel, MapTables::StateCount> Labels;
    std::array<TPoint, MapTables::StateCount> Positions{};
    std::array<TRect, MapTables::StateCount> Rects{};
    int AtlasWidth = 0;
    int AtlasHeight = 0;
};

// Lays out the labels of Names (the states' names in a language, UTF-8, in
// state order; drawn in capitals). Each goes inside its state or beside it
// with a line to it, near where the English label lies, breaking lines at
// blanks and, where nothing else fits, within words. Raises
// std::runtime_error naming the state when a name has a letter the pixel
// font lacks or a label finds no place.
TLabelLayout LayOutLabelSet(const TComposedMap& Map, const std::array<std::string, MapTables::StateCount>& Names);

// The set's atlas (named ImageName) and its place table (TableName).
TAC8SourceImage MakeNamesImage(const TLabelLayout& Layout, const std::string& ImageName);
TAC8SourceImage MakePlaceTable(const TLabelLayout& Layout, const std::string& TableName);
