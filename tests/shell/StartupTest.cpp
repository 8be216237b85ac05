// The process around the main window: folders from the settings, the checks
// before the window, the single instance, and the setting written at exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "FakePlatform.h"
#include "Files.h"
#include "MessageTexts.h"
#include "ShellTestSupport.h"
#include "Startup.h"
#include "Text.h"

namespace {

// Fixture for the startup tests: each test gets a fresh TFakePlatform and temporary folder, and
// the global startup state is reset both before and after, so folders, flags and settings left by
// one test cannot reach the next.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStartupState(); }
    void TearDown() override { ResetStartupState(); }

    // Marks the key as existing as well as storing the value. Keeping strings and numbers in
    // separate maps lets a test store a value of the wrong kind, as the Number case of "Directory"
    // and the "text" case of "SplashScreen" do.
    void SetString(const std::string& Key, const std::string& Name, const std::string& Value) {
        Fake.Registry.Keys.insert(Key);
        Fake.Registry.Strings[Key][Name] = Value;
    }
    void SetNumber(const std::string& Key, const std::string& Name, int Value) {
        Fake.Registry.Keys.insert(Key);
        Fake.Registry.Numbers[Key][Name] = Value;
    }
    // A developer folder whose "pelora" subfolder holds the required files.
    std::string MakeDeveloperData() {
        // Writes the library and the text script, which is enough for the file check, and points
        // "DevHome" at the folder so startup takes the developer branch when no usable "Directory"
        // is stored.
        const std::string Dev = Temp.Path() + "dev";
        WriteTextFile(Dev + "/pelora/pelora.ac8", "");
        WriteTextFile(Dev + "/pelora/dat/zub_init.txt", "BEGIN MAP\n");
        SetString(CompanyKey, "DevHome", Dev);
        return Dev;
    }
    // Runs the whole process and records which window steps ran.
    std::vector<std::string> Run() {
        // Each step records its name. The main-window step also records the application title at
        // that moment, so comparing with FullStart also checks that the title was set before the
        // window was made. RunProgram is expected to return 0 even when the start is refused.
        std::vector<std::string> Steps;
        TStartSteps Start;
        Start.CreateMainWindow = [&] { Steps.push_back("main:" + Fake.App.Title()); };
        Start.CreateDialogs = [&] { Steps.push_back("dialogs"); };
        Start.RunMessageLoop = [&] { Steps.push_back("loop"); };
        EXPECT_EQ(RunProgram(Start), 0);
        return Steps;
    }
    const std::vector<std::string> FullStart{"main:Tollivar", "dialogs", "loop"};

    TFakePlatform Fake;
    TTempFolder Temp;
};

// Where the data come from ----------------------------------------------------

enum class TDirectory { None, Existing, Missing, Number };
// Program: all folders are the executable's folder. Developer: all come from DevHome plus
// "/pelora". Failure: one message box and StartupFailed set.
enum class TWhere { Program, Developer, Failure };

// One combination of stored settings and the folder layout on disk, with the outcome it must give.
struct TLocateCase {
    const char* Name;
    bool DevHome;           // "DevHome" names a developer folder
    bool DevHasPelora;      // ... that has the "pelora" subfolder
    bool DevTrailingSlash;  // ... written with a final '/'
    TDirectory Directory;   // the "Directory" value
    TWhere Expected;
};

// Lets the test framework name a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const TLocateCase& Case, std::ostream* Out) { *Out << Case.Name; }

class LocateFoldersTest : public StartupTest, public ::testing::WithParamInterface<TLocateCase> {};

TEST_P(LocateFoldersTest, ChoosesTheDataFolder) {
    const TLocateCase& Case = GetParam();
    std::string Dev = Temp.Path() + "dev";
    // The dev folder exists in every case; only whether it holds the "pelora" subfolder varies.
    if (Case.DevHasPelora) MakeFolder(Dev + "/pelora");
    else MakeFolder(Dev);
    // The slash is added after the folder is made, so only the stored string differs. The expected
    // paths then contain a doubled delimiter, for example Dev + "//pelora/".
    if (Case.DevTrailingSlash) Dev += "/";
    if (Case.DevHome) SetString(CompanyKey, "DevHome", Dev);
    switch (Case.Directory) {
    case TDirectory::None: break;
    case TDirectory::Existing:
        MakeFolder(Temp.Path() + "installed");
        // A "Directory" naming a real folder wins over DevHome, yet the expected data folder is
        // the executable's folder, not this stored path.
        SetString(ProgramKey, "Directory", Temp.Path() + "installed");
        break;
    case TDirectory::Missing: SetString(ProgramKey, "Directory", Temp.Path() + "gone"); break;
    // A numeric "Directory" is treated like an absent one: with DevHome set, the developer folder
    // is used.
    case TDirectory::Number: SetNumber(ProgramKey, "Directory", 7); break;
    }

    MainUnitStartup();

    // The program's own key is made when it is missing.
    EXPECT_TRUE(Fake.Registry.Keys.count(ProgramKey));
    switch (Case.Expected) {
    case TWhere::Program:
        EXPECT_FALSE(StartupFailed);
        // The three folders come from one root: data and install are the root itself, and scripts
        // are root + "dat/".
        EXPECT_EQ(DataFolder, ExecutableFolder());
        EXPECT_EQ(InstallFolder, ExecutableFolder());
        EXPECT_EQ(ScriptFolder, ExecutableFolder() + "dat/");
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
        break;
    case TWhere::Developer:
        EXPECT_FALSE(StartupFailed);
        // No check whether DevHome already ends with the delimiter.
        EXPECT_EQ(DataFolder, Dev + "/pelora/");
        EXPECT_EQ(InstallFolder, Dev + "/pelora/");
        EXPECT_EQ(ScriptFolder, Dev + "/pelora/dat/");
        // The built path, doubled delimiter included, must name a folder that exists.
        EXPECT_TRUE(DirectoryExists(DataFolder));
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
        break;
    case TWhere::Failure:
        // The message names the pelora folder without its final delimiter and is a plain box with
        // a single OK button.
        EXPECT_TRUE(StartupFailed);
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        EXPECT_EQ(Fake.Boxes.Shown[0].Text,
                  "Unable to locate installation folder \"" + Dev + "/pelora\". Please re-install and try again.");
        EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Plain);
        EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, TMsgDlgButtons::OK);
        break;
    }
}

// DevHome is only consulted when "Directory" is absent, names a missing folder or is not a string.
// Without either setting the program folder is used, and a DevHome lacking "pelora" fails even
// with no "Directory" at all.
INSTANTIATE_TEST_SUITE_P(
    Settings, LocateFoldersTest,
    ::testing::Values(
        TLocateCase{"NoValuesAtAll", false, false, false, TDirectory::None, TWhere::Program},
        TLocateCase{"DevHomeWithoutDirectory", true, true, false, TDirectory::None, TWhere::Developer},
        TLocateCase{"DevHomeIgnoredForValidDirectory", true, true, false, TDirectory::Existing, TWhere::Program},
        TLocateCase{"MissingDirectoryWithoutDevHome", false, false, false, TDirectory::Missing, TWhere::Program},
        TLocateCase{"DevHomeWithMissingDirectory", true, true, false, TDirectory::Missing, TWhere::Developer},
        TLocateCase{"DirectoryOfAnotherKind", true, true, false, TDirectory::Number, TWhere::Developer},
        TLocateCase{"DevHomeEndingWithDelimiter", true, true, true, TDirectory::None, TWhere::Developer},
        TLocateCase{"DevHomeWithoutPeloraFolder", true, false, false, TDirectory::None, TWhere::Failure}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With unreadable settings, startup falls back to its defaults without a message, and the exit
// writes nothing: Numbers stays empty.
TEST_F(StartupTest, UnreadableSettingsGiveTheDefaultsSilently) {
    Fake.Registry.Broken = true;
    MainUnitStartup();
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(ShowSplash);
    EXPECT_EQ(DataFolder, ExecutableFolder());
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    MainUnitExit();
    EXPECT_TRUE(Fake.Registry.Numbers.empty());
}

// Only a stored number 0 turns the splash off. An absent value or a string keeps the default,
// true.
TEST_F(StartupTest, SplashSettingIsReadAndAnotherKindKeepsTheDefault) {
    struct {
        const char* Stored;  // "absent", "0", "1" or "text"
        bool Expected;
    } Cases[] = {{"absent", true}, {"0", false}, {"1", true}, {"text", true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Stored);
        // Registry and Settings are both rebuilt each round, so ReadSplashSetting sees only this
        // round's value.
        Fake.Registry = {};
        const std::string Stored = Case.Stored;
        if (Stored == "0" || Stored == "1") SetNumber(ProgramKey, "SplashScreen", Stored == "1");
        if (Stored == "text") SetString(ProgramKey, "SplashScreen", "yes");
        // Starting from the opposite of the expected value proves that ReadSplashSetting sets
        // ShowSplash itself, even for an absent value, rather than leaving the old value in place.
        ShowSplash = !Case.Expected;
        Settings = Fake.CreateSettings();
        ReadSplashSetting();
        EXPECT_EQ(ShowSplash, Case.Expected);
    }
}

// The required files ------------------------------------------------------------------

struct TFilesCase {
    // One layout of the three required files and the file the message must name.
    const char* Name;
    bool Dat, Txt, Library;
    const char* Missing;  // the file the message names, relative to the data folder; "" when all is there
};

void PrintTo(const TFilesCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RequiredFilesTest : public StartupTest, public ::testing::WithParamInterface<TFilesCase> {};

TEST_P(RequiredFilesTest, NamesTheFirstMissingFile) {
    const TFilesCase& Case = GetParam();
    // The folders are set directly, without MainUnitStartup, so RequiredFilesPresent works from
    // these globals alone.
    DataFolder = Temp.Path();
    ScriptFolder = DataFolder + "dat/";
    MakeFolder(ScriptFolder);
    if (Case.Dat) WriteTextFile(ScriptFolder + "zub_init.dat", "x");
    if (Case.Txt) WriteTextFile(ScriptFolder + "zub_init.txt", "x");
    if (Case.Library) WriteTextFile(DataFolder + "pelora.ac8", "x");

    // An empty Missing means the check must pass and show nothing.
    const std::string Missing = Case.Missing;
    EXPECT_EQ(RequiredFilesPresent(), Missing.empty());
    if (Missing.empty()) {
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
        return;
    }
    // One message only: nothing after the first missing file is checked.
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    // The named path is DataFolder joined with the relative name, for example Temp.Path() +
    // "dat/zub_init.dat".
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, "Sorry! We cannot find the needed file \"" + DataFolder + Missing + "\".");
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, TMsgDlgButtons::OK);
}

// Either script form is enough. With neither, the message names the ".dat" form. The library is
// only checked once a script is found, so with nothing present the script is named, not
// "pelora.ac8".
INSTANTIATE_TEST_SUITE_P(Files, RequiredFilesTest,
                         ::testing::Values(TFilesCase{"AllPresent", true, true, true, ""},
                                           TFilesCase{"CompiledScriptOnly", true, false, true, ""},
                                           TFilesCase{"TextScriptOnly", false, true, true, ""},
                                           TFilesCase{"NoScriptNamesTheCompiledForm", false, false, true,
                                                      "dat/zub_init.dat"},
                                           TFilesCase{"NoScriptLibraryNotChecked", false, false, false,
                                                      "dat/zub_init.dat"},
                                           TFilesCase{"LibraryMissing", false, true, false, "pelora.ac8"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The user's choice is written when it is made; one that cannot be written
// (a full or read-only settings folder) is said once a run, not at every change.
TEST_F(StartupTest, AChoiceIsKeptAtOnceAndOneThatCannotBeIsSaidOnce) {
    // Settings come through the Platform() accessor, which here yields the fake's registry.
    Settings = Platform().CreateSettings();
    ShowSplash = false;
    // The choice is written immediately, false as 0, with no message.
    KeepSplashChoice();
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey]["SplashScreen"], 0);
    EXPECT_TRUE(Fake.Boxes.Shown.empty());

    // From here every write fails. Two failing writes give exactly one Warning box, whose text
    // contains "could not save".
    Fake.Registry.Broken = true;
    ShowSplash = true;
    KeepSplashChoice();
    ShowSplash = false;
    KeepSplashChoice();
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Warning);
    EXPECT_NE(Fake.Boxes.Shown[0].Text.find("could not save"), std::string::npos) << Fake.Boxes.Shown[0].Text;
}

// At the end the single-instance lock goes before the setting is written: a
// start that comes meanwhile is a first start, whatever the write waits for.
TEST_F(StartupTest, TheLockGoesBeforeTheLastSettingIsWritten) {
    MakeDeveloperData();
    std::optional<size_t> HeldAtWrite;
    // Called on each registry write; the last write overwrites earlier records, so this holds the
    // mutex count at the final write.
    Fake.Registry.OnWrite = [&] { HeldAtWrite = Fake.InstanceDouble.HeldMutexes.size(); };
    const std::vector<std::string> Steps = Run();
    EXPECT_EQ(Steps, FullStart);
    // A count of 0 means the lock was released before the closing write, and it was released
    // exactly once.
    EXPECT_EQ(HeldAtWrite, std::optional<size_t>(0)) << "the lock was still held when the setting was written";
    EXPECT_EQ(Fake.InstanceDouble.Releases, 1);
    EXPECT_TRUE(Fake.InstanceDouble.HeldMutexes.empty());
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey].count("SplashScreen"), 1u);
}

// The display -----------------------------------------------------------------------------

struct TDepthCase {
    // Colour depth is Bits times Planes, so 1 bit x 4 planes is treated like 4 x 1: both get the
    // sixteen-colour question.
    int Bits, Planes;
    std::deque<TModalResult> Answers;
    // A message id, or 0 when no box may appear.
    int ExpectedText;  // 0: no message
    bool Starts;
    // The fewest bits a pixel the window system draws with (Qt: 15).
    int Fewest = 1;
};

void PrintTo(const TDepthCase& Case, std::ostream* Out) {
    *Out << Case.Bits << " bits x " << Case.Planes << " planes";
}

class DisplayDepthTest : public StartupTest, public ::testing::WithParamInterface<TDepthCase> {};

TEST_P(DisplayDepthTest, RefusesMonochromeAndAsksOnSixteenColours) {
    const TDepthCase& Case = GetParam();
    MakeDeveloperData();
    Fake.DisplayDouble.Bits = Case.Bits;
    Fake.DisplayDouble.PlaneCount = Case.Planes;
    Fake.DisplayDouble.FewestBits = Case.Fewest;
    // Replies the fake boxes hand out in order, one per question.
    Fake.Boxes.Answers = Case.Answers;

    const std::vector<std::string> Steps = Run();

    if (Case.ExpectedText == 0) {
        EXPECT_TRUE(Fake.Boxes.Shown.empty());
    } else {
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        // Every message except the sixteen-colour question is a refusal: Error with OK. The
        // question is a Warning with Yes and No.
        const bool Refusal = Case.ExpectedText != Msg::SixteenColours;
        // The undrawable message carries the total depth, for example 8 bits x 1 plane gives 8.
        EXPECT_EQ(Fake.Boxes.Shown[0].Text, Case.ExpectedText == Msg::UndrawableDisplay
                                                ? Format(LoadText(Msg::UndrawableDisplay), {int64_t(Case.Bits * Case.Planes)})
                                                : LoadText(uint16_t(Case.ExpectedText)));
        EXPECT_EQ(Fake.Boxes.Shown[0].Type, Refusal ? TMsgDlgType::Error : TMsgDlgType::Warning);
        EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, Refusal ? TMsgDlgButtons::OK : TMsgDlgButtons::YesNo);
    }
    EXPECT_EQ(Steps, Case.Starts ? FullStart : std::vector<std::string>{});
    // A refusal comes before anything of the single instance is asked for
    // (a start took its lock, and let it go at its end).
    EXPECT_EQ(Fake.InstanceDouble.Registered.count(InstanceMessageName), Case.Starts ? 1u : 0u);
}

// With Fewest at 1, depth 1 is refused, 4 asks (Yes starts; No or a closed box stops), and 2 or
// more otherwise starts. With Fewest at 15, depths below 15 are refused with their depth named,
// except depth 1, which still gets the monochrome message, so that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Depths, DisplayDepthTest,
    ::testing::Values(TDepthCase{1, 1, {}, Msg::Monochrome, false},
                      TDepthCase{4, 1, {TModalResult::Yes}, Msg::SixteenColours, true},
                      TDepthCase{4, 1, {TModalResult::No}, Msg::SixteenColours, false},
                      TDepthCase{4, 1, {TModalResult::None}, Msg::SixteenColours, false},
                      TDepthCase{1, 4, {TModalResult::Yes}, Msg::SixteenColours, true},
                      TDepthCase{2, 1, {}, 0, true}, TDepthCase{8, 1, {}, 0, true}, TDepthCase{16, 1, {}, 0, true},
                      TDepthCase{24, 1, {}, 0, true}, TDepthCase{32, 1, {}, 0, true},
                      // Where the window system draws with 15 bits a pixel or more
                      // (Qt): a palette screen is refused with its depth said.
                      TDepthCase{8, 1, {}, Msg::UndrawableDisplay, false, 15},
                      TDepthCase{4, 1, {}, Msg::UndrawableDisplay, false, 15},
                      TDepthCase{1, 1, {}, Msg::Monochrome, false, 15},
                      TDepthCase{15, 1, {}, 0, true, 15}, TDepthCase{24, 1, {}, 0, true, 15}));

// The single instance ----------------------------------------------------------------------

TEST_F(StartupTest, SecondStartBroadcastsOnceAndShowsNothing) {
    // Even with the data missing: the second start never checks the files.
    SetString(CompanyKey, "DevHome", Temp.Path() + "dev");
    // The folder has no files, so a first start would fail the file check; the second start must
    // never reach it.
    MakeFolder(Temp.Path() + "dev/pelora");
    // A mutex already held stands in for another instance that is running.
    Fake.InstanceDouble.HeldMutexes.insert(InstanceMutexName);

    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    // The registered id must be kept in InstanceMessage and broadcast exactly once; at() fails the
    // test if nothing was registered.
    const uint16_t Expected = Fake.InstanceDouble.Registered.at(InstanceMessageName);
    EXPECT_GE(Expected, 0xC000);
    EXPECT_EQ(InstanceMessage, Expected);
    EXPECT_EQ(Fake.InstanceDouble.Broadcasts, std::vector<uint16_t>{Expected});
}

// A 4-bit display answered Yes while another instance runs: the question is shown first, then the
// instance check broadcasts and no window step runs.
TEST_F(StartupTest, SixteenColourQuestionComesBeforeTheInstanceCheck) {
    MakeDeveloperData();
    Fake.DisplayDouble.Bits = 4;
    Fake.Boxes.Answers = {TModalResult::Yes};
    Fake.InstanceDouble.HeldMutexes.insert(InstanceMutexName);
    EXPECT_TRUE(Run().empty());
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, LoadText(Msg::SixteenColours));
    EXPECT_EQ(Fake.InstanceDouble.Broadcasts.size(), 1u);
}

// When the lock cannot be made, the run ends with no window, no broadcast and no message.
TEST_F(StartupTest, LockThatCannotBeMadeEndsWithoutBroadcast) {
    MakeDeveloperData();
    Fake.InstanceDouble.FailMutex = true;
    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(Fake.InstanceDouble.Broadcasts.empty());
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

// StartupFailed set during the main-window step still lets the dialogs be made, but the message
// loop is skipped.
TEST_F(StartupTest, FailedMainWindowStillMakesTheDialogsButRunsNoLoop) {
    MakeDeveloperData();
    std::vector<std::string> Steps;
    TStartSteps Start;
    Start.CreateMainWindow = [&] {
        Steps.push_back("main");
        StartupFailed = true;
    };
    Start.CreateDialogs = [&] { Steps.push_back("dialogs"); };
    Start.RunMessageLoop = [&] { Steps.push_back("loop"); };
    RunProgram(Start);
    EXPECT_EQ(Steps, (std::vector<std::string>{"main", "dialogs"}));
}

// The setting written at every exit -----------------------------------------------------------

enum class TEnding { Normal, Monochrome, SecondInstance, FilesMissing, NoInstallFolder, WindowFailed };

// Names one way a run can end, for the exit-write test.
struct TExitCase {
    const char* Name;
    TEnding Ending;
};

void PrintTo(const TExitCase& Case, std::ostream* Out) { *Out << Case.Name; }

class SplashAtExitTest : public StartupTest, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(SplashAtExitTest, IsWrittenWhateverHappened) {
    // -1 stands for no stored value; 0 and 1 are stored as numbers.
    for (const int Stored : {-1, 0, 1}) {
        SCOPED_TRACE(Stored);
        // Registry, mutexes and globals are cleared each round so the three stored values run
        // independently.
        Fake.Registry = {};
        Fake.InstanceDouble.HeldMutexes.clear();
        ResetStartupState();
        MakeDeveloperData();
        if (Stored >= 0) SetNumber(ProgramKey, "SplashScreen", Stored);
        bool WindowFails = false;
        switch (GetParam().Ending) {
        case TEnding::Normal: break;
        // Depth 1 ends the run at the display check.
        case TEnding::Monochrome: Fake.DisplayDouble.Bits = 1; break;
        case TEnding::SecondInstance: Fake.InstanceDouble.HeldMutexes.insert(InstanceMutexName); break;
        case TEnding::FilesMissing: std::remove((Temp.Path() + "dev/pelora/pelora.ac8").c_str()); break;
        // DevHome points at a folder that is never made, so locating the folders fails.
        case TEnding::NoInstallFolder: SetString(CompanyKey, "DevHome", Temp.Path() + "nowhere"); break;
        case TEnding::WindowFailed: WindowFails = true; break;
        }
        bool LoopRan = false;
        TStartSteps Start;
        Start.CreateMainWindow = [&] { StartupFailed = WindowFails; };
        Start.RunMessageLoop = [&] { LoopRan = true; };
        RunProgram(Start);

        // Only the normal ending reaches the message loop.
        EXPECT_EQ(LoopRan, GetParam().Ending == TEnding::Normal);
        // A missing value was read as true and is written as such.
        ASSERT_TRUE(Fake.Registry.Numbers[ProgramKey].count("SplashScreen"));
        // An absent value is read as true and written back as 1; 0 and 1 are written back
        // unchanged.
        EXPECT_EQ(Fake.Registry.Numbers[ProgramKey]["SplashScreen"], Stored == 0 ? 0 : 1);
        // Every ending leaves Settings null after the exit.
        EXPECT_EQ(Settings, nullptr);
        // The display fake is not part of Fake.Registry, so its depth is set back for the next
        // round.
        Fake.DisplayDouble.Bits = 32;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, SplashAtExitTest,
                         ::testing::Values(TExitCase{"Normal", TEnding::Normal},
                                           TExitCase{"MonochromeRefused", TEnding::Monochrome},
                                           TExitCase{"SecondInstance", TEnding::SecondInstance},
                                           TExitCase{"FilesMissing", TEnding::FilesMissing},
                                           TExitCase{"NoInstallFolder", TEnding::NoInstallFolder},
                                           TExitCase{"WindowFailed", TEnding::WindowFailed}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A choice changed while the program runs is what the exit writes.
TEST_F(StartupTest, ChoiceChangedWhileRunningIsWrittenAtExit) {
    MakeDeveloperData();
    TStartSteps Start;
    // Stands in for the user clearing the About dialog's check box during the loop.
    Start.RunMessageLoop = [] { ShowSplash = false; };  // the About dialog's check box
    RunProgram(Start);
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey]["SplashScreen"], 0);
}

}  // namespace
