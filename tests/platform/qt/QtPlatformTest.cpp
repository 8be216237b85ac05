// The Qt platform as a whole, and the reading ahead of fonts.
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

TEST(QtPlatformTest, InstallsItselfAndGivesThePreviousOneBack) {
    TFakePlatform Fake;
    {
        TQtPlatform Qt;
        EXPECT_EQ(&Platform(), &Qt);
        // Offscreen and true colour: no palette, no Caps Lock from X.
        EXPECT_GT(Qt.Display().BitsPerPixel(), 8);
        EXPECT_EQ(Qt.Display().Planes(), 1);
        EXPECT_TRUE(Qt.Display().PaletteInStaticUse());
        EXPECT_EQ(Qt.Display().NumColors(), -1);
        EXPECT_FALSE(Qt.Keyboard().CapsLockOn());
        std::array<TPaletteEntry, 256> System;
        Qt.Display().GetSystemPaletteEntries(System);
        EXPECT_EQ(System[0], (TPaletteEntry{0, 0, 0, 0}));
        EXPECT_EQ(System[255], (TPaletteEntry{255, 255, 255, 0}));
        TLogPalette Palette;
        const HPALETTE Handle = Qt.Display().CreatePalette(Palette);
        EXPECT_NE(Handle, 0u);
        EXPECT_NE(Qt.Display().PaletteOf(Handle), nullptr);
        Qt.Display().DeleteObject(Handle);
        EXPECT_EQ(Qt.Display().PaletteOf(Handle), nullptr);
        Qt.Application().SetTitle("Tollivar");
        EXPECT_EQ(Qt.Application().Title(), "Tollivar");
    }
    EXPECT_EQ(&Platform(), &Fake);
}

// Receives the addresses the desktop would have opened.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    void Open(const QUrl& Url) { Opened.push_back(Url); }
};

TEST(QtPlatformTest, ShellHandsTheAddressToTheDesktop) {
    TUrlCatcher Catcher;
    QDesktopServices::setUrlHandler("http", &Catcher, "Open");
    TQtShell Shell;
    EXPECT_TRUE(Shell.OpenAddress("http://www.example.com/pelora"));
    // An address without its scheme is taken as a web address.
    EXPECT_TRUE(Shell.OpenAddress("www.example.com"));
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(Catcher.Opened.size(), 2u);
    EXPECT_EQ(Catcher.Opened[0], QUrl("http://www.example.com/pelora"));
    EXPECT_EQ(Catcher.Opened[1].host(), "www.example.com");
    EXPECT_EQ(Catcher.Opened[1].scheme(), "http");
}

TEST(QtPlatformTest, ClockNeverRunsBackAndGivesTheTimeOfDay) {
    TQtClock Clock;
    const uint32_t First = Clock.TickCount();
    const uint32_t Second = Clock.TickCount();
    EXPECT_LE(int32_t(First - Second), 0);
    const TTimeOfDay Now = Clock.TimeOfDay();
    EXPECT_TRUE(Now.Hour >= 0 && Now.Hour < 24 && Now.Minute < 60 && Now.Second < 61 && Now.Millisecond < 1000);
}

// Qt takes the start-up notification's id out of the environment while the
// warm-up thread reads it; moved to the end first, its going moves no other
// variable.
TEST(WarmUpTest, AVariableMovedLastKeepsItsValueAndTheOthersTheirOrder) {
    ASSERT_EQ(setenv("PELORA_TEST_FIRST", "1", 1), 0);
    ASSERT_EQ(setenv("PELORA_TEST_MOVED", "two", 1), 0);
    ASSERT_EQ(setenv("PELORA_TEST_THIRD", "3", 1), 0);
    auto Entries = [] {
        std::vector<std::string> Result;
        for (char** Entry = environ; *Entry; ++Entry) Result.emplace_back(*Entry);
        return Result;
    };
    std::vector<std::string> Expected = Entries();
    const auto Moved = std::find(Expected.begin(), Expected.end(), "PELORA_TEST_MOVED=two");
    ASSERT_NE(Moved, Expected.end());
    ASSERT_NE(Moved + 1, Expected.end()) << "the variable is last already; the test would show nothing";
    std::rotate(Moved, Moved + 1, Expected.end());

    MoveVariableLast("PELORA_TEST_MOVED");
    // Neither a name that only begins another's nor one that is not set
    // moves anything.
    MoveVariableLast("PELORA_TEST_MOVE");
    MoveVariableLast("PELORA_TEST_NOT_SET");
    EXPECT_EQ(Entries(), Expected);
    EXPECT_STREQ(std::getenv("PELORA_TEST_MOVED"), "two");

    // Taken out, it leaves every other variable where it was.
    ASSERT_EQ(unsetenv("PELORA_TEST_MOVED"), 0);
    Expected.pop_back();
    EXPECT_EQ(Entries(), Expected);
    for (const char* Name : {"PELORA_TEST_FIRST", "PELORA_TEST_THIRD"}) unsetenv(Name);
}

// The warm-up thread reads numbers the way fontconfig does (strtod under
// the process's locale). The locale the application object would set is
// set before the thread starts, so that the thread never sees it change:
// under a decimal-comma locale the thread reads "1,5" as one and a half
// from its very first step.
TEST(WarmUpTest, TheLocaleIsSetBeforeTheThreadStarts) {
    TEnvironmentGuard Guard({"LC_ALL"});
    const std::string Before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing (scripts/install-deps.sh test makes it)";
    std::setlocale(LC_ALL, "C");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    double Read = 0;
    std::string Point;
    {
        TWarmUp Ahead;
        Ahead.Then([&] {
            Read = std::strtod("1,5", nullptr);
            Point = std::localeconv()->decimal_point;
        });
        Ahead.Finish();
    }
    const std::string After = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_ALL, Before.c_str());
    EXPECT_EQ(Read, 1.5);
    EXPECT_EQ(Point, ",");
    EXPECT_EQ(After, "de_DE.UTF-8");
}

}  // namespace

#include "QtPlatformTest.moc"
