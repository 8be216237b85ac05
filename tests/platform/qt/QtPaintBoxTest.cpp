// The view widget: the backing image on the screen, paints, the mouse,
// cursors and the regions of what changed.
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
#include "PaintBoxFixture.h"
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

}  // namespace
