// The map room's cost per pointer event against a full redraw. Every event
// includes the transfer of what it changed to the view's backing image, as
// the main window's tick does it. Counters give the pixels transferred.
// Goal: the mean event of the sweep costs at most a fifth of a full redraw.
#include <benchmark/benchmark.h>

#include <vector>

#include "EngineHarness.h"

using namespace EngineTest;

namespace {

// A serpentine sweep over the whole view, one point every 4 x 6 pixels.
std::vector<TPoint> SweepPath() {
    std::vector<TPoint> Path;
    for (int Y = 0, Row = 0; Y < ViewHeight; Y += 6, ++Row)
        for (int I = 0; I < ViewWidth; I += 4) Path.push_back({Row % 2 ? ViewWidth - 1 - I : I, Y});
    return Path;
}

void BM_PointerPath(benchmark::State& State) {
    THarness H;
    H.AddMapRoom();
    H.W->GoRoom("MAP");
    H.W->SetMode(0);
    H.W->Tick(1);
    const std::vector<TPoint> Path = SweepPath();
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    int64_t Events = 0;
    for (auto _ : State)
        for (const TPoint& P : Path) {
            H.Move(P.X, P.Y);
            H.W->Tick(1);
            ++Events;
        }
    State.SetItemsProcessed(Events);
    State.counters["pixels/event"] = double(DC.PixelsTransferred()) / double(Events);
    State.counters["transfers/event"] = double(DC.TransferCount()) / double(Events);
    // Pixels the screen moved itself while scrolling (no transfer).
    State.counters["scrolled/event"] = double(DC.PixelsScrolled()) / double(Events);
}
BENCHMARK(BM_PointerPath)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& State) {
    THarness H;
    TMapRoom& Map = H.AddMapRoom();
    H.W->GoRoom("MAP");
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    for (auto _ : State) {
        Map.Display(H.W->FWork);
        H.W->UpdateView();
    }
    State.SetItemsProcessed(State.iterations());
    State.counters["pixels/redraw"] = double(DC.PixelsTransferred()) / double(State.iterations());
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// The highlight moving between two states with the map still: only the two
// states' pieces may reach the screen.
void BM_HoverChange(benchmark::State& State) {
    THarness H;
    TMapRoom& Map = H.AddMapRoom();
    Map.FPicWidth = ViewWidth;  // a map as wide as the view never scrolls sideways
    Map.FPicHeight = ViewHeight + 1;
    H.W->GoRoom("MAP");
    H.W->SetMode(1);
    const TPoint Colorado{262, 231}, Kansas{366, 242};
    H.Move(Colorado.X, Colorado.Y);
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    int64_t Events = 0;
    for (auto _ : State) {
        const TPoint P = Events % 2 ? Colorado : Kansas;
        H.Move(P.X, P.Y);
        H.W->Tick(1);
        ++Events;
    }
    State.SetItemsProcessed(Events);
    State.counters["pixels/event"] = double(DC.PixelsTransferred()) / double(Events);
}
BENCHMARK(BM_HoverChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
