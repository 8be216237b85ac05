/*
 * Keeps each state's region, capital and postal abbreviation in tables indexed by the same state
 * number, and builds from them the capitals and abbreviations a quiz uses. LocalStateFacts gives
 * the built-in set in the running language. ReadFactsFile lays an optional capitals file over such
 * a set: the file's bytes are decoded and split by the state list's DecodeStateText and
 * SplitLines, then parsed by ParseFactsText. When the file is refused, ReadFactsFile gives back
 * the set it was handed, with a translated warning. A state's region, capital and abbreviation
 * match only because every table lists the states in the same order, Alabama to Wyoming.
 */
#include "StateFacts.h"

#include <QCoreApplication>

#include "Exceptions.h"
#include "Files.h"
#include "Text.h"

namespace {

using R = TRegion;
// By state number, Alabama to Wyoming.
constexpr std::array<TRegion, StateCount> Regions = {
    R::South,     R::West,      R::South,     R::West,      R::West,      R::Northeast, R::South,     R::South,
    R::South,     R::West,      R::Midwest,   R::Midwest,   R::Midwest,   R::Midwest,   R::South,     R::South,
    R::Northeast, R::South,     R::Northeast, R::Midwest,   R::Midwest,   R::South,     R::Midwest,   R::West,
    R::Midwest,   R::West,      R::Northeast, R::Northeast, R::West,      R::Northeast, R::South,     R::Midwest,
    R::Midwest,   R::South,     R::West,      R::Northeast, R::Northeast, R::South,     R::Midwest,   R::South,
    R::South,     R::West,      R::Northeast, R::South,     R::West,      R::South,     R::Midwest,   R::West,
};

// Only two ASCII capitals pass: "NY" does, while "ny", "N.Y." or a letter with an accent is
// refused and makes its line a BadLine in ParseFactsText.
bool IsAbbreviation(const std::string& Text) {
    return Text.size() == 2 && Text[0] >= 'A' && Text[0] <= 'Z' && Text[1] >= 'A' && Text[1] <= 'Z';
}

}  // namespace

// The bounds check comes first, so a negative number or StateCount itself never reads past the
// table; such numbers give All, which the Regions table never holds.
TRegion RegionOf(int State) { return State >= 0 && State < StateCount ? Regions[size_t(State)] : TRegion::All; }

// A number that is no state is left out even for All, so RegionStates(All) gives exactly the
// StateCount valid numbers, 0 to StateCount - 1.
bool InRegion(int State, TRegion Region) {
    return State >= 0 && State < StateCount && (Region == TRegion::All || RegionOf(State) == Region);
}

// Walks every state number in rising order, so the list keeps the state order; a region with no
// states in the table gives an empty list.
std::vector<int> RegionStates(TRegion Region) {
    std::vector<int> States;
    for (int State = 0; State < StateCount; ++State)
        if (InRegion(State, Region)) States.push_back(State);
    return States;
}

// Source starts as the text for All and each named region replaces it, so an enum value outside
// the listed ones still falls back to the whole-country name.
std::string RegionName(TRegion Region) {
    const char* Source = QT_TRANSLATE_NOOP("TQuiz", "All 48 states");
    switch (Region) {
        case TRegion::All:
            break;
        case TRegion::Northeast:
            Source = QT_TRANSLATE_NOOP("TQuiz", "Northeast");
            break;
        case TRegion::Midwest:
            Source = QT_TRANSLATE_NOOP("TQuiz", "Midwest");
            break;
        case TRegion::South:
            Source = QT_TRANSLATE_NOOP("TQuiz", "South");
            break;
        case TRegion::West:
            Source = QT_TRANSLATE_NOOP("TQuiz", "West");
            break;
    }
    // QT_TRANSLATE_NOOP only marks the texts for extraction and yields the English source; the
    // lookup in the running language happens here, with the same "TQuiz" context the marks use.
    return QCoreApplication::translate("TQuiz", Source).toStdString();
}

// These are English sources, not translated texts; callers such as LocalStateFacts pass each one
// through a translator. The function-local static is built once, on first call.
const std::array<const char*, StateCount>& CapitalSources() {
    static const std::array<const char*, StateCount> Sources = {
        QT_TRANSLATE_NOOP("Capitals", "Montgomery"),     QT_TRANSLATE_NOOP("Capitals", "Phoenix"),
        QT_TRANSLATE_NOOP("Capitals", "Little Rock"),    QT_TRANSLATE_NOOP("Capitals", "Sacramento"),
        QT_TRANSLATE_NOOP("Capitals", "Denver"),         QT_TRANSLATE_NOOP("Capitals", "Hartford"),
        QT_TRANSLATE_NOOP("Capitals", "Dover"),          QT_TRANSLATE_NOOP("Capitals", "Tallahassee"),
        QT_TRANSLATE_NOOP("Capitals", "Atlanta"),        QT_TRANSLATE_NOOP("Capitals", "Boise"),
        QT_TRANSLATE_NOOP("Capitals", "Springfield"),    QT_TRANSLATE_NOOP("Capitals", "Indianapolis"),
        QT_TRANSLATE_NOOP("Capitals", "Des Moines"),     QT_TRANSLATE_NOOP("Capitals", "Topeka"),
        QT_TRANSLATE_NOOP("Capitals", "Frankfort"),      QT_TRANSLATE_NOOP("Capitals", "Baton Rouge"),
        QT_TRANSLATE_NOOP("Capitals", "Augusta"),        QT_TRANSLATE_NOOP("Capitals", "Annapolis"),
        QT_TRANSLATE_NOOP("Capitals", "Boston"),         QT_TRANSLATE_NOOP("Capitals", "Lansing"),
        QT_TRANSLATE_NOOP("Capitals", "Saint Paul"),     QT_TRANSLATE_NOOP("Capitals", "Jackson"),
        QT_TRANSLATE_NOOP("Capitals", "Jefferson City"), QT_TRANSLATE_NOOP("Capitals", "Helena"),
        QT_TRANSLATE_NOOP("Capitals", "Lincoln"),        QT_TRANSLATE_NOOP("Capitals", "Carson City"),
        QT_TRANSLATE_NOOP("Capitals", "Concord"),        QT_TRANSLATE_NOOP("Capitals", "Trenton"),
        QT_TRANSLATE_NOOP("Capitals", "Santa Fe"),       QT_TRANSLATE_NOOP("Capitals", "Albany"),
        QT_TRANSLATE_NOOP("Capitals", "Raleigh"),        QT_TRANSLATE_NOOP("Capitals", "Bismarck"),
        QT_TRANSLATE_NOOP("Capitals", "Columbus"),       QT_TRANSLATE_NOOP("Capitals", "Oklahoma City"),
        QT_TRANSLATE_NOOP("Capitals", "Salem"),          QT_TRANSLATE_NOOP("Capitals", "Harrisburg"),
        QT_TRANSLATE_NOOP("Capitals", "Providence"),     QT_TRANSLATE_NOOP("Capitals", "Columbia"),
        QT_TRANSLATE_NOOP("Capitals", "Pierre"),         QT_TRANSLATE_NOOP("Capitals", "Nashville"),
        QT_TRANSLATE_NOOP("Capitals", "Austin"),         QT_TRANSLATE_NOOP("Capitals", "Salt Lake City"),
        QT_TRANSLATE_NOOP("Capitals", "Montpelier"),     QT_TRANSLATE_NOOP("Capitals", "Richmond"),
        QT_TRANSLATE_NOOP("Capitals", "Olympia"),        QT_TRANSLATE_NOOP("Capitals", "Charleston"),
        QT_TRANSLATE_NOOP("Capitals", "Madison"),        QT_TRANSLATE_NOOP("Capitals", "Cheyenne"),
    };
    return Sources;
}

// The codes stay the same in every language and are never translated; LocalStateFacts copies them
// as they are.
const std::array<const char*, StateCount>& BuiltInAbbreviations() {
    static const std::array<const char*, StateCount> Codes = {
        "AL", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA",
        "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
        "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
    };
    return Codes;
}

// Both vectors come out with exactly StateCount entries, which ParseFactsText relies on when it
// writes into a copy of these facts by state number.
TStateFacts LocalStateFacts(const std::function<std::string(const char* Source)>& Translate) {
    TStateFacts Facts;
    for (const char* Source : CapitalSources()) Facts.Capitals.push_back(Translate ? Translate(Source) : Source);
    for (const char* Code : BuiltInAbbreviations()) Facts.Abbreviations.emplace_back(Code);
    return Facts;
}

// Base must hold StateCount capitals and abbreviations, since each line writes into its copy by
// index. The first fault stops parsing and leaves Facts empty, so a file is used whole or not at
// all.
TFactsFileResult ParseFactsText(const std::string& Bytes, const TStateFacts& Base) {
    TFactsFileResult Result;
    // A result with no Facts and no Error set carries the default NotText, which is what an
    // undecodable file should report.
    const std::optional<std::string> Text = DecodeStateText(Bytes);
    if (!Text) return Result;
    const std::vector<std::string> Lines = SplitLines(*Text);
    if (Lines.size() != size_t(StateCount)) {
        // Any other count would put capitals on the wrong states.
        Result.Error = TFactsFileError::LineCount;
        Result.Line = Lines.size();
        return Result;
    }
    // Only fields the file fills are replaced, so "\tTX" keeps Base's capital and sets the code,
    // and "Austin" alone keeps Base's code.
    TStateFacts Facts = Base;
    for (size_t State = 0; State < Lines.size(); ++State) {
        const std::string& Line = Lines[State];
        // Without a tab, npos makes substr take the whole line as the capital and the code stays
        // empty.
        const size_t Tab = Line.find('\t');
        const std::string Capital = Trim(Line.substr(0, Tab));
        const std::string Code = Tab == std::string::npos ? std::string() : Trim(Line.substr(Tab + 1));
        // A second tab or a code that is not two capitals refuses the line; for the third line
        // holding "Little Rock\tar", Line becomes 3, counted from 1.
        if ((Tab != std::string::npos && Line.find('\t', Tab + 1) != std::string::npos) ||
            (!Code.empty() && !IsAbbreviation(Code))) {
            Result.Error = TFactsFileError::BadLine;
            Result.Line = State + 1;
            return Result;
        }
        if (!Capital.empty()) Facts.Capitals[State] = Capital;
        if (!Code.empty()) Facts.Abbreviations[State] = Code;
    }
    Result.Facts = std::move(Facts);
    return Result;
}

// Warning is cleared first, so an empty Warning on return tells the caller the file was used or
// simply absent.
TStateFacts ReadFactsFile(const std::string& Path, const TStateFacts& Base, std::string& Warning) {
    Warning.clear();
    // A missing file is not an error: Base comes back with no warning.
    if (!FileExists(Path)) return Base;
    const QString File = QString::fromStdString(Path);
    TFactsFileResult Result;
    // Only EFOpenError from opening or reading is caught here; the parse reports its faults
    // through the result rather than by throwing.
    try {
        Result = ParseFactsText(ReadStateBytes(Path), Base);
    } catch (const EFOpenError&) {
        Warning = QCoreApplication::translate("TStateFacts",
                                              "The capitals file \"%1\" cannot be read; the built-in capitals are used.")
                      .arg(File)
                      .toStdString();
        return Base;
    }
    // On success, the returned facts come from the file; every other path below gives Base
    // together with a reason.
    if (Result.Facts) return *Result.Facts;
    QString Text;
    // Result.Line means the line count for LineCount and the first bad line for BadLine, which is
    // why each message formats it differently.
    switch (Result.Error) {
        case TFactsFileError::NotText:
            Text = QCoreApplication::translate(
                "TStateFacts",
                "The capitals file \"%1\" is not text in UTF-8, UTF-16 or Windows-1252; the built-in capitals are used.")
                       .arg(File);
            break;
        case TFactsFileError::LineCount:
            //: %1 the file, %2 its number of lines, %3 the number of states.
            Text = QCoreApplication::translate(
                       "TStateFacts",
                       "The capitals file \"%1\" holds %2 lines instead of %3; the built-in capitals are used.")
                       .arg(File)
                       .arg(qsizetype(Result.Line))
                       .arg(StateCount);
            break;
        case TFactsFileError::BadLine:
            //: %1 the file, %2 the number of the line.
            Text = QCoreApplication::translate("TStateFacts",
                                               "Line %2 of the capitals file \"%1\" is not a capital, a tab and a "
                                               "two-letter abbreviation; the built-in capitals are used.")
                       .arg(File)
                       .arg(qsizetype(Result.Line));
            break;
    }
    Warning = Text.toStdString();
    return Base;
}
