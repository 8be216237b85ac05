// The real program in its own X server: the window appears as designed, a
// second start hands over to the first, a missing library stops the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "XSession.h"

namespace fs = std::filesystem;

namespace {

const char* const MainTitle = "^Hobbeck Tollivar$";
const char* const BoxTitle = "^Tollivar$";

std::string ReadFile(const fs::path& Path) {
    std::ifstream File(Path);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

void WriteFile(const fs::path& Path, const std::string& Text) {
    fs::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

// One user's world for the program: fresh settings, runtime and temporary
// folders (so the single-instance lock is the test's own), and a data folder
// reached through DevHome.
class E2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string Pattern = (fs::temp_directory_path() / "pelora-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
        Home = Pattern;
        for (const char* Sub : {"config", "runtime", "tmp", "dev/pelora/dat"}) fs::create_directories(Home / Sub);
        chmod((Home / "runtime").c_str(), 0700);
        WriteFile(Home / "config" / "Qev Software.conf", "[General]\nDevHome=" + (Home / "dev").string() + "\n");
    }
    void TearDown() override {
        std::error_code Error;
        fs::remove_all(Home, Error);
    }

    fs::path Data() const { return Home / "dev" / "pelora"; }

    // The image library and the init script: the shipped ones when the build
    // made them, otherwise stand-ins that only need to exist.
    void FillData(bool Library = true, bool Script = true) {
        const fs::path Shipped = PELORA_APP_DIR;
        if (Library) {
            if (fs::exists(Shipped / "pelora.ac8"))
                fs::copy_file(Shipped / "pelora.ac8", Data() / "pelora.ac8");
            else
                WriteFile(Data() / "pelora.ac8", "");
        }
        if (Script) {
            bool Copied = false;
            for (const char* Name : {"zub_init.txt", "zub_init.dat"})
                if (fs::exists(Shipped / "dat" / Name)) {
                    fs::copy_file(Shipped / "dat" / Name, Data() / "dat" / Name);
                    Copied = true;
                }
            if (!Copied) WriteFile(Data() / "dat" / "zub_init.txt", "");
        }
    }

    TChild StartPelora() { return TChild({PELORA_EXE}, ProgramEnvironment()); }

    std::map<std::string, std::string> ProgramEnvironment() {
        auto Env = X.Environment();
        Env["XDG_CONFIG_HOME"] = (Home / "config").string();
        Env["XDG_RUNTIME_DIR"] = (Home / "runtime").string();
        Env["TMPDIR"] = (Home / "tmp").string();
        Env["QT_QPA_PLATFORM"] = "xcb";
        // libxkbcommon-x11 reads the keymap's names with strndup past their
        // ends, which the strict string checks of a sanitized run report
        // inside the X start-up; the program's own code keeps every check.
        const char* Asan = std::getenv("ASAN_OPTIONS");
        Env["ASAN_OPTIONS"] = std::string(Asan ? Asan : "") + ":strict_string_checks=0";
        return Env;
    }

    std::string ProgramSettings() const { return ReadFile(Home / "config" / "Qev Software" / "Pelora.conf"); }

    std::string Shot(const std::string& Name, unsigned long Window = 0) {
        fs::create_directories(SCREENSHOT_DIR);
        const std::string Path = std::string(SCREENSHOT_DIR) + "/" + Name + ".png";
        X.Screenshot(Path, Window);
        return Path;
    }

    // Waits until the window shows its yellow score line: mapped is not yet
    // painted.
    bool WaitUntilPainted(unsigned long Window) {
        return WaitUntil([&] { return X.PixelOf(Shot("painted", Window), 20, 358) == "255,255,0"; });
    }

    fs::path Home;
    TXSession X;
};

TEST_F(E2ETest, MainWindowAppearsCentredWithItsClientSize) {
    FillData();
    TChild Pelora = StartPelora();
    const unsigned long Window = X.WaitForWindow(MainTitle);
    ASSERT_NE(Window, 0u) << "no main window on " << X.Display();

    const TGeometry Place = X.Geometry(Window);
    EXPECT_EQ(Place.Width, 592);
    EXPECT_EQ(Place.Height, 408);
    EXPECT_EQ(Place.X, (1024 - 592) / 2);
    EXPECT_EQ(Place.Y, (768 - 408) / 2);

    // What a person sees: the yellow score line and the black shadow strip
    // right of the map panel.
    ASSERT_TRUE(WaitUntilPainted(Window));
    const std::string Picture = Shot("main-window", Window);
    EXPECT_EQ(X.PixelOf(Picture, 20, 358), "255,255,0");
    EXPECT_EQ(X.PixelOf(Picture, 420, 100), "0,0,0");

    // Closed as a window manager would close it: the program ends normally
    // and writes its setting.
    X.RequestClose(Window);
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_NE(ProgramSettings().find("SplashScreen=1"), std::string::npos) << ProgramSettings();
}

TEST_F(E2ETest, ClickingFindStatesStartsTheQuizOnTheScoreLine) {
    FillData();
    TChild Pelora = StartPelora();
    const unsigned long Window = X.WaitForWindow(MainTitle);
    ASSERT_NE(Window, 0u);
    const TGeometry Place = X.Geometry(Window);
    const TGeometry ScoreLine{12, 352, 381, 15};
    ASSERT_TRUE(WaitUntilPainted(Window));
    // Exploring: the score line is an empty yellow bar.
    const double Empty = X.MeanOf(Shot("explore", Window), ScoreLine);
    EXPECT_NEAR(Empty, 2.0 / 3.0, 0.01);

    // Click the "Find states" button: the score line gets its text.
    X.MoveMouse(Place.X + 156 + 8, Place.Y + 332 + 8);
    X.Click();
    EXPECT_TRUE(WaitUntil([&] { return X.MeanOf(Shot("find-states", Window), ScoreLine) < Empty - 0.02; }));
}

TEST_F(E2ETest, CapsLockStateComesFromTheXServer) {
    auto Probe = [&] { return Capture({CAPSLOCK_PROBE}, ProgramEnvironment()); };
    EXPECT_EQ(Probe(), "0\n");
    X.Key("Caps_Lock");
    EXPECT_EQ(Probe(), "1\n");
    X.Key("Caps_Lock");
    EXPECT_EQ(Probe(), "0\n");
}

TEST_F(E2ETest, SecondStartShowsNothingAndBringsTheFirstForward) {
    FillData();
    TChild First = StartPelora();
    const unsigned long Window = X.WaitForWindow(MainTitle);
    ASSERT_NE(Window, 0u);
    const unsigned long Holder = X.MakeFocusHolder();
    ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Holder; }));

    TChild Second = StartPelora();
    EXPECT_EQ(Second.Wait(), std::optional<int>(0)) << "the second start did not end";
    EXPECT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Window; })) << "the first window did not take the focus";
    // Nothing new: one window with the name, no box.
    EXPECT_EQ(X.FindWindows("Tollivar"), std::vector<unsigned long>{Window});
    EXPECT_TRUE(First.Running());
    Shot("second-start");
    // The refused start still wrote its setting.
    EXPECT_NE(ProgramSettings().find("SplashScreen=1"), std::string::npos);
}

TEST_F(E2ETest, MissingLibraryStopsTheStartWithAnErrorBox) {
    FillData(/*Library=*/false);
    TChild Pelora = StartPelora();
    const unsigned long Box = X.WaitForWindow(BoxTitle);
    ASSERT_NE(Box, 0u) << "no error box";
    Shot("missing-library", Box);
    EXPECT_TRUE(X.FindWindows(MainTitle).empty());
    EXPECT_TRUE(Pelora.Running());

    // Answering the box ends the program, and still no main window appeared.
    X.Focus(Box);
    X.Key("Return");
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
    EXPECT_TRUE(X.FindWindows(MainTitle).empty());
    EXPECT_NE(ProgramSettings().find("SplashScreen=1"), std::string::npos);
}

}  // namespace
