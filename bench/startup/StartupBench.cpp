// From process start to the first painted picture: the tutor (its map in the
// view) against an empty Qt window of the same size. Both are started in the
// same private X server and watched the same way: the screen is read every
// millisecond where the picture will appear until its expected pixels are
// there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ShippedLibrary.h"
#include "Tutor.h"

namespace {

constexpr int ScreenWidth = 1024, ScreenHeight = 768;
// Where both windows' client areas land: centred on the screen.
constexpr TPoint Client{(ScreenWidth - 592) / 2, (ScreenHeight - 408) / 2};
// The block that is watched: the view's top-left corner.
constexpr TGeometry Watched{Client.X + ViewOrigin.X, Client.Y + ViewOrigin.Y, 8, 8};

TXSession& Session() {
    static TXSession X(ScreenWidth, ScreenHeight);
    return X;
}

bool MapShown(const TImage& Block) {
    for (int Y = 0; Y < Block.Height; ++Y)
        for (int X = 0; X < Block.Width; ++X)
            if (Block.At(X, Y) != ShippedLibrary().MapColour({MapWidth - ViewWidth + X, MapHeight - ViewHeight + Y}))
                return false;
    return true;
}

bool BlankShown(const TImage& Block) {
    for (uint32_t Pixel : Block.Pixels)
        if (Pixel != 0x2E8B57u) return false;
    return true;
}

// One start: seconds from the spawn to the expected pixels; the program is
// ended afterwards and the screen is clear again.
struct TProgram {
    std::function<void()> Prepare;  // not timed: folders and data
    std::function<TChild()> Launch;
    bool (*Shown)(const TImage&);
};

double TimeOneStart(const TProgram& P) {
    TXSession& X = Session();
    P.Prepare();
    const auto Begin = std::chrono::steady_clock::now();
    TChild Program = P.Launch();
    while (!P.Shown(X.Grab(Watched))) {
        if (!Program.Running()) throw std::runtime_error("the program ended before it showed its picture");
        if (std::chrono::steady_clock::now() - Begin > 60s) throw std::runtime_error("no picture within a minute");
        std::this_thread::sleep_for(1ms);
    }
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
    Program.Kill();
    WaitUntil([&] { return !P.Shown(X.Grab(Watched)); }, 10s);
    return Seconds;
}

void Measure(benchmark::State& State, const TProgram& P) {
    TimeOneStart(P);  // warm the file cache
    for (auto _ : State) State.SetIterationTime(TimeOneStart(P));
}

void BM_TutorFirstMap(benchmark::State& State) {
    ShippedLibrary();  // read before any clock runs
    std::unique_ptr<TTutor> Tutor;
    Measure(State, {[&] {
                        // A returning user: own settings, About dialog off.
                        Tutor.reset();
                        Tutor = std::make_unique<TTutor>(Session());
                        Tutor->SetShowSplash(false);
                        Tutor->FillData();
                    },
                    [&] { return Tutor->Start(); }, MapShown});
}

void BM_EmptyQtWindow(benchmark::State& State) {
    std::unique_ptr<TTutor> Home;
    Measure(State, {[&] {
                        Home.reset();
                        Home = std::make_unique<TTutor>(Session());
                    },
                    [&] { return TChild({BLANK_EXE}, Home->Environment()); }, BlankShown});
}

}  // namespace

BENCHMARK(BM_EmptyQtWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorFirstMap)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
