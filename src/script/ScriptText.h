#pragma once
// The word-level pieces of the init script language that need no rooms: how
// a line splits into words, the short forms of the long keywords, the
// normalisation every text line passes on its way into the compiled form,
// cursor keywords, bounds, and the report of a faulty statement.
#include <cstdint>
#include <string>

#include "Geometry.h"

// The table of long keywords and their short forms, as one text: each pair is
// the keyword, an underscore and the short form, between single spaces.
extern const char* const KeywordAbbreviations;

// The first word of Line (up to the first space); Line keeps the text after
// that space (at most 255 characters of it) without its leading spaces.
std::string NextWord(std::string& Line);

// Word upper-cased, or its short form when the keyword has one.
std::string AbbreviateKeyword(const std::string& Word);
// The long keyword of a short form (case counts); any other Word unchanged.
std::string ExpandKeyword(const std::string& Word);

// Trims Line and stores its first word upper-cased and in its short form.
// False for a line with nothing left, which is not written.
bool NormalizeScriptLine(std::string& Line);

// The cursor number of NONE, DEFAULT, ACTION, URL, DYNAMIC1 or DYNAMIC2 (any
// case); anything else raises SMException "Invalid cursor keyword".
int16_t CursorKeyword(const std::string& Text);

struct TBounds {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t W = 0;
    int32_t H = 0;
};

// Four integer words X Y W H from the front of Line. A word that is not an
// integer, a missing word, or a negative W or H raises QevException with
// message text 1353.
void ExtractBounds(std::string& Line, TBounds& Bounds);
// ExtractBounds as the rectangle (X, Y, X + W, Y + H). A right or bottom edge
// past the 32-bit range is an invalid rectangle too.
void ExtractRect(std::string& Line, TRect& Rect);

// Shows "Script Error:", an empty line and Text in an error box with OK.
void ScriptError(const std::string& Text);
