#pragma once
// Whether a lit state is seen: the highlight against the state's own fill and
// every neighbour's, and the map view's focus ring against every colour the
// map shows, by the contrast ratio of non-text contrast (at least 3:1).
#include <array>
#include <string>
#include <vector>

#include "AC8Writer.h"
#include "MapBuild.h"

constexpr double LeastContrast = 3.0;

// The ratio of the lighter colour's relative luminance to the darker's, each
// plus 0.05 (1 to 21).
double ContrastRatio(TAC8Colour A, TAC8Colour B);

// One line for every state whose highlight, and every map colour against
// which the focus ring (its black and its white alike), falls below
// LeastContrast; none when all are seen.
// The map view's focus ring: black, white, white, black from the outside in;
// against the map it is seen where its black or its white stands out.
constexpr std::array<TAC8Colour, 2> FocusRing = {{{0, 0, 0}, {255, 255, 255}}};

std::vector<std::string> ContrastShortfalls(const TComposedMap& Map, const TAC8ColourTable& Colours,
                                            const std::array<TAC8Colour, 2>& Ring = FocusRing);

// The least ratio of any state's highlight against its own fill and its
// neighbours', for the report.
double LeastHighlightContrast(const TComposedMap& Map, const TAC8ColourTable& Colours);
