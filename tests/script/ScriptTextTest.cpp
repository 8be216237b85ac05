// The word-level language: words, short forms, the normalisation of text
// lines, cursor keywords, bounds and the script error box.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "FakePlatform.h"
#include "ScriptText.h"

namespace {

// The word ends at the first space and the rest starts at the next non-space; a leading space
// gives an empty word, a tab belongs to the word, and the rest is cut to 255 characters.
TEST(NextWord, SplitsAtTheFirstSpace) {
    const struct {
        std::string Line, Word, Rest;
    } Cases[] = {
        {"ROOM A b", "ROOM", "A b"},
        {"ROOM    A  b ", "ROOM", "A  b "},
        {"single", "single", ""},
        {"", "", ""},
        {" leading", "", "leading"},
        {"a\tb c", "a\tb", "c"},  // only the space separates
        {"w " + std::string(300, 'x'), "w", std::string(255, 'x')},
    };
    for (const auto& C : Cases) {
        std::string Line = C.Line;
        EXPECT_EQ(NextWord(Line), C.Word) << C.Line;
        EXPECT_EQ(Line, C.Rest) << C.Line;
    }
}

// Each long keyword and its short form are joined by an underscore, with a space on both sides of
// every pair.
TEST(Keywords, AbbreviateAndExpand) {
    EXPECT_EQ(std::string(KeywordAbbreviations),
              " HITBOX_HBX INFORMONENTRY_IOE HITACTION_HACT HITCURSOR_HCUR FRAMESET_FS ROOMSCRIPTBOX_RSB "
              "XROOMSCRIPTBOX_XRB ");
    const struct {
        const char* Word;
        const char* Abbreviated;
    } Short[] = {
        {"HITBOX", "HBX"},          {"hitbox", "HBX"},         {"InformOnEntry", "IOE"}, {"HITACTION", "HACT"},
        {"hitcursor", "HCUR"},      {"FRAMESET", "FS"},        {"RoomScriptBox", "RSB"}, {"xroomscriptbox", "XRB"},
        {"gobox", "GOBOX"},         {"hbx", "HBX"},            {"", ""},                 {"HITBOX_HBX", "HITBOX_HBX"},
        {"ROOMSCRIPT", "ROOMSCRIPT"}, {"XROOM", "XROOM"},
    };
    // Case is ignored, and the result is upper case even for words not in the table (gobox gives
    // GOBOX); parts of entries such as XROOM, and the joined pair HITBOX_HBX, come back as given.
    for (const auto& C : Short) EXPECT_EQ(AbbreviateKeyword(C.Word), C.Abbreviated) << C.Word;
    const struct {
        const char* Word;
        const char* Expanded;
    } Long[] = {
        {"HBX", "HITBOX"},   {"IOE", "INFORMONENTRY"}, {"HACT", "HITACTION"},   {"HCUR", "HITCURSOR"},
        {"FS", "FRAMESET"},  {"RSB", "ROOMSCRIPTBOX"}, {"XRB", "XROOMSCRIPTBOX"}, {"hbx", "hbx"},
        {"HITBOX", "HITBOX"}, {"BX", "BX"},            {"", ""},               {"GOBOX", "GOBOX"},
    };
    // Only the exact upper-case short form expands; hbx, the fragment BX and long words stay
    // unchanged.
    for (const auto& C : Long) EXPECT_EQ(ExpandKeyword(C.Word), C.Expanded) << C.Word;
}

// The line is trimmed, the spaces after the first word shrink to one and those inside the rest
// stay; #note counts as one word and so is upper-cased. A blank line gives false and is left
// empty.
TEST(NormalizeScriptLine, UpperCasesAndShortensTheFirstWord) {
    const struct {
        std::string In;
        bool Written;
        std::string Out;
    } Cases[] = {
        {"  gobox g1 1 2 3 4 Target  ", true, "GOBOX g1 1 2 3 4 Target"},
        {"HitBox go b1 1 2 3 4", true, "HBX go b1 1 2 3 4"},
        {"hbx go b1 1 2 3 4", true, "HBX go b1 1 2 3 4"},
        {"informonentry Hello   there", true, "IOE Hello   there"},
        {"room", true, "ROOM"},
        {"ROOM   a", true, "ROOM a"},
        {"# a comment", true, "# a comment"},
        {"#note here", true, "#NOTE here"},
        {"", false, ""},
        {"    ", false, ""},
    };
    for (const auto& C : Cases) {
        std::string Line = C.In;
        EXPECT_EQ(NormalizeScriptLine(Line), C.Written) << C.In;
        EXPECT_EQ(Line, C.Out) << C.In;
    }
}

// NONE gives -1; any other text, whether empty or followed by more words, raises an SMException.
TEST(CursorKeyword, MapsEveryKeywordInAnyCase) {
    const struct {
        const char* Text;
        int16_t Cursor;
    } Cases[] = {{"NONE", -1},      {"default", 0},      {"Action", 1},  {"URL", 2},
                 {"dynamic1", 100}, {"DYNAMIC2", 101}};
    for (const auto& C : Cases) EXPECT_EQ(CursorKeyword(C.Text), C.Cursor) << C.Text;
    for (const char* Bad : {"", "ACTION X", "DYNAMIC3", "hand"}) {
        try {
            CursorKeyword(Bad);
            ADD_FAILURE() << Bad;
        } catch (const SMException& E) {
            EXPECT_EQ(E.Message(), "Invalid cursor keyword") << Bad;
        }
    }
}

// The numbers are X, Y, width and height, and the far corner is kept as X+W and Y+H: 10 20 30 40
// gives 40 and 60. A plus sign is accepted and the words after the fourth number remain in the
// line.
TEST(ExtractRect, ReadsFourIntegers) {
    const struct {
        std::string Line;
        TRect Rect;
        std::string Rest;
    } Cases[] = {
        {"10 20 30 40", {10, 20, 40, 60}, ""},
        {"10 20 30 40 ACTION", {10, 20, 40, 60}, "ACTION"},
        {"-5 -6 0 0 x y", {-5, -6, -5, -6}, "x y"},
        {"+1 2   3 4", {1, 2, 4, 6}, ""},
        {"0 0 2147483647 0", {0, 0, 2147483647, 0}, ""},
    };
    for (const auto& C : Cases) {
        std::string Line = C.Line;
        TRect Rect;
        ExtractRect(Line, Rect);
        EXPECT_EQ(Rect, C.Rect) << C.Line;
        EXPECT_EQ(Line, C.Rest) << C.Line;
    }
}

// Negative sizes, non-integers, too few numbers, letters glued to a number, values too large for
// an int and a far corner that overflows, as 1 plus 2147483647 does, all raise this one message.
TEST(ExtractRect, InvalidRectanglesRaise1353) {
    const char* Cases[] = {
        "10 20 -1 40",  "10 20 30 -1", "10 x 30 40", "10 20 30", "", "1.5 2 3 4", "1 2 3 4x",
        "99999999999 0 1 1", "1 0 2147483647 1", "0 1 1 2147483647",
    };
    for (const char* Text : Cases) {
        std::string Line = Text;
        TRect Rect;
        try {
            ExtractRect(Line, Rect);
            ADD_FAILURE() << Text;
        } catch (const QevException& E) {
            EXPECT_EQ(E.Message(), "ExtractBounds: invalid rectangle") << Text;
        }
    }
}

// Bounds keep width and height as read, and a zero width passes.
TEST(ExtractBounds, KeepsWidthAndHeight) {
    std::string Line = "-3 4 0 7 rest";
    TBounds B;
    ExtractBounds(Line, B);
    EXPECT_EQ(B.X, -3);
    EXPECT_EQ(B.Y, 4);
    EXPECT_EQ(B.W, 0);
    EXPECT_EQ(B.H, 7);
    EXPECT_EQ(Line, "rest");
}

// The fake records the box, and the message follows a Script Error: heading and two CRLF breaks.
TEST(ScriptError, ShowsAnErrorBoxWithOK) {
    TFakePlatform Fake;
    ScriptError("Unknown command \"X\" in prologue");
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, "Script Error:\r\n\r\nUnknown command \"X\" in prologue");
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, TMsgDlgButtons::OK);
}

}  // namespace
