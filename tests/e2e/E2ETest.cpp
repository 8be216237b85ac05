// The real program in its own X server, driven with the pointer and keys and
// judged from the screen against the shipped library's pictures.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "MapTables.h"
#include "TutorTest.h"
#include "Weston.h"

namespace fs = std::filesystem;

namespace {

const char* const MainTitle = "^Hobbeck Tollivar$";
const char* const BoxTitle = "^Tollivar$";
const char* const AboutTitle = "^Tollivar: About$";
constexpr TPoint StartScroll{MapWidth - ViewWidth, MapHeight - ViewHeight};

int WhitePixels(const TImage& Picture) {
    int Count = 0;
    for (uint32_t Pixel : Picture.Pixels) Count += Pixel == 0xFFFFFFu;
    return Count;
}

class E2ETest : public TutorTest {
protected:
    // Everything sent to the program before has been handled once the Caps
    // Lock key, sent after it, shows as the version under the map (and is
    // gone again).
    void Sync() {
        X.Key("Caps_Lock");
        ASSERT_TRUE(WaitUntil([&] { return WhitePixels(Tutor.GrabClient(TTutor::VersionLabel)) > 20; }, 10s))
            << "the program does not follow Caps Lock";
        X.Key("Caps_Lock");
        ASSERT_TRUE(WaitUntil([&] { return WhitePixels(Tutor.GrabClient(TTutor::VersionLabel)) == 0; }, 10s));
    }

    // The single-instance lock of the running program.
    fs::path LockFile() const { return Tutor.Home / "runtime" / ("ZUB32-" + std::to_string(getuid()) + ".lock"); }
};

TEST_F(E2ETest, MainWindowAppearsCentredWithItsClientSize) {
    StartReady();
    const TGeometry Place = X.Geometry(Tutor.Window());
    EXPECT_EQ(Place.Width, 592);
    EXPECT_EQ(Place.Height, 408);
    EXPECT_EQ(Place.X, (1024 - 592) / 2);
    EXPECT_EQ(Place.Y, (768 - 408) / 2);

    // The yellow score line and the black shadow strip right of the map panel.
    const TImage Client = Tutor.GrabClient({0, 0, 592, 408});
    EXPECT_EQ(Client.At(20, 358), 0xFFFF00u);
    EXPECT_EQ(Client.At(420, 100), 0x000000u);

    // Closed as a window manager would close it: the program ends normally
    // and writes its setting back.
    X.RequestClose(Tutor.Window());
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos) << Tutor.ProgramSettings();
}

TEST_F(E2ETest, AboutDialogGreetsTheFirstStartUntilItsBoxIsUnticked) {
    fs::remove(Tutor.Home / "config" / "Qev Software" / "Pelora.conf");
    Tutor.FillData();
    Pelora = Tutor.Start();
    const unsigned long About = X.WaitForWindow(AboutTitle);
    ASSERT_NE(About, 0u) << "no About dialog at the first start";
    ASSERT_NE(X.WaitForWindow(MainTitle), 0u);
    // Over the main window: centred on the screen, so inside the main
    // window's place.
    const TGeometry Box = X.Geometry(About);
    EXPECT_EQ(Box.Width, 427);
    EXPECT_EQ(Box.Height, 280);
    EXPECT_EQ(Box.X, (1024 - 427) / 2);
    EXPECT_EQ(Box.Y, (768 - 280) / 2);

    // Untick "Show this screen on start-up", then OK.
    X.MoveMouse(Box.X + 4 + 8, Box.Y + 260 + 8);
    X.Click();
    X.MoveMouse(Box.X + 340 + 37, Box.Y + 250 + 12);
    X.Click();
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(AboutTitle).empty(); })) << "OK did not close the dialog";
    X.RequestClose(X.WaitForWindow(MainTitle));
    ASSERT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos) << Tutor.ProgramSettings();

    // The next start shows the main window and no dialog.
    Pelora = Tutor.Start();
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u);
    EXPECT_FALSE(WaitUntil([&] { return !X.FindWindows(AboutTitle).empty(); }, 1500ms));
}

TEST_F(E2ETest, MapOpensAtItsBottomRightCornerWithTheNames) {
    StartReady();
    EXPECT_EQ(Tutor.NamedMapMismatches(Tutor.GrabView(), StartScroll), 0);
    // The black frame round the view.
    const TImage Frame = Tutor.GrabClient({ViewOrigin.X - 1, ViewOrigin.Y - 1, ViewWidth + 2, ViewHeight + 2});
    for (const auto& [FX, FY] : {std::pair{0, 0}, {ViewWidth + 1, 0}, {0, ViewHeight + 1}, {200, ViewHeight + 1}})
        EXPECT_EQ(Frame.At(FX, FY), 0u) << FX << "," << FY;

    if (const char* Path = std::getenv("PELORA_SCREENSHOT")) X.Screenshot(Path, Tutor.Window());
}

TEST_F(E2ETest, PointingAtAStateHighlightsItAndSelectsItsName) {
    StartReady();
    const TTutor::TListReference List = Tutor.LearnList();
    // Big and small states, at every edge of the map and in the middle.
    for (const int State : {40 /* Texas */, 16 /* Maine */, 44 /* Washington */, 7 /* Florida */,
                            36 /* Rhode Island */, 12 /* Iowa */, 0 /* Alabama */}) {
        SCOPED_TRACE(MapTables::StateNames[size_t(State)]);
        const TPoint P = ShippedLibrary().PointerFor(State);
        const TPoint Scroll = ScrollFor(P);
        Tutor.PointAt(P);
        EXPECT_TRUE(WaitUntil([&] { return HighlightMismatches(Tutor.GrabView(), Scroll, State) == 0; }, 10s))
            << HighlightMismatches(Tutor.GrabView(), Scroll, State) << " pixels differ";
        // The map point the pointer hits is drawn one pixel in from it.
        EXPECT_EQ(Tutor.GrabView().At(P.X, P.Y), HighlightColour(State));
        EXPECT_TRUE(WaitUntil([&] { return Tutor.ReadList(List).Selected == State; }, 10s))
            << "the list selects " << Tutor.ReadList(List).Selected;
    }
}

TEST_F(E2ETest, FindStatesTakesTheNamesOffTheMapAndStartsTheScore) {
    StartReady();
    const TImage EmptyScore = Tutor.GrabClient(TTutor::ScoreLine);
    EXPECT_EQ(WhitePixels(EmptyScore), 0);
    Tutor.ClickFindStates();
    EXPECT_TRUE(WaitUntil([&] { return Tutor.MapMismatches(Tutor.GrabView(), StartScroll, false) == 0; }, 10s))
        << Tutor.MapMismatches(Tutor.GrabView(), StartScroll, false) << " pixels differ from the bare map";
    EXPECT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == EmptyScore); }))
        << "no score text";
}

struct TAnswerCase {
    const char* Name;
    bool Right;
};

std::ostream& operator<<(std::ostream& Out, const TAnswerCase& Case) { return Out << Case.Name; }

class FindAnswer : public E2ETest, public ::testing::WithParamInterface<TAnswerCase> {};

// The asked state is the list's selection; a press on the map answers. A
// right answer leaves the asked name regular, a wrong one makes it bold;
// either way the next state is asked and the score line changes.
TEST_P(FindAnswer, MovesOnAndMarksOnlyWrongAnswers) {
    StartReady();
    const TTutor::TListReference List = Tutor.LearnList();
    ASSERT_TRUE(Tutor.StartFindQuiz()) << "no quiz started";
    int Asked = -1;
    ASSERT_TRUE(WaitUntil([&] { return (Asked = Tutor.ReadList(List).Selected) >= 0; })) << "nothing asked";

    bool Judged = false;
    // The asked row may scroll out of sight when the list follows the next
    // question; then the next turn is looked at.
    for (int Turn = 0; Turn < 12 && !Judged; ++Turn) {
        SCOPED_TRACE(std::string("asked ") + MapTables::StateNames[size_t(Asked)]);
        const TImage ScoreBefore = Tutor.GrabClient(TTutor::ScoreLine);
        const int Pressed = GetParam().Right ? Asked : (Asked + 24) % TTutor::StateCount;
        Tutor.PressAt(ShippedLibrary().PointerFor(Pressed));
        TTutor::TListView After;
        ASSERT_TRUE(WaitUntil([&] {
            After = Tutor.ReadList(List);
            return After.Selected >= 0 && After.Selected != Asked;
        }, 10s)) << "the question did not move on";
        EXPECT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == ScoreBefore); }, 10s));
        if (const std::optional<bool> Regular = Tutor.RowLooksRegular(List, After, Asked)) {
            EXPECT_EQ(*Regular, GetParam().Right);
            if (!GetParam().Right) {
                EXPECT_GT(Tutor.RowInk(After, Asked), Ink(List.Rows[size_t(Asked)])) << "the asked name is not bold";
            }
            Judged = true;
        }
        Asked = After.Selected;
    }
    EXPECT_TRUE(Judged) << "the answered row never stayed in view";
}

INSTANTIATE_TEST_SUITE_P(Cases, FindAnswer,
                         ::testing::Values(TAnswerCase{"Right", true}, TAnswerCase{"Wrong", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(E2ETest, CapsLockShowsTheWhiteVersionUnderTheMap) {
    StartReady();
    const TImage Hidden = Tutor.GrabClient(TTutor::VersionLabel);
    EXPECT_EQ(WhitePixels(Hidden), 0);
    X.Key("Caps_Lock");
    EXPECT_TRUE(WaitUntil([&] { return WhitePixels(Tutor.GrabClient(TTutor::VersionLabel)) > 20; }, 5s))
        << "no white version text";
    X.Key("Caps_Lock");
    EXPECT_TRUE(WaitUntil([&] { return Tutor.GrabClient(TTutor::VersionLabel) == Hidden; }, 5s))
        << "the version text stayed";
}

TEST_F(E2ETest, CapsLockStateComesFromTheXServer) {
    auto Probe = [&] { return Capture({CAPSLOCK_PROBE}, Tutor.Environment()); };
    EXPECT_EQ(Probe(), "0\n");
    X.Key("Caps_Lock");
    EXPECT_EQ(Probe(), "1\n");
    X.Key("Caps_Lock");
    EXPECT_EQ(Probe(), "0\n");
}

TEST_F(E2ETest, SecondStartShowsNothingAndBringsTheFirstForward) {
    StartReady();
    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));

    TChild Second = Tutor.Start();
    EXPECT_EQ(Second.Wait(), std::optional<int>(0)) << "the second start did not end";
    EXPECT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Tutor.Window(); }))
        << "the first window did not take the focus";
    // Nothing new: one window with the name, no box.
    EXPECT_EQ(X.FindWindows("Tollivar"), std::vector<unsigned long>{Tutor.Window()});
    EXPECT_TRUE(Pelora.Running());
    // The refused start still wrote its setting.
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos);
}

// A second start while a box is up (here the About box of the start) brings
// that box forward: the main window behind it cannot take the focus.
TEST_F(E2ETest, SecondStartWhileABoxIsUpBringsTheBoxForward) {
    Tutor.SetShowSplash(true);
    Tutor.FillData();
    Pelora = Tutor.Start();
    const unsigned long About = X.WaitForWindow(AboutTitle);
    ASSERT_NE(About, 0u) << "no About box";
    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));

    TChild Second = Tutor.Start();
    EXPECT_EQ(Second.Wait(), std::optional<int>(0)) << "the second start did not end";
    EXPECT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == About; })) << "the About box did not come forward";
    EXPECT_TRUE(Pelora.Running());
}

// A lock beside the settings that can be neither taken nor removed (a folder
// of its name, old enough to look stale, as a stale lock in a folder the user
// cannot write to behaves) costs at most the setting: the program ends, its
// own lock goes, and the next start comes up.
TEST_F(E2ETest, ASettingsLockThatNeverComesFreeDoesNotHoldTheExit) {
    const fs::path SettingsLock = Tutor.Home / "config" / "Qev Software" / "Pelora.conf.lock";
    fs::create_directories(SettingsLock / "inside");
    fs::last_write_time(SettingsLock, fs::file_time_type::clock::now() - std::chrono::hours(2));
    StartReady();
    X.RequestClose(Tutor.Window());
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0)) << "the program did not end";
    if (Pelora.Running()) Pelora.Kill();
    EXPECT_FALSE(fs::exists(LockFile())) << "the lock stayed";
    Pelora = Tutor.Start();
    EXPECT_NE(Tutor.WaitForMainWindow(), 0u) << "the next start did not come up";
}

// Started where the session names no runtime folder (under su, ssh or
// cron), with another user's "runtime-<user>" folder in the temporary folder
// (where Qt would put one) and another user's lock held where the tutor
// looked before: the tutor starts, touches nothing of the other user's, and
// a second start still brings the first forward.
TEST_F(E2ETest, WithoutARuntimeFolderAnotherUsersFilesAreLeftAloneAndTheSecondStartFindsTheFirst) {
    const fs::path Tmp = Tutor.Home / "tmp";
    const std::string Uid = std::to_string(getuid());
    const fs::path Runtime = Tmp / ("runtime-" + std::string(getpwuid(getuid())->pw_name));
    ASSERT_TRUE(fs::create_directory(Runtime));
    const std::vector<fs::path> Locks = {Runtime / ("ZUB32-" + Uid + ".lock"), Tmp / ("ZUB32-" + Uid + ".lock")};
    std::vector<int> Held;
    for (const fs::path& Lock : Locks) {
        const int Fd = ::open(Lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(Fd, 0);
        ASSERT_EQ(::flock(Fd, LOCK_EX | LOCK_NB), 0);
        Held.push_back(Fd);
    }
    // Another user's: given to nobody as the administrator, otherwise open
    // to everybody (as bad as another user's).
    std::vector<fs::path> Foreign = Locks;
    Foreign.push_back(Runtime);
    for (const fs::path& Path : Foreign)
        ASSERT_EQ(geteuid() == 0 ? ::chown(Path.c_str(), 65534, 65534) : ::chmod(Path.c_str(), 0777), 0) << Path;
    auto Fingerprint = [](const fs::path& Path) {
        struct stat Info {};
        ::lstat(Path.c_str(), &Info);
        std::string Print = std::to_string(Info.st_mode) + " " + std::to_string(Info.st_uid) + " " +
                            std::to_string(Info.st_size) + " " + std::to_string(Info.st_mtim.tv_nsec) + " " +
                            std::to_string(Info.st_ctim.tv_nsec);
        if (fs::is_directory(Path))
            for (const auto& Entry : fs::directory_iterator(Path)) Print += " " + Entry.path().filename().string();
        return Print;
    };
    std::vector<std::string> Before;
    for (const fs::path& Path : Foreign) Before.push_back(Fingerprint(Path));

    // No runtime folder at all: neither given to the program nor inherited.
    std::map<std::string, std::string> Env = Tutor.Environment();
    Env.erase("XDG_RUNTIME_DIR");
    const char* Inherited = std::getenv("XDG_RUNTIME_DIR");
    const std::string Saved = Inherited ? Inherited : "";
    unsetenv("XDG_RUNTIME_DIR");
    Tutor.FillData();
    Pelora = TChild({PELORA_EXE}, Env);
    const unsigned long Window = Tutor.WaitForMainWindow();
    if (Inherited) setenv("XDG_RUNTIME_DIR", Saved.c_str(), 1);
    ASSERT_NE(Window, 0u) << "the tutor did not start";
    const fs::path Own = Tmp / ("pelora-" + Uid);
    EXPECT_TRUE(fs::exists(Own / ("ZUB32-" + Uid + ".lock")));
    EXPECT_EQ(fs::status(Own).permissions(), fs::perms::owner_all);

    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));
    unsetenv("XDG_RUNTIME_DIR");
    TChild Second({PELORA_EXE}, Env);
    if (Inherited) setenv("XDG_RUNTIME_DIR", Saved.c_str(), 1);
    EXPECT_EQ(Second.Wait(), std::optional<int>(0)) << "the second start did not end";
    EXPECT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Tutor.Window(); }))
        << "the first window did not take the focus";
    EXPECT_EQ(X.FindWindows("Tollivar"), std::vector<unsigned long>{Tutor.Window()});
    EXPECT_TRUE(Pelora.Running());

    for (size_t I = 0; I < Foreign.size(); ++I) EXPECT_EQ(Fingerprint(Foreign[I]), Before[I]) << Foreign[I];
    for (int Fd : Held) ::close(Fd);
}

TEST_F(E2ETest, StartAfterAKilledOneTakesOverItsLockAndIsReachedByTheNext) {
    StartReady();
    // Killed outright: the lock file and the socket file stay behind.
    kill(Pelora.Pid(), SIGKILL);
    ASSERT_EQ(Pelora.Wait(), std::optional<int>(-1));
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(MainTitle).empty(); }));

    Pelora = Tutor.Start();
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u) << "the start after the killed one did not come up";
    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));
    TChild Third = Tutor.Start();
    EXPECT_EQ(Third.Wait(), std::optional<int>(0)) << "the third start did not end";
    EXPECT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Tutor.Window(); }))
        << "the running window did not take the focus";
    EXPECT_TRUE(Pelora.Running());
}

TEST_F(E2ETest, MissingLibraryStopsTheStartWithAnErrorBox) {
    Tutor.FillData(/*Library=*/false);
    Pelora = Tutor.Start();
    const unsigned long Box = X.WaitForWindow(BoxTitle);
    ASSERT_NE(Box, 0u) << "no error box";
    EXPECT_TRUE(X.FindWindows(MainTitle).empty());
    EXPECT_TRUE(Pelora.Running());

    // Answering the box ends the program, and still no main window appeared.
    X.Focus(Box);
    X.Key("Return");
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_TRUE(X.FindWindows(MainTitle).empty());
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos);
}

// In an Identify quiz only a name the user picks is an answer: the window
// left and activated again, the Instructions opened and closed, Shift+Tab
// and Tab give the list the keyboard focus but never answer, and a key that
// moves through the names does not either: Enter does.
TEST_F(E2ETest, IdentifyScoreMovesOnlyForAPickedName) {
    StartReady();
    const TImage EmptyScore = Tutor.GrabClient(TTutor::ScoreLine);
    Tutor.ClickAt(272 + 8, 332 + 8);  // "Identify states"
    ASSERT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == EmptyScore); }, 10s))
        << "no quiz started";
    const TImage Fresh = Tutor.GrabClient(TTutor::ScoreLine);
    // One answer: a click on a name.
    Tutor.ClickAt(TTutor::ListRows.X + 40, TTutor::ListRows.Y + 5 * TTutor::ItemHeight + 7);
    ASSERT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == Fresh); }, 10s))
        << "the click did not answer";
    const TImage Answered = Tutor.GrabClient(TTutor::ScoreLine);
    auto ScoreKept = [&] {
        Sync();
        return Tutor.GrabClient(TTutor::ScoreLine) == Answered;
    };

    // Away to another window and back.
    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));
    X.Focus(Tutor.Window());
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Tutor.Window(); }));
    EXPECT_TRUE(ScoreKept()) << "coming back to the window answered";

    // The Instructions, opened with the Help button and closed with OK; the
    // main window gets the focus back as a window manager would give it.
    Tutor.ClickAt(400 + 12, 343 + 12);
    const unsigned long Help = X.WaitForWindow("^Instructions$");
    ASSERT_NE(Help, 0u) << "no Instructions";
    X.Focus(Help);
    X.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows("^Instructions$").empty(); })) << "OK did not close them";
    X.Focus(Tutor.Window());
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Tutor.Window(); }));
    EXPECT_TRUE(ScoreKept()) << "closing the Instructions answered";

    // The focus away from the list and back with the keys.
    X.Key("shift+Tab");
    X.Key("Tab");
    EXPECT_TRUE(ScoreKept()) << "Shift+Tab and Tab answered";

    // The list has the focus: a name found with the keys is no answer until
    // Enter answers with it.
    X.Key("Down");
    EXPECT_TRUE(ScoreKept()) << "a key moving through the names answered";
    X.Key("Return");
    EXPECT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == Answered); }, 10s))
        << "Enter on a name found with the keys did not answer";
}

struct TEndCase {
    const char* Name;
    int Signal;
    bool AboutStillUp;  // the signal comes while the About box is shown
    // Sent right after the first, as a logout may: a second ending signal
    // ends the program at once (a stuck one can be stopped so), and then
    // only what was written when the user chose counts.
    int Then = 0;
};

std::ostream& operator<<(std::ostream& Out, const TEndCase& Case) { return Out << Case.Name; }

class EndSignal : public E2ETest, public ::testing::WithParamInterface<TEndCase> {};

// A logout, kill or Ctrl+C ends the program as a close of its window does:
// the setting is written, the lock released, and the next start knows that
// the About box was switched off.
TEST_P(EndSignal, EndsAsAClosedWindowAndKeepsTheSetting) {
    Tutor.SetShowSplash(true);
    Tutor.FillData();
    Pelora = Tutor.Start();
    const unsigned long About = X.WaitForWindow(AboutTitle);
    ASSERT_NE(About, 0u) << "no About box";
    const TGeometry Box = X.Geometry(About);
    const TGeometry CheckBox{Box.X + 4, Box.Y + 260, 17, 17};
    const TImage Ticked = X.Grab(CheckBox);
    X.MoveMouse(Box.X + 4 + 8, Box.Y + 260 + 8);
    X.Click();
    ASSERT_TRUE(WaitUntil([&] { return !(X.Grab(CheckBox) == Ticked); }, 10s)) << "the box did not untick";
    if (!GetParam().AboutStillUp) {
        X.MoveMouse(Box.X + 340 + 37, Box.Y + 250 + 12);
        X.Click();
        ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(AboutTitle).empty(); })) << "OK did not close the box";
    }
    ASSERT_TRUE(fs::exists(LockFile()));
    // The choice is kept as it is made, not only at the end.
    EXPECT_TRUE(WaitUntil([&] { return Tutor.ProgramSettings().find("SplashScreen=0") != std::string::npos; }, 10s))
        << "the choice was not written when it was made: " << Tutor.ProgramSettings();

    kill(Pelora.Pid(), GetParam().Signal);
    if (GetParam().Then) {
        kill(Pelora.Pid(), GetParam().Then);
        EXPECT_TRUE(Pelora.Wait().has_value()) << "the program did not end";
    } else {
        EXPECT_EQ(Pelora.Wait(), std::optional<int>(0)) << "the program did not end normally";
        EXPECT_FALSE(fs::exists(LockFile())) << "the lock stayed";
    }
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos) << Tutor.ProgramSettings();

    Pelora = Tutor.Start();
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u);
    Sync();
    EXPECT_TRUE(X.FindWindows(AboutTitle).empty()) << "the About box came again";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal,
                         ::testing::Values(TEndCase{"Terminate", SIGTERM, false}, TEndCase{"Interrupt", SIGINT, false},
                                           TEndCase{"HangUp", SIGHUP, false},
                                           TEndCase{"TerminateOverTheAboutBox", SIGTERM, true},
                                           TEndCase{"TerminateThenHangUpOverTheAboutBox", SIGTERM, true, SIGHUP}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A program killed outright leaves its lock behind; the next start takes it
// over and runs.
TEST_F(E2ETest, StartAfterAKilledProgramTakesOverItsLock) {
    StartReady();
    ASSERT_TRUE(fs::exists(LockFile()));
    kill(Pelora.Pid(), SIGKILL);
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(-1));
    EXPECT_TRUE(fs::exists(LockFile()));
    Pelora = Tutor.Start();
    EXPECT_NE(Tutor.WaitForMainWindow(), 0u) << "the start after the kill did not come up";
    EXPECT_TRUE(Pelora.Running());
}

// An error from the engine that is not of its own family (a box anchored at
// "ZZZ", which is no number, in the room a press leads to): the error box
// comes up and the program goes on.
TEST_F(E2ETest, ErrorFromTheEngineIsReportedAndTheProgramGoesOn) {
    Tutor.FillData(/*Library=*/true, /*Script=*/false);
    std::ofstream(Tutor.Data() / "dat" / "zub_init.txt") << "BEGIN START\n"
                                                           "MAPROOM START A map with a way out\n"
                                                           "PIC map\n"
                                                           "CONTROLBOX %000000map 0 0 780 474 MAP\n"
                                                           "GOBOX WAYOUT 0 0 400 300 BROKEN ACTION\n"
                                                           "ROOM BROKEN A room whose box has no place\n"
                                                           "PIC map\n"
                                                           "GOBOX #ZZZ 0 0 10 10 START\n";
    Pelora = Tutor.Start();
    const unsigned long Main = X.WaitForWindow(MainTitle);
    ASSERT_NE(Main, 0u);
    X.Focus(Main);
    const TGeometry Client = X.Geometry(Main);
    X.MoveMouse(Client.X + ViewOrigin.X + 200, Client.Y + ViewOrigin.Y + 150);
    X.Click();
    const unsigned long Box = X.WaitForWindow(BoxTitle);
    ASSERT_NE(Box, 0u) << "no error box";
    EXPECT_TRUE(Pelora.Running());

    X.Focus(Box);
    X.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(BoxTitle).empty(); })) << "the box stayed";
    EXPECT_TRUE(Pelora.Running());
    EXPECT_EQ(X.FindWindows(MainTitle), std::vector<unsigned long>{Main});
    // Closed as usual, it ends normally.
    X.RequestClose(Main);
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_NE(Tutor.ProgramSettings().find("SplashScreen=0"), std::string::npos);
}

// Started where no display can be had, the program says so plainly (not
// Qt's advice to reinstall it) and ends at once.
TEST_F(E2ETest, WithoutADisplayTheStartSaysSoPlainly) {
    Tutor.FillData();
    const struct {
        const char* XDisplay;
        const char* WaylandDisplay;
        const char* Said;
    } Cases[] = {{"", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                 {":9876", "pelora-nowhere-0", "none answered (DISPLAY=\":9876\""}};
    for (const auto& Case : Cases) {
        auto Env = Tutor.Environment();
        Env["QT_QPA_PLATFORM"] = "";
        Env["DISPLAY"] = Case.XDisplay;
        Env["WAYLAND_DISPLAY"] = Case.WaylandDisplay;
        const fs::path Log = Tutor.Home / "no-display.log";
        TChild Start = StartWithErrorLog(PELORA_EXE, Env, Log);
        EXPECT_EQ(Start.Wait(), std::optional<int>(1)) << Case.Said;
        if (Start.Running()) Start.Kill();
        const std::string Said = ReadWhole(Log);
        EXPECT_NE(Said.find("pelora: no display found: " + std::string(Case.Said)), std::string::npos) << Said;
        EXPECT_EQ(Said.find("Reinstalling"), std::string::npos) << Said;
    }
}

// On a palette screen (8 bits a pixel) the toolkit paints nothing but black:
// the start is refused with a message that says why, and no window comes.
TEST(PaletteScreen, TheStartIsRefusedWithAClearMessage) {
    TXSession X(640, 480, 8);
    TTutor Tutor{X};
    Tutor.SetShowSplash(true);
    Tutor.FillData();
    const fs::path Log = Tutor.Home / "errors.log";
    TChild Pelora = StartWithErrorLog(PELORA_EXE, Tutor.Environment(), Log);
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0)) << "the program did not end by itself";
    if (Pelora.Running()) Pelora.Kill();
    EXPECT_TRUE(X.FindWindows("Tollivar").empty());
    const std::string Said = ReadWhole(Log);
    EXPECT_NE(Said.find("8 bits per pixel"), std::string::npos) << Said;
    EXPECT_EQ(Said.find("QPainter"), std::string::npos) << Said;
}

}  // namespace
