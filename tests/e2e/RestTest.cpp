// The real program at rest: with the pointer still, nothing to draw and no
// key pressed it asks the X server nothing and tells it nothing (every
// request the program sends is seen as the server receives it, through the
// server's record extension), and its main loop sleeps: none of its threads
// runs, and Caps Lock still reaches the version label.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TutorTest.h"

// Last: Xlib's macros would trip the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

namespace {

using namespace std::chrono_literals;

// Records the requests of the one client that owns a given window.
class TRequestRecorder {
public:
    TRequestRecorder(const std::string& Display, unsigned long Window) {
        FControl = XOpenDisplay(Display.c_str());
        FData = XOpenDisplay(Display.c_str());
        if (!FControl || !FData) return;
        int Major = 0, Minor = 0;
        if (!XRecordQueryVersion(FControl, &Major, &Minor)) return;
        XRecordRange* Range = XRecordAllocRange();
        if (!Range) return;
        Range->core_requests.first = 1;
        Range->core_requests.last = 127;
        Range->ext_requests.ext_major.first = 128;
        Range->ext_requests.ext_major.last = 255;
        Range->ext_requests.ext_minor.first = 0;
        Range->ext_requests.ext_minor.last = 65535;
        // A resource names the client that made it.
        XRecordClientSpec Client = Window;
        FContext = XRecordCreateContext(FControl, 0, &Client, 1, &Range, 1);
        XFree(Range);
        XSync(FControl, False);
        if (!FContext || !XRecordEnableContextAsync(FData, FContext, &TRequestRecorder::Intercept,
                                                    reinterpret_cast<XPointer>(this)))
            FContext = 0;
    }
    ~TRequestRecorder() {
        if (FContext) {
            XRecordDisableContext(FControl, FContext);
            XSync(FControl, False);
            XRecordProcessReplies(FData);
            XRecordFreeContext(FControl, FContext);
        }
        if (FData) XCloseDisplay(FData);
        if (FControl) XCloseDisplay(FControl);
    }
    TRequestRecorder(const TRequestRecorder&) = delete;
    TRequestRecorder& operator=(const TRequestRecorder&) = delete;

    bool Works() const { return FContext != 0; }

    // Forgets what was recorded so far.
    void Restart() {
        XRecordProcessReplies(FData);
        FOpcodes.clear();
    }
    // The requests that arrived since the last restart, the major opcode of
    // each, after Period more.
    std::vector<int> Gather(std::chrono::milliseconds Period) {
        const auto End = std::chrono::steady_clock::now() + Period;
        do {
            XRecordProcessReplies(FData);
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < End);
        XRecordProcessReplies(FData);
        return FOpcodes;
    }

private:
    static void Intercept(XPointer Closure, XRecordInterceptData* Data) {
        auto* Self = reinterpret_cast<TRequestRecorder*>(Closure);
        if (Data->category == XRecordFromClient && Data->data_len > 0) Self->FOpcodes.push_back(Data->data[0]);
        XRecordFreeData(Data);
    }

    Display* FControl = nullptr;
    Display* FData = nullptr;
    XRecordContext FContext = 0;
    std::vector<int> FOpcodes;
};

std::string Listed(const std::vector<int>& Opcodes) {
    std::string Text;
    for (int Opcode : Opcodes) Text += " " + std::to_string(Opcode);
    return Text;
}

// A point of the view well inside State, with the map scrolled for it.
std::optional<TPoint> PointIn(int State) {
    const TShippedLibrary& Library = ShippedLibrary();
    for (int Y = 2; Y + 2 < ViewHeight; ++Y)
        for (int X = 2; X + 2 < ViewWidth; ++X) {
            const TPoint Scroll = ScrollFor({X, Y});
            bool Inside = true;
            for (int DY = -2; DY <= 2 && Inside; ++DY)
                for (int DX = -2; DX <= 2 && Inside; ++DX)
                    Inside = Library.StateAt(AddPoint(Scroll, {X + DX, Y + DY})) == State;
            if (Inside) return TPoint{X, Y};
        }
    return std::nullopt;
}

// Points at P and waits for the highlight of State. Again when it does not
// come: Qt takes two moves that arrive together as one, and the map then
// scrolls for the place without looking again at what lies under it.
bool RestOn(TTutor& Tutor, TPoint P, int State) {
    for (int Attempt = 0; Attempt < 3; ++Attempt) {
        Tutor.PointAt(P);
        if (WaitUntil([&] { return HighlightMismatches(Tutor.GrabView(), ScrollFor(P), State) == 0; }, 5s))
            return true;
    }
    return false;
}

struct TRestCase {
    const char* Name;
    bool Focused;  // else another window holds the focus: the world is not ticked
};

std::ostream& operator<<(std::ostream& Out, const TRestCase& Case) { return Out << Case.Name; }

class Rest : public TutorTest, public ::testing::WithParamInterface<TRestCase> {};

TEST_P(Rest, TicksWithNothingToDoSendTheServerNothing) {
    ASSERT_NO_FATAL_FAILURE(StartReady());

    constexpr int Kansas = 13, Oklahoma = 33;
    const std::optional<TPoint> InKansas = PointIn(Kansas), InOklahoma = PointIn(Oklahoma);
    ASSERT_TRUE(InKansas && InOklahoma);
    ASSERT_TRUE(RestOn(Tutor, *InKansas, Kansas)) << "the state under the pointer is not highlighted";
    if (!GetParam().Focused) X.MakeFocusHolder();

    TRequestRecorder Recorder(X.Display(), Tutor.Window());
    ASSERT_TRUE(Recorder.Works()) << "the X server has no record extension";
    // What the highlight and the focus change sent is through by now.
    Recorder.Gather(500ms);
    Recorder.Restart();

    // What were 36 ticks of the main loop before it learned to sleep.
    const std::vector<int> AtRest = Recorder.Gather(2s);
    EXPECT_TRUE(AtRest.empty()) << AtRest.size() << " requests at rest, opcodes" << Listed(AtRest);

    // The recorder does see the program's requests: moving into the next
    // state redraws both on the screen.
    if (!GetParam().Focused) X.Focus(Tutor.Window());
    Recorder.Restart();
    ASSERT_TRUE(RestOn(Tutor, *InOklahoma, Oklahoma)) << "the next state is not highlighted";
    EXPECT_FALSE(Recorder.Gather(100ms).empty()) << "no request recorded for a redrawn highlight";
}

// How often the program's threads were put on a processor, all of them
// summed: each thread's count from the scheduler's statistics.
uint64_t TimesRun(pid_t Pid) {
    uint64_t Sum = 0;
    const std::filesystem::path Tasks = "/proc/" + std::to_string(Pid) + "/task";
    std::error_code Error;
    for (const auto& Task : std::filesystem::directory_iterator(Tasks, Error)) {
        std::ifstream Stat(Task.path() / "schedstat");
        uint64_t OnCpu = 0, Waiting = 0, Runs = 0;
        if (Stat >> OnCpu >> Waiting >> Runs) Sum += Runs;
    }
    return Sum;
}

// Waits until none of the program's threads has run for a whole Quiet.
bool SleepsFor(pid_t Pid, std::chrono::milliseconds Quiet, std::chrono::seconds Within) {
    const auto End = std::chrono::steady_clock::now() + Within;
    while (std::chrono::steady_clock::now() < End) {
        const uint64_t Before = TimesRun(Pid);
        std::this_thread::sleep_for(Quiet);
        if (TimesRun(Pid) == Before) return true;
    }
    return false;
}

int WhitePixels(const TImage& Picture) {
    int Count = 0;
    for (uint32_t Pixel : Picture.Pixels) Count += (Pixel & 0xFFFFFF) == 0xFFFFFF;
    return Count;
}

// With nothing moving the program sleeps: no thread of it runs at all. Caps
// Lock pressed then still shows and hides the version under the map, from
// the keyboard's own event, also while another window has the focus.
TEST_P(Rest, SleepsAndCapsLockStillShowsTheVersion) {
    ASSERT_NO_FATAL_FAILURE(StartReady());
    constexpr int Kansas = 13;
    const std::optional<TPoint> InKansas = PointIn(Kansas);
    ASSERT_TRUE(InKansas);
    ASSERT_TRUE(RestOn(Tutor, *InKansas, Kansas)) << "the state under the pointer is not highlighted";
    if (!GetParam().Focused) X.MakeFocusHolder();

    const TImage Hidden = Tutor.GrabClient(TTutor::VersionLabel);
    ASSERT_EQ(WhitePixels(Hidden), 0);
    for (bool Shown : {true, false}) {
        SCOPED_TRACE(Shown ? "Caps Lock on" : "Caps Lock off");
        ASSERT_TRUE(SleepsFor(Pelora.Pid(), 1s, 30s)) << "the program keeps waking at rest";
        X.Key("Caps_Lock");
        if (Shown)
            EXPECT_TRUE(WaitUntil([&] { return WhitePixels(Tutor.GrabClient(TTutor::VersionLabel)) > 20; }, 5s))
                << "no white version text";
        else
            EXPECT_TRUE(WaitUntil([&] { return Tutor.GrabClient(TTutor::VersionLabel) == Hidden; }, 5s))
                << "the version text stayed";
    }
    EXPECT_TRUE(SleepsFor(Pelora.Pid(), 1s, 30s)) << "the program did not go back to sleep";
}

INSTANTIATE_TEST_SUITE_P(Program, Rest,
                         ::testing::Values(TRestCase{"FocusedPointerOnTheMap", true},
                                           TRestCase{"AnotherWindowFocused", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
