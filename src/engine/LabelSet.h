#pragma once
// The state names on the map in the running language. The library holds the
// English labels in "names", placed by the map tables, and may hold a set
// per language beside them: the atlas "names_<language>" and the table
// "place_<language>" that says where each of its labels lies in the atlas
// and goes on the map. Adding a language adds these two images to the
// library; the program reads them as data.
//
// The table is an image of PlaceTableWidth x StateCount bytes: row S holds
// state S's label position on the map (X, Y) and its rectangle in the atlas
// (left, top, right, bottom), six unsigned 16-bit little-endian numbers.
// The data builder writes it with EncodePlaceTable; the map room reads it
// with ReadLabelSet.
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"
#include "MapTables.h"

class TAC8Library;

constexpr const char* EnglishNamesImage = "names";
constexpr int PlaceTableWidth = 12;

// The images of a language's set; the language is a code of two letters
// ("es"), which keeps the names within the library's eight characters.
inline std::string NamesImageOf(const std::string& Language) { return "names_" + Language; }
inline std::string PlaceTableOf(const std::string& Language) { return "place_" + Language; }

// The language of the labels for a locale name as the desktop gives it
// ("es_ES", "es-MX", "es_ES.UTF-8", "ES"): the language part in lower case.
// English, the C locale and an empty name give "" (the English labels).
inline std::string LabelLanguageOf(const std::string& LocaleName) {
    std::string Language;
    for (char C : LocaleName) {
        if (!std::isalpha(static_cast<unsigned char>(C))) break;
        Language += char(std::tolower(static_cast<unsigned char>(C)));
    }
    if (Language == "c" || Language == "posix" || Language == "en") return {};
    return Language;
}

// Where each state's label lies in its atlas and goes on the map.
struct TLabelSet {
    std::string Image;
    std::array<TPoint, MapTables::StateCount> Positions{};
    std::array<TRect, MapTables::StateCount> Rects{};
};

// The English set: "names" with the map tables.
TLabelSet EnglishLabelSet();

// The set of Language in Library: when Library holds both of its images
// and its table is sound (its size, every rectangle non-empty and inside the
// atlas), that set; otherwise the English one.
TLabelSet ReadLabelSet(TAC8Library& Library, const std::string& Language);

// The table's pixels, row by row from the top, for the data builder.
inline std::vector<uint8_t> EncodePlaceTable(const std::array<TPoint, MapTables::StateCount>& Positions,
                                             const std::array<TRect, MapTables::StateCount>& Rects) {
    std::vector<uint8_t> Bytes;
    Bytes.reserve(size_t(PlaceTableWidth) * MapTables::StateCount);
    auto Put = [&](int32_t Value) {
        Bytes.push_back(uint8_t(Value & 0xFF));
        Bytes.push_back(uint8_t((Value >> 8) & 0xFF));
    };
    for (int S = 0; S < MapTables::StateCount; ++S) {
        Put(Positions[S].X);
        Put(Positions[S].Y);
        Put(Rects[S].Left);
        Put(Rects[S].Top);
        Put(Rects[S].Right);
        Put(Rects[S].Bottom);
    }
    return Bytes;
}
