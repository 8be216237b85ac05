// The world: its view, changing rooms and the room stack, ticks, commands,
// the mouse, painting and the reporting of errors.
#include <gtest/gtest.h>

#include <functional>

#include "AC8Image.h"
#include "EngineHarness.h"
#include "Exceptions.h"

using namespace EngineTest;

namespace {

// The question appended to the text of every engine error that the world shows; the tests compare
// whole messages against it.
const std::string Quit = "\r\n\r\nQuit game?";

// A room that records what the world asks of it and can be made to fail.
class TProbeRoom : public TRoom {
public:
    using TRoom::TRoom;
    // Calls the base Enter first, so an injected fault comes after the real entry has been done.
    void Enter(const std::string& PreviousID) override {
        TRoom::Enter(PreviousID);
        ++Entered;
        Previous = PreviousID;
        Check("Enter");
    }
    void Leave() override {
        TRoom::Leave();
        ++Left;
        Check("Leave");
    }
    // Checks for a fault before drawing, so a failing Display leaves the surface untouched.
    void Display(TAC8ImageData* ImageData) override {
        Check("Display");
        TRoom::Display(ImageData);
    }
    // Does not call the base, so any script name is accepted and recorded as "NAME SENDER" instead
    // of raising.
    void RunScript(const std::string& ScriptName, const std::string& Sender) override {
        Scripts.push_back(ScriptName + " " + Sender);
        Check("RunScript");
    }
    // Answer is what the world gets back from the control event. Returning true on a press makes
    // the box capture the mouse, and returning false on a later event lets it go. FTime is
    // recorded from the box to show the time it was handed.
    bool ControlEvent(TControlBox* Box, int Event) override {
        Events.push_back(Event);
        Times.push_back(Box->FTime);
        if (OnEvent) OnEvent(Event);
        return Answer;
    }

    int Entered = 0;
    int Left = 0;
    std::string Previous;
    std::vector<std::string> Scripts;
    std::vector<int> Events;
    std::vector<int32_t> Times;
    bool Answer = false;
    std::function<void(int)> OnEvent;
    // Raised by the operation named in FailIn.
    std::string FailIn;
    std::function<void()> Fault;

private:
    // The fault runs only when the named operation matches and a fault is set, so clearing FailIn
    // disarms it.
    void Check(const char* Where) {
        if (FailIn == Where && Fault) Fault();
    }
};

// A box whose reactions raise what a test asks.
class TFaultBox : public THitBox {
public:
    // Turns on hover tracking so that moves reach MouseHover, which lets the move fault be raised.
    TFaultBox(const std::string& ID, const TRect& Bounds) : THitBox(ID, Bounds) { FTracksHover = true; }
    void Activate() override { Fault(); }
    bool MouseHover(int, int) override {
        Fault();
        return false;
    }
    std::function<void()> Fault;
};

class WorldTest : public testing::Test {
protected:
    // The picture number selects the picture's plain colour; the tests expect "pic1" to paint
    // PlainColour + 1.
    TProbeRoom& AddProbe(const std::string& ID, int Picture = 0) {
        auto Room = std::make_unique<TProbeRoom>(ID);
        Room->SetPicName("pic" + std::to_string(Picture));
        TProbeRoom& Made = *Room;
        H.W->AddRoom(Room.release());
        return Made;
    }
    template <class TBox>
    TBox& AddBox(TRoom& Room, std::unique_ptr<TBox> Box) {
        TBox& Made = *Box;
        Room.FBoxes.AddFirst(Box.release());
        return Made;
    }
    // By default the control box covers the top-left 100 by 100 of the view.
    TControlBox& AddControl(TRoom& Room, const TRect& R = {0, 0, 100, 100}) {
        return AddBox(Room, std::make_unique<TControlBox>("CTRL", R));
    }
    const std::vector<TRecordedBox>& Boxes() { return H.Fake.Boxes.Shown; }
    // Room "A" entered, with a control box that took the mouse on a press.
    TProbeRoom& EnterWithCapture() {
        TProbeRoom& A = AddProbe("A");
        AddControl(A);
        A.Answer = true;
        H.W->GoRoom("A");
        H.Press(10, 10);
        EXPECT_NE(H.W->Captured(), nullptr);
        return A;
    }

    THarness H;
};

// The frame is 402 by 302, a one-pixel border around the 400 by 300 view. The work surface is the
// view size. No room has been entered yet, so input is ignored.
TEST_F(WorldTest, TheViewSitsInTheFrameWithRoomForItsBorder) {
    EXPECT_EQ(H.Frame.Width, 402);
    EXPECT_EQ(H.Frame.Height, 302);
    EXPECT_EQ(H.View().BoundsRect(), (TRect{0, 0, 402, 302}));
    ASSERT_NE(H.W->FWork, nullptr);
    EXPECT_EQ(H.W->FWork->GetBounds(), (TRect{0, 0, 400, 300}));
    EXPECT_TRUE(H.W->IgnoresInput());  // loaded, but no room yet
}

// The reader asserts that FWork already exists, which proves the surface is made before the script
// runs. The first room ID is stored upper-cased and used by Start.
TEST_F(WorldTest, LoadMakesTheWorkSurfaceBeforeReadingTheScript) {
    int Reads = 0;
    H.W->ScriptReader = [&] {
        ++Reads;
        ASSERT_NE(H.W->FWork, nullptr);
        AddProbe("FROMSCRIPT");
        H.W->SetFirstRoomID("fromscript");
    };
    H.W->Load();
    EXPECT_EQ(Reads, 1);
    EXPECT_EQ(H.W->GetFirstRoomID(), "FROMSCRIPT");
    H.W->Start();
    ASSERT_NE(H.W->CurrentRoom(), nullptr);
    EXPECT_EQ(H.W->CurrentRoom()->GetID(), "FROMSCRIPT");
}

// The room is found by ID regardless of case ("a" finds A). The work surface is drawn during the
// change, but the screen changes only on the next tick. The canvas is offset by the border: work
// pixel (0, 0) shows at (1, 1), and (0, 0) and (401, 301) stay 0.
TEST_F(WorldTest, GoRoomLeavesEntersAndDisplays) {
    TProbeRoom& A = AddProbe("A", 0);
    TProbeRoom& B = AddProbe("B", 1);
    H.W->GoRoom("a");
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    EXPECT_EQ(A.Entered, 1);
    EXPECT_EQ(A.Previous, "");
    EXPECT_EQ(H.WorkPixel(0, 0), PlainColour);
    EXPECT_EQ(H.WorkPixel(399, 299), PlainColour);
    // The hourglass shows while the room changes.
    EXPECT_EQ(H.Fake.ScreenDouble.CursorHistory, (std::vector<int16_t>{crHourGlass, crDefault}));
    EXPECT_FALSE(H.W->Flags() & wfBusy);

    H.W->Tick(1);
    EXPECT_EQ(H.View().Canvas().Pixel(1, 1), ScreenPixel(PlainColour));
    EXPECT_EQ(H.View().Canvas().Pixel(400, 300), ScreenPixel(PlainColour));
    EXPECT_EQ(H.View().Canvas().Pixel(0, 0), 0u);
    EXPECT_EQ(H.View().Canvas().Pixel(401, 301), 0u);

    H.W->GoRoom("B");
    EXPECT_EQ(A.Left, 1);
    EXPECT_EQ(B.Previous, "A");
    EXPECT_EQ(H.W->StackCount(), 1);
    EXPECT_EQ(H.WorkPixel(200, 150), PlainColour + 1);
    EXPECT_TRUE(Boxes().empty());
}

// Going to the current room leaves and enters it again and pushes it, so Previous and the stack
// both name A.
TEST_F(WorldTest, GoingToTheCurrentRoomLeavesAndEntersItAgain) {
    TProbeRoom& A = AddProbe("A");
    H.W->GoRoom("A");
    H.W->GoRoom("A");
    EXPECT_EQ(A.Left, 1);
    EXPECT_EQ(A.Entered, 2);
    EXPECT_EQ(A.Previous, "A");
    EXPECT_EQ(H.W->StackCount(), 1);
    EXPECT_TRUE(A.HasFlag(rfDisplayed));
}

// The first GoRoom pushes nothing, so 12 rooms give 11 pushes. Only the latest 10 (R1 to R10) are
// kept. Each return pops one room and enters it.
TEST_F(WorldTest, TheStackKeepsTheTenLatestRooms) {
    std::vector<TProbeRoom*> Rooms;
    for (int I = 0; I < 12; ++I) Rooms.push_back(&AddProbe("R" + std::to_string(I), I % PlainPictures));
    for (TProbeRoom* Room : Rooms) H.W->GoRoom(Room->GetID());
    EXPECT_EQ(H.W->StackCount(), 10);
    // Back through R10 .. R1; R0 fell off the bottom.
    for (int I = 10; I >= 1; --I) {
        H.W->ReturnRoom();
        EXPECT_EQ(H.W->CurrentRoom(), Rooms[I]);
        EXPECT_EQ(H.W->StackCount(), I - 1);
    }
    H.W->ReturnRoom();
    EXPECT_EQ(H.W->CurrentRoom(), Rooms[1]);
    EXPECT_EQ(Rooms[1]->Left, 1);  // an empty stack goes nowhere
    EXPECT_TRUE(Boxes().empty());
}

// The stage tag C and the final F are appended to the foreign error's message on its way out. The
// pop is undone, so the stack keeps 1 entry, and the retry succeeds.
TEST_F(WorldTest, AFailedReturnLeavesTheStackAsItWas) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B");
    H.W->GoRoom("A");
    H.W->GoRoom("B");
    A.FailIn = "Enter";
    A.Fault = [] { throw EConvertError("'x' is not a valid integer value"); };
    try {
        H.W->ReturnRoom();
        FAIL() << "the foreign error must pass on";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "'x' is not a valid integer value (GoRoom.C) (GoRoom.F)");
    }
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    EXPECT_EQ(H.W->StackCount(), 1);
    A.FailIn.clear();
    H.W->ReturnRoom();
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    EXPECT_EQ(H.W->StackCount(), 0);
}

struct TStageCase {
    const char* Where;
    const char* Context;
};

// Stage letters: Leave adds B, Enter adds C and Display adds D. F is added as the error leaves
// GoRoom.
class GoRoomStage : public WorldTest, public testing::WithParamInterface<TStageCase> {};

// After any failing stage the world stays in A with an empty stack. The busy flag is cleared and
// the cursor is back to default. A foreign error is never shown in a box.
TEST_P(GoRoomStage, ForeignErrorsCarryTheirStage) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B");
    H.W->GoRoom("A");
    A.FailIn = B.FailIn = GetParam().Where;
    A.Fault = B.Fault = [] { throw EConvertError("bad"); };
    try {
        H.W->GoRoom("B");
        FAIL() << "the foreign error must pass on";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), std::string("bad") + GetParam().Context + " (GoRoom.F)");
    }
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    EXPECT_EQ(H.W->StackCount(), 0);
    EXPECT_FALSE(H.W->Flags() & wfBusy);
    EXPECT_EQ(H.Fake.ScreenDouble.Current, crDefault);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Stages, GoRoomStage,
                         testing::Values(TStageCase{"Leave", " (GoRoom.B)"}, TStageCase{"Enter", " (GoRoom.C)"},
                                         TStageCase{"Display", " (GoRoom.D)"}));

// An engine error raised inside Enter is shown as a box, and the change still completes: B is
// current and its picture is drawn.
TEST_F(WorldTest, EngineErrorsInAStageAreShownAndTheChangeGoesOn) {
    AddProbe("A");
    TProbeRoom& B = AddProbe("B");
    H.W->GoRoom("A");
    B.FailIn = "Enter";
    B.Fault = [] { throw AC8Exception("StartLine: co-ordinates outside drawing area"); };
    H.W->GoRoom("B");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "StartLine: co-ordinates outside drawing area" + Quit);
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    EXPECT_EQ(H.WorkPixel(10, 10), PlainColour);
}

struct TQuitCase {
    TModalResult Answer;
    bool Quits;
};

class MissingRoom : public WorldTest, public testing::WithParamInterface<TQuitCase> {};

// The queued answer is what the fake dialog returns. "Yes" sets wfQuit and "No" does not. In both
// cases the unknown room is detected before A is left, and a later change still works.
TEST_P(MissingRoom, IsReportedWithTheQuitQuestion) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B", 1);
    H.W->GoRoom("A");
    H.Fake.Boxes.Answers.push_back(GetParam().Answer);
    H.W->GoRoom("NOWHERE");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "NIL pointer detected" + Quit);
    EXPECT_EQ(Boxes()[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(Boxes()[0].Buttons, TMsgDlgButtons::YesNo);
    EXPECT_EQ(bool(H.W->Flags() & wfQuit), GetParam().Quits);
    // The current room stays and was not left.
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    EXPECT_EQ(A.Left, 0);
    EXPECT_FALSE(H.W->Flags() & wfBusy);
    H.W->GoRoom("B");
    EXPECT_EQ(H.W->CurrentRoom(), &B);
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingRoom,
                         testing::Values(TQuitCase{TModalResult::No, false}, TQuitCase{TModalResult::Yes, true}));

// A go box with an empty target fails like an unknown room. Once the target is set, the same press
// changes rooms and shows no second box.
TEST_F(WorldTest, AGoBoxWithoutTargetReportsTheMissingRoom) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B", 1);
    TGoBox& Door = AddBox(A, std::make_unique<TGoBox>("DOOR", TRect{0, 0, 50, 50}));
    H.W->GoRoom("A");
    H.Press(10, 10);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "NIL pointer detected" + Quit);
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    Door.SetTarget("B");
    H.Press(10, 10);
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    EXPECT_EQ(Boxes().size(), 1u);
}

struct TCommandCase {
    std::function<void(TWorld&)> Send;
    const char* Message;
};

class PlainRoomCommand : public WorldTest, public testing::WithParamInterface<TCommandCase> {};

// The plain room's RunScript raises for the script the command sends. The world shows that error,
// does not quit, and goes on ticking and changing rooms.
TEST_P(PlainRoomCommand, IsReportedAndTheWorldGoesOn) {
    H.AddPlainRoom("PLAIN", 0);
    TProbeRoom& Other = AddProbe("OTHER", 1);
    H.W->GoRoom("PLAIN");
    GetParam().Send(*H.W);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, GetParam().Message + Quit);
    EXPECT_FALSE(H.W->Flags() & wfQuit);
    H.W->Tick(1);
    EXPECT_EQ(H.W->Time(), 1);
    H.W->GoRoom("OTHER");
    EXPECT_EQ(H.W->CurrentRoom(), &Other);
}

// SelectState, SetMode and SetActive reach the room as the scripts SELECT_COUNTRY, SET_MODE and
// FOCUS, with the argument as the sender.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlainRoomCommand,
    testing::Values(
        TCommandCase{[](TWorld& W) { W.SelectState(3); },
                     "Caught an attempt to run an unknown script called \"SELECT_COUNTRY\" (sender = \"3\")"},
        TCommandCase{[](TWorld& W) { W.SetMode(1); },
                     "Caught an attempt to run an unknown script called \"SET_MODE\" (sender = \"1\")"},
        TCommandCase{[](TWorld& W) { W.SetActive(true); },
                     "Caught an attempt to run an unknown script called \"FOCUS\" (sender = \"T\")"}));

struct TSelectCase {
    int32_t Index;
    const char* Sent;
};

class SelectState : public WorldTest, public testing::WithParamInterface<TSelectCase> {};

// With no current room the first call is a no-op, so exactly one script is recorded. Only the low
// byte is sent: -1 becomes 255 and 300 becomes 300 - 256 = 44.
TEST_P(SelectState, SendsTheLowEightBits) {
    TProbeRoom& A = AddProbe("A");
    H.W->SelectState(GetParam().Index);  // no room yet: nothing to send to
    H.W->GoRoom("A");
    H.W->SelectState(GetParam().Index);
    EXPECT_EQ(A.Scripts, std::vector<std::string>{std::string("SELECT_COUNTRY ") + GetParam().Sent});
}

INSTANTIATE_TEST_SUITE_P(Indices, SelectState,
                         testing::Values(TSelectCase{-1, "255"}, TSelectCase{0, "0"}, TSelectCase{47, "47"},
                                         TSelectCase{300, "44"}));

// Modes 3 and 0xFFFFFFFF are not sent, so exactly three scripts are recorded.
TEST_F(WorldTest, SetModeSendsOnlyTheThreeModes) {
    TProbeRoom& A = AddProbe("A");
    H.W->GoRoom("A");
    for (uint32_t Mode : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) H.W->SetMode(Mode);
    EXPECT_EQ(A.Scripts, (std::vector<std::string>{"SET_MODE 0", "SET_MODE 1", "SET_MODE 2"}));
}

// A repeated value sends nothing. The five calls give only three notices, and the final state is
// active.
TEST_F(WorldTest, SetActiveTellsTheRoomOfChangesOnly) {
    TProbeRoom& A = AddProbe("A");
    H.W->GoRoom("A");
    for (bool Active : {true, true, false, false, true}) H.W->SetActive(Active);
    EXPECT_EQ(A.Scripts, (std::vector<std::string>{"FOCUS T", "FOCUS F", "FOCUS T"}));
    EXPECT_TRUE(H.W->Flags() & wfActive);
}

// A room that fails the focus notice: an engine error is shown and the world
// still counts itself as it was, so the next change is sent again; any
// other error goes to the caller, also leaving the flag as it was.
TEST_F(WorldTest, AFailingFocusKeepsTheActiveStateItHad) {
    TProbeRoom& A = AddProbe("A");
    H.W->GoRoom("A");
    A.FailIn = "RunScript";
    A.Fault = [] { throw QevException("no focus here"); };
    H.W->SetActive(true);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].Text, "no focus here" + Quit);
    EXPECT_FALSE(H.W->Flags() & wfActive);
    A.Fault = [] { throw EConvertError("bad"); };
    EXPECT_THROW(H.W->SetActive(true), EConvertError);
    EXPECT_FALSE(H.W->Flags() & wfActive);
    EXPECT_EQ(Boxes().size(), 1u);
    A.FailIn.clear();
    H.W->SetActive(true);
    EXPECT_TRUE(H.W->Flags() & wfActive);
    EXPECT_EQ(A.Scripts, (std::vector<std::string>{"FOCUS T", "FOCUS T", "FOCUS T"}));
}

// Ticks reach the captured box. While it handles one, pumping messages calls Tick(7), which is
// dropped: time is 3, not 10, and InTick is cleared afterwards.
TEST_F(WorldTest, ATickInsideATickIsDropped) {
    TProbeRoom& A = EnterWithCapture();
    int Nested = 0;
    A.OnEvent = [&](int Event) {
        if (Event == ceTick) ProcessMessages();
    };
    H.Fake.App.OnPump = [&] {
        ++Nested;
        H.W->Tick(7);
    };
    H.W->Tick(3);
    EXPECT_EQ(Nested, 1);
    EXPECT_EQ(H.W->Time(), 3);
    EXPECT_EQ(A.Events, (std::vector<int>{ceDown, ceTick}));
    EXPECT_FALSE(InTick);
    H.Fake.App.OnPump = nullptr;
    H.W->Tick(2);
    EXPECT_EQ(H.W->Time(), 5);
    // The captured box hears the time since it took the mouse.
    EXPECT_EQ(A.Times.back(), 3);
}

struct TTickFaultCase {
    std::function<void()> Raise;
    bool Passes;
};

class TickFault : public WorldTest, public testing::WithParamInterface<TTickFaultCase> {};

// A foreign error passes to the caller and an engine error is shown. Either way time stays 0 and
// InTick is cleared, so the next tick runs normally.
TEST_P(TickFault, EndsTheTickWithoutAdvancingTime) {
    TProbeRoom& A = EnterWithCapture();
    A.OnEvent = [&](int Event) {
        if (Event == ceTick) GetParam().Raise();
    };
    if (GetParam().Passes)
        EXPECT_THROW(H.W->Tick(4), EConvertError);
    else
        H.W->Tick(4);
    EXPECT_EQ(Boxes().size(), GetParam().Passes ? 0u : 1u);
    EXPECT_FALSE(InTick);
    EXPECT_EQ(H.W->Time(), 0);
    A.OnEvent = nullptr;
    H.W->Tick(4);
    EXPECT_EQ(H.W->Time(), 4);
}

INSTANTIATE_TEST_SUITE_P(Errors, TickFault,
                         testing::Values(TTickFaultCase{[] { throw EConvertError("bad"); }, true},
                                         TTickFaultCase{[] { throw QevException("engine"); }, false}));

// While busy, the press on the script box and the move are dropped and the cursor is left alone.
// The release still reaches the captured box at local (30, 30), and the box's URL cursor comes
// back.
TEST_F(WorldTest, ABusyWorldIgnoresPressesAndMovesButNotReleases) {
    TProbeRoom& A = AddProbe("A");
    TControlBox& Box = AddControl(A);
    Box.SetCursor(curURL);
    AddBox(A, std::make_unique<TRoomScriptBox>("SCRIPT", TRect{200, 0, 300, 100}));
    A.Answer = true;
    H.W->GoRoom("A");
    H.Press(10, 10);
    ASSERT_EQ(H.W->Captured(), &Box);
    EXPECT_EQ(H.View().Cursor(), curURL);
    H.W->SetBusy(true);
    H.View().SetCursor(curNone);
    H.Press(250, 50);
    H.Move(20, 20);
    EXPECT_EQ(A.Events, std::vector<int>{ceDown});
    EXPECT_TRUE(A.Scripts.empty());
    EXPECT_EQ(H.View().Cursor(), curNone);
    H.Release(30, 30);
    EXPECT_EQ(A.Events, (std::vector<int>{ceDown, ceUp}));
    EXPECT_EQ(Box.FLocal, (TPoint{30, 30}));
    EXPECT_EQ(H.View().Cursor(), curURL);
    H.W->SetBusy(false);
}

// A right press the room refuses still sets the button, but captures nothing. The following move
// hits no box that tracks hover. Once captured, a release, a move far outside and a tick all go to
// the box. The move answered false lets go, so FLocal ends at (20 - 10, 30 - 20).
TEST_F(WorldTest, TheCapturedBoxGetsEveryEventUntilItLetsGo) {
    TProbeRoom& A = AddProbe("A");
    TControlBox& Box = AddControl(A, {10, 20, 110, 120});
    H.W->GoRoom("A");
    // Refused press: nothing captured, the next move hit-tests again.
    H.Press(15, 25, TMouseButton::Right);
    EXPECT_EQ(H.W->Captured(), nullptr);
    EXPECT_EQ(Box.FButton, TMouseButton::Right);
    H.Move(400, 400);
    EXPECT_EQ(A.Events, std::vector<int>{ceDown});
    A.Answer = true;
    H.Press(15, 25);
    H.Release(500, 500);  // kept: the room answered true
    H.Move(600, 10);      // outside the box, still its event
    H.W->Tick(2);
    A.Answer = false;
    H.Move(20, 30);
    H.Move(20, 30);  // let go: no box tracks hover, nothing more
    EXPECT_EQ(A.Events, (std::vector<int>{ceDown, ceDown, ceUp, ceMove, ceTick, ceMove}));
    EXPECT_EQ(Box.FLocal, (TPoint{10, 10}));
    EXPECT_EQ(H.W->Captured(), nullptr);
}

// A room change ends a capture: the box of the room left hears no more
// ticks, moves or releases, and the new room's boxes are hit-tested again.
TEST_F(WorldTest, ARoomChangeEndsTheCapture) {
    TProbeRoom& A = EnterWithCapture();
    TProbeRoom& B = AddProbe("B", 1);
    auto& Lever = AddBox(B, std::make_unique<TRoomScriptBox>("LEVER", TRect{0, 0, 50, 50}));
    Lever.SetScript("pull");
    H.W->GoRoom("B");
    EXPECT_EQ(H.W->Captured(), nullptr);
    H.W->Tick(1);
    H.Move(20, 20);
    H.Release(20, 20);
    EXPECT_EQ(A.Events, std::vector<int>{ceDown});
    H.Press(10, 10);
    EXPECT_EQ(B.Scripts, std::vector<std::string>{"PULL LEVER"});
}

// A press whose own event changes rooms does not leave the new room with a
// box of the old one holding the mouse.
TEST_F(WorldTest, APressThatChangesRoomsCapturesNothing) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B", 1);
    AddControl(A);
    A.Answer = true;
    A.OnEvent = [&](int Event) {
        if (Event == ceDown) H.W->GoRoom("B");
    };
    H.W->GoRoom("A");
    H.Press(10, 10);
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    EXPECT_EQ(H.W->Captured(), nullptr);
    H.W->Tick(1);
    H.Move(30, 30);
    EXPECT_EQ(A.Events, std::vector<int>{ceDown});
    EXPECT_TRUE(B.Events.empty());
}

// Return and access boxes act on a press like go boxes: the access box goes
// to its target, the return box back to the room left.
TEST_F(WorldTest, AccessAndReturnBoxesChangeRoomsWhenPressed) {
    TProbeRoom& A = AddProbe("A");
    TProbeRoom& B = AddProbe("B", 1);
    AddBox(A, std::make_unique<TAccessBox>("DOOR", TRect{0, 0, 50, 50})).SetTarget("B");
    AddBox(B, std::make_unique<TReturnBox>("BACK", TRect{100, 100, 150, 150}));
    H.W->GoRoom("A");
    H.Press(10, 10);
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    EXPECT_EQ(B.Previous, "A");
    EXPECT_EQ(H.W->StackCount(), 1);
    H.Press(10, 10);  // B has nothing there
    EXPECT_EQ(H.W->CurrentRoom(), &B);
    H.Press(120, 120, TMouseButton::Right);
    EXPECT_EQ(H.W->CurrentRoom(), &A);
    EXPECT_EQ(A.Previous, "B");
    EXPECT_EQ(H.W->StackCount(), 0);
    EXPECT_TRUE(Boxes().empty());
}

// Both buttons run the script and a press outside runs nothing. An activation sets
// wfCursorRefresh, and the next tick sets the cursor position once and clears the flag.
TEST_F(WorldTest, PressesActivateBoxesWithAnyButton) {
    TProbeRoom& A = AddProbe("A");
    auto& Script = AddBox(A, std::make_unique<TRoomScriptBox>("LEVER", TRect{0, 0, 50, 50}));
    Script.SetScript("pull");
    H.W->GoRoom("A");
    H.Press(5, 5, TMouseButton::Right);
    H.Press(5, 5, TMouseButton::Left);
    H.Press(60, 5, TMouseButton::Left);
    EXPECT_EQ(A.Scripts, (std::vector<std::string>{"PULL LEVER", "PULL LEVER"}));
    EXPECT_TRUE(H.W->Flags() & wfCursorRefresh);
    const int Sets = H.Fake.ScreenDouble.CursorPosSets;
    H.W->Tick(1);
    EXPECT_EQ(H.Fake.ScreenDouble.CursorPosSets, Sets + 1);
    EXPECT_FALSE(H.W->Flags() & wfCursorRefresh);
}

// The pointer is placed over the URL box before the change, so the new room's cursor is taken from
// the box under it. The cases then follow the same mapping as BoxCursor, with 0 away from any box.
TEST_F(WorldTest, MovesSetTheCursorOfTheBoxUnderThePointer) {
    TProbeRoom& A = AddProbe("A");
    AddBox(A, std::make_unique<TGoBox>("HIDE", TRect{0, 0, 50, 50})).SetCursor(curNone);
    AddBox(A, std::make_unique<TGoBox>("DYN", TRect{100, 0, 150, 50})).SetCursor(curDynamic2);
    AddBox(A, std::make_unique<TGoBox>("URL", TRect{200, 0, 250, 50})).SetCursor(curURL);
    // After the change the cursor is that of the box under the mouse.
    H.Fake.ScreenDouble.Position = AddPoint(H.View().ScreenOrigin, {210, 10});
    H.W->GoRoom("A");
    EXPECT_EQ(H.View().Cursor(), curURL);
    const std::pair<TPoint, int16_t> Cases[] = {{{10, 10}, -1}, {{110, 10}, 0}, {{210, 10}, 2}, {{300, 10}, 0}};
    for (const auto& [P, Cursor] : Cases) {
        H.Move(P.X, P.Y);
        EXPECT_EQ(H.View().Cursor(), Cursor) << P.X;
    }
}

struct TMouseFaultCase {
    std::function<void(THarness&)> Act;
    std::function<void()> Raise;
    const char* Message;
};

class MouseFault : public WorldTest, public testing::WithParamInterface<TMouseFaultCase> {};

// Foreign errors get the name of the mouse handler appended. EAbort passes with its own message.
// Nothing is shown in a box.
TEST_P(MouseFault, ForeignErrorsSayWhereTheyCameFrom) {
    TProbeRoom& A = AddProbe("A");
    AddBox(A, std::make_unique<TFaultBox>("F", TRect{0, 0, 50, 50})).Fault = GetParam().Raise;
    H.W->GoRoom("A");
    try {
        GetParam().Act(H);
        FAIL() << "the error must pass on";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), GetParam().Message);
    }
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, MouseFault,
    testing::Values(TMouseFaultCase{[](THarness& H) { H.Press(5, 5); }, [] { throw EConvertError("bad"); },
                                    "bad (ViewMouseDown)"},
                    TMouseFaultCase{[](THarness& H) { H.Press(5, 5); }, [] { throw EAbort(); }, "Operation aborted"},
                    TMouseFaultCase{[](THarness& H) { H.Move(5, 5); }, [] { throw EConvertError("bad"); },
                                    "bad (ViewMouseMove)"}));

// The press calls Activate and the move calls MouseHover, and both raise. Two boxes are shown, and
// the second is for the move.
TEST_F(WorldTest, EngineErrorsOfTheMouseAreShown) {
    TProbeRoom& A = AddProbe("A");
    AddBox(A, std::make_unique<TFaultBox>("F", TRect{0, 0, 50, 50})).Fault = [] { throw SMException("odd"); };
    H.W->GoRoom("A");
    H.Press(5, 5);
    H.Move(5, 5);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].Text, "odd" + Quit);
}

// Paint rectangles are in frame coordinates and are clipped to the surface, which sits at offset
// 1. The top edge covers no surface pixel, {5, 5, 15, 25} sends 10 by 20 = 200, and {395, 295,
// 402, 302} is cut to 6 by 6 = 36.
TEST_F(WorldTest, APaintAddsOnlyItsClipRectangleInsideTheSurface) {
    AddProbe("A");
    H.W->GoRoom("A");
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    DC.ResetCounters();
    H.View().Paint({0, 0, 402, 1});  // the frame's top edge only
    EXPECT_EQ(DC.PixelsTransferred(), 0u);
    EXPECT_FALSE(H.W->FWork->HasDamage());
    H.View().Paint({5, 5, 15, 25});
    EXPECT_EQ(DC.PixelsTransferred(), 200u);
    H.View().Paint({395, 295, 402, 302});  // reaches into the frame
    EXPECT_EQ(DC.PixelsTransferred(), 200u + 36u);
    EXPECT_FALSE(H.W->FWork->HasDamage());
    EXPECT_EQ(DC.Pixel(401, 301), 0u);
}

// Damage that overlaps (neighbouring states' cells, a label over its state)
// is sent once per pixel, and the view then shows the surface.
struct TDamageCase {
    const char* Name;
    std::vector<TRect> Damage;
    uint64_t Sent;  // pixels of their union
};

// Fixture for the damage cases, combining the world harness with a value parameter.
class WorldDamageTest : public WorldTest, public ::testing::WithParamInterface<TDamageCase> {};

TEST_P(WorldDamageTest, OverlappingDamageIsSentOnce) {
    AddProbe("A");
    H.W->GoRoom("A");
    H.W->Tick(1);
    TDeviceContext& DC = H.View().Canvas();
    // New pixels everywhere the damage lies, so that the view must change.
    TAC8ImageData& Work = *H.W->FWork;
    // Filling the surface and then clearing its damage means only the rectangles added below can
    // be sent.
    Work.FillRect(Work.GetBounds(), 7);
    Work.ClearDamage();
    for (const TRect& R : GetParam().Damage) Work.AddDamage(R);
    DC.ResetCounters();
    H.W->Tick(1);
    EXPECT_EQ(DC.PixelsTransferred(), GetParam().Sent);
    EXPECT_FALSE(Work.HasDamage());
    // The reference colour is read at the first damaged pixel, shifted by the one-pixel border.
    const uint32_t Seven = DC.Pixel(1 + GetParam().Damage.front().Left, 1 + GetParam().Damage.front().Top);
    for (const TRect& R : GetParam().Damage)
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) ASSERT_EQ(DC.Pixel(1 + X, 1 + Y), Seven) << X << "," << Y;
}

// Expected unions: Crossing adds 300 - 100 for the vertical bar. ThreeOverOne keeps the 10 by 5
// part of the strip beyond X = 40 and the part of the 15 by 15 square outside the first square.
// The one-pixel rectangle is already covered. Stripes cover rows 0 to 3, so 4 by 400 = 1600.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WorldDamageTest,
    ::testing::Values(TDamageCase{"Apart", {{0, 0, 10, 10}, {20, 20, 30, 25}}, 100 + 50},
                      TDamageCase{"Crossing", {{0, 0, 30, 10}, {10, 0, 20, 30}}, 300 + 200},
                      TDamageCase{"Corner", {{0, 0, 20, 20}, {10, 10, 30, 30}}, 400 + 400 - 100},
                      TDamageCase{"ThreeOverOne", {{0, 0, 40, 40}, {5, 5, 50, 10}, {30, 30, 45, 45}, {8, 6, 9, 7}},
                                  1600 + 10 * 5 + (15 * 15 - 10 * 10)},
                      TDamageCase{"SameTwice", {{3, 4, 13, 14}, {3, 4, 13, 14}}, 100},
                      TDamageCase{"Stripes", {{0, 0, 400, 2}, {0, 1, 400, 3}, {0, 2, 400, 4}}, 1600}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Display limited to a rectangle draws only there and puts the surface's
// clip back afterwards, also when the room's Display fails.
TEST_F(WorldTest, DisplayRectPutsTheClipBackAlsoWhenDisplayFails) {
    TProbeRoom& A = AddProbe("A", 1);
    H.W->GoRoom("A");
    TAC8ImageData& Work = *H.W->FWork;
    Work.FillRect(Work.GetBounds(), 0);
    const TRect Kept{5, 5, 395, 295};
    Work.SetClipRect(Kept);
    TRect ClipWhileDrawing{};
    A.FailIn = "Display";
    A.Fault = [&] {
        ClipWhileDrawing = Work.FClipRect;
        throw QevException("cannot draw");
    };
    // While Display runs, the clip is the asked rectangle. After the throw the earlier clip is
    // back, and nothing has been drawn because the fault comes before drawing.
    EXPECT_THROW(A.DisplayRect(&Work, {10, 20, 30, 40}), QevException);
    EXPECT_EQ(ClipWhileDrawing, (TRect{10, 20, 30, 40}));
    EXPECT_EQ(Work.FClipRect, Kept);
    EXPECT_EQ(H.WorkPixel(15, 25), 0);

    A.FailIn.clear();
    // On success only the asked rectangle is painted: (29, 39) is inside it, while (30, 39) and
    // (9, 20) are just outside.
    A.DisplayRect(&Work, {10, 20, 30, 40});
    EXPECT_EQ(Work.FClipRect, Kept);
    EXPECT_EQ(H.WorkPixel(10, 20), PlainColour + 1);
    EXPECT_EQ(H.WorkPixel(29, 39), PlainColour + 1);
    EXPECT_EQ(H.WorkPixel(30, 39), 0);
    EXPECT_EQ(H.WorkPixel(9, 20), 0);
}

// The library palette must differ from the one selected beforehand, so that a palette left
// selected would be seen. After the transfer the previous palette is selected again and the
// picture is on screen.
TEST_F(WorldTest, UpdateViewSelectsTheLibraryPaletteOnlyAroundTheTransfer) {
    AddProbe("A");
    H.W->GoRoom("A");
    TDeviceContext& DC = H.View().Canvas();
    const HPALETTE Before = DC.SelectedPalette();
    ASSERT_NE(H.Library.GetHPal(), Before);
    H.W->UpdateView();
    EXPECT_EQ(DC.SelectedPalette(), Before);
    EXPECT_EQ(DC.Pixel(200, 150), ScreenPixel(PlainColour));
}

}  // namespace

namespace {

struct TViewSizeCase {
    uint16_t AskedWidth, AskedHeight;
    uint16_t Width, Height;
};

class ViewSize : public testing::TestWithParam<TViewSizeCase> {};

// The view is the size asked for, but never larger than the whole map.
TEST_P(ViewSize, IsTheAskedSizeUpToTheWholeMap) {
    // The destructor puts the view-size globals back even when an ASSERT ends the test early, so
    // later tests see 400 by 300 again.
    struct TRestore {
        ~TRestore() {
            RequestedViewWidth = ViewWidth = 400;
            RequestedViewHeight = ViewHeight = 300;
        }
    } Restore;
    RequestedViewWidth = GetParam().AskedWidth;
    RequestedViewHeight = GetParam().AskedHeight;
    THarness H;
    EXPECT_EQ(ViewWidth, GetParam().Width);
    EXPECT_EQ(ViewHeight, GetParam().Height);
    EXPECT_EQ(H.Frame.Width, GetParam().Width + 2);
    EXPECT_EQ(H.Frame.Height, GetParam().Height + 2);
    ASSERT_NE(H.W->FWork, nullptr);
    EXPECT_EQ(H.W->FWork->GetBounds(), (TRect{0, 0, GetParam().Width, GetParam().Height}));
}

// Each axis is limited on its own: 781 by 300 becomes 780 by 300, and 400 by 475 becomes 400 by
// 474.
INSTANTIATE_TEST_SUITE_P(Sizes, ViewSize,
                         testing::Values(TViewSizeCase{1000, 600, 780, 474}, TViewSizeCase{781, 475, 780, 474},
                                         TViewSizeCase{780, 474, 780, 474}, TViewSizeCase{779, 473, 779, 473},
                                         TViewSizeCase{400, 300, 400, 300}, TViewSizeCase{781, 300, 780, 300},
                                         TViewSizeCase{400, 475, 400, 474}));

// With no library, Load raises an AC8Exception and leaves no work surface. UpdateView then does
// nothing. A room's Display raises as well, and it has no picture.
TEST(WorldWithoutLibrary, ReportsTheMissingLibraryInsteadOfCrashing) {
    TFakePlatform Fake;
    TFakeFrame Frame(Fake.DisplayDouble);
    ASSERT_EQ(AC8Library, nullptr);
    TWorld W(Frame, nullptr);
    EXPECT_THROW(W.Load(), AC8Exception);
    EXPECT_EQ(W.FWork, nullptr);
    W.UpdateView();  // nothing to show yet
    TRoom Room("R");
    TAC8ImageData Surface;
    EXPECT_THROW(Room.Display(&Surface), AC8Exception);
    EXPECT_EQ(Room.GetPicture(), nullptr);
}

}  // namespace
