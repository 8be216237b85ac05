#pragma once
// The state name labels: laid out inside their rectangles so that, drawn at
// their map positions, no pixel covers another state.
#include <array>
#include <string>
#include <vector>

#include "AC8Writer.h"
#include "MapBuild.h"

enum class TLabelPixel : uint8_t { None, Ink, Halo };

struct TLabel {
    std::vector<std::string> Lines;  // as laid out; one letter a line when stacked
    bool Leader = false;             // a line joins the text to its state
    std::vector<TLabelPixel> Pixels; // the label rectangle, row by row
};

// Lays out every label over the composed map. Raises std::runtime_error
// when a label finds no place that keeps off the other states.
std::array<TLabel, MapTables::StateCount> LayOutLabels(const TComposedMap& Map);

TAC8SourceImage MakeNamesImage(const std::array<TLabel, MapTables::StateCount>& Labels);
