// Reading the init script from its folder: when the compiled form is rebuilt,
// what is read, what ends the reading, and the world a whole script builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "AC8Lib.h"
#include "Exceptions.h"
#include "FakePlatform.h"
#include "HitBox.h"
#include "InitScript.h"
#include "MapRoom.h"
#include "ObfText.h"
#include "Room.h"
#include "ScriptTestSupport.h"
#include "ScriptText.h"
#include "World.h"

namespace {

class InitScript : public ::testing::Test {
protected:
    // Points the global library and world at this fixture's own members, so any code that reaches
    // for the globals during a test finds these; the members are already built when this body
    // runs.
    InitScript() {
        AC8Library = &Library;
        World = &Target;
    }
    // The body runs before the members are destroyed, so the globals are cleared while Target and
    // Library still exist and never point at a dead object.
    ~InitScript() override {
        World = nullptr;
        AC8Library = nullptr;  // the library frees the work image itself
    }

    // Both names lie inside the temporary folder, under the file names the reader looks for.
    std::string TextName() const { return Folder.Path(InitScriptText); }
    std::string CompiledName() const { return Folder.Path(InitScriptCompiled); }

    // A compiled form of Text made elsewhere, placed in the folder alone.
    void PlaceCompiled(const std::string& Text) {
        // Compiling in a second folder leaves no text form beside the compiled one, so the test
        // folder holds the compiled form alone unless a test writes a text.
        TTempFolder Elsewhere;
        WriteFile(Elsewhere.Path("s.txt"), Text);
        TObfText::Compile(Elsewhere.Path("s.txt"), Elsewhere.Path("s.dat"), NormalizeScriptLine);
        WriteFile(CompiledName(), ReadFile(Elsewhere.Path("s.dat")));
    }

    // Sorted, so the comparisons with expected lists do not depend on the order the directory
    // iterator yields.
    std::vector<std::string> FolderContents() const {
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.Folder()))
            Names.push_back(Entry.path().filename().string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    TTempFolder Folder;
    TFakePlatform Fake;
    // Only the world's work image comes from it: no room is entered.
    TAC8Library Library;
    // Members are built in declaration order: Fake before Frame, which takes its display, and
    // Frame before Target, which takes Frame.
    TFakeFrame Frame{Fake.DisplayDouble};
    TWorld Target{Frame, nullptr};
};

// The room is written as "room only" and found as "ONLY", so the reader upper-cases names; with no
// text form present, nothing may be created or touched.
TEST_F(InitScript, OnlyTheCompiledFormIsReadAndNothingWritten) {
    PlaceCompiled("room only\n");
    SetFileTime(CompiledName(), 0);
    const std::string Before = ReadFile(CompiledName());
    const auto Time = std::filesystem::last_write_time(CompiledName());
    ReadInitScript(Target, Folder.Folder());
    EXPECT_NE(Target.FindRoom("ONLY"), nullptr);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{InitScriptCompiled});
    EXPECT_EQ(ReadFile(CompiledName()), Before);
    EXPECT_EQ(std::filesystem::last_write_time(CompiledName()), Time);
}

TEST_F(InitScript, CompiledFormIsRebuiltOnlyWhenStrictlyOlder) {
    const struct {
        const char* Name;
        int TextTime, CompiledTime;  // seconds
        bool Rebuilt;
    } Cases[] = {
        {"text newer", 10, 0, true},
        {"text newer by one step", 2, 0, true},
        {"equal ages", 0, 0, false},
        {"one second apart is the same age", 1, 0, false},
        {"compiled newer", 0, 10, false},
    };
    // Each case gets a fresh platform, frame and world, so rooms and message boxes from an earlier
    // case cannot show up in a later one; PlaceCompiled rewrites the compiled form every time.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TFakePlatform CasePlatform;
        TFakeFrame CaseFrame{CasePlatform.DisplayDouble};
        TWorld CaseWorld{CaseFrame, nullptr};
        PlaceCompiled("ROOM OLD\n");
        WriteFile(TextName(), "ROOM NEW\n");
        // Times are seconds: text at 2 over compiled at 0 rebuilds, while 1 over 0 counts as the
        // same age, so only a gap of more than one second counts as newer.
        SetFileTime(TextName(), C.TextTime);
        SetFileTime(CompiledName(), C.CompiledTime);
        ReadInitScript(CaseWorld, Folder.Folder());
        EXPECT_EQ(CaseWorld.FindRoom("NEW") != nullptr, C.Rebuilt);
        EXPECT_EQ(CaseWorld.FindRoom("OLD") != nullptr, !C.Rebuilt);
        EXPECT_TRUE(CasePlatform.Boxes.Shown.empty());
    }
    // Puts the global back on the fixture's world once the case worlds are gone.
    World = &Target;
}

TEST_F(InitScript, MissingCompiledFormIsMadeFromTheText) {
    // The literal is split after \x85 because a hex escape is greedy and would otherwise swallow
    // the "a"; the CR, tab, \x01 and \x85 bytes must all vanish for the picture to read as "map".
    WriteFile(TextName(), "BEGIN a\r\nroom\tA\r\npic\x01 m\x85" "ap\r\nROOM B");
    ReadInitScript(Target, Folder.Folder());
    ASSERT_TRUE(std::filesystem::is_regular_file(CompiledName()));
    TRoom* A = Target.FindRoom("A");
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->GetPicName(), "map");
    EXPECT_EQ(Target.GetFirstRoomID(), "A");
    EXPECT_EQ(Target.FindRoom("B"), nullptr);  // its line had no line feed
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

// A text the compiler refuses: the compiled form stays as it was, and so
// does the reason the start fails (the next start finds the text newer
// still, not an empty compiled form that seems up to date).
TEST_F(InitScript, ARefusedCompileKeepsTheCompiledForm) {
    PlaceCompiled("ROOM OLD\n");
    const std::string Before = ReadFile(CompiledName());
    std::string Long;
    // The product is done in uint64_t so it cannot overflow int; each added line is 206 bytes, and
    // the loop stops once the text passes the size the compiler accepts.
    while (Long.size() < uint64_t(MaxBlockLength + 1) * (MaxBlockLength + 1) + 1000)
        Long += "ROOM " + std::string(200, 'R') + "\n";
    WriteFile(TextName(), Long);
    SetFileTime(CompiledName(), 0);
    SetFileTime(TextName(), 10);
    // Run twice: the refused compile must leave the folder exactly as it was, so the second start
    // meets the same newer text and fails the same way.
    for (int Start = 0; Start < 2; ++Start) {
        EXPECT_THROW(ReadInitScript(Target, Folder.Folder()), EStreamError);
        EXPECT_EQ(ReadFile(CompiledName()), Before);
        EXPECT_EQ(FolderContents(), (std::vector<std::string>{InitScriptCompiled, InitScriptText}));
    }
    // After a refused compile the old compiled form is not read either.
    EXPECT_EQ(Target.FindRoom("OLD"), nullptr);
}

TEST_F(InitScript, ACompiledFormThatCannotBeReadEndsTheLoadNamingIt) {
    PlaceCompiled("ROOM A\nBEGIN A\n");
    // TUnreadableFile keeps the compiled form unopenable for its scope; the failure must come out
    // as an exception naming the path, with no message box and no rooms.
    TUnreadableFile Locked(CompiledName());
    try {
        ReadInitScript(Target, Folder.Folder());
        ADD_FAILURE() << "read as if it were empty";
    } catch (const EFOpenError& E) {
        EXPECT_EQ(E.Message(), "Cannot open file \"" + CompiledName() + "\"");
    }
    EXPECT_EQ(Target.FindRoom("A"), nullptr);
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

TEST_F(InitScript, EveryLineIsFollowedByTheMessagePump) {
    // The blank third line matters: the expected list below shows the third pump already sees the
    // box, so that line brings no pump of its own.
    WriteFile(TextName(), "ROOM A\nPIC x\n\nGOBOX g 1 2 3 4 B\n");
    // What each pump finds already read.
    std::vector<std::string> Seen;
    Fake.App.OnPump = [&] {
        TRoom* A = Target.FindRoom("A");
        Seen.push_back(!A ? "-" : A->FindBox("G") ? "box" : A->GetPicName().empty() ? "room" : "pic");
    };
    ReadInitScript(Target, Folder.Folder());
    // Counts the lines of the compiled form, padding included; do-while counts at least one even
    // when the text ends at once.
    TObfText Reader(CompiledName());
    size_t Lines = 0;
    do {
        Reader.ReadLine();
        ++Lines;
    } while (!Reader.EndOfText());
    ASSERT_EQ(Seen.size(), Lines);
    std::vector<std::string> Expected(Lines, "box");
    Expected[0] = "room";
    Expected[1] = "pic";
    EXPECT_EQ(Seen, Expected);
}

// With neither form present, one empty line is read, the pump runs once and no file is created.
TEST_F(InitScript, NoFormAtAllReadsOneEmptyLineAndWritesNothing) {
    ReadInitScript(Target, Folder.Folder());
    EXPECT_TRUE(FolderContents().empty());
    EXPECT_EQ(Fake.App.PumpCount, 1);
    EXPECT_EQ(Target.GetFirstRoomID(), "");
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

// The padding lines read equal BlockCount(0), the same number as the compiled file's size in
// bytes.
TEST_F(InitScript, EmptyTextFormGivesOnlyPaddingLines) {
    WriteFile(TextName(), "");
    ReadInitScript(Target, Folder.Folder());
    EXPECT_EQ(std::filesystem::file_size(CompiledName()), BlockCount(0));
    EXPECT_EQ(Fake.App.PumpCount, int(BlockCount(0)));
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

// A directory at the compiled form's path makes the write fail whatever the user's rights, and the
// error ends the read before any room is made.
TEST_F(InitScript, FolderThatTakesNoFileWhileACompileIsDue) {
    WriteFile(TextName(), "ROOM A\n");
    // A folder in the compiled form's place cannot be written over, whoever runs the test.
    std::filesystem::create_directory(CompiledName());
    EXPECT_THROW(ReadInitScript(Target, Folder.Folder()), EFCreateError);
    EXPECT_EQ(Target.FindRoom("A"), nullptr);
}

TEST_F(InitScript, AnErrorThatEndsTheReadingLeavesTheRestUnread) {
    using TRead = std::function<void()>;
    const struct {
        const char* Bad;
        std::function<void(const TRead&)> ExpectRaised;
    } Cases[] = {
        {"GOBOX g 1 2 -3 4 t",
         [](const TRead& Read) {
             try {
                 Read();
                 ADD_FAILURE() << "nothing raised";
             } catch (const QevException& E) {
                 EXPECT_EQ(E.Message(), "ExtractBounds: invalid rectangle");
             }
         }},
        {"ROOMFLAG many", [](const TRead& Read) { EXPECT_THROW(Read(), EConvertError); }},
        {"HOME -", [](const TRead& Read) { EXPECT_THROW(Read(), EConvertError); }},
        {"ROOMINIT x", [](const TRead& Read) { EXPECT_THROW(Read(), EAbstractError); }},
    };
    // The compiled form is removed in each case because the text is rewritten within the same
    // second, which would count as the same age and leave the previous case's compiled form in
    // use.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Bad);
        TFakeFrame CaseFrame{Fake.DisplayDouble};
        TWorld CaseWorld{CaseFrame, nullptr};
        WriteFile(TextName(), std::string("ROOM A\n") + C.Bad + "\nROOM B\n");
        std::filesystem::remove(CompiledName());
        // Room A, read before the bad line, must exist; room B, after it, must not.
        C.ExpectRaised([&] { ReadInitScript(CaseWorld, Folder.Folder()); });
        EXPECT_NE(CaseWorld.FindRoom("A"), nullptr);
        EXPECT_EQ(CaseWorld.FindRoom("B"), nullptr);
    }
    World = &Target;
}

// A script with every kind of statement, read the way the program reads it:
// by the world's Load, through the reader installed for the folder.
TEST_F(InitScript, AWholeScriptBuildsTheWorldItDeclares) {
    // Keywords are lower case and indented on purpose; BEGIN and FRAMESET inside a room give no
    // message, and only the FRAMESET before the first room does.
    WriteFile(TextName(),
              "# The tutor's world\n"
              "begin usa\n"
              "frameset 1\n"
              "MAPROOM usa The United States\n"
              "  pic map\n"
              "  informonentry Welcome\n"
              "  roomflag 2\n"
              "  home 3\n"
              "  controlbox %000000map 0 0 780 474 map DEFAULT\n"
              "  trap\n"
              "  begin ignored\n"
              "  frameset 2\n"
              "room help Help page\n"
              "  pic helppic\n"
              "  gobox toMap 10 10 50 20 usa action\n"
              "  roomscriptbox say 0 0 5 5 speak url\n"
              "  backbox back 0 280 400 20 none\n"
              "  saybox sb 1 1 1 1 s1\n"
              "  scriptbox scb 1 1 1 1 s2\n"
              "  xroomscriptbox xr 1 1 1 1 s3 dynamic1\n"
              "  xcontrolbox xc 1 1 1 1 s4 dynamic2\n"
              "  hitbox access acc 5 6 7 8\n"
              "  hitaction acc usa\n"
              "  hitdisable say\n"
              "  hitcursor back url\n"
              "  hbx go later 0 0 1 1\n"
              "  hact later help\n"
              "  hcur later action\n");
    // Load reads the script through the reader installed here, as the program does, and also makes
    // the work image checked next.
    InstallScriptReader(Target, Folder.Folder());
    Target.Load();
    ASSERT_NE(Target.FWork, nullptr);

    // The one statement out of place: a FRAMESET before the first room.
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, "Script Error:\r\n\r\nUnknown command \"FRAMESET\" in prologue");
    EXPECT_EQ(Target.GetFirstRoomID(), "USA");
    auto* Map = dynamic_cast<TMapRoom*>(Target.FindRoom("usa"));
    ASSERT_NE(Map, nullptr);
    EXPECT_EQ(Map->GetDescription(), "The United States");
    EXPECT_EQ(Map->GetPicName(), "map");
    EXPECT_EQ(Map->GetInformOnEntry(), "Welcome");
    EXPECT_EQ(Map->FFlags, rfMark2);
    EXPECT_EQ(Map->FHome, 3);
    auto* Control = dynamic_cast<TControlBox*>(Map->FindBox(MapBoxID));
    ASSERT_NE(Control, nullptr);
    // Scripts give left, top, width and height; bounds hold right and bottom, so 10 10 50 20
    // becomes {10, 10, 60, 30}.
    EXPECT_EQ(Control->FBounds, (TRect{0, 0, 780, 474}));
    EXPECT_EQ(Control->GetScript(), "MAP");
    EXPECT_EQ(Control->FCursor, curDefault);

    TRoom* Help = Target.FindRoom("HELP");
    ASSERT_NE(Help, nullptr);
    EXPECT_EQ(dynamic_cast<TMapRoom*>(Help), nullptr);
    const struct {
        const char* ID;
        int16_t Cursor;
        bool Enabled;
        TRect Bounds;
    } Boxes[] = {
        {"TOMAP", curAction, true, {10, 10, 60, 30}}, {"SAY", curURL, false, {0, 0, 5, 5}},
        {"BACK", curURL, true, {0, 280, 400, 300}},   {"SB", curAction, true, {1, 1, 2, 2}},
        {"SCB", curAction, true, {1, 1, 2, 2}},       {"XR", curDynamic1, true, {1, 1, 2, 2}},
        {"XC", curDynamic2, true, {1, 1, 2, 2}},      {"ACC", curDefault, true, {5, 6, 12, 14}},
        {"LATER", curAction, true, {0, 0, 1, 1}},
    };
    for (const auto& B : Boxes) {
        THitBox* Box = Help->FindBox(B.ID);
        ASSERT_NE(Box, nullptr) << B.ID;
        EXPECT_EQ(Box->FCursor, B.Cursor) << B.ID;
        EXPECT_EQ(Box->Enabled(), B.Enabled) << B.ID;
        EXPECT_EQ(Box->FBounds, B.Bounds) << B.ID;
    }
    EXPECT_EQ(dynamic_cast<TGoBox*>(Help->FindBox("TOMAP"))->GetTarget(), "USA");
    EXPECT_EQ(dynamic_cast<TAccessBox*>(Help->FindBox("ACC"))->GetTarget(), "USA");
    EXPECT_EQ(dynamic_cast<TGoBox*>(Help->FindBox("LATER"))->GetTarget(), "HELP");
    EXPECT_EQ(dynamic_cast<TRoomScriptBox*>(Help->FindBox("SAY"))->GetScript(), "SPEAK");
    EXPECT_NE(dynamic_cast<TReturnBox*>(Help->FindBox("BACK")), nullptr);
    EXPECT_EQ(dynamic_cast<TControlBox*>(Help->FindBox("XR"))->GetScript(), "S3");
    // LATER, declared last, is first in the list, so later boxes are found before earlier ones.
    EXPECT_EQ(Help->FindBox("LATER"), Help->FBoxes.First());
}

}  // namespace
