// What reaches the screen through the real view widget: a pointer move
// repaints only what it changed, from the backing image; a scroll moves the
// picture on the screen and paints only what it uncovered; a paint the window
// system asks for adds just its own rectangle; and whatever happened, the
// screen then shows what a full redraw shows.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <random>

#include "AC8Lib.h"
#include "MapRoom.h"
#include "ProgramFixture.h"
#include "World.h"

using namespace MapTables;

namespace {

// The paint events a widget receives, as regions.
class TPaintLog : public QObject {
public:
    explicit TPaintLog(QWidget& Widget) : FWidget(Widget) { Widget.installEventFilter(this); }
    ~TPaintLog() override { FWidget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
    // Pixels painted, each counted once.
    int64_t Area() const {
        int64_t Sum = 0;
        for (const QRect& R : Painted) Sum += int64_t(R.width()) * R.height();
        return Sum;
    }
    QRegion Painted;

private:
    QWidget& FWidget;
};

int ScrollTarget(int Pos, int Margin, int ViewSize, int PicSize) {
    if (Pos < Margin) return 0;
    if (Pos >= ViewSize - Margin) return PicSize - ViewSize;
    return (Pos - Margin) * (PicSize - ViewSize) / (ViewSize - 2 * Margin);
}

// Where the map stands with the pointer at pixel P of the view widget.
TPoint ScrollFor(TPoint P) { return {ScrollTarget(P.X, 40, 400, 780), ScrollTarget(P.Y, 30, 300, 474)}; }

int CellArea(int State) { return RectWidth(NationRects[size_t(State)]) * RectHeight(NationRects[size_t(State)]); }
int LabelArea(int State) { return RectWidth(NameRects[size_t(State)]) * RectHeight(NameRects[size_t(State)]); }

class RepaintTest : public ProgramTest {
protected:
    // One firing of the main window's timer, 55 ms later.
    void Tick() {
        Fake.ClockDouble.Ticks += 55;
        Form().tmrTickTimer();
    }
    TDeviceContext& ViewCanvas() { return World->View().Canvas(); }

    // The pointer at pixel P of the view widget (the map room reads the
    // pointer there: the map point under it is its scroll position plus P).
    void Point(TPoint P) { MovePointer({P.X - 1, P.Y - 1}); }
    // Twice: the first move scrolls the map for the place, the second finds
    // it still and looks at what lies under the pointer.
    void Rest(TPoint P) {
        Point(P);
        Point(P);
    }

    // The state at map point M, or -1.
    int StateAt(TPoint M) {
        uint8_t State = 0;
        return Map().FindStateAt(M, State) ? State : -1;
    }
    int StateUnder(TPoint P) { return StateAt(AddPoint(ScrollFor(P), P)); }

    // Two neighbouring widget points in different states where the map
    // stays still: sideways each pixel the pointer moves scrolls it (but in
    // the view's side margins), downwards some steps leave it where it is.
    bool FindQuietCrossing(TPoint& From, TPoint& To) {
        for (int Y = 1; Y <= ViewHeight; ++Y)
            for (int X = 1; X <= ViewWidth; ++X) {
                const int A = StateUnder({X, Y});
                if (A < 0) continue;
                for (const TPoint Step : {TPoint{1, 0}, TPoint{0, 1}}) {
                    const TPoint Next = AddPoint({X, Y}, Step);
                    const TPoint S1 = ScrollFor({X, Y}), S2 = ScrollFor(Next);
                    if (Next.X > ViewWidth || Next.Y > ViewHeight || S1.X != S2.X || S1.Y != S2.Y) continue;
                    const int B = StateUnder(Next);
                    if (B >= 0 && B != A) {
                        From = {X, Y};
                        To = Next;
                        return true;
                    }
                }
            }
        return false;
    }
};

TEST_F(RepaintTest, ACrossingPaintsOnlyTheTwoStatesFromTheBackingImage) {
    RunProgramWith([&] {
        Activate();
        TPoint From, To;
        ASSERT_TRUE(FindQuietCrossing(From, To));
        Point(To);
        Rest(From);
        Tick();
        Settle();
        const int A = Map().FHoverState;
        ASSERT_TRUE(Map().FHighlighted);
        const TPoint Scroll{Map().FScrollX, Map().FScrollY};

        TPaintLog Log(View());
        ViewCanvas().ResetCounters();
        Point(To);
        ASSERT_EQ(Map().FScrollX, Scroll.X);
        ASSERT_EQ(Map().FScrollY, Scroll.Y);
        const int B = Map().FHoverState;
        ASSERT_NE(A, B);
        Tick();
        Settle();
        // Each state's piece and its label, transferred once, painted once:
        // the paint that shows them asks the world for nothing more.
        const int64_t Pieces = CellArea(A) + CellArea(B) + LabelArea(A) + LabelArea(B);
        EXPECT_GT(ViewCanvas().PixelsTransferred(), 0u);
        EXPECT_LE(int64_t(ViewCanvas().PixelsTransferred()), Pieces);
        EXPECT_GT(Log.Area(), 0);
        EXPECT_LE(Log.Area(), Pieces);
        // Nothing of the frame: it did not change.
        EXPECT_FALSE(Log.Painted.intersects(QRect(0, 0, 402, 1)));
    });
}

TEST_F(RepaintTest, AScrollMovesThePictureAndPaintsOnlyWhatItUncovered) {
    RunProgramWith([&] {
        Activate();
        // A step in the middle of the view scrolls the map both ways; it is
        // taken where the highlight stays as it is (the move looks at the
        // map as it stood before it scrolls).
        const TPoint Step{5, 4};
        TPoint From{-1, -1};
        for (int Y = 60; Y < 240 && From.X < 0; Y += 3)
            for (int X = 60; X < 330 && From.X < 0; X += 3) {
                const TPoint S = ScrollFor({X, Y});
                if (StateAt(AddPoint(S, {X, Y})) == StateAt(AddPoint(S, AddPoint({X, Y}, Step)))) From = {X, Y};
            }
        ASSERT_GE(From.X, 0);
        Rest(From);
        Tick();
        Settle();
        const TPoint Old{Map().FScrollX, Map().FScrollY};
        const QImage Before = ShownView();

        TPaintLog Log(View());
        ViewCanvas().ResetCounters();
        Point(AddPoint(From, Step));
        const TPoint Moved{Map().FScrollX - Old.X, Map().FScrollY - Old.Y};
        ASSERT_GT(Moved.X, 0);
        ASSERT_GT(Moved.Y, 0);
        // Qt paints what the scroll uncovered as soon as the event loop runs,
        // before the next tick.
        Settle();
        Tick();
        Settle();
        // Qt paints the strips along the right and bottom edges, and nothing
        // else; the room redraws the same two strips, and their common
        // corner is sent once.
        const int64_t Strips = int64_t(Moved.X) * ViewHeight + int64_t(Moved.Y) * (ViewWidth - Moved.X);
        EXPECT_EQ(Log.Area(), Strips);
        EXPECT_EQ(int64_t(ViewCanvas().PixelsTransferred()), Strips);
        EXPECT_EQ(int64_t(ViewCanvas().PixelsScrolled()), int64_t(ViewWidth - Moved.X) * (ViewHeight - Moved.Y));
        // What stayed in view moved up and left on the screen.
        const QImage After = ShownView();
        int Wrong = 0;
        for (int Y = 1; Y + Moved.Y <= ViewHeight; ++Y)
            for (int X = 1; X + Moved.X <= ViewWidth; ++X)
                Wrong += After.pixel(X, Y) != Before.pixel(X + Moved.X, Y + Moved.Y);
        EXPECT_EQ(Wrong, 0);
    });
}

struct TExposeCase {
    const char* Name;
    QRect Area;       // in the widget
    int Transferred;  // picture pixels the world sends for it
};

class ExposeTest : public RepaintTest, public ::testing::WithParamInterface<TExposeCase> {};

TEST_P(ExposeTest, AddsJustItsRectangle) {
    RunProgramWith([&] {
        Activate();
        Rest({390, 290});
        Tick();
        Settle();
        TPaintLog Log(View());
        ViewCanvas().ResetCounters();
        // As the window system asks for a part it uncovered.
        View().update(GetParam().Area);
        Settle();
        EXPECT_EQ(int64_t(ViewCanvas().PixelsTransferred()), GetParam().Transferred);
        EXPECT_EQ(Log.Painted, QRegion(GetParam().Area));
    });
}

INSTANTIATE_TEST_SUITE_P(Parts, ExposeTest,
                         ::testing::Values(TExposeCase{"Inside", QRect(50, 60, 30, 20), 30 * 20},
                                           TExposeCase{"OverTheFrame", QRect(395, 0, 7, 10), 6 * 9},
                                           TExposeCase{"FrameOnly", QRect(0, 0, 402, 1), 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class RandomEvents : public RepaintTest, public ::testing::WithParamInterface<uint32_t> {};

// Pointer moves and presses, ticks, Qt's paints, exposes, list clicks and
// mode changes in a random order; then the screen must show exactly what a
// full redraw of the view shows.
TEST_P(RandomEvents, LeaveTheScreenAsAFullRedrawLeavesIt) {
    RunProgramWith([&] {
        Activate();
        std::mt19937 Random(GetParam());
        std::uniform_int_distribution<int> PX(-5, ViewWidth + 4), PY(-5, ViewHeight + 4), Kind(0, 99),
            State(0, MapTables::StateCount - 1), Side(1, 120);
        QRadioButton* Modes[] = {Form().rbExplore, Form().rbFind, Form().rbIdentify};
        for (int Step = 0; Step < 400; ++Step) {
            const int K = Kind(Random);
            if (K < 45) {
                MovePointer({PX(Random), PY(Random)});
            } else if (K < 50) {
                PressPointer({PX(Random), PY(Random)});
            } else if (K < 72) {
                Tick();
            } else if (K < 88) {
                QApplication::processEvents();
            } else if (K < 93) {
                View().update(QRect(PX(Random), PY(Random), Side(Random), Side(Random)));
            } else if (K < 95) {
                Form().update();
            } else if (K < 98) {
                ClickListItem(State(Random));
            } else {
                QTest::mouseClick(Modes[State(Random) % 3], Qt::LeftButton);
            }
        }
        Tick();
        Settle();
        const QImage Shown = ShownView();

        // The full redraw: the room draws the whole view, the tick sends it,
        // and the whole widget is painted again as if uncovered.
        Map().Display(World->FWork);
        Tick();
        View().repaint();
        Settle();
        const QImage Full = ShownView();
        ASSERT_EQ(Shown.size(), QSize(402, 302));
        ASSERT_EQ(Full.size(), Shown.size());
        int Wrong = 0;
        for (int Y = 0; Y < Full.height(); ++Y)
            for (int X = 0; X < Full.width(); ++X) Wrong += Shown.pixel(X, Y) != Full.pixel(X, Y);
        EXPECT_EQ(Wrong, 0);
        // A real picture in its black frame, not an empty one.
        EXPECT_EQ(Full.pixel(0, 0) & 0xFFFFFF, 0u);
        EXPECT_EQ(Full.pixel(401, 301) & 0xFFFFFF, 0u);
        EXPECT_NE(Full.pixel(200, 150) & 0xFFFFFF, 0u);
    });
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEvents, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
