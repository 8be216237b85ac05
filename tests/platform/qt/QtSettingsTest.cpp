// Settings keys as QSettings files.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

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

#include "FakePlatform.h"
#include "Files.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtSettings.h"
#include "QtWarmUp.h"
#include "SettingsFolder.h"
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

// The program's own key, as the start-up opens it.
const char* const ProgramKey = "Software\\Qev Software\\Pelora";

// Only keys under "Software" map to a file. The next part names a file under Config(), a further
// part names a file in that part's folder, and any deeper part stays in that same file, so
// "...\Pelora\Extra" gives "Qev Software/Pelora.conf". Any other key, the empty one included,
// gives "".
TEST_F(QtSettingsTest, KeysMapOntoTheSettingsFiles) {
    const struct {
        const char* Key;
        std::string File;
    } Cases[] = {{"Software\\Qev Software\\Pelora", Config() + "Qev Software/Pelora.conf"},
                 {"Software\\Qev Software", Config() + "Qev Software.conf"},
                 {"Software\\Qev Software\\Pelora\\Extra", Config() + "Qev Software/Pelora.conf"},
                 {"Hardware\\Qev Software", ""},
                 {"", ""}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Key);
        EXPECT_EQ(TQtSettings::FileOfKey(Case.Key), Case.File);
    }
}

// A key exists just when its file does, so opening without creating fails until a creating open
// has been closed. "Elsewhere" maps to no file, so even a creating open fails.
TEST_F(QtSettingsTest, KeyExistsWhenItsFileDoesAndCreatingMakesIt) {
    TQtSettings Settings;
    EXPECT_FALSE(Settings.OpenKey(ProgramKey, false));
    EXPECT_FALSE(QFile::exists(ToQString(Config() + "Qev Software/Pelora.conf")));
    EXPECT_TRUE(Settings.OpenKey(ProgramKey, true));
    Settings.CloseKey();
    EXPECT_TRUE(QFile::exists(ToQString(Config() + "Qev Software/Pelora.conf")));
    EXPECT_TRUE(Settings.OpenKey(ProgramKey, false));
    EXPECT_FALSE(Settings.OpenKey("Software\\Qev Software", false));
    EXPECT_FALSE(Settings.OpenKey("Elsewhere", true));
}

TEST_F(QtSettingsTest, ValuesReadBackAndWrongKindsRaise) {
    {
        TQtSettings Settings;
        ASSERT_TRUE(Settings.OpenKey(ProgramKey, true));
        Settings.WriteBool("SplashScreen", false);
        Settings.WriteBool("Other", true);
        Settings.WriteString("Directory", "/opt/pelora");
        Settings.WriteString("Word", "yes");
        Settings.CloseKey();
    }
    // A fresh object reads the values back through the file, not from the writer's memory.
    TQtSettings Settings;
    ASSERT_TRUE(Settings.OpenKey(ProgramKey, false));
    EXPECT_FALSE(Settings.ReadBool("SplashScreen"));
    EXPECT_TRUE(Settings.ReadBool("Other"));
    EXPECT_EQ(Settings.ReadString("Directory"), "/opt/pelora");
    // A missing string reads as empty, but a missing bool raises ESettingsError, and so does a
    // bool stored as the word "yes".
    EXPECT_EQ(Settings.ReadString("Missing"), "");
    EXPECT_THROW(Settings.ReadBool("Missing"), ESettingsError);
    EXPECT_THROW(Settings.ReadBool("Word"), ESettingsError);
    Settings.CloseKey();
    // With no key open, reads and writes both raise.
    EXPECT_THROW(Settings.ReadBool("SplashScreen"), ESettingsError);
    EXPECT_THROW(Settings.WriteBool("SplashScreen", true), ESettingsError);
}

}  // namespace

// A lock beside the settings that can be neither taken nor removed (here a
// folder of its name, as a stale lock in a folder the user cannot write to
// behaves) costs the write, after a bounded wait, and never the program.
TEST_F(QtSettingsTest, AWriteGivesUpOnALockThatNeverComesFree) {
    {
        // Creates the settings file first, so that the lock sits beside an existing file.
        TQtSettings Settings;
        ASSERT_TRUE(Settings.OpenKey(ProgramKey, true));
        Settings.CloseKey();
    }
    const std::string File = TQtSettings::FileOfKey(ProgramKey);
    MakeFolder(File + ".lock");
    // A folder with something inside can neither be opened as a lock file nor removed as an empty
    // folder.
    MakeFolder(File + ".lock/inside");
    // Old enough to be taken for stale, so that removing it is tried.
    const std::string Touch = "touch -d '2 hours ago' '" + File + ".lock'";
    ASSERT_EQ(std::system(Touch.c_str()), 0);
    // The write runs on its own thread so that the test can bound its wait.
    auto Writing = std::async(std::launch::async, [&] {
        TQtSettings Settings;
        if (!Settings.OpenKey(ProgramKey, false)) return std::string("not opened");
        std::string Outcome = "written";
        try {
            Settings.WriteBool("SplashScreen", false);
        } catch (const ESettingsError&) {
            Outcome = "refused";
        }
        Settings.CloseKey();
        return Outcome;
    });
    if (Writing.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // The writer waits for ever: nothing can end it but the process.
        std::fprintf(stderr, "the settings write still waits on its lock after 30 s\n");
        // A normal return would block in the future's destructor, which waits for the task, so the
        // process ends at once.
        std::_Exit(1);
    }
    EXPECT_EQ(Writing.get(), "refused");
    QFile Written(ToQString(File));
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    // The refused write left no trace of the value in the file.
    EXPECT_FALSE(Written.readAll().contains("SplashScreen"));
}
