// From process start to the first painted picture: the tutor (its map in the
// view) against an empty Qt window of the same size. Both are started in the
// same private X server and watched the same way: the screen is read every
// millisecond where the picture will appear until its expected pixels are
// there. At that moment the child's peak resident memory (VmHWM) and the CPU
// time it has used are read as well.
//
// Each benchmark reports the median of its starts as counters (median_ms,
// cpu_ms, peak_MB); after both have run, one line gives the tutor's figures
// as multiples of the empty window's. With PELORA_STARTUP_EXE set, that
// program is timed as the tutor instead of the one built with the benchmark
// (to compare two builds under the same conditions).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// The peak resident set of a running process, in kB, from its status file.
double PeakResidentKB(pid_t Pid) {
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmHWM:", 0) == 0) return std::stod(Line.substr(6));
    throw std::runtime_error("no VmHWM for process " + std::to_string(Pid));
}

// Time a running process has spent on a processor, all its threads, in
// seconds: the kernel's clock of the process, in nanoseconds and finer than
// the clock ticks of the stat file. It counts the threads that have ended
// as well, such as a thread that did work of the start ahead and was done
// before the first paint.
double CpuSeconds(pid_t Pid) {
    clockid_t Clock;
    timespec OnCpu{};
    if (clock_getcpuclockid(Pid, &Clock) != 0 || clock_gettime(Clock, &OnCpu) != 0)
        throw std::runtime_error("no processor time for process " + std::to_string(Pid));
    return double(OnCpu.tv_sec) + double(OnCpu.tv_nsec) / 1e9;
}

struct TStart {
    double Seconds = 0;
    double CpuSeconds = 0;
    double PeakKB = 0;
};

// One start: the figures at the moment the expected pixels are there; the
// program is ended afterwards and the screen is clear again.
struct TProgram {
    std::function<void()> Prepare;  // not timed: folders and data
    std::function<TChild()> Launch;
    bool (*Shown)(const TImage&);
};

TStart TimeOneStart(const TProgram& P) {
    TXSession& X = Session();
    P.Prepare();
    if (P.Shown(X.Grab(Watched))) throw std::runtime_error("the picture is on the screen before the start");
    const auto Begin = std::chrono::steady_clock::now();
    TChild Program = P.Launch();
    while (!P.Shown(X.Grab(Watched))) {
        if (!Program.Running()) throw std::runtime_error("the program ended before it showed its picture");
        if (std::chrono::steady_clock::now() - Begin > 60s) throw std::runtime_error("no picture within a minute");
        std::this_thread::sleep_for(1ms);
    }
    TStart Result;
    Result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
    Result.PeakKB = PeakResidentKB(Program.Pid());
    Result.CpuSeconds = CpuSeconds(Program.Pid());
    Program.Kill();
    if (!WaitUntil([&] { return !P.Shown(X.Grab(Watched)); }, 10s))
        throw std::runtime_error("the picture stayed on the screen after the program ended");
    return Result;
}

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const size_t N = Values.size();
    return N == 0 ? 0 : N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

struct TMedians {
    double Ms = 0, CpuMs = 0, PeakMB = 0;
};
TMedians TutorFigures, BlankFigures;

void Measure(benchmark::State& State, const TProgram& P, TMedians& Figures) {
    std::vector<double> Ms, CpuMs, PeakMB;
    try {
        TimeOneStart(P);  // warm the file cache
        for (auto _ : State) {
            const TStart S = TimeOneStart(P);
            State.SetIterationTime(S.Seconds);
            Ms.push_back(S.Seconds * 1e3);
            CpuMs.push_back(S.CpuSeconds * 1e3);
            PeakMB.push_back(S.PeakKB / 1024);
        }
    } catch (const std::exception& Error) {
        // The row still shows, with the reason, instead of the run ending.
        State.SkipWithError(Error.what());
        return;
    }
    Figures = {Median(Ms), Median(CpuMs), Median(PeakMB)};
    State.counters["median_ms"] = Figures.Ms;
    State.counters["cpu_ms"] = Figures.CpuMs;
    State.counters["peak_MB"] = Figures.PeakMB;
}

void BM_TutorFirstMap(benchmark::State& State) {
    std::unique_ptr<TTutor> Tutor;
    try {
        ShippedLibrary();  // read before any clock runs
    } catch (const std::exception& Error) {
        State.SkipWithError(Error.what());
        return;
    }
    Measure(
        State,
        {[&] {
             // A returning user: own settings, About dialog off.
             Tutor.reset();
             Tutor = std::make_unique<TTutor>(Session());
             Tutor->SetShowSplash(false);
             Tutor->FillData();
         },
         [&] {
             const char* Other = std::getenv("PELORA_STARTUP_EXE");
             return Tutor->Start(Other ? Other : "");
         },
         MapShown},
        TutorFigures);
}

void BM_EmptyQtWindow(benchmark::State& State) {
    std::unique_ptr<TTutor> Home;
    Measure(State,
            {[&] {
                 Home.reset();
                 Home = std::make_unique<TTutor>(Session());
             },
             [&] { return TChild({BLANK_EXE}, Home->Environment()); }, BlankShown},
            BlankFigures);
}

}  // namespace

BENCHMARK(BM_EmptyQtWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorFirstMap)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (TutorFigures.Ms > 0 && BlankFigures.Ms > 0)
        std::printf("tutor / empty window (medians): start-up %.2fx (%.0f vs %.0f ms), CPU %.2fx (%.0f vs %.0f ms), "
                    "peak memory %.2fx (%.1f vs %.1f MB)\n",
                    TutorFigures.Ms / BlankFigures.Ms, TutorFigures.Ms, BlankFigures.Ms,
                    TutorFigures.CpuMs / BlankFigures.CpuMs, TutorFigures.CpuMs, BlankFigures.CpuMs,
                    TutorFigures.PeakMB / BlankFigures.PeakMB, TutorFigures.PeakMB, BlankFigures.PeakMB);
    return 0;
}
