/*
 * Handles the word-level parsing of script lines. Keyword short forms are found by searching the
 * text of one space-separated table. NormalizeScriptLine is the per-line step used when compiling.
 * Cursor words and bounds are converted to numbers, with errors raised as exceptions.
 */
#include "ScriptText.h"

#include <limits>

#include "Exceptions.h"
#include "MessageTexts.h"
#include "Platform.h"
#include "Text.h"

const char* const KeywordAbbreviations =
    " HITBOX_HBX INFORMONENTRY_IOE HITACTION_HACT HITCURSOR_HCUR FRAMESET_FS ROOMSCRIPTBOX_RSB XROOMSCRIPTBOX_XRB ";

std::string NextWord(std::string& Line) {
    // Only a single space separates words; a line that starts with a space gives an empty first
    // word.
    const size_t Space = Line.find(' ');
    if (Space == std::string::npos) {
        std::string Word = std::move(Line);
        Line.clear();
        return Word;
    }
    std::string Word = Line.substr(0, Space);
    // The rest was held in a string of at most 255 characters.
    Line = StripLeadingSpaces(std::string_view(Line).substr(Space + 1, 255));
    return Word;
}

std::string AbbreviateKeyword(const std::string& Word) {
    const std::string Upper = UpperCase(Word);
    const std::string Table = KeywordAbbreviations;
    // The space before and the underscore after match whole keywords only, so ROOMSCRIPTBOX never
    // matches inside XROOMSCRIPTBOX. The +2 skips that space and underscore: HITBOX gives HBX.
    const size_t At = Table.find(' ' + Upper + '_');
    if (At == std::string::npos) return Upper;
    const size_t Start = At + Upper.size() + 2;
    return Table.substr(Start, Table.find(' ', Start) - Start);
}

std::string ExpandKeyword(const std::string& Word) {
    const std::string Table = KeywordAbbreviations;
    // Case counts here, so "rsb" stays as it is, while "RSB" goes back to the space before its
    // pair and gives ROOMSCRIPTBOX.
    const size_t At = Table.find('_' + Word + ' ');
    if (At == std::string::npos) return Word;
    const size_t Start = Table.rfind(' ', At) + 1;
    return Table.substr(Start, At - Start);
}

// For example, "hitbox door 1 2 3 4" becomes "HBX door 1 2 3 4". A blank line leaves an empty key
// and an empty line, and gives false.
bool NormalizeScriptLine(std::string& Line) {
    Line = Trim(Line);
    const std::string Key = AbbreviateKeyword(NextWord(Line));
    Line = Line.empty() ? Key : Key + ' ' + Line;
    return !Line.empty();
}

int16_t CursorKeyword(const std::string& Text) {
    static const struct {
        const char* Keyword;
        int16_t Cursor;
    } Cursors[] = {{"NONE", -1}, {"DEFAULT", 0}, {"ACTION", 1}, {"URL", 2}, {"DYNAMIC1", 100}, {"DYNAMIC2", 101}};
    const std::string Upper = UpperCase(Text);
    for (const auto& C : Cursors)
        if (Upper == C.Keyword) return C.Cursor;
    throw SMException("Invalid cursor keyword");
}

void ExtractBounds(std::string& Line, TBounds& Bounds) {
    int32_t* const Fields[] = {&Bounds.X, &Bounds.Y, &Bounds.W, &Bounds.H};
    // The fields are filled in order, so a failure leaves the earlier ones written.
    for (int32_t* Field : Fields)
        if (!TryStrToInt(NextWord(Line), *Field)) throw QevException(LoadText(Msg::InvalidRectangle));
    if (Bounds.W < 0 || Bounds.H < 0) throw QevException(LoadText(Msg::InvalidRectangle));
}

void ExtractRect(std::string& Line, TRect& Rect) {
    TBounds B;
    ExtractBounds(Line, B);
    // Sums are taken in 64 bits, so X 2147483000 with W 1000 is caught rather than wrapping. A
    // negative X or Y is allowed.
    const int64_t Right = int64_t(B.X) + B.W;
    const int64_t Bottom = int64_t(B.Y) + B.H;
    // A rectangle whose far edge cannot be held is no rectangle either.
    if (Right > std::numeric_limits<int32_t>::max() || Bottom > std::numeric_limits<int32_t>::max())
        throw QevException(LoadText(Msg::InvalidRectangle));
    Rect = {B.X, B.Y, int32_t(Right), int32_t(Bottom)};
}

void ScriptError(const std::string& Text) {
    MessageDlg(TranslateText("ScriptText", QT_TRANSLATE_NOOP("ScriptText", "Script Error:")) + "\r\n\r\n" + Text, TMsgDlgType::Error, TMsgDlgButtons::OK);
}
