// The Qt side of the platform: settings files, message boxes, cursors, the
// view widget, the single-instance lock and its messages, the window system.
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
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtWarmUp.h"
#include "ShellTestSupport.h"
#include "Startup.h"
#include "VersionRecord.h"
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

// Settings -----------------------------------------------------------------------------

class QtSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(Temp.Path() + "config"); }
    void TearDown() override { UseFolder(QDir::homePath().toStdString() + "/.config"); }
    static void UseFolder(const std::string& Folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ToQString(Folder));
    }
    std::string Config() const { return Temp.Path() + "config/"; }

    TTempFolder Temp;
};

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

// The version record reaches Qt and the desktop; the settings files stay
// where they were.
TEST_F(QtSettingsTest, IdentityCarriesTheVersionRecordAndMovesNoSettings) {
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
    SetApplicationIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), "Tollivar");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.0");
    EXPECT_EQ(QCoreApplication::organizationName(), "Qev Software");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "pelora");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Tollivar");
    EXPECT_STREQ(VersionRecord::FileVersion, "1.0.0.1");
    EXPECT_STREQ(VersionRecord::ProductVersion, "1.0.0");
    EXPECT_STREQ(VersionRecord::InternalName, "Pelora");
    EXPECT_EQ(TQtSettings::FileOfKey(ProgramKey), Config() + "Qev Software/Pelora.conf");
    EXPECT_EQ(TQtSettings::FileOfKey(CompanyKey), Config() + "Qev Software.conf");
    TQtSettings Settings;
    ASSERT_TRUE(Settings.OpenKey(ProgramKey, true));
    Settings.WriteBool("SplashScreen", false);
    Settings.CloseKey();
    EXPECT_TRUE(QFile::exists(ToQString(Config() + "Qev Software/Pelora.conf")));
}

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
    TQtSettings Settings;
    ASSERT_TRUE(Settings.OpenKey(ProgramKey, false));
    EXPECT_FALSE(Settings.ReadBool("SplashScreen"));
    EXPECT_TRUE(Settings.ReadBool("Other"));
    EXPECT_EQ(Settings.ReadString("Directory"), "/opt/pelora");
    EXPECT_EQ(Settings.ReadString("Missing"), "");
    EXPECT_THROW(Settings.ReadBool("Missing"), ESettingsError);
    EXPECT_THROW(Settings.ReadBool("Word"), ESettingsError);
    Settings.CloseKey();
    EXPECT_THROW(Settings.ReadBool("SplashScreen"), ESettingsError);
    EXPECT_THROW(Settings.WriteBool("SplashScreen", true), ESettingsError);
}

TEST_F(QtSettingsTest, DeveloperFolderIsReadFromTheOrganisationFile) {
    WriteTextFile(Config() + "Qev Software.conf", "[General]\nDevHome=" + Temp.Path() + "dev\n");
    MakeFolder(Temp.Path() + "dev/pelora");
    TFakePlatform Fake;
    TQtPlatform Qt;
    ResetStartupState();
    MainUnitStartup();
    EXPECT_FALSE(StartupFailed);
    EXPECT_EQ(DataFolder, Temp.Path() + "dev/pelora/");
    MainUnitExit();
    QSettings Written(QSettings::NativeFormat, QSettings::UserScope, "Qev Software", "Pelora");
    EXPECT_EQ(Written.value("SplashScreen").toInt(), 1);
    ResetStartupState();
}

TEST_F(QtSettingsTest, UnwritableSettingsGiveDefaultsWithoutAWord) {
    // A file where the settings folder should be: nothing can be made there.
    WriteTextFile(Temp.Path() + "blocked", "");
    UseFolder(Temp.Path() + "blocked/config");
    TFakePlatform Fake;
    TQtPlatform Qt;
    ResetStartupState();
    MainUnitStartup();
    MainUnitExit();
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(ShowSplash);
    EXPECT_EQ(DataFolder, ExecutableFolder());
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    ResetStartupState();
}

// Message boxes ----------------------------------------------------------------------------

struct TBoxCase {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButton Press;  // NoButton: close the box
    TModalResult Expected;
};

void PrintTo(const TBoxCase& Case, std::ostream* Out) {
    *Out << "type " << int(Case.Type) << ", press " << int(Case.Press);
}

class QtMessageBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(QtMessageBoxTest, ShowsTheTitleIconButtonsAndAnswers) {
    const TBoxCase& Case = GetParam();
    TQtApplication App;
    App.SetTitle("Tollivar");
    TQtMessageBoxes Boxes(App);
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) return;
        Poll.stop();
        Title = Box->windowTitle();
        Text = Box->text();
        Icon = Box->icon();
        Buttons = Box->standardButtons();
        if (Case.Press == QMessageBox::NoButton)
            Box->close();
        else
            Box->button(Case.Press)->click();
    });
    Poll.start(10);
    const TModalResult Answer = Boxes.Show("Something \"quoted\" happened.", Case.Type, Case.Buttons);
    EXPECT_EQ(Title, "Tollivar");
    EXPECT_EQ(Text, "Something \"quoted\" happened.");
    EXPECT_EQ(Icon, Case.Icon);
    EXPECT_EQ(Buttons, Case.Buttons == TMsgDlgButtons::OK ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                          : QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Answer, Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageBoxTest,
    ::testing::Values(
        TBoxCase{TMsgDlgType::Error, TMsgDlgButtons::OK, QMessageBox::Critical, QMessageBox::Ok, TModalResult::OK},
        TBoxCase{TMsgDlgType::Plain, TMsgDlgButtons::OK, QMessageBox::NoIcon, QMessageBox::Ok, TModalResult::OK},
        TBoxCase{TMsgDlgType::Information, TMsgDlgButtons::OK, QMessageBox::Information, QMessageBox::Ok,
                 TModalResult::OK},
        TBoxCase{TMsgDlgType::Warning, TMsgDlgButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes,
                 TModalResult::Yes},
        TBoxCase{TMsgDlgType::Warning, TMsgDlgButtons::YesNo, QMessageBox::Warning, QMessageBox::No,
                 TModalResult::No},
        TBoxCase{TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo, QMessageBox::Question, QMessageBox::Yes,
                 TModalResult::Yes}));

TEST(QtMessageBoxClosing, ClosedBoxAnswersNone) {
    TQtApplication App;
    TQtMessageBoxes Boxes(App);
    for (TMsgDlgButtons Buttons : {TMsgDlgButtons::YesNo, TMsgDlgButtons::OK}) {
        QTimer Poll;
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            if (QWidget* Box = QApplication::activeModalWidget()) {
                Poll.stop();
                Box->close();
            }
        });
        Poll.start(10);
        EXPECT_EQ(Boxes.Show("Continue anyway?", TMsgDlgType::Warning, Buttons), TModalResult::None);
    }
}

// The start finishes its warm-up thread before any box is made (a box may
// start a process to find the session bus): the step runs first, with no
// box on the screen yet, for every box.
TEST(QtMessageBoxClosing, TheStepBeforeEveryBoxRunsBeforeTheBoxIsMade) {
    TQtPlatform Qt;
    std::vector<bool> BoxUp;
    Qt.BeforeEveryBox([&] { BoxUp.push_back(!QApplication::topLevelWidgets().isEmpty() && QApplication::activeModalWidget()); });
    for (int I = 0; I < 2; ++I) {
        QTimer Poll;
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            if (QWidget* Box = QApplication::activeModalWidget()) {
                Poll.stop();
                Box->close();
            }
        });
        Poll.start(10);
        MessageDlg("Sorry! We cannot find the needed file.", TMsgDlgType::Error, TMsgDlgButtons::OK);
    }
    EXPECT_EQ(BoxUp, (std::vector<bool>{false, false}));
}

// Cursors ------------------------------------------------------------------------------------

TEST(QtCursorTest, NumbersMapOntoCursors) {
    TQtCursorTable::Clear();
    EXPECT_EQ(TQtCursorTable::CursorOf(-1).shape(), Qt::BlankCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(100).shape(), Qt::ArrowCursor);
    EXPECT_EQ(TQtCursorTable::CursorOf(250).shape(), Qt::ArrowCursor);
    // Before a hand is loaded its number shows the arrow.
    EXPECT_EQ(TQtCursorTable::CursorOf(1).shape(), Qt::ArrowCursor);

    TQtScreen Screen;
    EXPECT_FALSE(Screen.LoadCursor(2, 4242));
    EXPECT_EQ(TQtCursorTable::CursorOf(2).shape(), Qt::ArrowCursor);
    ASSERT_TRUE(Screen.LoadCursor(1, 3000));
    const QCursor Hand = TQtCursorTable::CursorOf(1);
    EXPECT_EQ(Hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(Hand.hotSpot(), QPoint(12, 5));
    EXPECT_EQ(Hand.pixmap().size(), QSize(32, 32));
    TQtCursorTable::Clear();
}

TEST(QtCursorTest, HourglassOverridesTheWholeApplication) {
    TQtScreen Screen;
    Screen.SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
    Screen.SetCursor(crHourGlass);
    Screen.SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen.Cursor(), crDefault);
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
        const QImage Ready = ReadPicture(QString::fromLatin1(C.Resource));
        ASSERT_FALSE(Ready.isNull());
        EXPECT_EQ(Ready.format(), QImage::Format_ARGB32);
        const QImage Drawn = QImage(QStringLiteral(PELORA_PICTURES_DIR "/") + QString::fromLatin1(C.Png));
        ASSERT_FALSE(Drawn.isNull());
        EXPECT_EQ(Ready, Drawn.convertToFormat(QImage::Format_ARGB32));
        const QResource Stored(QString::fromLatin1(C.Resource));
        EXPECT_EQ(Ready.constBits(), Stored.data() + 12);
    }
}

// Anything but a whole picture of ready pixels reads as no picture; a whole
// one gives its pixels exactly, from a file as from a resource.
TEST(ReadyPixelsTest, OnlyWholePicturesAreRead) {
    auto Number = [](uint32_t Value) {
        QByteArray Bytes;
        for (int Shift = 0; Shift < 32; Shift += 8) Bytes += char((Value >> Shift) & 0xFF);
        return Bytes;
    };
    auto Header = [&](uint32_t Width, uint32_t Height) { return "PX32" + Number(Width) + Number(Height); };
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const TCase Broken[] = {
        {"empty", ""},
        {"magic only", "PX32"},
        {"header only", Header(1, 1)},
        {"other magic", "PX31" + Number(1) + Number(1) + Number(0xFF000000)},
        {"no width", Header(0, 1)},
        {"no height", Header(1, 0)},
        {"a pixel short", Header(2, 1) + Number(0xFF000000)},
        {"a byte too many", Header(1, 1) + Number(0xFF000000) + "x"},
        {"larger than any picture of ours", Header(5000, 1) + QByteArray(5000 * 4, '\0')},
    };
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Path = Folder.filePath("picture.argb");
    auto Write = [&](const QByteArray& Bytes) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    };
    for (const TCase& C : Broken) {
        SCOPED_TRACE(C.Name);
        Write(C.Bytes);
        EXPECT_TRUE(ReadPicture(Path).isNull());
    }
    Write(Header(2, 2) + Number(0x80FF0000) + Number(0x0000FF00) + Number(0xFF0000FF) + Number(0x12345678));
    const QImage Read = ReadPicture(Path);
    ASSERT_EQ(Read.size(), QSize(2, 2));
    EXPECT_EQ(Read.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(Read.pixel(1, 0), 0x0000FF00u);
    EXPECT_EQ(Read.pixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(Read.pixel(1, 1), 0x12345678u);
    EXPECT_TRUE(ReadPicture(Folder.filePath("missing.argb")).isNull());
}

// The view -----------------------------------------------------------------------------------------

class QtPaintBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Panel.resize(420, 320);
        Panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
        Box = Frame.CreatePaintBox();
        Box->SetBounds(1, 1, 400, 300);
    }
    QWidget* View() { return static_cast<TQtPaintBox&>(*Box).Widget(); }

    TFakeDisplay Display;
    QWidget Panel;
    TQtFrame Frame{&Panel, Display};
    std::unique_ptr<IPaintBox> Box;
};

TEST_F(QtPaintBoxTest, ShowsTheBackingImageOneToOne) {
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->parentWidget(), &Panel);
    EXPECT_EQ(View()->geometry(), QRect(1, 1, 400, 300));
    EXPECT_EQ(Box->Canvas().Width(), 400);
    Box->Canvas().FrameRect(Bounds(10, 20, 50, 30), 0xFF0000);
    const QImage Shown = View()->grab().toImage();
    ASSERT_EQ(Shown.size(), QSize(400, 300));
    for (const QPoint P : {QPoint(10, 20), QPoint(59, 20), QPoint(10, 49), QPoint(59, 49)})
        EXPECT_EQ(Shown.pixelColor(P), QColor(255, 0, 0)) << P.x() << "," << P.y();
    EXPECT_EQ(Shown.pixelColor(11, 21), QColor(Box->Canvas().Pixel(11, 21) | 0xFF000000u));
    EXPECT_NE(Shown.pixelColor(11, 21), QColor(255, 0, 0));
}

TEST_F(QtPaintBoxTest, PaintCallsOnPaintWithTheClipRectangle) {
    std::vector<TRect> Clips;
    Box->OnPaint = [&] {
        Clips.push_back(Box->ClipRect());
        // Drawing inside the paint is shown by the same paint.
        Box->Canvas().FrameRect(Bounds(100, 100, 4, 4), 0x00FF00);
    };
    // Let the paints already asked for happen first.
    QCoreApplication::processEvents();
    Clips.clear();
    View()->repaint(5, 6, 20, 10);
    ASSERT_EQ(Clips.size(), 1u);
    EXPECT_EQ(Clips.front(), Bounds(5, 6, 20, 10));
    EXPECT_EQ(Box->ClipRect(), Bounds(0, 0, 400, 300));
    const QImage Shown = View()->grab().toImage();
    EXPECT_EQ(Shown.pixelColor(100, 100), QColor(0, 255, 0));
}

namespace {
// The paint events a widget receives, as one region.
class TPaintRegions : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
    QRegion Painted;
};
}  // namespace

// What the canvas reports is painted from the backing image as it is; only
// a part that nothing reported (a part the window system uncovered, or one
// that scrolled into view) asks the world for its pixels, with its own clip.
TEST_F(QtPaintBoxTest, PaintsWhatChangedFromTheBackingImageAndAsksOnlyForUncoveredParts) {
    std::vector<TRect> Clips;
    Box->OnPaint = [&] { Clips.push_back(Box->ClipRect()); };
    QCoreApplication::processEvents();
    Clips.clear();
    TPaintRegions Log;
    View()->installEventFilter(&Log);
    // The screen: the window's backing store, which reading does not repaint.
    auto Screen = [&] {
        return Panel.screen()->grabWindow(Panel.winId(), 1, 1, 400, 300).toImage().convertToFormat(QImage::Format_RGB32);
    };

    Box->Canvas().FrameRect(Bounds(10, 20, 50, 30), 0xFF0000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Clips.empty());
    QRegion Edges;
    for (const QRect& R : {QRect(10, 20, 50, 1), QRect(10, 49, 50, 1), QRect(10, 21, 1, 28), QRect(59, 21, 1, 28)})
        Edges += R;
    EXPECT_EQ(Log.Painted, Edges);
    EXPECT_EQ(Screen().pixelColor(59, 49), QColor(255, 0, 0));

    // Uncovered by the window system: asked for, with exactly that part.
    Log.Painted = QRegion();
    View()->update(200, 100, 10, 10);
    QCoreApplication::processEvents();
    ASSERT_EQ(Clips.size(), 1u);
    EXPECT_EQ(Clips.front(), Bounds(200, 100, 10, 10));
    EXPECT_EQ(Log.Painted, QRegion(200, 100, 10, 10));

    // Scrolled up by 4 rows: the screen moves its picture; the 4 rows that
    // nothing moved into are asked for.
    Clips.clear();
    Log.Painted = QRegion();
    Box->Canvas().ScrollRect(Bounds(0, 4, 400, 296), {0, -4});
    QCoreApplication::processEvents();
    ASSERT_EQ(Clips.size(), 1u);
    EXPECT_EQ(Clips.front(), Bounds(0, 296, 400, 4));
    EXPECT_EQ(Log.Painted, QRegion(0, 296, 400, 4));
    const QImage Moved = Screen();
    EXPECT_EQ(Moved.pixelColor(59, 45), QColor(255, 0, 0));
    EXPECT_EQ(Moved.pixelColor(30, 16), QColor(255, 0, 0));
    EXPECT_NE(Moved.pixelColor(30, 20), QColor(255, 0, 0));
    View()->removeEventFilter(&Log);
}

// An error in the world's paint: the error box comes, and the view shows
// what the backing image holds, in the paint's own region and where the
// world sent pixels for other places before the error.
TEST_F(QtPaintBoxTest, AnErrorInThePaintLeavesNoStalePixels) {
    TFakePlatform Fake;
    // The paints already asked for happen first.
    QCoreApplication::processEvents();
    bool Failing = true;
    Box->OnPaint = [&] {
        if (!Failing) return;
        // All the world's damage at once: inside the paint's region and
        // far from it.
        Box->Canvas().FrameRect(Bounds(200, 100, 10, 10), 0x00FF00);
        Box->Canvas().FrameRect(Bounds(20, 250, 30, 20), 0x0000FF);
        throw std::runtime_error("The world's paint failed");
    };
    auto Screen = [&] {
        return Panel.screen()->grabWindow(Panel.winId(), 1, 1, 400, 300).toImage().convertToFormat(QImage::Format_RGB32);
    };
    View()->update(195, 95, 20, 20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Fake.Boxes.Shown.empty(); }, 5000)) << "no error box";
    Failing = false;
    QCoreApplication::processEvents();
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown.front().Text, "The world's paint failed");
    const QImage Shown = Screen();
    for (int Y = 0; Y < 300; Y += 1)
        for (int X = 0; X < 400; X += 1)
            if (Shown.pixel(X, Y) != (Box->Canvas().Pixel(X, Y) | 0xFF000000u)) {
                ADD_FAILURE() << "stale pixel at " << X << "," << Y;
                return;
            }
}

TEST_F(QtPaintBoxTest, MouseEventsCarryButtonShiftAndPosition) {
    std::vector<std::string> Events;
    auto Name = [](TMouseButton B) { return B == TMouseButton::Left ? "L" : B == TMouseButton::Right ? "R" : "M"; };
    Box->OnMouseDown = [&](TMouseButton B, TShiftState S, int X, int Y) {
        Events.push_back(std::string("down ") + Name(B) + " " + std::to_string(S) + " " + std::to_string(X) + "," +
                         std::to_string(Y));
    };
    Box->OnMouseUp = [&](TMouseButton B, TShiftState S, int X, int Y) {
        Events.push_back(std::string("up ") + Name(B) + " " + std::to_string(S) + " " + std::to_string(X) + "," +
                         std::to_string(Y));
    };
    Box->OnMouseMove = [&](TShiftState S, int X, int Y) {
        Events.push_back("move " + std::to_string(S) + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    QTest::mousePress(View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::ShiftModifier, QPoint(31, 41));
    QTest::mousePress(View(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseRelease(View(), Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    QMouseEvent Move(QEvent::MouseMove, QPointF(70, 80), View()->mapToGlobal(QPointF(70, 80)), Qt::NoButton,
                     Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(View(), &Move);
    ASSERT_GE(Events.size(), 5u);
    EXPECT_EQ(Events[0], "down L " + std::to_string(ssShift | ssLeft) + " 30,40");
    EXPECT_EQ(Events[1], "up L " + std::to_string(ssShift) + " 31,41");
    EXPECT_EQ(Events[2], "down R " + std::to_string(ssCtrl | ssRight) + " 5,6");
    EXPECT_EQ(Events[3], "up R " + std::to_string(ssCtrl) + " 5,6");
    EXPECT_EQ(Events.back(), "move " + std::to_string(ssShift) + " 70,80");
}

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

// The world sets the view's cursor on every pointer move; the widget is
// told only when the shape changes.
TEST_F(QtPaintBoxTest, TheCursorChangesOnlyWhenItsShapeDoes) {
    TQtCursorTable::Clear();
    struct TCursorChanges : QObject {
        bool eventFilter(QObject*, QEvent* Event) override {
            Count += Event->type() == QEvent::CursorChange;
            return false;
        }
        int Count = 0;
    } Changes;
    View()->installEventFilter(&Changes);
    const struct {
        int16_t Number;
        int Changes;  // cursor changes the widget has seen after it
    } Steps[] = {{crDefault, 1}, {crDefault, 1}, {crNone, 2}, {crNone, 2}, {100, 3}, {crDefault, 3}, {crHourGlass, 4},
                 {crHourGlass, 4}, {crDefault, 5}};
    for (const auto& Step : Steps) {
        Box->SetCursor(Step.Number);
        EXPECT_EQ(Changes.Count, Step.Changes) << Step.Number;
        EXPECT_EQ(Box->Cursor(), Step.Number);
    }
    View()->removeEventFilter(&Changes);
}

// What the window shows of the view (its backing store) after changes small
// and large: each pixel as the backing image has it.
TEST_F(QtPaintBoxTest, ChangesSmallAndLargeReachTheWindowAsTheBackingImageHasThem) {
    QCoreApplication::processEvents();
    auto Shown = [&] {
        const QPoint At = View()->mapTo(&Panel, QPoint(0, 0));
        return Panel.screen()->grabWindow(Panel.winId(), At.x(), At.y(), 400, 300).toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    auto Wrong = [&](const QImage& Image) {
        int Count = 0;
        for (int Y = 0; Y < 300; ++Y)
            for (int X = 0; X < 400; ++X) Count += (Image.pixel(X, Y) & 0xFFFFFF) != Box->Canvas().Pixel(X, Y);
        return Count;
    };
    TDeviceContext& DC = Box->Canvas();
    // Frames are reported edge by edge: thin parts, small or long.
    DC.FrameRect(Bounds(10, 20, 50, 30), 0xFF0000);
    DC.FrameRect(Bounds(0, 0, 400, 300), 0x00FF00);
    DC.FrameRect(Bounds(150, 100, 3, 90), 0x123456);
    EXPECT_EQ(Wrong(Shown()), 0);
    // Concentric frames of many colours, reported together: a region of many
    // rectangles, some of them large.
    DC.BeginChanges();
    for (int I = 0; I < 140; ++I) DC.FrameRect(Bounds(I, I, 400 - 2 * I, 300 - 2 * I), 0x010203u * uint32_t(I + 5));
    DC.EndChanges();
    EXPECT_EQ(Wrong(Shown()), 0);
    // The whole view asked for again, as an uncovered window is.
    View()->repaint();
    EXPECT_EQ(Wrong(Shown()), 0);
}

// The region of a set of rectangles is built in one go: it covers what
// Qt's own unions of them cover, in bands as Qt keeps them, and behaves as
// a region in Qt's operations.
void ExpectRegionOf(const std::vector<QRect>& Rects, const std::string& Case) {
    QRegion United;
    for (const QRect& R : Rects) United += R;
    const QRegion Built = RegionOf(Rects);
    EXPECT_TRUE((Built - United).isEmpty()) << Case;
    EXPECT_TRUE((United - Built).isEmpty()) << Case;
    EXPECT_EQ(Built.boundingRect(), United.boundingRect()) << Case;
    EXPECT_EQ(Built.intersected(QRect(3, 3, 20, 20)).boundingRect(), United.intersected(QRect(3, 3, 20, 20)).boundingRect())
        << Case;
    // Bands: rows in order, a band's rectangles all of its height, in x
    // order, neither overlapping nor touching; no pixel counted twice.
    int64_t Area = 0, UnitedArea = 0;
    const QRect* Previous = nullptr;
    for (const QRect& R : Built) {
        Area += int64_t(R.width()) * R.height();
        if (Previous && Previous->top() == R.top()) {
            EXPECT_EQ(Previous->height(), R.height()) << Case;
            EXPECT_GT(R.left(), Previous->right() + 1) << Case;
        } else if (Previous) {
            EXPECT_GT(R.top(), Previous->bottom()) << Case;
        }
        Previous = &R;
    }
    for (const QRect& R : United) UnitedArea += int64_t(R.width()) * R.height();
    EXPECT_EQ(Area, UnitedArea) << Case;
}

class QtRegionTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(QtRegionTest, CoversWhatUnionsOfTheRectanglesCover) {
    std::mt19937 Random(GetParam());
    std::uniform_int_distribution<int> Count(0, 24), Place(0, 60), Size(0, 25);
    for (int Round = 0; Round < 200; ++Round) {
        std::vector<QRect> Rects(size_t(Count(Random)));
        for (QRect& R : Rects) R = QRect(Place(Random), Place(Random), Size(Random), Size(Random));
        ExpectRegionOf(Rects, "round " + std::to_string(Round));
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, QtRegionTest, ::testing::Values(1u, 2u, 3u, 4u));

TEST(QtRegionCases, TouchingNestedAndEmptyRectangles) {
    const struct {
        const char* Name;
        std::vector<QRect> Rects;
        int Bands;  // rectangles the region is kept as
    } Cases[] = {
        {"none", {}, 0},
        {"empty", {QRect(0, 0, 0, 5)}, 0},
        {"side by side", {QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)}, 1},
        {"one above the other", {QRect(0, 0, 10, 10), QRect(0, 10, 10, 10)}, 1},
        {"nested", {QRect(0, 0, 30, 30), QRect(5, 5, 5, 5)}, 1},
        {"two columns in two steps", {QRect(0, 0, 10, 2), QRect(20, 0, 10, 2), QRect(0, 2, 10, 2), QRect(20, 2, 10, 2)}, 2},
        {"overlapping", {QRect(0, 0, 10, 10), QRect(5, 5, 10, 10), QRect(-5, 12, 3, 3)}, 5},
    };
    for (const auto& Case : Cases) {
        ExpectRegionOf(Case.Rects, Case.Name);
        EXPECT_EQ(RegionOf(Case.Rects).rectCount(), Case.Bands) << Case.Name;
    }
}

TEST_F(QtPaintBoxTest, FrameSizeAndScreenCoordinates) {
    Frame.SetSize(402, 302);
    EXPECT_EQ(Panel.size(), QSize(402, 302));
    const QPoint Origin = View()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Box->ScreenToClient({Origin.x() + 7, Origin.y() + 9}), (TPoint{7, 9}));
}

TEST_F(QtPaintBoxTest, ViewGoesWhenThePanelGoesFirst) {
    QPointer<QWidget> Widget = View();
    auto Other = std::make_unique<QWidget>();
    TQtFrame OtherFrame(Other.get(), Display);
    auto OtherBox = OtherFrame.CreatePaintBox();
    Other.reset();
    // The panel took its child along; the box must not free it again.
    OtherBox->SetBounds(0, 0, 10, 10);
    OtherBox->SetCursor(1);
    OtherBox.reset();
    EXPECT_FALSE(Widget.isNull());
    Box.reset();
    EXPECT_TRUE(Widget.isNull());
}

// The single instance ---------------------------------------------------------------------------------

TEST(QtInstanceTest, SecondLockHolderReachesTheFirst) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora test message " + Tag;
    const std::string Lock = "ZUBTEST" + Tag;

    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    EXPECT_GE(Number, 0xC000);
    EXPECT_EQ(Number, TQtInstance::MessageNumber(Message));
    ASSERT_EQ(First->CreateMutex(Lock), TMutexResult::Created);

    TQtInstance Second;
    EXPECT_EQ(Second.RegisterWindowMessage(Message), Number);
    EXPECT_EQ(Second.CreateMutex(Lock), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});

    // The lock goes with its holder.
    First.reset();
    TQtInstance Third;
    EXPECT_EQ(Third.CreateMutex(Lock), TMutexResult::Created);
}

namespace {
// A client of the first instance's socket that writes raw bytes, the way a
// second start does, but in pieces of its choosing.
class TRawClient {
public:
    explicit TRawClient(const QString& Path) {
        Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        const QByteArray Native = QFile::encodeName(Path);
        std::memcpy(Address.sun_path, Native.constData(), size_t(Native.size()));
        Connected = ::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    }
    ~TRawClient() { ::close(Fd); }
    // The other end closed the connection (what it sent before is read and
    // passed over).
    bool Closed() {
        char Buffer[256];
        while (true) {
            const ssize_t Read = ::recv(Fd, Buffer, sizeof Buffer, MSG_DONTWAIT);
            if (Read == 0 || (Read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return true;
            if (Read < 0) return false;
        }
    }
    void Send(std::initializer_list<uint8_t> Bytes) {
        const std::vector<uint8_t> Data(Bytes);
        ASSERT_EQ(::send(Fd, Data.data(), Data.size(), MSG_NOSIGNAL), ssize_t(Data.size()));
    }
    int Fd = -1;
    bool Connected = false;
};
}  // namespace

TEST(QtInstanceTest, AMessageArrivesWhateverPiecesItComesInAndEndsItsConnection) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora pieces " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBPIECES" + Tag), TMutexResult::Created);

    TRawClient Client(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Client.Connected);
    // Half a message first: nothing is delivered for it yet.
    Client.Send({0x34});
    QTest::qWait(50);
    EXPECT_TRUE(Received.empty());
    Client.Send({0xC1, 0x78});
    Client.Send({0xD5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    // One message a connection: the rest is never read, and the connection
    // is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Client.Closed(); }, 10000)) << "the connection stayed open";
    EXPECT_EQ(Received, (std::vector<uint16_t>{0xC134}));
}

TEST(QtInstanceTest, SocketLeftByADeadHolderIsTakenOverAndGoesWithItsHolder) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora stale " + Tag;
    const QString Path = TQtInstance::SocketPath(Message);
    {
        // What a killed first instance leaves: a socket file nobody listens on.
        const int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        const QByteArray Native = QFile::encodeName(Path);
        std::memcpy(Address.sun_path, Native.constData(), size_t(Native.size()));
        ASSERT_EQ(::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
        ::close(Fd);
    }
    ASSERT_TRUE(QFile::exists(Path));
    EXPECT_FALSE(TRawClient(Path).Connected);

    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    ASSERT_EQ(First->CreateMutex("ZUBSTALE" + Tag), TMutexResult::Created);
    // Only its owner may reach it.
    struct stat Info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path).constData(), &Info), 0);
    EXPECT_TRUE(S_ISSOCK(Info.st_mode));
    EXPECT_EQ(Info.st_mode & 077, 0u);

    TQtInstance Second;
    Second.RegisterWindowMessage(Message);
    EXPECT_EQ(Second.CreateMutex("ZUBSTALE" + Tag), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000));
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});

    First.reset();
    EXPECT_FALSE(QFile::exists(Path));
}

// The lock is the kernel's lock on the file: whatever a killed holder left
// behind does not count, another program holding it does, and the file goes
// with its holder.
TEST(QtInstanceTest, LockIsTheKernelsLockOnTheFile) {
    const std::string Tag = std::to_string(getpid());
    const std::string Name = "ZUBKERNEL" + Tag;
    const QByteArray Path =
        QFile::encodeName(TQtInstance::LockFolder() + "/" + QString::fromStdString(Name) + QStringLiteral("-%1.lock").arg(getuid()));
    // What a killed holder leaves: a file with something in it.
    {
        QFile Left(QString::fromLocal8Bit(Path));
        ASSERT_TRUE(Left.open(QIODevice::WriteOnly));
        Left.write("4242\nsomehost\npelora\n");
    }
    auto First = std::make_unique<TQtInstance>();
    ASSERT_EQ(First->CreateMutex(Name), TMutexResult::Created);
    // Another program trying the same lock is refused by the kernel.
    const int Other = ::open(Path.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(Other, 0);
    EXPECT_NE(::flock(Other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(Other);

    First.reset();
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(Path))) << "the lock file stayed after its holder went";

    // A holder that is not this class: the lock is taken all the same.
    const int Holder = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(Holder, 0);
    ASSERT_EQ(::flock(Holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::AlreadyExists);
    ::close(Holder);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::Created);
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(Path)));

    // Something in the way that cannot be opened as a file: no lock, and no
    // claim that another instance runs.
    ASSERT_EQ(::mkdir(Path.constData(), 0700), 0);
    EXPECT_EQ(TQtInstance().CreateMutex(Name), TMutexResult::Failed);
    ::rmdir(Path.constData());
}

TEST(QtInstanceTest, MessageNumbersDependOnTheNameOnly) {
    const std::string Names[] = {"Check for Pelora instance", "Another", ""};
    for (const std::string& Name : Names) {
        const uint16_t N = TQtInstance::MessageNumber(Name);
        EXPECT_GE(N, 0xC000) << Name;
        EXPECT_EQ(N, TQtInstance::MessageNumber(Name));
    }
    EXPECT_NE(TQtInstance::MessageNumber("Check for Pelora instance"), TQtInstance::MessageNumber("Another"));
}

// The window system ---------------------------------------------------------------------------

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
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(SessionPlatform(Case.Requested, Case.XDisplay, Case.Arguments), Case.Chosen);
    }
}

// Puts environment variables back as they were.
class TEnvironmentGuard {
public:
    explicit TEnvironmentGuard(std::vector<const char*> Names) {
        for (const char* Name : Names) {
            const char* Value = std::getenv(Name);
            FSaved.emplace_back(Name, Value ? std::optional<std::string>(Value) : std::nullopt);
        }
    }
    ~TEnvironmentGuard() {
        for (const auto& [Name, Value] : FSaved) {
            if (Value)
                setenv(Name, Value->c_str(), 1);
            else
                unsetenv(Name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

TEST(SessionPlatformTest, TheChoiceGoesRightAfterTheProgramsName) {
    TEnvironmentGuard Guard({"QT_QPA_PLATFORM", "DISPLAY"});
    unsetenv("QT_QPA_PLATFORM");
    setenv("DISPLAY", ":7", 1);
    std::string Program = "pelora", Other = "-style=fusion";
    char* Argv[] = {Program.data(), Other.data(), nullptr};
    TQtArguments Arguments(2, Argv);
    EXPECT_EQ(Arguments.Count, 4);
    EXPECT_EQ(Arguments.Strings(), (std::vector<std::string>{"pelora", "-platform", "xcb;wayland", "-style=fusion"}));
    ASSERT_EQ(Arguments.Values()[Arguments.Count], nullptr);
    EXPECT_STREQ(Arguments.Values()[2], "xcb;wayland");

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TQtArguments Untouched(2, Argv);
    EXPECT_EQ(Untouched.Count, 2);
    EXPECT_EQ(Untouched.Strings(), (std::vector<std::string>{"pelora", "-style=fusion"}));
    EXPECT_EQ(Untouched.Values()[2], nullptr);
}

// The single instance's folder ------------------------------------------------------------------------

namespace {
// Makes Path look like another user's: given to "nobody" when the test runs
// as the administrator, otherwise opened to everybody (a folder of this
// user's that others can write is as bad as one of theirs).
void MakeForeign(const std::string& Path) {
    if (geteuid() == 0)
        ASSERT_EQ(::chown(Path.c_str(), 65534, 65534), 0) << Path;
    else
        ASSERT_EQ(::chmod(Path.c_str(), 0777), 0) << Path;
}

// Everything of a file that a use of it would change.
std::string Fingerprint(const std::string& Path) {
    struct stat Info {};
    if (::lstat(Path.c_str(), &Info) != 0) return "missing";
    std::string Print = std::to_string(Info.st_mode) + " " + std::to_string(Info.st_uid) + " " +
                        std::to_string(Info.st_size) + " " + std::to_string(Info.st_mtim.tv_sec) + "." +
                        std::to_string(Info.st_mtim.tv_nsec) + " " + std::to_string(Info.st_ctim.tv_sec) + "." +
                        std::to_string(Info.st_ctim.tv_nsec);
    if (S_ISDIR(Info.st_mode)) {
        QStringList Names = QDir(QString::fromStdString(Path)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        Print += " [" + Names.join(',').toStdString() + "]";
    }
    return Print;
}

// What the program writes to its error stream meanwhile.
class TErrorStream {
public:
    TErrorStream() {
        std::fflush(stderr);
        FFile = std::tmpfile();
        FSaved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(FFile), STDERR_FILENO);
    }
    ~TErrorStream() { Text(); }
    std::string Text() {
        if (FSaved >= 0) {
            std::fflush(stderr);
            ::dup2(FSaved, STDERR_FILENO);
            ::close(FSaved);
            FSaved = -1;
            std::rewind(FFile);
            char Buffer[512];
            size_t Read;
            while ((Read = std::fread(Buffer, 1, sizeof Buffer, FFile)) > 0) FText.append(Buffer, Read);
            std::fclose(FFile);
        }
        return FText;
    }

private:
    std::FILE* FFile = nullptr;
    int FSaved = -1;
    std::string FText;
};
}  // namespace

// Another user can make any name in the shared temporary folder, also the
// runtime folder Qt falls back to ("runtime-<user>") when the session gives
// none, and hold a lock there. The lock and the socket go only into a folder
// of the user's alone; where none can be had, the tutor runs without the
// check rather than not at all, and touches nothing of the other user's.
TEST(QtInstanceTest, FoldersOtherUsersCanReachAreNeverUsed) {
    const std::string Tag = std::to_string(getpid());
    const std::string Uid = std::to_string(getuid());
    const std::string Message = "Pelora foreign " + Tag;
    const std::string LockName = "ZUBFOREIGN" + Tag;
    const std::string LockFile = LockName + "-" + Uid + ".lock";
    const std::string UserName = ::getpwuid(getuid())->pw_name;
    struct TCase {
        const char* Name;
        // Prepares the temporary folder Tmp and returns the runtime folder
        // the session names ("" for none); Foreign collects what belongs to
        // the other user.
        std::function<std::string(const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held)> Make;
        bool SingleInstance;  // whether a second start finds the first
        std::string Folder;   // the folder used, below Tmp ("" when none)
    };
    auto ForeignLock = [](const std::string& Path, std::vector<std::string>& Foreign, std::vector<int>& Held) {
        const int Fd = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(Fd, 0) << Path;
        ASSERT_EQ(::flock(Fd, LOCK_EX | LOCK_NB), 0);
        Held.push_back(Fd);
        MakeForeign(Path);
        Foreign.push_back(Path);
    };
    const TCase Cases[] = {
        {"runtime-<user> and a lock of another user in the temporary folder",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Runtime = Tmp + "runtime-" + UserName;
             ::mkdir(Runtime.c_str(), 0700);
             ForeignLock(Runtime + "/" + LockFile, Foreign, Held);
             MakeForeign(Runtime);
             Foreign.push_back(Runtime);
             ForeignLock(Tmp + LockFile, Foreign, Held);
             return std::string();
         },
         true, "pelora-" + Uid},
        {"a session runtime folder others can reach",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Runtime = Tmp + "session";
             ::mkdir(Runtime.c_str(), 0700);
             ForeignLock(Runtime + "/" + LockFile, Foreign, Held);
             MakeForeign(Runtime);
             Foreign.push_back(Runtime);
             return Runtime;
         },
         true, "pelora-" + Uid},
        {"the program's own folder made first by another user",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>& Held) {
             const std::string Own = Tmp + "pelora-" + Uid;
             ::mkdir(Own.c_str(), 0700);
             ForeignLock(Own + "/" + LockFile, Foreign, Held);
             MakeForeign(Own);
             Foreign.push_back(Own);
             return std::string();
         },
         false, ""},
        {"the program's own folder a link to a folder of the user's",
         [&](const std::string& Tmp, std::vector<std::string>& Foreign, std::vector<int>&) {
             const std::string Target = Tmp + "elsewhere";
             ::mkdir(Target.c_str(), 0700);
             EXPECT_EQ(::symlink(Target.c_str(), (Tmp + "pelora-" + Uid).c_str()), 0);
             Foreign.push_back(Target);
             Foreign.push_back(Tmp + "pelora-" + Uid);
             return std::string();
         },
         false, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEnvironmentGuard Guard({"XDG_RUNTIME_DIR", "TMPDIR"});
        TTempFolder Scratch;
        const std::string Tmp = Scratch.Path() + "tmp/";
        ASSERT_EQ(::mkdir(Tmp.c_str(), 01777), 0);
        ::chmod(Tmp.c_str(), 01777);
        std::vector<std::string> Foreign;
        std::vector<int> Held;
        const std::string Runtime = Case.Make(Tmp, Foreign, Held);
        setenv("TMPDIR", Tmp.c_str(), 1);
        if (Runtime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
        std::vector<std::string> Before;
        for (const std::string& Path : Foreign) Before.push_back(Fingerprint(Path));

        EXPECT_EQ(TQtInstance::LockFolder().toStdString(), Case.Folder.empty() ? "" : Tmp + Case.Folder);
        {
            auto First = std::make_unique<TQtInstance>();
            std::vector<uint16_t> Received;
            First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
            const uint16_t Number = First->RegisterWindowMessage(Message);
            TErrorStream Errors;
            EXPECT_EQ(First->CreateMutex(LockName), TMutexResult::Created);
            const std::string Said = Errors.Text();
            if (Case.SingleInstance) {
                EXPECT_EQ(Said, "");
                TQtInstance Second;
                Second.RegisterWindowMessage(Message);
                EXPECT_EQ(Second.CreateMutex(LockName), TMutexResult::AlreadyExists);
                Second.BroadcastMessage(Number);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the first was not reached";
                EXPECT_EQ(Received, std::vector<uint16_t>{Number});
                struct stat Info {};
                ASSERT_EQ(::lstat((Tmp + Case.Folder).c_str(), &Info), 0);
                EXPECT_TRUE(S_ISDIR(Info.st_mode));
                EXPECT_EQ(Info.st_mode & 0777, 0700u);
                EXPECT_EQ(Info.st_uid, geteuid());
            } else {
                EXPECT_NE(Said.find("running without the single-instance check"), std::string::npos) << Said;
                // Nothing to find: the second runs as well.
                TQtInstance Second;
                Second.RegisterWindowMessage(Message);
                EXPECT_EQ(Second.CreateMutex(LockName), TMutexResult::Created);
                Second.BroadcastMessage(Number);
            }
        }
        for (size_t I = 0; I < Foreign.size(); ++I)
            EXPECT_EQ(Fingerprint(Foreign[I]), Before[I]) << Foreign[I] << " was touched";
        for (int Fd : Held) ::close(Fd);
    }
}

// A runtime folder deep enough that its path does not fit in a socket's
// address: the second start still reaches the first.
TEST(QtInstanceTest, ALongRuntimeFolderStillCarriesTheMessage) {
    TEnvironmentGuard Guard({"XDG_RUNTIME_DIR"});
    TTempFolder Scratch;
    std::string Runtime = Scratch.Path() + std::string(60, 'r');
    ASSERT_EQ(::mkdir(Runtime.c_str(), 0700), 0);
    Runtime += "/" + std::string(60, 'u');
    ASSERT_EQ(::mkdir(Runtime.c_str(), 0700), 0);
    ASSERT_GT(Runtime.size(), sizeof(sockaddr_un::sun_path));
    setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    ASSERT_EQ(TQtInstance::LockFolder().toStdString(), Runtime);

    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora long " + Tag;
    auto First = std::make_unique<TQtInstance>();
    std::vector<uint16_t> Received;
    First->OnMessage = [&](uint16_t M) { Received.push_back(M); };
    const uint16_t Number = First->RegisterWindowMessage(Message);
    ASSERT_EQ(First->CreateMutex("ZUBLONG" + Tag), TMutexResult::Created);
    // The socket is in the runtime folder, the user's alone.
    struct stat Info {};
    ASSERT_EQ(::lstat((Runtime + "/" + TQtInstance::ServerName(Message).toStdString()).c_str(), &Info), 0);
    EXPECT_TRUE(S_ISSOCK(Info.st_mode));
    EXPECT_EQ(Info.st_mode & 077, 0u);

    TQtInstance Second;
    Second.RegisterWindowMessage(Message);
    EXPECT_EQ(Second.CreateMutex("ZUBLONG" + Tag), TMutexResult::AlreadyExists);
    Second.BroadcastMessage(Number);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the second start did not reach the first";
    EXPECT_EQ(Received, std::vector<uint16_t>{Number});
}

// A client that writes on and on, or writes nothing: the first instance
// reads one message and no more, and lets go of an idle connection.
TEST(QtInstanceTest, TheListenerReadsOneMessageAndDropsIdleConnections) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora flood " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBFLOOD" + Tag), TMutexResult::Created);

    TRawClient Flood(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Flood.Connected);
    const std::vector<uint8_t> Bytes(64 * 1024, 0xC5);
    ASSERT_EQ(::send(Flood.Fd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT), ssize_t(Bytes.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Flood.Closed(); }, 10000)) << "the writer's connection stayed open";
    QCoreApplication::processEvents();
    EXPECT_EQ(Received, std::vector<uint16_t>{0xC5C5});

    // Connected and silent, or one byte short: dropped after a while.
    TRawClient Silent(TQtInstance::SocketPath(Message));
    TRawClient Short(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Silent.Connected && Short.Connected);
    Short.Send({0x01});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Silent.Closed() && Short.Closed(); }, 15000))
        << "an idle connection was kept";
    EXPECT_EQ(Received.size(), 1u);
}

// Out of descriptors, the waiting connection cannot be taken: the listener
// must not wake the loop again and again meanwhile, and takes the message
// once descriptors are free again.
TEST(QtInstanceTest, OutOfDescriptorsTheListenerWaitsWithoutSpinning) {
    const std::string Tag = std::to_string(getpid());
    const std::string Message = "Pelora emfile " + Tag;
    TQtInstance First;
    std::vector<uint16_t> Received;
    First.OnMessage = [&](uint16_t M) { Received.push_back(M); };
    First.RegisterWindowMessage(Message);
    ASSERT_EQ(First.CreateMutex("ZUBEMFILE" + Tag), TMutexResult::Created);

    // Wake-ups of the socket notifiers that woke for a message sent the
    // ordinary way first. Counted without looking into the events: with no
    // descriptor free the sanitizers' type checks cannot run.
    struct TWakeUps : QObject {
        bool eventFilter(QObject* Watched, QEvent* Event) override {
            if (Learning && Event->type() == QEvent::SockAct) Notifiers.insert(Watched);
            if (!Learning) Count += int(Notifiers.count(Watched));
            return false;
        }
        bool Learning = true;
        std::set<QObject*> Notifiers;
        int Count = 0;
    } WakeUps;
    qApp->installEventFilter(&WakeUps);
    {
        TRawClient Earlier(TQtInstance::SocketPath(Message));
        Earlier.Send({0x20, 0xC3});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Earlier.Closed(); }, 10000));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(Received, std::vector<uint16_t>{0xC320});
    Received.clear();
    WakeUps.Learning = false;

    TRawClient Client(TQtInstance::SocketPath(Message));
    ASSERT_TRUE(Client.Connected);
    Client.Send({0x21, 0xC3});
    rlimit Saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &Saved), 0);
    const int Lowest = ::dup(0);
    ::close(Lowest);
    rlimit Low = Saved;
    Low.rlim_cur = rlim_t(Lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &Low), 0);
    for (int I = 0; I < 200; ++I) QCoreApplication::processEvents();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &Saved), 0);
    qApp->removeEventFilter(&WakeUps);
    EXPECT_TRUE(Received.empty());
    EXPECT_GE(WakeUps.Count, 1) << "the listener did not see the connection";
    EXPECT_LT(WakeUps.Count, 20) << "the listener woke the loop on every turn";

    EXPECT_TRUE(QTest::qWaitFor([&] { return !Received.empty(); }, 10000)) << "the waiting message was lost";
    EXPECT_EQ(Received, std::vector<uint16_t>{0xC321});
}

// The rest ---------------------------------------------------------------------------------------------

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
