// What the real program repaints on the screen, as the X server itself
// reports it with its damage extension: the pointer moving from one state
// into the next where the map holds still changes only those states' pieces,
// and only they may be drawn again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <optional>
#include <vector>

#include "MapTables.h"
#include "TutorTest.h"

// Last: Xlib's macros would trip the test framework's headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

// The rectangles the X server reports drawn into one window, as they come.
class TDamageWatch {
public:
    TDamageWatch(const std::string& Display, unsigned long Window) {
        FDisplay = XOpenDisplay(Display.c_str());
        if (!FDisplay) return;
        int Error = 0;
        if (!XDamageQueryExtension(FDisplay, &FEventBase, &Error)) return;
        FDamage = XDamageCreate(FDisplay, Window, XDamageReportRawRectangles);
        XSync(FDisplay, False);
    }
    ~TDamageWatch() {
        if (FDamage) XDamageDestroy(FDisplay, FDamage);
        if (FDisplay) XCloseDisplay(FDisplay);
    }
    bool Works() const { return FDamage != 0; }

    // Reads what has arrived; true when anything did.
    bool Collect() {
        XSync(FDisplay, False);
        bool Any = false;
        while (XPending(FDisplay)) {
            XEvent Event;
            XNextEvent(FDisplay, &Event);
            if (Event.type != FEventBase + XDamageNotify) continue;
            const auto& Notify = reinterpret_cast<const XDamageNotifyEvent&>(Event);
            Rects.push_back({Notify.area.x, Notify.area.y, Notify.area.x + Notify.area.width,
                             Notify.area.y + Notify.area.height});
            Any = true;
        }
        return Any;
    }
    // Waits until nothing more has been drawn for a while: the program's
    // ticks come every 55 ms, so a quarter of a second of silence means the
    // move has been shown.
    void WaitForQuiet() {
        auto Last = std::chrono::steady_clock::now();
        WaitUntil([&] {
            if (Collect()) Last = std::chrono::steady_clock::now();
            return std::chrono::steady_clock::now() - Last > 250ms;
        });
    }

    std::vector<TRect> Rects;

private:
    ::Display* FDisplay = nullptr;
    Damage FDamage = 0;
    int FEventBase = 0;
};

// The pixels of Area (window co-ordinates) covered by any of Rects: each
// counted once however often it was drawn.
std::vector<bool> Covered(const std::vector<TRect>& Rects, const TRect& Area) {
    std::vector<bool> Mask(size_t(RectWidth(Area)) * size_t(RectHeight(Area)), false);
    for (const TRect& R : Rects) {
        const TRect Part = Intersection(R, Area);
        for (int Y = Part.Top; Y < Part.Bottom; ++Y)
            for (int X = Part.Left; X < Part.Right; ++X)
                Mask[size_t(Y - Area.Top) * size_t(RectWidth(Area)) + size_t(X - Area.Left)] = true;
    }
    return Mask;
}

struct TBorder {
    int From, To;
};

std::ostream& operator<<(std::ostream& Out, const TBorder& B) {
    return Out << MapTables::StateNames[size_t(B.From)] << " into " << MapTables::StateNames[size_t(B.To)];
}

class ScreenDamage : public TutorTest, public ::testing::WithParamInterface<TBorder> {};

TEST_P(ScreenDamage, CrossingIntoTheNextStateRedrawsAtMostAFifthOfTheView) {
    const std::optional<TQuietCrossing> Crossing = FindQuietCrossing(GetParam().From, GetParam().To);
    ASSERT_TRUE(Crossing) << "no place to cross the border without scrolling the map";
    const int FromState = GetParam().From, ToState = GetParam().To;

    ASSERT_NO_FATAL_FAILURE(StartReady());

    // A move scrolls the map for both places, the next finds it still and
    // highlights what lies under the pointer. Twice: Qt may take two moves
    // that arrive together as one.
    const TPoint Scroll = ScrollFor(Crossing->From);
    auto Point = [&](TPoint P) { Tutor.MoveTo(PaintBoxOrigin.X + P.X, PaintBoxOrigin.Y + P.Y); };
    for (int Round = 0; Round < 2; ++Round) {
        Point(Crossing->To);
        Point(Crossing->From);
    }
    ASSERT_TRUE(WaitUntil([&] { return HighlightMismatches(Tutor.GrabView(), Scroll, FromState) == 0; },
                          10s))
        << "the first state is not highlighted";

    TDamageWatch Watch(X.Display(), Tutor.Window());
    ASSERT_TRUE(Watch.Works()) << "the X server has no damage extension";
    Watch.WaitForQuiet();
    Watch.Rects.clear();
    const TImage Before = Tutor.GrabView();

    Point(Crossing->To);
    ASSERT_TRUE(WaitUntil([&] { return HighlightMismatches(Tutor.GrabView(), Scroll, ToState) == 0; },
                          10s))
        << "the second state is not highlighted";
    Watch.WaitForQuiet();
    const TImage After = Tutor.GrabView();

    const TRect View = Bounds(ViewOrigin.X, ViewOrigin.Y, ViewWidth, ViewHeight);
    const std::vector<bool> Drawn = Covered(Watch.Rects, View);
    int DrawnArea = 0, Changed = 0, ChangedUndrawn = 0;
    for (int Y = 0; Y < ViewHeight; ++Y)
        for (int X0 = 0; X0 < ViewWidth; ++X0) {
            const bool D = Drawn[size_t(Y) * ViewWidth + size_t(X0)];
            const bool C = Before.At(X0, Y) != After.At(X0, Y);
            DrawnArea += D;
            Changed += C;
            ChangedUndrawn += C && !D;
        }
    // The reports are the server's own: whatever changed on the screen was
    // reported drawn.
    EXPECT_GT(Changed, 0);
    EXPECT_EQ(ChangedUndrawn, 0);
    EXPECT_LE(DrawnArea, ViewWidth * ViewHeight / 5)
        << DrawnArea << " of " << ViewWidth * ViewHeight << " view pixels redrawn for " << Changed << " that changed";
    // Little beyond what changed: the states' outlines, in bands of rows.
    EXPECT_LE(DrawnArea, Changed + Changed / 2) << DrawnArea << " redrawn for " << Changed << " that changed";
    RecordProperty("view_pixels_redrawn", DrawnArea);
    RecordProperty("view_pixels_changed", Changed);
    std::printf("redrawn %d of %d view pixels (%.1f %%) for %d changed\n", DrawnArea, ViewWidth * ViewHeight,
                100.0 * DrawnArea / (ViewWidth * ViewHeight), Changed);
}

// Borders that run across the map, between states big and small.
INSTANTIATE_TEST_SUITE_P(Borders, ScreenDamage,
                         ::testing::Values(TBorder{38, 24} /* South Dakota into Nebraska */,
                                           TBorder{13, 33} /* Kansas into Oklahoma */,
                                           TBorder{47, 4} /* Wyoming into Colorado */,
                                           TBorder{41, 1} /* Utah into Arizona */),
                         [](const auto& Info) {
                             std::string Name = MapTables::StateNames[size_t(Info.param.From)];
                             Name += std::string("Into") + MapTables::StateNames[size_t(Info.param.To)];
                             Name.erase(std::remove(Name.begin(), Name.end(), ' '), Name.end());
                             return Name;
                         });

}  // namespace
