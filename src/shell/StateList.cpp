#include "StateList.h"

#include <fstream>
#include <iterator>

#include "Exceptions.h"

const std::vector<std::string>& BuiltInStateNames() {
    static const std::vector<std::string> Names = {
        "Alabama ",       "Arizona",        "Arkansas ",     "California",     "Colorado",      "Connecticut",
        "Delaware ",      "Florida ",       "Georgia ",      "Idaho",          "Illinois ",     "Indiana",
        "Iowa ",          "Kansas",         "Kentucky",      "Louisiana ",     "Maine",         "Maryland",
        "Massachusetts ", "Michigan",       "Minnesota ",    "Mississippi",    "Missouri",      "Montana",
        "Nebraska",       "Nevada",         "New Hampshire", "New Jersey",     "New Mexico",    "New York",
        "North Carolina ", "North Dakota ", "Ohio",          "Oklahoma ",      "Oregon",        "Pennsylvania ",
        "Rhode Island",   "South Carolina ", "South Dakota", "Tennessee",      "Texas",         "Utah",
        "Vermont",        "Virginia",       "Washington",    "West Virginia",  "Wisconsin",     "Wyoming ",
    };
    return Names;
}

std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> Lines;
    std::string Line;
    for (size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Lines.push_back(Line);
            Line.clear();
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        } else {
            Line += C;
        }
    }
    if (!Line.empty()) Lines.push_back(Line);
    return Lines;
}

std::vector<std::string> ReadStateFile(const std::string& Path) {
    std::ifstream File(Path, std::ios::binary);
    if (!File) throw EFOpenError("Cannot open file \"" + Path + "\"");
    const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    if (File.bad()) throw EFOpenError("Cannot read file \"" + Path + "\"");
    return SplitLines(Text);
}
