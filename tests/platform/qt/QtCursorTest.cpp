// The screen cursors by number, and the program's pictures read without
// a decoder.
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

TEST(QtCursorTest, HourglassOverridesTheWholeApplication) {
    TQtScreen Screen;
    // The hourglass is set as an application-wide override cursor, so it shows over every window
    // rather than one widget.
    Screen.SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Screen.Cursor(), crHourGlass);
    // Two hourglass calls followed by one default call clear the override entirely, so repeated
    // hourglass calls do not stack up.
    Screen.SetCursor(crHourGlass);
    Screen.SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen.Cursor(), crDefault);
}

// Anything but a whole picture of ready pixels reads as no picture; a whole
// one gives its pixels exactly, from a file as from a resource.
TEST(ReadyPixelsTest, OnlyWholePicturesAreRead) {
    auto Number = [](uint32_t Value) {
        QByteArray Bytes;
        // Writes the value as four bytes, lowest first.
        for (int Shift = 0; Shift < 32; Shift += 8) Bytes += char((Value >> Shift) & 0xFF);
        return Bytes;
    };
    // A picture starts with the four-byte tag, followed by the width and the height.
    auto Header = [&](uint32_t Width, uint32_t Height) { return "PX32" + Number(Width) + Number(Height); };
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    // Each case is refused for its own reason: a header alone, a zero side, a size that does not
    // match width times height times four (2 x 1 needs 8 bytes of pixels, not 4), or a side past
    // the reader's limit even though the byte count matches.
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
        // Truncating makes each case replace the previous file whole.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    };
    for (const TCase& C : Broken) {
        SCOPED_TRACE(C.Name);
        Write(C.Bytes);
        EXPECT_TRUE(ReadPicture(Path).isNull());
    }
    // The pixels are stored row by row, and alpha comes back exactly as written, including zero
    // and partial alpha.
    Write(Header(2, 2) + Number(0x80FF0000) + Number(0x0000FF00) + Number(0xFF0000FF) + Number(0x12345678));
    const QImage Read = ReadPicture(Path);
    ASSERT_EQ(Read.size(), QSize(2, 2));
    EXPECT_EQ(Read.pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(Read.pixel(1, 0), 0x0000FF00u);
    EXPECT_EQ(Read.pixel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(Read.pixel(1, 1), 0x12345678u);
    // A missing file reads as no picture, just like a broken one.
    EXPECT_TRUE(ReadPicture(Folder.filePath("missing.argb")).isNull());
}

}  // namespace
