/*
 * Checks the text table and the string helpers. The first test loads every id from 1024 to 1608
 * and compares it with the literal table, treating any id not in the table as a gap that must load
 * empty. The others pin down edge cases: stripping that takes only spaces, case changes that touch
 * only ASCII letters, StrToInt accepting only whole 32-bit integers, and Format filling absent
 * arguments with nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Exceptions.h"
#include "MessageTexts.h"
#include "Text.h"

namespace {

// Every text of the table against its literal spelling, and nothing else in
// the range the table covers: a mistyped number leaves a hole and a text
// where none belongs.
TEST(LoadText, TextsAreExact) {
    const std::map<uint16_t, std::string> Texts = {
        {1024, "\"This game\" cannot be played on a monochrome display.'"},
        {1025,
         "\"This game\" is designed for a minimum 256-color display. You are running a 16-color display. This "
         "will adversely affect the appearance of the graphics used in the game. Continue anyway?"},
        {1026,
         "The tutor cannot draw its windows on a display with %d bits per pixel. It needs thousands of colours "
         "(15 bits per pixel or more)."},
        {1345, "Display: invalid ImageData"},
        {1346, "Caught an attempt to run an unknown script called \"%s\" (sender = \"%s\")"},
        {1349, "Sorry! We cannot find the needed file \"%s\"."},
        {1350, "NIL pointer detected"},
        {1353, "ExtractBounds: invalid rectangle"},
        {1600,
         "Explore the map with your mouse, or click state names in the list.\nClick \"Find states\" or "
         "\"Identify states\" to start a quiz."},
        {1601, "%d. Click %s on the map."},
        {1602, "%d. Identify the highlighted state by clicking its name in the list."},
        {1603, "Yes! You identified %s correctly."},
        {1604, "Sorry - you clicked %s instead of %s."},
        {1605, "You have finished the Find States quiz."},
        {1606, "Yes! The state was %s."},
        {1607, "Sorry - the state was %s, not %s."},
        {1608, "You have finished the Identify States quiz."},
    };
    for (uint32_t Id = 1024; Id <= 1608; ++Id) {
        const auto It = Texts.find(uint16_t(Id));
        // Streaming Id names the failing id in the report.
        EXPECT_EQ(LoadText(uint16_t(Id)), It == Texts.end() ? std::string() : It->second) << Id;
    }
}

TEST(LoadText, InstructionsHaveOneLineFeedAndNoCarriageReturn) {
    std::string T = LoadText(1600);
    // Exactly one line feed, the one between the text's two sentences.
    EXPECT_EQ(std::count(T.begin(), T.end(), '\n'), 1);
    EXPECT_EQ(T.find('\r'), std::string::npos);
    EXPECT_NE(T.find("Click \"Find states\" or \"Identify states\""), std::string::npos);
}

TEST(LoadText, UnknownIdGivesEmptyText) {
    std::string T = "old";
    // The out-parameter form replaces the old contents rather than appending to them.
    LoadText(1, T);
    EXPECT_EQ(T, "");
    // 1027 falls just after the run 1024 to 1026, so it is a gap.
    EXPECT_EQ(LoadText(1027), "");
}

TEST(LoadText, LongTextsFitTheTableBuffer) {
    // 1025 is the longest text; it must come back whole (under 256).
    EXPECT_LT(LoadText(1025).size(), 256u);
    EXPECT_TRUE(LoadText(1025).ends_with("Continue anyway?"));
}

TEST(Text, StripLeadingSpaces) {
    // Only the space character counts: a leading tab stays.
    EXPECT_EQ(StripLeadingSpaces("\tword"), "\tword");
    EXPECT_EQ(StripLeadingSpaces("   word"), "word");
    EXPECT_EQ(StripLeadingSpaces("   "), "");
    EXPECT_EQ(StripLeadingSpaces(""), "");
}

TEST(Text, CaseRulesTouchOnlyAsciiLetters) {
    // Bytes above 127 pass through unchanged, as do digits, % and _.
    EXPECT_EQ(UpperCase("%000000map\xE9"), "%000000MAP\xE9");
    EXPECT_EQ(LowerCase("MAP_1\xC9"), "map_1\xC9");
}

TEST(Text, StrToInt) {
    // Valid texts may start with spaces and one sign; trailing spaces, other characters, an empty
    // or sign-only text, and 2147483648, one past the largest int32_t, throw EConvertError.
    struct Case {
        const char* Text;
        bool Valid;
        int32_t Value;
    } Cases[] = {
        {"0", true, 0},         {"-12", true, -12},      {"+7", true, 7},      {"  45", true, 45},
        {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"", false, 0},         {"-", false, 0},      {"12a", false, 0},
        {"12 ", false, 0},      {"abc", false, 0},       {"1.5", false, 0},
    };
    // Value is only read for valid cases.
    for (const auto& C : Cases) {
        if (C.Valid) {
            EXPECT_EQ(StrToInt(C.Text), C.Value) << C.Text;
        } else {
            EXPECT_THROW(StrToInt(C.Text), EConvertError) << C.Text;
        }
    }
}

TEST(Text, Format) {
    // Format does not trim: the argument's trailing space and the text's own space give two spaces
    // before "on".
    EXPECT_EQ(Format(LoadText(1601), {int64_t(1), std::string("Alabama ")}), "1. Click Alabama  on the map.");
    // %% gives one percent sign and takes no argument.
    EXPECT_EQ(Format("%d%% of %s", {int64_t(50), std::string("x")}), "50% of x");
    // A %s with no argument left becomes empty instead of throwing.
    EXPECT_EQ(Format("%s and %s", {std::string("a")}), "a and ");
}

TEST(Exceptions, FamilyIsCaughtAsAWhole) {
    try {
        // Caught as QevException, an AC8Exception still reports the exact message it was thrown
        // with.
        throw AC8Exception("StartLine: co-ordinates outside drawing area");
    } catch (const QevException& E) {
        EXPECT_EQ(E.Message(), "StartLine: co-ordinates outside drawing area");
    }
    EConvertError Foreign("bad");
    // AppendContext adds to the end of the message that what() returns.
    Foreign.AppendContext(" (GoRoom.B)");
    EXPECT_STREQ(Foreign.what(), "bad (GoRoom.B)");
    // EConvertError shares the Exception base but not QevException, so a handler for that family
    // lets it pass.
    EXPECT_FALSE(dynamic_cast<QevException*>(static_cast<Exception*>(&Foreign)));
}

}  // namespace
