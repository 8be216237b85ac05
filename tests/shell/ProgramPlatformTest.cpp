// The Qt platform with the program's own parts: the start-up and the
// program's identity against the real settings files, and the program's
// pictures and cursors in its resources.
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

#include "FakePlatform.h"
#include "Files.h"
#include "Identity.h"
#include "MainWindow.h"
#include "PaintBoxFixture.h"
#include "QtPlatform.h"
#include "QtSettings.h"
#include "SettingsFolder.h"
#include "ShellTestSupport.h"
#include "Startup.h"
#include "VersionRecord.h"
#include <gtest/gtest.h>

namespace {

// The version record reaches Qt and the desktop; the settings files stay
// where they were.
TEST_F(QtSettingsTest, IdentityCarriesTheVersionRecordAndMovesNoSettings) {
    // TRestore reads the application's identity when it is built and writes it back in its
    // destructor. That also happens when an ASSERT ends the test early, so
    // SetApplicationIdentity's changes to the shared application object do not reach later tests.
    struct TRestore {
        QString Name = QCoreApplication::applicationName();
        QString Version = QCoreApplication::applicationVersion();
        QString Organisation = QCoreApplication::organizationName();
        QString Desktop = QGuiApplication::desktopFileName();
        ~TRestore() {
            QCoreApplication::setApplicationName(Name);
            QCoreApplication::setApplicationVersion(Version);
            QCoreApplication::setOrganizationName(Organisation);
            QGuiApplication::setDesktopFileName(Desktop);
        }
    } Restore;
    // This runs after Restore is built, so the snapshot holds the identity from before this call.
    // The display name is not among the values TRestore puts back.
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), "Tollivar");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0");
    EXPECT_EQ(QCoreApplication::organizationName(), "Qev Software");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "pelora");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Tollivar");
    EXPECT_STREQ(VersionRecord::FileVersion, "1.0.0.1");
    EXPECT_STREQ(VersionRecord::ProductVersion, "1.0.0");
    EXPECT_STREQ(VersionRecord::InternalName, "Pelora");
    // The settings paths come from the organisation and the internal name Pelora, not from the
    // shown name Tollivar. Config() is the temporary folder that SetUp passed to UseFolder.
    EXPECT_EQ(TQtSettings::FileOfKey(ProgramKey), Config() + "Qev Software/Pelora.conf");
    EXPECT_EQ(TQtSettings::FileOfKey(CompanyKey), Config() + "Qev Software.conf");
    TQtSettings Settings;
    // Opening with true creates the key. Writing one value and closing the key makes the .conf
    // file appear on disk.
    ASSERT_TRUE(Settings.OpenKey(ProgramKey, true));
    Settings.WriteBool("SplashScreen", false);
    Settings.CloseKey();
    EXPECT_TRUE(QFile::exists(ToQString(Config() + "Qev Software/Pelora.conf")));
}

TEST_F(QtSettingsTest, DeveloperFolderIsReadFromTheOrganisationFile) {
    // DevHome in the organisation-wide file names a developer folder. Its pelora subfolder must
    // exist for start-up to take it as DataFolder, which then carries a trailing slash.
    WriteTextFile(Config() + "Qev Software.conf", "[General]\nDevHome=" + Temp.Path() + "dev\n");
    MakeFolder(Temp.Path() + "dev/pelora");
    // Fake is built before Qt, so Qt is destroyed first and gives the fake platform back.
    TFakePlatform Fake;
    TQtPlatform Qt;
    // The start-up state is global, so it is reset both before and after the run. That keeps
    // StartupFailed, DataFolder and ShowSplash from passing between tests.
    ResetStartupState();
    MainUnitStartup();
    EXPECT_FALSE(StartupFailed);
    EXPECT_EQ(DataFolder, Temp.Path() + "dev/pelora/");
    MainUnitExit();
    // A plain QSettings with the same organisation and program names reads back what MainUnitExit
    // wrote. SplashScreen is stored as 1.
    QSettings Written(QSettings::NativeFormat, QSettings::UserScope, "Qev Software", "Pelora");
    EXPECT_EQ(Written.value("SplashScreen").toInt(), 1);
    ResetStartupState();
}

TEST_F(QtSettingsTest, UnwritableSettingsGiveDefaultsWithoutAWord) {
    // A file where the settings folder should be: nothing can be made there.
    WriteTextFile(Temp.Path() + "blocked", "");
    // The settings path now lies below a regular file, so no folder or settings file can be
    // created there.
    UseFolder(Temp.Path() + "blocked/config");
    TFakePlatform Fake;
    TQtPlatform Qt;
    ResetStartupState();
    MainUnitStartup();
    MainUnitExit();
    // Start-up still succeeds. ShowSplash keeps its default, DataFolder falls back to the
    // executable's folder, and no message box is shown.
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(ShowSplash);
    EXPECT_EQ(DataFolder, ExecutableFolder());
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    ResetStartupState();
}

// Ready pixels -------------------------------------------------------------------------------

// What the program shows at start comes as ready pixels: the same pictures
// as the PNGs the desktop and the tests get, pointed at where the resource
// lies instead of decoded into a copy.
TEST(ReadyPixelsTest, ResourcesHoldThePngsPixelsAndAreReadInPlace) {
    ProgramIcon();  // makes the program's pictures known
    struct TCase {
        const char* Resource;
        const char* Png;
    };
    const TCase Cases[] = {
        {":/cursors/3000.argb", "cursor_action.png"}, {":/cursors/3001.argb", "cursor_url.png"},
        {":/icons/pelora_16.argb", "icon_16.png"},     {":/icons/pelora_24.argb", "icon_24.png"},
        {":/icons/pelora_32.argb", "icon_32.png"},     {":/icons/pelora_48.argb", "icon_48.png"},
        {":/icons/pelora_64.argb", "icon_64.png"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Resource);
        // The ARGB32 format is checked first. The PNG is then converted to that format, so the
        // comparison is pixel by pixel.
        const QImage Ready = ReadPicture(QString::fromLatin1(C.Resource));
        ASSERT_FALSE(Ready.isNull());
        EXPECT_EQ(Ready.format(), QImage::Format_ARGB32);
        const QImage Drawn = QImage(QStringLiteral(PELORA_PICTURES_DIR "/") + QString::fromLatin1(C.Png));
        ASSERT_FALSE(Drawn.isNull());
        EXPECT_EQ(Ready, Drawn.convertToFormat(QImage::Format_ARGB32));
        const QResource Stored(QString::fromLatin1(C.Resource));
        // The offset is 12 bytes: a 4-byte magic, a 4-byte width and a 4-byte height. Equal
        // pointers mean the image wraps the resource's own memory instead of a decoded copy.
        EXPECT_EQ(Ready.constBits(), Stored.data() + 12);
    }
}

// Cursors ------------------------------------------------------------------------------------

TEST(QtCursorTest, NumbersMapOntoCursors) {
    // The cursor table is global. It is cleared at the start and at the end so that cursors loaded
    // here do not reach other tests.
    TQtCursorTable::Clear();
    // -1 gives the blank cursor. 0, 100, 250 and any number not yet loaded give the arrow.
    EXPECT_EQ(TQtCursorTable::CursorOf(-1).shape(), Qt::BlankCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(100).shape(), Qt::ArrowCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(250).shape(), Qt::ArrowCursor);
    // Before a hand is loaded its number shows the arrow.
    EXPECT_EQ(TQtCursorTable::CursorOf(1).shape(), Qt::ArrowCursor);

    TQtScreen Screen;
    // No cursor resource exists for 4242, so the load fails and number 2 still maps to the arrow.
    // The 3000 load below reads :/cursors/3000.argb.
    EXPECT_FALSE(Screen.LoadCursor(2, 4242));
    EXPECT_EQ(TQtCursorTable::CursorOf(2).shape(), Qt::ArrowCursor);
    ASSERT_TRUE(Screen.LoadCursor(1, 3000));
    const QCursor Hand = TQtCursorTable::CursorOf(1);
    EXPECT_EQ(Hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(Hand.hotSpot(), QPoint(12, 5));
    EXPECT_EQ(Hand.pixmap().size(), QSize(32, 32));
    TQtCursorTable::Clear();
}

// SetCursor both keeps the number, which Cursor() returns, and sets the view widget's shape.
// Number 1 shows the arrow until LoadCursor(1, 3000) turns it into a bitmap cursor.
TEST_F(QtPaintBoxTest, CursorNumbersReachTheView) {
    TQtCursorTable::Clear();
    const struct {
        int16_t Number;
        Qt::CursorShape Shape;
    } Cases[] = {{-1, Qt::BlankCursor}, {0, Qt::ArrowCursor}, {1, Qt::ArrowCursor}, {100, Qt::ArrowCursor}};
    for (const auto& Case : Cases) {
        Box->SetCursor(Case.Number);
        EXPECT_EQ(Box->Cursor(), Case.Number);
        EXPECT_EQ(View()->cursor().shape(), Case.Shape) << Case.Number;
    }
    TQtScreen Screen;
    ASSERT_TRUE(Screen.LoadCursor(1, 3000));
    Box->SetCursor(1);
    EXPECT_EQ(View()->cursor().shape(), Qt::BitmapCursor);
    TQtCursorTable::Clear();
}

}  // namespace
