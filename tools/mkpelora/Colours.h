#pragma once
// The library's colour table and the indices the map is drawn with.
#include <cstdint>

#include "AC8Writer.h"

namespace PeloraColours {

// Kept within 10..245 and clear of the states' highlight indices, so that a
// palette reserving the system's static colours still shows them.
constexpr uint8_t Water = 16;
constexpr uint8_t StateBorder = 17;
constexpr uint8_t Coast = 18;
constexpr uint8_t FirstFill = 20;  // 20..24, one per fill colour
constexpr int FillCount = 5;
constexpr uint8_t LabelInk = 30;
constexpr uint8_t LabelHalo = 31;
// The colour of a lit state.
constexpr TAC8Colour Highlight = {190, 48, 16};
// Never drawn: the colour key of "nations" and "names".
constexpr uint8_t Clear = 0;

TAC8ColourTable ColourTable();
// The same table with stronger fills, for pictures shrunk to icon size.
TAC8ColourTable StrongColourTable();

}  // namespace PeloraColours
