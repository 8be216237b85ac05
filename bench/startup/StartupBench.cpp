// From process start to the first painted picture: the tutor (its map in the
// view) against two floors, an empty Qt window of the same size and the same
// window as the tutor's written the ordinary Qt way (its controls, the 48
// names in a QListWidget, the map's first view as a PNG in a QLabel; no
// engine). All are started in the same private X server and watched the same
// way: the screen is read every millisecond where the picture will appear
// until its expected pixels are there. At that moment the child's peak
// resident memory (VmHWM) and the CPU time it has used are read as well.
//
// Every repetition is one start; the repetitions of the three programs are
// run in random order, alternated (each program's first start, not counted,
// warms the file cache). Each repetition reports its start as counters (ms,
// cpu_ms, peak_MB) with the library's median over them; after all have run,
// the closing lines give the medians and the tutor's figures as multiples of
// each floor's. With PELORA_STARTUP_EXE set, that program is timed as the
// tutor instead of the one built with the benchmark (to compare two builds
// under the same conditions).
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

// Every start of one program, in the order taken.
struct TStarts {
    explicit TStarts(const char* Of) : Name(Of) {}
    const char* Name;
    bool Warm = false;
    std::vector<double> Ms, CpuMs, PeakMB;
};
TStarts TutorStarts{"tutor"}, PlainStarts{"plain-Qt window"}, BlankStarts{"empty Qt window"};

void Measure(benchmark::State& State, const TProgram& P, TStarts& Starts) {
    try {
        if (!Starts.Warm) {
            TimeOneStart(P);  // warm the file cache
            Starts.Warm = true;
        }
        for (auto _ : State) {
            const TStart S = TimeOneStart(P);
            State.SetIterationTime(S.Seconds);
            Starts.Ms.push_back(S.Seconds * 1e3);
            Starts.CpuMs.push_back(S.CpuSeconds * 1e3);
            Starts.PeakMB.push_back(S.PeakKB / 1024);
            State.counters["ms"] = S.Seconds * 1e3;
            State.counters["cpu_ms"] = S.CpuSeconds * 1e3;
            State.counters["peak_MB"] = S.PeakKB / 1024;
        }
    } catch (const std::exception& Error) {
        // The row still shows, with the reason, instead of the run ending.
        State.SkipWithError(Error.what());
    }
}

// The tutor's data as a returning user's: own settings, About dialog off.
// The floors get a home of their own too, the same way.
std::unique_ptr<TTutor> FreshHome(bool WithData) {
    auto Home = std::make_unique<TTutor>(Session());
    if (WithData) {
        Home->SetShowSplash(false);
        Home->FillData();
    }
    return Home;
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
             Tutor.reset();
             Tutor = FreshHome(true);
         },
         [&] {
             const char* Other = std::getenv("PELORA_STARTUP_EXE");
             return Tutor->Start(Other ? Other : "");
         },
         MapShown},
        TutorStarts);
}

void BM_PlainQtWindow(benchmark::State& State) {
    std::unique_ptr<TTutor> Home;
    try {
        ShippedLibrary();
    } catch (const std::exception& Error) {
        State.SkipWithError(Error.what());
        return;
    }
    Measure(State,
            {[&] {
                 Home.reset();
                 Home = FreshHome(false);
             },
             [&] { return TChild({PLAIN_EXE}, Home->Environment()); }, MapShown},
            PlainStarts);
}

void BM_EmptyQtWindow(benchmark::State& State) {
    std::unique_ptr<TTutor> Home;
    Measure(State,
            {[&] {
                 Home.reset();
                 Home = FreshHome(false);
             },
             [&] { return TChild({BLANK_EXE}, Home->Environment()); }, BlankShown},
            BlankStarts);
}

}  // namespace

constexpr int Starts = 15;
BENCHMARK(BM_EmptyQtWindow)->UseManualTime()->Iterations(1)->Repetitions(Starts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainQtWindow)->UseManualTime()->Iterations(1)->Repetitions(Starts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorFirstMap)->UseManualTime()->Iterations(1)->Repetitions(Starts)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Alternated unless the caller says otherwise: load that comes and goes
    // on the machine then weighs on all three alike.
    std::vector<char*> Arguments(argv, argv + argc);
    bool Interleaving = false, Reports = false;
    for (int I = 1; I < argc; ++I) {
        const std::string A = argv[I];
        Interleaving = Interleaving || A.rfind("--benchmark_enable_random_interleaving", 0) == 0;
        Reports = Reports || A.rfind("--benchmark_report_aggregates_only", 0) == 0 ||
                  A.rfind("--benchmark_display_aggregates_only", 0) == 0;
    }
    static char Interleave[] = "--benchmark_enable_random_interleaving=true";
    static char Aggregates[] = "--benchmark_display_aggregates_only=true";
    if (!Interleaving) Arguments.push_back(Interleave);
    if (!Reports) Arguments.push_back(Aggregates);
    int Count = int(Arguments.size());
    Arguments.push_back(nullptr);
    benchmark::Initialize(&Count, Arguments.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    struct TFigures {
        double Ms, CpuMs, PeakMB;
    };
    auto Figures = [](const TStarts& S) { return TFigures{Median(S.Ms), Median(S.CpuMs), Median(S.PeakMB)}; };
    for (const TStarts* S : {&BlankStarts, &PlainStarts, &TutorStarts})
        if (!S->Ms.empty()) {
            const TFigures F = Figures(*S);
            std::printf("%-16s median of %zu starts: %.1f ms, CPU %.1f ms, peak memory %.2f MB\n", S->Name,
                        S->Ms.size(), F.Ms, F.CpuMs, F.PeakMB);
        }
    if (TutorStarts.Ms.empty()) return 0;
    const TFigures T = Figures(TutorStarts);
    for (const TStarts* Floor : {&PlainStarts, &BlankStarts}) {
        if (Floor->Ms.empty()) continue;
        const TFigures F = Figures(*Floor);
        std::printf("tutor / %s (medians): start-up %.2fx (%.0f vs %.0f ms), CPU %.2fx (%.0f vs %.0f ms), "
                    "peak memory %.3fx (%.2f vs %.2f MB)\n",
                    Floor->Name, T.Ms / F.Ms, T.Ms, F.Ms, T.CpuMs / F.CpuMs, T.CpuMs, F.CpuMs, T.PeakMB / F.PeakMB,
                    T.PeakMB, F.PeakMB);
    }
    return 0;
}
