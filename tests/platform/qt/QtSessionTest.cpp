// The window system the tutor asks Qt for.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QPushButton>
#include <QResource>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "EnvironmentGuard.h"
#include "FakePlatform.h"
#include "Files.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtSettings.h"
#include "QtWarmUp.h"
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Each row gives QT_QPA_PLATFORM's value, DISPLAY's value, the command line and the platform
// string expected back, where an empty string means no choice is added. With nothing requested and
// DISPLAY set to ":0", the answer is "xcb;wayland", which Qt tries in that order; with no DISPLAY
// only "wayland" is left.
TEST(SessionPlatformTest, AnXDisplayIsPreferredUnlessTheUserChose) {
    const struct {
        const char* Name;
        std::string Requested, XDisplay;
        std::vector<std::string> Arguments;
        std::string Chosen;
    } Cases[] = {
        {"X display only", "", ":0", {"pelora"}, "xcb;wayland"},
        {"Wayland session with XWayland", "", ":1", {"pelora"}, "xcb;wayland"},
        {"Wayland without X", "", "", {"pelora"}, "wayland"},
        {"chosen in the environment", "offscreen", ":0", {"pelora"}, ""},
        {"chosen on the command line", "", ":0", {"pelora", "-platform", "wayland"}, ""},
        {"chosen with two dashes", "", "", {"pelora", "--platform", "xcb"}, ""},
        {"the program's own name does not count", "", ":0", {"-platform"}, "xcb;wayland"},
    };
    for (const auto& Case : Cases) {
        // Names the failing row in the test's output.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(SessionPlatform(Case.Requested, Case.XDisplay, Case.Arguments), Case.Chosen);
    }
}

TEST(SessionPlatformTest, TheChoiceGoesRightAfterTheProgramsName) {
    // The guard is given both variables the test changes, which TQtArguments reads when it is
    // built.
    TEnvironmentGuard Guard({"QT_QPA_PLATFORM", "DISPLAY"});
    unsetenv("QT_QPA_PLATFORM");
    setenv("DISPLAY", ":7", 1);
    std::string Program = "pelora", Other = "-style=fusion";
    char* Argv[] = {Program.data(), Other.data(), nullptr};
    TQtArguments Arguments(2, Argv);
    // Two entries go in right after argv[0], "-platform" and the value SessionPlatform gives, so
    // the count of 2 becomes 4.
    EXPECT_EQ(Arguments.Count, 4);
    EXPECT_EQ(Arguments.Strings(), (std::vector<std::string>{"pelora", "-platform", "xcb;wayland", "-style=fusion"}));
    // As with main's argv, a null follows the last entry.
    ASSERT_EQ(Arguments.Values()[Arguments.Count], nullptr);
    EXPECT_STREQ(Arguments.Values()[2], "xcb;wayland");

    // A platform named in the environment leaves the arguments as given: only the two originals,
    // then their terminating null.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TQtArguments Untouched(2, Argv);
    EXPECT_EQ(Untouched.Count, 2);
    EXPECT_EQ(Untouched.Strings(), (std::vector<std::string>{"pelora", "-style=fusion"}));
    EXPECT_EQ(Untouched.Values()[2], nullptr);
}

}  // namespace
