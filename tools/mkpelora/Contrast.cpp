/*
 * Measures contrast between map colours with the sRGB relative luminance and ratio formulas, and
 * reports pairs below LeastContrast. ForEachHighlightPair pairs each state's highlight colour with
 * its own fill and with the fill of each state Neighbours marks as touching. ContrastShortfalls
 * turns the failing pairs into readable lines, and adds a line for each shown colour that neither
 * focus-ring colour stands out from. LeastHighlightContrast gives the lowest ratio over the same
 * pairs.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Colours.h"
#include "MapTables.h"

using namespace MapTables;

namespace {

double Linear(uint8_t Channel) {
    const double C = Channel / 255.0;
    // sRGB decoding to linear light; e.g. 128 gives 0.502, then ((0.502 + 0.055) / 1.055)^2.4,
    // about 0.216.
    return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

// Weights for red, green and blue in relative luminance.
double Luminance(TAC8Colour C) { return 0.2126 * Linear(C.Red) + 0.7152 * Linear(C.Green) + 0.0722 * Linear(C.Blue); }


std::string Rgb(TAC8Colour C) {
    return "(" + std::to_string(C.Red) + ", " + std::to_string(C.Green) + ", " + std::to_string(C.Blue) + ")";
}

std::string Ratio(double R) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "%.2f", R);
    return Text;
}

// Each state's lowest ratio against its own fill and its neighbours', with
// what it was against.
template <typename F>
void ForEachHighlightPair(const TComposedMap& Map, const TAC8ColourTable& Colours, F Visit) {
    const auto Touching = Neighbours(Map);
    for (int I = 0; I < StateCount; ++I) {
        const TAC8Colour Lit = Colours[NationColours[size_t(I)]];
        // A state's fill sits at FirstFill plus its fill slot.
        Visit(I, I, ContrastRatio(Lit, Colours[size_t(PeloraColours::FirstFill + Map.FillSlot[size_t(I)])]));
        for (int J = 0; J < StateCount; ++J)
            if (Touching[size_t(I)][size_t(J)])
                Visit(I, J, ContrastRatio(Lit, Colours[size_t(PeloraColours::FirstFill + Map.FillSlot[size_t(J)])]));
    }
}

}  // namespace

double ContrastRatio(TAC8Colour A, TAC8Colour B) {
    const double LA = Luminance(A), LB = Luminance(B);
    // Independent of argument order; it ranges from 1 for equal colours to 21 for white against
    // black (1.05 / 0.05).
    return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

std::vector<std::string> ContrastShortfalls(const TComposedMap& Map, const TAC8ColourTable& Colours,
                                            const std::array<TAC8Colour, 2>& Ring) {
    std::vector<std::string> Lines;
    ForEachHighlightPair(Map, Colours, [&](int State, int Against, double R) {
        if (R >= LeastContrast) return;
        Lines.push_back(std::string(StateNames[size_t(State)]) + ": highlight " +
                        Rgb(Colours[NationColours[size_t(State)]]) + " against " +
                        (Against == State ? std::string("its own fill") : StateNames[size_t(Against)]) + " " +
                        Ratio(R) + ":1");
    });
    // Every colour the map shows, lit states included.
    std::vector<uint8_t> Shown = {PeloraColours::Water, PeloraColours::StateBorder, PeloraColours::Coast,
                                  PeloraColours::LabelInk, PeloraColours::LabelHalo};
    for (int K = 0; K < PeloraColours::FillCount; ++K) Shown.push_back(uint8_t(PeloraColours::FirstFill + K));
    for (uint8_t C : NationColours) Shown.push_back(C);
    for (uint8_t C : Shown) {
        // The ring has two colours, and a map colour passes when either of them reaches
        // LeastContrast against it.
        const double R = std::max(ContrastRatio(Ring[0], Colours[C]), ContrastRatio(Ring[1], Colours[C]));
        if (R < LeastContrast)
            Lines.push_back("focus ring against colour " + std::to_string(C) + " " + Rgb(Colours[C]) + " " + Ratio(R) +
                            ":1");
    }
    return Lines;
}

double LeastHighlightContrast(const TComposedMap& Map, const TAC8ColourTable& Colours) {
    // Starts at 21, the highest ratio possible.
    double Least = 21;
    ForEachHighlightPair(Map, Colours, [&](int, int, double R) { Least = std::min(Least, R); });
    return Least;
}
