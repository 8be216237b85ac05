// The whole start with the shipped data, the faults of the data folder, and
// the start-up setting the About box writes.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AC8Lib.h"
#include "HotImage.h"
#include "MapRoom.h"
#include "MessageTexts.h"
#include "ProgramFixture.h"
#include "QtPlatform.h"
#include "Text.h"
#include "World.h"

namespace fs = std::filesystem;

namespace {
void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File << Bytes;
}

// Counts the view pixels that are not black: the map reached the screen.
int LitPixels(TDeviceContext& Canvas) {
    int Count = 0;
    for (uint32_t Pixel : Canvas.Pixels()) Count += (Pixel & 0xFFFFFF) != 0;
    return Count;
}
}  // namespace

TEST_F(ProgramTest, StartOpensTheLibraryMakesTheWorldAndEntersTheMap) {
    bool LoopRan = false;
    RunProgramWith([&] {
        LoopRan = true;
        // The library is the window's and the one everything else uses.
        ASSERT_NE(Form().Library(), nullptr);
        EXPECT_EQ(AC8Library, Form().Library());
        EXPECT_TRUE(AC8Library->IsOpen());
        EXPECT_EQ(AC8Library->FileName(), DataPath() + "pelora.ac8");
        EXPECT_EQ(THotImage::Library(), AC8Library);
        // The world asked for the designed view and read the init script.
        ASSERT_NE(World, nullptr);
        EXPECT_EQ(ViewWidth, 400);
        EXPECT_EQ(ViewHeight, 300);
        EXPECT_EQ(World->GetFirstRoomID(), "MAP");
        EXPECT_NE(dynamic_cast<TMapRoom*>(World->CurrentRoom()), nullptr);
        EXPECT_EQ(Map().FScrollX, 780 - 400);
        EXPECT_EQ(Map().FScrollY, 474 - 300);
        // Both pointing hands came from the program's cursor resources.
        EXPECT_EQ(Fake.ScreenDouble.LoadedCursors, (std::map<int16_t, int>{{1, 3000}, {2, 3001}}));
        EXPECT_EQ(Instructions(), LoadText(Msg::ExploreInstructions));
        // The dialogs exist and are hidden.
        ASSERT_NE(Windows.DlgAbout, nullptr);
        ASSERT_NE(Windows.DlgHelp, nullptr);
        EXPECT_EQ(Windows.DlgAbout->windowTitle(), QString("Tollivar: About"));
        EXPECT_FALSE(Windows.DlgAbout->isVisible());
        // The map reached the screen.
        QApplication::processEvents();
        EXPECT_GT(LitPixels(World->View().Canvas()), 400 * 300 / 2);
    });
    EXPECT_TRUE(LoopRan);
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(Fake.Boxes.Shown.empty()) << Fake.Boxes.Shown.front().Text;
    EXPECT_EQ(Fake.App.Title(), "Tollivar");

    // The world goes with the window, and the library after it.
    Windows.Destroy();
    EXPECT_EQ(World, nullptr);
    EXPECT_EQ(AC8Library, nullptr);
    EXPECT_EQ(THotImage::Library(), nullptr);
}

// The program file carries its version record, as a version resource would.
TEST(ProgramFile, CarriesItsVersionRecord) {
    std::ifstream File(std::string(PELORA_APP_DIR) + "/pelora", std::ios::binary);
    ASSERT_TRUE(File);
    const std::string Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    const std::string Record = std::string("FileVersion=1.0.0.1") + '\0' + "ProductVersion=1.0.0" + '\0' +
                               "ProductName=Tollivar" + '\0' + "FileDescription=Tollivar" + '\0' +
                               "InternalName=Pelora" + '\0' + "OriginalFilename=pelora";
    EXPECT_NE(Bytes.find(Record), std::string::npos);
}

TEST_F(ProgramTest, CursorsThatCannotBeLoadedStayTheDefaultWithoutAWord) {
    Fake.ScreenDouble.FailCursorLoad = true;
    bool LoopRan = false;
    RunProgramWith([&] {
        LoopRan = true;
        EXPECT_TRUE(Fake.ScreenDouble.LoadedCursors.empty());
        EXPECT_EQ(Instructions(), LoadText(Msg::ExploreInstructions));
        EXPECT_NE(World->CurrentRoom(), nullptr);
    });
    EXPECT_TRUE(LoopRan);
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
}

struct TFaultCase {
    const char* Name;
    std::function<void(const std::string& Data)> Break;
    // The one message the user sees; %s is the data folder.
    const char* Message;
    TMsgDlgType Type;
    bool WindowMade;
};

class FaultTest : public ProgramTest, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(FaultTest, ShowsOneMessageAndEndsWithoutTheLoop) {
    const TFaultCase& Case = GetParam();
    Case.Break(DataPath());
    bool LoopRan = false;
    EXPECT_EQ(RunProgram(Windows.Steps([&] { LoopRan = true; })), 0);

    EXPECT_FALSE(LoopRan);
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, Format(Case.Message, {DataPath()}));
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, Case.Type);
    EXPECT_EQ(Windows.MainWindow != nullptr, Case.WindowMade);
    // A failed main window still gets its dialogs.
    EXPECT_EQ(Windows.DlgAbout != nullptr, Case.WindowMade);
    EXPECT_EQ(StartupFailed, Case.WindowMade);
    // The setting is written at the end whatever happened.
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey].count("SplashScreen"), 1u);
    Windows.Destroy();
    EXPECT_EQ(World, nullptr);
    EXPECT_EQ(AC8Library, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, FaultTest,
    ::testing::Values(
        TFaultCase{"LibraryMissing", [](const std::string& Data) { fs::remove(Data + "pelora.ac8"); },
                   "Sorry! We cannot find the needed file \"%spelora.ac8\".", TMsgDlgType::Error, false},
        TFaultCase{"ScriptMissing", [](const std::string& Data) { fs::remove(Data + "dat/zub_init.dat"); },
                   "Sorry! We cannot find the needed file \"%sdat/zub_init.dat\".", TMsgDlgType::Error, false},
        TFaultCase{"LibraryNotALibrary",
                   [](const std::string& Data) { WriteFile(Data + "pelora.ac8", std::string(4096, 'x')); },
                   "Tollivar encountered a problem on start-up: ValidateAC8FileHeader: header invalid",
                   TMsgDlgType::Plain, true},
        TFaultCase{"LibraryEmpty", [](const std::string& Data) { WriteFile(Data + "pelora.ac8", ""); },
                   "Tollivar encountered a problem on start-up: ValidateAC8FileHeader: header invalid",
                   TMsgDlgType::Plain, true}),
    [](const ::testing::TestParamInfo<TFaultCase>& Info) { return std::string(Info.param.Name); });

// An init script whose first room does not exist: the world says so itself
// and asks whether to quit.
class MissingFirstRoomTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingFirstRoomTest, WorldReportsItAndTheAnswerDecidesTheEnd) {
    const bool Quit = GetParam();
    fs::remove(DataPath() + "dat/zub_init.dat");
    std::ifstream Shipped(std::string(PELORA_APP_DIR) + "/dat/zub_init.txt");
    std::string Script((std::istreambuf_iterator<char>(Shipped)), std::istreambuf_iterator<char>());
    const size_t Begin = Script.find("BEGIN MAP");
    ASSERT_NE(Begin, std::string::npos);
    Script.replace(Begin, 9, "BEGIN NOWHERE");
    WriteFile(DataPath() + "dat/zub_init.txt", Script);
    Fake.Boxes.Answers = {Quit ? TModalResult::Yes : TModalResult::No};

    bool LoopRan = false;
    RunProgram(Windows.Steps([&] {
        LoopRan = true;
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        EXPECT_EQ(Fake.Boxes.Shown[0].Text, LoadText(Msg::NilPointer) + "\r\n\r\nQuit game?");
        EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, TMsgDlgButtons::YesNo);
        ASSERT_NE(World, nullptr);
        EXPECT_EQ(World->CurrentRoom(), nullptr);
        Form().show();
        // Pointer and list do nothing without a room.
        MovePointer({200, 150});
        PressPointer({200, 150});
        ClickListItem(40);
        // "Yes" closes the window at the next tick of the main loop; "No"
        // leaves it open and ticking.
        if (Quit)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().isVisible(); }, 5000));
        else
            EXPECT_FALSE(QTest::qWaitFor([&] { return !Form().isVisible(); }, 300));
    }));
    EXPECT_TRUE(LoopRan);
    EXPECT_FALSE(StartupFailed);
    EXPECT_EQ(Fake.Boxes.Shown.size(), 1u);
    // The text form was compiled over the missing compiled one.
    EXPECT_TRUE(fs::exists(DataPath() + "dat/zub_init.dat"));
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingFirstRoomTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Yes" : "No"; });

// The About box at start, and what its check box leaves in the settings.
struct TSplashCase {
    const char* Name;
    bool SettingBefore;  // "SplashScreen" at start
    bool Untick;         // the user unticks the box while it is up
    bool Shown;
    int SettingAfter;
};

class SplashTest : public ProgramTest, public ::testing::WithParamInterface<TSplashCase> {};

TEST_P(SplashTest, AboutBoxAtStartAndItsCheckBoxPersisted) {
    const TSplashCase& Case = GetParam();
    Fake.Registry.Numbers[ProgramKey]["SplashScreen"] = Case.SettingBefore ? 1 : 0;
    bool Shown = false;
    QTimer Watch;
    Watch.setInterval(10);
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        TDlgAbout* About = Windows.DlgAbout.get();
        if (!About || !About->isVisible() || QApplication::activeModalWidget() != About) return;
        Shown = true;
        // Over a main window that is already on the screen.
        EXPECT_TRUE(Form().isVisible());
        auto* Box = About->findChild<QCheckBox*>("chkShowScreen");
        ASSERT_NE(Box, nullptr);
        EXPECT_TRUE(Box->isChecked());
        if (Case.Untick) QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(6, Box->height() / 2));
        QTest::mouseClick(About->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    Watch.start();
    RunProgramWith([&] {
        // Long enough for the queued call that shows the box and the watch.
        QTest::qWait(300);
        EXPECT_FALSE(Windows.DlgAbout->isVisible());
    });
    EXPECT_EQ(Shown, Case.Shown);
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey]["SplashScreen"], Case.SettingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, SplashTest,
    ::testing::Values(TSplashCase{"ShownAndKept", true, false, true, 1},
                      TSplashCase{"ShownAndSwitchedOff", true, true, true, 0},
                      TSplashCase{"SwitchedOffBefore", false, false, false, 0}),
    [](const ::testing::TestParamInfo<TSplashCase>& Info) { return std::string(Info.param.Name); });

TEST_F(ProgramTest, DialogsMakeTheirControlsWhenFirstShown) {
    Fake.Registry.Numbers[ProgramKey]["SplashScreen"] = 0;
    bool HelpBuiltWhileUp = false;
    QTimer Watch;
    Watch.setInterval(10);
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        TDlgHelp* Help = Windows.DlgHelp.get();
        if (!Help || QApplication::activeModalWidget() != Help) return;
        HelpBuiltWhileUp = Help->Built() && Help->findChild<QPushButton*>("cmdOK");
        QTest::mouseClick(Help->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    Watch.start();
    RunProgramWith([&] {
        // Both exist from the start, in their order, with nothing made yet.
        ASSERT_TRUE(Windows.DlgAbout && Windows.DlgHelp);
        EXPECT_FALSE(Windows.DlgAbout->Built());
        EXPECT_FALSE(Windows.DlgHelp->Built());
        EXPECT_EQ(Windows.DlgAbout->windowTitle(), QString("Tollivar: About"));
        QTest::mouseClick(Form().cmdHelp, Qt::LeftButton);
        EXPECT_TRUE(HelpBuiltWhileUp);
        EXPECT_FALSE(Windows.DlgAbout->Built());
    });
}

TEST_F(ProgramTest, HelpButtonOpensTheInstructionsModally) {
    int Seen = 0;
    QTimer Watch;
    Watch.setInterval(10);
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        TDlgHelp* Help = Windows.DlgHelp.get();
        if (!Help || QApplication::activeModalWidget() != Help) return;
        ++Seen;
        EXPECT_EQ(Help->windowTitle(), QString("Instructions"));
        QTest::mouseClick(Help->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    Watch.start();
    RunProgramWith([&] {
        QTest::mouseClick(Form().cmdHelp, Qt::LeftButton);
        EXPECT_EQ(Seen, 1);
        EXPECT_FALSE(Windows.DlgHelp->isVisible());
    });
}
