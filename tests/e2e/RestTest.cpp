// The real program at rest: its main loop still runs every 55 ms, but with
// the pointer still, nothing to draw and no key pressed a tick asks the X
// server nothing and tells it nothing. Every request the program sends is
// seen as the server receives it, through the server's record extension.
#include <gtest/gtest.h>

#include <chrono>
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

// Points at P and waits for the highlight of State.
bool RestOn(TTutor& Tutor, TPoint P, int State) {
    Tutor.PointAt(P);
    return WaitUntil([&] { return HighlightMismatches(Tutor.GrabView(), ScrollFor(P), State) == 0; }, 10s);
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

    // About 36 ticks of the main loop.
    const std::vector<int> AtRest = Recorder.Gather(2s);
    EXPECT_TRUE(AtRest.empty()) << AtRest.size() << " requests at rest, opcodes" << Listed(AtRest);

    // The recorder does see the program's requests: moving into the next
    // state redraws both on the screen.
    if (!GetParam().Focused) X.Focus(Tutor.Window());
    Recorder.Restart();
    ASSERT_TRUE(RestOn(Tutor, *InOklahoma, Oklahoma)) << "the next state is not highlighted";
    EXPECT_FALSE(Recorder.Gather(100ms).empty()) << "no request recorded for a redrawn highlight";
}

INSTANTIATE_TEST_SUITE_P(Program, Rest,
                         ::testing::Values(TRestCase{"FocusedPointerOnTheMap", true},
                                           TRestCase{"AnotherWindowFocused", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
