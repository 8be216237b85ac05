/*
 * Supplies the state names and the text handling shared by the state and capitals files. Names
 * come either as built-in English strings or as translations of marked sources. A file's bytes
 * pass through ReadStateBytes, then DecodeStateText, which picks UTF-16 by its byte order mark,
 * UTF-8, or Windows-1252 and always yields UTF-8. SplitLines then breaks the result into lines.
 * CleanStateName prepares one name for display, removing control characters, limiting its length
 * and isolating right-to-left text. The decoding helpers work on raw bytes and never throw; only
 * reading the file throws.
 */
#include "StateList.h"

#include <fstream>
#include <iterator>

#include "Exceptions.h"
#include "MessageTexts.h"

// Used as-is when no translator is given. The entries are not trimmed here, so any spaces they
// carry reach the caller unchanged.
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

// Same order as BuiltInStateNames and the state number tables; the marks only record the sources
// for extraction, and translation happens in LocalStateNames.
const std::array<const char*, 48>& StateNameSources() {
    static const std::array<const char*, 48> Sources = {
        QT_TRANSLATE_NOOP("States", "Alabama"),        QT_TRANSLATE_NOOP("States", "Arizona"),
        QT_TRANSLATE_NOOP("States", "Arkansas"),       QT_TRANSLATE_NOOP("States", "California"),
        QT_TRANSLATE_NOOP("States", "Colorado"),       QT_TRANSLATE_NOOP("States", "Connecticut"),
        QT_TRANSLATE_NOOP("States", "Delaware"),       QT_TRANSLATE_NOOP("States", "Florida"),
        QT_TRANSLATE_NOOP("States", "Georgia"),        QT_TRANSLATE_NOOP("States", "Idaho"),
        QT_TRANSLATE_NOOP("States", "Illinois"),       QT_TRANSLATE_NOOP("States", "Indiana"),
        QT_TRANSLATE_NOOP("States", "Iowa"),           QT_TRANSLATE_NOOP("States", "Kansas"),
        QT_TRANSLATE_NOOP("States", "Kentucky"),       QT_TRANSLATE_NOOP("States", "Louisiana"),
        QT_TRANSLATE_NOOP("States", "Maine"),          QT_TRANSLATE_NOOP("States", "Maryland"),
        QT_TRANSLATE_NOOP("States", "Massachusetts"),  QT_TRANSLATE_NOOP("States", "Michigan"),
        QT_TRANSLATE_NOOP("States", "Minnesota"),      QT_TRANSLATE_NOOP("States", "Mississippi"),
        QT_TRANSLATE_NOOP("States", "Missouri"),       QT_TRANSLATE_NOOP("States", "Montana"),
        QT_TRANSLATE_NOOP("States", "Nebraska"),       QT_TRANSLATE_NOOP("States", "Nevada"),
        QT_TRANSLATE_NOOP("States", "New Hampshire"),  QT_TRANSLATE_NOOP("States", "New Jersey"),
        QT_TRANSLATE_NOOP("States", "New Mexico"),     QT_TRANSLATE_NOOP("States", "New York"),
        QT_TRANSLATE_NOOP("States", "North Carolina"), QT_TRANSLATE_NOOP("States", "North Dakota"),
        QT_TRANSLATE_NOOP("States", "Ohio"),           QT_TRANSLATE_NOOP("States", "Oklahoma"),
        QT_TRANSLATE_NOOP("States", "Oregon"),         QT_TRANSLATE_NOOP("States", "Pennsylvania"),
        QT_TRANSLATE_NOOP("States", "Rhode Island"),   QT_TRANSLATE_NOOP("States", "South Carolina"),
        QT_TRANSLATE_NOOP("States", "South Dakota"),   QT_TRANSLATE_NOOP("States", "Tennessee"),
        QT_TRANSLATE_NOOP("States", "Texas"),          QT_TRANSLATE_NOOP("States", "Utah"),
        QT_TRANSLATE_NOOP("States", "Vermont"),        QT_TRANSLATE_NOOP("States", "Virginia"),
        QT_TRANSLATE_NOOP("States", "Washington"),     QT_TRANSLATE_NOOP("States", "West Virginia"),
        QT_TRANSLATE_NOOP("States", "Wisconsin"),      QT_TRANSLATE_NOOP("States", "Wyoming"),
    };
    return Sources;
}

// An empty Translate stands for English and returns the built-in list rather than the marked
// sources.
std::vector<std::string> LocalStateNames(const std::function<std::string(const char* Source)>& Translate) {
    if (!Translate) return BuiltInStateNames();
    std::vector<std::string> Names;
    for (const char* Source : StateNameSources()) Names.push_back(Translate(Source));
    return Names;
}

namespace {

// The length of the UTF-8 sequence at Text[At], or 0 when none starts there
// (overlong forms, surrogates and values beyond U+10FFFF are none).
size_t Utf8SequenceAt(const std::string& Text, size_t At) {
    // Reading past the end gives 0, which is not a continuation byte, so a sequence cut short at
    // the end of the text fails Follows and counts as none.
    const auto Byte = [&](size_t I) { return I < Text.size() ? uint8_t(Text[I]) : uint8_t(0); };
    const auto Follows = [&](size_t I) { return (Byte(I) & 0xC0) == 0x80; };
    const uint8_t Lead = Byte(At);
    if (Lead < 0x80) return 1;
    // 0x80 to 0xC1 fall through to 0: the first are continuation bytes, and C0 and C1 could only
    // start overlong two-byte forms.
    if (Lead >= 0xC2 && Lead <= 0xDF) return Follows(At + 1) ? 2 : 0;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        const uint8_t Second = Byte(At + 1);
        // E0 followed by less than A0 would encode a value that fits in two bytes, and ED followed
        // by A0 or more would encode a surrogate; both are refused by the UTF-8 standard's rules.
        if (Lead == 0xE0 && Second < 0xA0) return 0;
        if (Lead == 0xED && Second >= 0xA0) return 0;
        return Follows(At + 1) && Follows(At + 2) ? 3 : 0;
    }
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        const uint8_t Second = Byte(At + 1);
        // F0 below 90 would be overlong, and F4 at 90 or above would go past U+10FFFF; F5 and
        // higher leads reach the final return 0.
        if (Lead == 0xF0 && Second < 0x90) return 0;
        if (Lead == 0xF4 && Second >= 0x90) return 0;
        return Follows(At + 1) && Follows(At + 2) && Follows(At + 3) ? 4 : 0;
    }
    return 0;
}

// Empty text counts as UTF-8. Any byte that starts no valid sequence makes the whole text fail, so
// DecodeStateText falls back to Windows-1252.
bool IsUtf8(const std::string& Text) {
    for (size_t At = 0; At < Text.size();) {
        const size_t Length = Utf8SequenceAt(Text, At);
        if (Length == 0) return false;
        At += Length;
    }
    return true;
}

// Code is taken to be at most U+10FFFF, which both callers keep. For example, U+00E9 gives 0xC0 |
// (0xE9 >> 6) = C3 and 0x80 | (0xE9 & 0x3F) = A9.
void AppendUtf8(std::string& Text, uint32_t Code) {
    if (Code < 0x80) {
        Text += char(Code);
    } else if (Code < 0x800) {
        Text += char(0xC0 | (Code >> 6));
        Text += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Text += char(0xE0 | (Code >> 12));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    } else {
        Text += char(0xF0 | (Code >> 18));
        Text += char(0x80 | ((Code >> 12) & 0x3F));
        Text += char(0x80 | ((Code >> 6) & 0x3F));
        Text += char(0x80 | (Code & 0x3F));
    }
}

// Callers have already matched the two-byte mark, so reading starts at byte 2. Each unit is built
// from two bytes in the order the mark named.
std::string FromUtf16(const std::string& Bytes, bool BigEndian) {
    std::string Text;
    const auto Unit = [&](size_t I) {
        const uint16_t A = uint8_t(Bytes[I]), B = uint8_t(Bytes[I + 1]);
        return uint16_t(BigEndian ? (A << 8) | B : (B << 8) | A);
    };
    // After the byte order mark; an odd last byte is no character.
    for (size_t I = 2; I + 1 < Bytes.size(); I += 2) {
        const uint16_t First = Unit(I);
        if (First >= 0xD800 && First <= 0xDBFF && I + 3 < Bytes.size()) {
            const uint16_t Second = Unit(I + 2);
            if (Second >= 0xDC00 && Second <= 0xDFFF) {
                AppendUtf8(Text, 0x10000 + ((uint32_t(First) - 0xD800) << 10) + (Second - 0xDC00));
                I += 2;
                continue;
            }
        }
        // A lone half of a pair is the replacement character.
        AppendUtf8(Text, First >= 0xD800 && First <= 0xDFFF ? 0xFFFD : First);
    }
    return Text;
}

std::string FromWindows1252(const std::string& Bytes) {
    // 0x80 to 0x9F, where Windows-1252 differs from Latin-1; the five codes
    // it leaves free keep their C1 values.
    static const uint16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string Text;
    for (const char C : Bytes) {
        const uint8_t Byte = uint8_t(C);
        // Bytes below 0x80 and from 0xA0 up equal their code points, as in Latin-1; only 0x80 to
        // 0x9F look up High.
        AppendUtf8(Text, Byte >= 0x80 && Byte <= 0x9F ? High[Byte - 0x80] : Byte);
    }
    return Text;
}

}  // namespace

std::optional<std::string> DecodeStateText(const std::string& Bytes) {
    // The byte order marks are checked before the NUL test, since UTF-16 text is full of zero
    // bytes.
    if (Bytes.size() >= 2 && uint8_t(Bytes[0]) == 0xFF && uint8_t(Bytes[1]) == 0xFE) return FromUtf16(Bytes, false);
    if (Bytes.size() >= 2 && uint8_t(Bytes[0]) == 0xFE && uint8_t(Bytes[1]) == 0xFF) return FromUtf16(Bytes, true);
    // UTF-16 without its mark would pass for UTF-8 full of NULs, and no name
    // holds a NUL.
    if (Bytes.find('\0') != std::string::npos) return std::nullopt;
    // A UTF-8 byte order mark is dropped so it cannot stick to the first line. Text that is
    // neither UTF-8 nor contains a NUL is always taken as Windows-1252, so only a NUL gives
    // nullopt. Empty bytes give empty text.
    if (IsUtf8(Bytes)) return Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? Bytes.substr(3) : Bytes;
    return FromWindows1252(Bytes);
}

// CR, LF and CRLF each end one line. A final line without an end is kept only if non-empty, so
// "a\nb\n" and "a\nb" both give 2 lines, while "a\n\n" gives "a" and an empty line.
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

namespace {
// The code point of the UTF-8 sequence at I (valid UTF-8), and its length.
uint32_t CodePointAt(const std::string& Text, size_t I, size_t& Length) {
    const uint8_t Lead = uint8_t(Text[I]);
    // Expects valid UTF-8, as the lead byte alone picks the length. Length is clamped at the end
    // of the text, so a cut sequence never reads past it.
    Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    if (I + Length > Text.size()) Length = Text.size() - I;
    uint32_t Point = Length == 1 ? Lead : Length == 2 ? Lead & 0x1F : Length == 3 ? Lead & 0x0F : Lead & 0x07;
    for (size_t K = 1; K < Length; ++K) Point = (Point << 6) | (uint8_t(Text[I + K]) & 0x3F);
    return Point;
}

// C0 controls, DEL and the C1 range; the tab, CR and LF are among them.
bool IsControl(uint32_t Point) { return Point < 0x20 || (Point >= 0x7F && Point <= 0x9F); }

// Right-to-left letters (Hebrew to the end of the Arabic supplements, their
// presentation forms, the right-to-left scripts beyond the first plane) and
// the marks and embeddings that set a direction.
bool SetsDirection(uint32_t Point) {
    return (Point >= 0x0590 && Point <= 0x08FF) || (Point >= 0xFB1D && Point <= 0xFDFF) ||
           (Point >= 0xFE70 && Point <= 0xFEFF) || (Point >= 0x10800 && Point <= 0x10FFF) ||
           (Point >= 0x1E800 && Point <= 0x1EFFF) || Point == 0x061C || Point == 0x200E || Point == 0x200F ||
           (Point >= 0x202A && Point <= 0x202E) || (Point >= 0x2066 && Point <= 0x2069);
}
}  // namespace

std::string CleanStateName(const std::string& Name) {
    std::string Clean;
    size_t Characters = 0;
    bool Directed = false;
    // The limit counts code points that are kept; controls are skipped without counting, and
    // nothing after the limit is read.
    for (size_t I = 0, Length = 1; I < Name.size() && Characters < MaxStateNameLength; I += Length) {
        const uint32_t Point = CodePointAt(Name, I, Length);
        if (IsControl(Point)) continue;
        Directed = Directed || SetsDirection(Point);
        Clean.append(Name, I, Length);
        ++Characters;
    }
    // Any direction-setting character wraps the name in U+2068 and U+2069 (first-strong isolate
    // and pop directional isolate), so right-to-left text cannot reorder the sentence the name is
    // set in.
    return Directed ? "\u2068" + Clean + "\u2069" : Clean;
}

// Opens in binary so no newline translation alters the bytes before decoding. Failing to open, or
// a read that leaves the stream bad, throws EFOpenError; reaching the end of the file does not
// count as bad.
std::string ReadStateBytes(const std::string& Path) {
    std::ifstream File(Path, std::ios::binary);
    if (!File) throw EFOpenError("Cannot open file \"" + Path + "\"");
    std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    if (File.bad()) throw EFOpenError("Cannot read file \"" + Path + "\"");
    return Bytes;
}

// Gives nullopt only for text DecodeStateText refuses; EFOpenError from reading is left to the
// caller.
std::optional<std::vector<std::string>> ReadStateFile(const std::string& Path) {
    const std::optional<std::string> Text = DecodeStateText(ReadStateBytes(Path));
    if (!Text) return std::nullopt;
    return SplitLines(*Text);
}
