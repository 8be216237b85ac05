// From the pointer's move to the screen: the time from an XTest move of the
// pointer across a border of two states (where the map holds still) to the X
// server's damage report of the new highlight in the tutor's view, in a
// private Xvfb, the tutor's window focused. Between crossings the pointer
// rests until nothing has been drawn for a while, so each crossing starts
// from a program at rest (its main loop asleep).
//
// Each benchmark gives the median and the 90th percentile of its crossings
// as counters (median_ms, p90_ms). With PELORA_BEFORE_EXE set, that program
// (another build of the tutor) is measured the same way in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ShippedLibrary.h"
#include "Tutor.h"

// Last: Xlib's macros would trip the other headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;

// Our own connection: XTest moves and the damage reports of one window.
class TWatch {
public:
    TWatch(const std::string& Display, unsigned long Window) {
        FDisplay = XOpenDisplay(Display.c_str());
        if (!FDisplay) throw std::runtime_error("cannot open " + Display);
        int Error = 0, Major = 0, Minor = 0, EventBase = 0;
        if (!XTestQueryExtension(FDisplay, &EventBase, &Error, &Major, &Minor))
            throw std::runtime_error("the X server has no XTest");
        if (!XDamageQueryExtension(FDisplay, &FEventBase, &Error))
            throw std::runtime_error("the X server has no damage extension");
        FDamage = XDamageCreate(FDisplay, Window, XDamageReportRawRectangles);
        XSync(FDisplay, False);
    }
    ~TWatch() {
        if (FDamage) XDamageDestroy(FDisplay, FDamage);
        XCloseDisplay(FDisplay);
    }
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

    void Move(int X, int Y) {
        XTestFakeMotionEvent(FDisplay, -1, X, Y, CurrentTime);
        XFlush(FDisplay);
    }
    // Waits for a report that meets Area (window co-ordinates); the time it
    // arrived, or nothing within Limit.
    std::optional<Clock::time_point> WaitForDamage(const TGeometry& Area, std::chrono::milliseconds Limit) {
        const auto End = Clock::now() + Limit;
        while (Clock::now() < End) {
            while (XPending(FDisplay)) {
                XEvent Event;
                XNextEvent(FDisplay, &Event);
                if (Event.type != FEventBase + XDamageNotify) continue;
                const auto& Notify = reinterpret_cast<const XDamageNotifyEvent&>(Event);
                const XRectangle& R = Notify.area;
                if (R.x < Area.X + Area.Width && Area.X < R.x + R.width && R.y < Area.Y + Area.Height &&
                    Area.Y < R.y + R.height)
                    return Clock::now();
            }
            // Polled finely: the figures are a few milliseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return std::nullopt;
    }
    // Reads reports until none has come for Quiet.
    void WaitForQuiet(std::chrono::milliseconds Quiet) {
        auto Last = Clock::now();
        while (Clock::now() - Last < Quiet) {
            XSync(FDisplay, False);
            while (XPending(FDisplay)) {
                XEvent Event;
                XNextEvent(FDisplay, &Event);
                Last = Clock::now();
            }
            std::this_thread::sleep_for(5ms);
        }
    }

private:
    ::Display* FDisplay = nullptr;
    Damage FDamage = 0;
    int FEventBase = 0;
};

double Percentile(std::vector<double> Values, double P) {
    std::sort(Values.begin(), Values.end());
    if (Values.empty()) return 0;
    return Values[std::min(Values.size() - 1, size_t(P * double(Values.size() - 1) + 0.5))];
}

void Measure(benchmark::State& State, const std::string& Exe) {
    try {
        ShippedLibrary();
        constexpr int SouthDakota = 38, Nebraska = 24;
        const std::optional<TQuietCrossing> Crossing = FindQuietCrossing(SouthDakota, Nebraska);
        if (!Crossing) throw std::runtime_error("no place to cross the border without scrolling the map");

        TXSession X;
        TTutor Tutor(X);
        Tutor.SetShowSplash(false);
        Tutor.FillData();
        TChild Program = Tutor.Start(Exe);
        if (!Tutor.WaitForMainWindow()) throw std::runtime_error("no painted main window");
        const TGeometry Client = X.Geometry(Tutor.Window());
        TWatch Watch(X.Display(), Tutor.Window());
        auto At = [&](TPoint P) { return TPoint{Client.X + PaintBoxOrigin.X + P.X, Client.Y + PaintBoxOrigin.Y + P.Y}; };
        // The map moves to its place for the crossing, then holds still.
        for (const TPoint P : {Crossing->From, Crossing->To, Crossing->From}) {
            const TPoint S = At(P);
            Watch.Move(S.X, S.Y);
            Watch.WaitForQuiet(300ms);
        }
        const TGeometry View{ViewOrigin.X, ViewOrigin.Y, ViewWidth, ViewHeight};
        std::vector<double> Ms;
        bool Forth = true;
        for (auto _ : State) {
            const TPoint S = At(Forth ? Crossing->To : Crossing->From);
            Forth = !Forth;
            const auto Begin = Clock::now();
            Watch.Move(S.X, S.Y);
            const std::optional<Clock::time_point> Shown = Watch.WaitForDamage(View, 5s);
            if (!Shown) throw std::runtime_error("the crossing was not drawn within 5 s");
            const double Seconds = std::chrono::duration<double>(*Shown - Begin).count();
            State.SetIterationTime(Seconds);
            Ms.push_back(Seconds * 1e3);
            // At rest again before the next crossing.
            Watch.WaitForQuiet(200ms);
        }
        State.counters["median_ms"] = Percentile(Ms, 0.5);
        State.counters["p90_ms"] = Percentile(Ms, 0.9);
        // The program ends with Program, after the watch of its window.
    } catch (const std::exception& Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_PointerToScreen(benchmark::State& State) { Measure(State, ""); }

void BM_PointerToScreenBefore(benchmark::State& State) {
    const char* Before = std::getenv("PELORA_BEFORE_EXE");
    if (!Before) {
        State.SkipWithError("PELORA_BEFORE_EXE not set");
        return;
    }
    Measure(State, Before);
}

}  // namespace

BENCHMARK(BM_PointerToScreen)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerToScreenBefore)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
