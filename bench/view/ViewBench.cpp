// The map through the real Qt view: the offscreen platform, the paint box
// widget the program shows its world in, the shipped library and init
// script, and the paint events Qt delivers. One event is a pointer move sent
// to the widget, the tick that transfers what it changed, Qt's paint and
// flush of the window, and a turn of the event loop. The counters give the
// area Qt painted in the view per event (the paint events' regions) against
// the 400 x 300 picture, and the pixels the world sent to the view.
//
//   BM_Crossing    the pointer goes back and forth over every border it can
//                  cross without scrolling the map, a few places per border
//   BM_Sweep       a serpentine sweep over the whole view: the map scrolls
//   BM_FullRedraw  the room redraws the whole view, through the same path,
//                  at the other end of the map each time (every pixel changes)
//
// Goals: a crossing paints at most 20 % of the view and takes at most 0.2 of
// the time of a full redraw. The closing lines set the figures side by side
// with the goals. Times are the main thread's processor time. On a busy
// machine run repetitions in random order and read the medians:
//   bench_view --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//
// Under callgrind started with --collect-atstart=no, instructions are
// counted only while a benchmark's clock runs, so that the profile of a
// crossing holds nothing of the moves that set it up:
//   valgrind --tool=callgrind --collect-atstart=no bench_view
//       --benchmark_filter=BM_Crossing --benchmark_min_time=0.0001
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AC8Lib.h"
#include "HotImage.h"
#include "InitScript.h"
#include "MapRoom.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "World.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// Callgrind counts while the clock runs (see above); outside valgrind this
// costs a few instructions.
bool Collecting = false;
void Collect(bool On) {
    if (On == Collecting) return;
    CALLGRIND_TOGGLE_COLLECT;
    Collecting = On;
}
void Pause(benchmark::State& State) {
    Collect(false);
    State.PauseTiming();
}
void Resume(benchmark::State& State) {
    State.ResumeTiming();
    Collect(true);
}

constexpr int MapWidth = 780, MapHeight = 474;
constexpr double ViewArea = 400.0 * 300.0;

// Adds up the area of the paint events a widget receives.
class TPaintMeter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            for (const QRect& R : static_cast<QPaintEvent*>(Event)->region()) Area += int64_t(R.width()) * R.height();
        return false;
    }
    int64_t Area = 0;
};

class TNobody : public IWorldOwner {
public:
    void ShowStateInList(int32_t) override {}
    void StateClicked(int32_t) override {}
    bool IsExploring() override { return true; }
};

// The world in a window of the program's size, its view where the main
// window has it, started in the map room as the program starts.
class TRig {
public:
    TRig() {
        Window.resize(592, 408);
        auto* Panel = new QFrame(&Window);
        Panel->setGeometry(12, 12, 402, 302);
        Frame = std::make_unique<TQtFrame>(Panel, Platform.Display());
        Library.OpenLibrary(PELORA_APP_DIR "/pelora.ac8");
        AC8Library = &Library;
        THotImage::SetLibrary(&Library);
        RequestedViewWidth = 400;
        RequestedViewHeight = 300;
        W = std::make_unique<TWorld>(*Frame, &Owner);
        World = W.get();
        InstallScriptReader(*W, PELORA_APP_DIR "/dat/");
        W->Load();
        Window.show();
        for (int I = 0; I < 1000 && !(Window.windowHandle() && Window.windowHandle()->isExposed()); ++I)
            QApplication::processEvents();
        W->Start();
        Map = dynamic_cast<TMapRoom*>(W->CurrentRoom());
        if (!Map) throw std::runtime_error("the map room did not start");
        Settle();
        View = static_cast<TQtPaintBox&>(W->View()).Widget();
        View->installEventFilter(&Meter);
    }
    ~TRig() {
        W.reset();
        World = nullptr;
        THotImage::SetLibrary(nullptr);
        AC8Library = nullptr;
        Library.CloseLibrary();
    }

    // The pointer at paint box pixel P, then the tick and Qt's painting, as
    // the event loop runs them.
    void Move(TPoint P) {
        const QPointF Local(P.X, P.Y);
        QMouseEvent Event(QEvent::MouseMove, Local, View->mapToGlobal(Local), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(View, &Event);
        Settle();
    }
    void Settle() {
        W->Tick(1);
        QApplication::processEvents();
    }

    TQtPlatform Platform;
    QWidget Window;
    std::unique_ptr<TQtFrame> Frame;
    TAC8Library Library;
    TNobody Owner;
    std::unique_ptr<TWorld> W;
    TMapRoom* Map = nullptr;
    QWidget* View = nullptr;
    TPaintMeter Meter;
};

TRig* Rig = nullptr;
struct TCrossing;
const TCrossing* WorstCrossing = nullptr;

// The map room's rule: the pointer's place in the view chooses the map's.
// The map point under the pointer is that place plus the pointer's.
int ScrollTarget(int Pos, int Margin, int ViewSize, int PicSize) {
    if (Pos < Margin) return 0;
    if (Pos >= ViewSize - Margin) return PicSize - ViewSize;
    return (Pos - Margin) * (PicSize - ViewSize) / (ViewSize - 2 * Margin);
}
TPoint ScrollFor(TPoint P) { return {ScrollTarget(P.X, 40, 400, MapWidth), ScrollTarget(P.Y, 30, 300, MapHeight)}; }

int StateUnder(TPoint P) {
    const TPoint S = ScrollFor(P);
    uint8_t State = 0;
    return Rig->Map->FindStateAt(AddPoint(S, P), State) ? State : -1;
}

struct TCrossing {
    TPoint From, To;
    int FromState, ToState;
};

// Pairs of neighbouring places where the pointer leaves one state for
// another and the map holds still. Sideways every pixel the pointer moves
// scrolls the map, except in the view's side margins; downwards the map
// moves less than a pixel per pixel, so about every fourth step down leaves
// it where it is.
std::vector<TCrossing> FindCrossings() {
    std::vector<TCrossing> Found;
    std::map<std::pair<int, int>, int> PerPair;
    for (int Y = 0; Y < 300; ++Y)
        for (int X = 0; X < 400; ++X) {
            const TPoint From{X, Y};
            const int A = StateUnder(From);
            if (A < 0) continue;
            for (const TPoint Step : {TPoint{1, 0}, TPoint{0, 1}}) {
                const TPoint To = AddPoint(From, Step);
                if (To.X >= 400 || To.Y >= 300) continue;
                const TPoint S1 = ScrollFor(From), S2 = ScrollFor(To);
                if (S1.X != S2.X || S1.Y != S2.Y) continue;
                const int B = StateUnder(To);
                if (B < 0 || B == A) continue;
                // A few places per pair of states, spread along the border.
                int& Count = PerPair[{std::min(A, B), std::max(A, B)}];
                if (Count++ % 16 == 0) Found.push_back({From, To, A, B});
            }
        }
    return Found;
}

const std::vector<TCrossing>& Crossings() {
    static const std::vector<TCrossing> Found = FindCrossings();
    return Found;
}

// A serpentine sweep over the whole view, one point every 4 x 6 pixels.
std::vector<TPoint> SweepPath() {
    std::vector<TPoint> Path;
    for (int Y = 0, Row = 0; Y < 300; Y += 6, ++Row)
        for (int I = 0; I < 400; I += 4) Path.push_back({Row % 2 ? 399 - I : I, Y});
    return Path;
}

void Report(benchmark::State& State, int64_t Events, int64_t Area) {
    State.SetItemsProcessed(Events);
    State.counters["sent/event"] = double(Rig->W->View().Canvas().PixelsTransferred()) / double(Events);
    State.counters["painted/event"] = double(Area) / double(Events);
    State.counters["painted%"] = 100.0 * double(Area) / double(Events) / ViewArea;
}

void BM_Crossing(benchmark::State& State) {
    const std::vector<TCrossing>& All = Crossings();
    if (All.empty()) {
        State.SkipWithError("no crossing without scrolling on this map");
        return;
    }
    Rig->W->SetMode(0);
    Rig->W->View().Canvas().ResetCounters();
    // Back and forth over each border a few times: every event crosses.
    constexpr int Rounds = 8;
    int64_t Events = 0, Area = 0;
    uint64_t Sent = 0;
    double Worst = 0;
    for (auto _ : State) {
        Collect(true);
        for (const TCrossing& C : All) {
            // The map scrolled for the place and the first state lit (not
            // measured).
            Pause(State);
            Rig->Move(C.From);
            Rig->Move(C.From);
            if (Rig->Map->FHoverState != C.FromState) State.SkipWithError("the pointer is not over the first state");
            const TPoint Scroll{Rig->Map->FScrollX, Rig->Map->FScrollY};
            const int64_t Before = Rig->Meter.Area;
            const uint64_t SentBefore = Rig->W->View().Canvas().PixelsTransferred();
            Resume(State);
            for (int Round = 0; Round < Rounds; ++Round) {
                Rig->Move(C.To);
                Rig->Move(C.From);
            }
            Pause(State);
            if (Rig->Map->FHoverState != C.FromState || Rig->Map->FScrollX != Scroll.X ||
                Rig->Map->FScrollY != Scroll.Y)
                State.SkipWithError("the moves did not cross between the two states with the map still");
            const int64_t Painted = Rig->Meter.Area - Before;
            Sent += Rig->W->View().Canvas().PixelsTransferred() - SentBefore;
            Area += Painted;
            if (double(Painted) / (2 * Rounds) > Worst) WorstCrossing = &C;
            Worst = std::max(Worst, double(Painted) / (2 * Rounds));
            Events += 2 * Rounds;
            Resume(State);
        }
        Collect(false);
    }
    Report(State, Events, Area);
    State.counters["sent/event"] = double(Sent) / double(Events);
    State.counters["worst%"] = 100.0 * Worst / ViewArea;
    State.counters["borders"] = double(All.size());
}
BENCHMARK(BM_Crossing)->Unit(benchmark::kMicrosecond);

void BM_Sweep(benchmark::State& State) {
    Rig->W->SetMode(0);
    const std::vector<TPoint> Path = SweepPath();
    Rig->Move(Path.front());
    Rig->Meter.Area = 0;
    Rig->W->View().Canvas().ResetCounters();
    int64_t Events = 0;
    for (auto _ : State) {
        Collect(true);
        for (const TPoint& P : Path) {
            Rig->Move(P);
            ++Events;
        }
        Collect(false);
    }
    Report(State, Events, Rig->Meter.Area);
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& State) {
    Rig->W->SetMode(0);
    Rig->Settle();
    Rig->Meter.Area = 0;
    Rig->W->View().Canvas().ResetCounters();
    // The room draws the whole view, each time at the other end of the map,
    // so that every pixel changes.
    int64_t Events = 0;
    for (auto _ : State) {
        Collect(true);
        const bool Corner = Events % 2 == 0;
        Rig->Map->SetScrollX(Corner ? 0 : MapWidth - 400);
        Rig->Map->SetScrollY(Corner ? 0 : MapHeight - 300);
        Rig->Map->Display(Rig->W->FWork);
        Rig->Settle();
        ++Events;
        Collect(false);
    }
    Report(State, Events, Rig->Meter.Area);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per event and painted share for the summary,
// one per repetition; the summary takes their medians, since other work on
// the machine stretches single runs.
class TSummary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.error_occurred || R.run_type != Run::RT_Iteration) continue;
            auto Items = R.counters.find("items_per_second");
            auto Share = R.counters.find("painted%");
            if (Items == R.counters.end() || Share == R.counters.end()) continue;
            TResults& Into = Results[R.run_name.function_name];
            Into.MicrosPerEvent.push_back(1e6 / double(Items->second));
            Into.Painted.push_back(double(Share->second));
        }
    }
    struct TResults {
        std::vector<double> MicrosPerEvent, Painted;
    };
    static double Median(std::vector<double> Values) {
        std::sort(Values.begin(), Values.end());
        const size_t N = Values.size();
        return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
    }
    std::map<std::string, TResults> Results;
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRig Made;
    Rig = &Made;
    std::printf("%zu places where the pointer crosses a border without scrolling the map\n", Crossings().size());
    TSummary Summary;
    benchmark::RunSpecifiedBenchmarks(&Summary);
    const auto Full = Summary.Results.find("BM_FullRedraw");
    if (Full != Summary.Results.end()) {
        const double FullMicros = TSummary::Median(Full->second.MicrosPerEvent);
        std::printf("full redraw  %.1f us per event (median of %zu)\n", FullMicros, Full->second.MicrosPerEvent.size());
        for (const char* Name : {"BM_Crossing", "BM_Sweep"}) {
            const auto It = Summary.Results.find(Name);
            if (It == Summary.Results.end()) continue;
            const double Micros = TSummary::Median(It->second.MicrosPerEvent);
            std::printf("%-12s painted %5.1f %% of the view per event (goal for a crossing: at most 20 %%), "
                        "time %.1f us, %.3f of a full redraw (goal for a crossing: at most 0.2; median of %zu)\n",
                        Name + 3, TSummary::Median(It->second.Painted), Micros, Micros / FullMicros,
                        It->second.MicrosPerEvent.size());
        }
    }
    if (WorstCrossing)
        std::printf("most painted: state %d into %d at (%d,%d)\n", WorstCrossing->FromState, WorstCrossing->ToState,
                    WorstCrossing->From.X, WorstCrossing->From.Y);
    Rig = nullptr;
    benchmark::Shutdown();
    return 0;
}
