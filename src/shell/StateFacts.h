#pragma once
// What a pupil learns with each state besides its name: its capital, its
// postal abbreviation and its Census Bureau region; and the optional
// "capitals.txt" beside "states.txt" that replaces the capitals and
// abbreviations.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StateList.h"

// The Census Bureau's four regions; All is the whole country.
enum class TRegion : uint8_t { All = 0, Northeast = 1, Midwest = 2, South = 3, West = 4 };
constexpr int RegionCount = 5;

// The region State belongs to (never All); All for a number that is no state.
TRegion RegionOf(int State);
// Whether State is asked in a quiz of Region.
bool InRegion(int State, TRegion Region);
// The states of Region in the order of their numbers.
std::vector<int> RegionStates(TRegion Region);
// The region's name in the running language ("the Northeast" reads as
// "Northeast": the sentences around it bring their own article).
std::string RegionName(TRegion Region);

// The English capitals, Montgomery to Cheyenne: the sources of their
// translations (context "Capitals").
const std::array<const char*, StateCount>& CapitalSources();
// The postal abbreviations, AL to WY; the same in every language.
const std::array<const char*, StateCount>& BuiltInAbbreviations();

// Capitals and abbreviations of the 48 states, by state number.
struct TStateFacts {
    std::vector<std::string> Capitals;
    std::vector<std::string> Abbreviations;
};

// The built-in facts in the running language: Translate turns a capital's
// source into that language; without it (English) they stay as built in.
TStateFacts LocalStateFacts(const std::function<std::string(const char* Source)>& Translate);

// Why a capitals file was not used.
enum class TFactsFileError : uint8_t { NotText, LineCount, BadLine };

// What a capitals file gave: the facts with the file's lines laid over
// Base, or the reason it gave nothing (and the number of the first bad
// line, from 1, for BadLine; the number of lines for LineCount).
struct TFactsFileResult {
    std::optional<TStateFacts> Facts;
    TFactsFileError Error = TFactsFileError::NotText;
    size_t Line = 0;
};

// One line a state, in the states' order: the capital, then optionally a tab
// and the postal abbreviation (two letters A to Z). An empty field leaves
// what Base holds. Bytes are decoded as the state list's are.
TFactsFileResult ParseFactsText(const std::string& Bytes, const TStateFacts& Base);

// The facts of the capitals file at Path laid over Base. Without the file,
// Base; a file that cannot be read or is refused gives Base and a warning
// in the running language that says why.
TStateFacts ReadFactsFile(const std::string& Path, const TStateFacts& Base, std::string& Warning);
