#include "Colours.h"

#include "MapTables.h"

namespace PeloraColours {

TAC8ColourTable ColourTable() {
    TAC8ColourTable T{};
    // The twenty colours a 256-colour display keeps for itself, at the ends
    // where it keeps them, so the table reads the same with or without them.
    constexpr TAC8Colour Low[10] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                    {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                    {192, 220, 192}, {166, 202, 240}};
    constexpr TAC8Colour High[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                     {0, 255, 255},   {255, 255, 255}};
    for (int I = 0; I < 10; ++I) {
        T[I] = Low[I];
        T[246 + I] = High[I];
    }
    T[Water] = {170, 211, 242};
    T[StateBorder] = {104, 100, 96};
    T[Coast] = {72, 118, 168};
    constexpr TAC8Colour Fills[FillCount] = {
        {250, 232, 164},  // straw
        {192, 226, 170},  // sage
        {248, 198, 168},  // peach
        {212, 198, 236},  // lavender
        {244, 206, 226},  // rose
    };
    for (int I = 0; I < FillCount; ++I) T[FirstFill + I] = Fills[I];
    T[LabelInk] = {28, 28, 44};
    T[LabelHalo] = {255, 255, 246};
    // A highlighted state shows in a deep vermilion: far from every fill in
    // hue, and at least 3:1 against each in lightness, so that it is seen
    // without telling red from green.
    for (uint8_t C : MapTables::NationColours) T[C] = Highlight;
    return T;
}

TAC8ColourTable StrongColourTable() {
    TAC8ColourTable T = ColourTable();
    constexpr TAC8Colour Fills[FillCount] = {
        {238, 190, 40}, {92, 176, 72}, {236, 112, 64}, {136, 104, 204}, {222, 92, 150},
    };
    for (int I = 0; I < FillCount; ++I) T[FirstFill + I] = Fills[I];
    T[StateBorder] = {250, 250, 250};
    T[Coast] = {40, 84, 150};
    return T;
}

}  // namespace PeloraColours
