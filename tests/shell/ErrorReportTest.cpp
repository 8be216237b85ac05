// An error that leaves one of the window's handlers, in a real paint, a
// real tick of the main loop's timer and a real click in the list: the
// error box shows its message with the context texts, and the program goes
// on. The silent abort shows nothing.
#include <QAbstractButton>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <stdexcept>

#include "FormFixture.h"
#include "QtApplicationObject.h"
#include "QtPaintBox.h"

namespace {

class ErrorReportTest : public FormTest {
protected:
    // The boxes shown so far, once the message loop had its turn.
    bool WaitForBoxes(size_t Count) {
        return QTest::qWaitFor([&] { return Fake.Boxes.Shown.size() >= Count; }, 5000);
    }
    void ExpectErrorBox(size_t Index, const std::string& Text) {
        ASSERT_GT(Fake.Boxes.Shown.size(), Index);
        EXPECT_EQ(Fake.Boxes.Shown[Index].Text, Text);
        EXPECT_EQ(Fake.Boxes.Shown[Index].Type, TMsgDlgType::Error);
        EXPECT_EQ(Fake.Boxes.Shown[Index].Buttons, TMsgDlgButtons::OK);
    }
    // The program still answers: a click in the list shows its state.
    void ExpectStillRunning() {
        WorldDouble.SelectFault = nullptr;
        WorldDouble.Selected.clear();
        ClickItem(6);
        EXPECT_EQ(WorldDouble.Selected, std::vector<int32_t>{6});
        EXPECT_TRUE(Form->isVisible());
    }
};

TEST_F(ErrorReportTest, ErrorInAPaintOfTheView) {
    ShowForm();
    std::unique_ptr<IPaintBox> Box = Form->Frame().CreatePaintBox();
    Box->SetBounds(0, 0, 402, 302);
    int Paints = 0, Raised = 0;
    bool Fails = true;
    Box->OnPaint = [&] {
        ++Paints;
        if (!Fails) return;
        ++Raised;
        throw EConvertError("'9x' is not a valid integer value (ViewPaint)");
    };
    QWidget* View = static_cast<TQtPaintBox&>(*Box).Widget();
    View->repaint();
    ASSERT_GT(Raised, 0);
    ASSERT_TRUE(WaitForBoxes(1));
    Fails = false;
    QTest::qWait(0);
    // One box for each paint that failed, each with the message.
    ASSERT_EQ(Fake.Boxes.Shown.size(), size_t(Raised));
    for (size_t I = 0; I < Fake.Boxes.Shown.size(); ++I)
        ExpectErrorBox(I, "'9x' is not a valid integer value (ViewPaint)");
    // The next paint goes through.
    const int Before = Paints;
    View->repaint();
    EXPECT_GT(Paints, Before);
    QTest::qWait(0);
    EXPECT_EQ(Fake.Boxes.Shown.size(), size_t(Raised));
    ExpectStillRunning();
}

TEST_F(ErrorReportTest, ErrorInATickOfTheMainLoop) {
    ShowForm();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    int Raised = 0;
    WorldDouble.TickFault = [&] {
        ++Raised;
        throw std::runtime_error("tick went wrong (Tick)");
    };
    Form->tmrTick->start();
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectErrorBox(0, "tick went wrong (Tick)");
    // The timer keeps running: once the world is well again it is ticked.
    WorldDouble.TickFault = nullptr;
    const size_t Ticks = WorldDouble.Ticks.size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return WorldDouble.Ticks.size() > Ticks; }, 5000));
    EXPECT_EQ(Fake.Boxes.Shown.size(), size_t(Raised));
    ExpectStillRunning();
}

// An error from a handler Qt calls in the middle of its own handling of a
// click (a mode button's toggled, raised by the world's SetMode): the error
// box comes, and Qt still finishes the click, which says released and
// clicked and leaves the button checked and up.
TEST_F(ErrorReportTest, ErrorInAModeButtonLetsQtFinishTheClick) {
    ShowForm();
    WorldDouble.ModeFault = [] { throw std::runtime_error("mode went wrong (SetMode)"); };
    QSignalSpy Released(Form->rbFind, &QAbstractButton::released);
    QSignalSpy Clicked(Form->rbFind, &QAbstractButton::clicked);
    QTest::mouseClick(Form->rbFind, Qt::LeftButton);
    EXPECT_EQ(Released.count(), 1);
    EXPECT_EQ(Clicked.count(), 1);
    EXPECT_TRUE(Form->rbFind->isChecked());
    EXPECT_FALSE(Form->rbFind->isDown());
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectErrorBox(0, "mode went wrong (SetMode)");
    EXPECT_EQ(Fake.Boxes.Shown.size(), 1u);
    WorldDouble.ModeFault = nullptr;
    QTest::mouseClick(Form->rbExplore, Qt::LeftButton);
    EXPECT_TRUE(Form->rbExplore->isChecked());
    ExpectStillRunning();
}

struct TClickFault {
    const char* Name;
    std::function<void()> Raise;
    const char* Shown;  // nullptr: no box
};

std::ostream& operator<<(std::ostream& Out, const TClickFault& Fault) { return Out << Fault.Name; }

class ClickErrorTest : public ErrorReportTest, public ::testing::WithParamInterface<TClickFault> {};

TEST_P(ClickErrorTest, ErrorInAClickOnAName) {
    ShowForm();
    WorldDouble.SelectFault = GetParam().Raise;
    ClickItem(4);
    // Judged once all the same: the name stays selected.
    EXPECT_EQ(Form->ListIndex(), 4);
    QTest::qWait(0);
    if (GetParam().Shown) {
        ASSERT_TRUE(WaitForBoxes(1));
        ExpectErrorBox(0, GetParam().Shown);
    }
    EXPECT_EQ(Fake.Boxes.Shown.size(), GetParam().Shown ? 1u : 0u);
    ExpectStillRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ClickErrorTest,
    ::testing::Values(
        TClickFault{"ConversionError", [] { throw EConvertError("'ZZZ' is not a valid integer value (GoRoom.C)"); },
                    "'ZZZ' is not a valid integer value (GoRoom.C)"},
        TClickFault{"ProgramError", [] { throw QevException("NIL pointer detected"); }, "NIL pointer detected"},
        TClickFault{"LibraryError", [] { throw std::out_of_range("vector::at"); }, "vector::at"},
        TClickFault{"SilentAbort", [] { throw EAbort(); }, nullptr}),
    [](const ::testing::TestParamInfo<TClickFault>& Info) { return std::string(Info.param.Name); });

// Reports do not pile up: an error raised while one is on the screen is
// written to the error stream instead of opening a second box.
TEST_F(ErrorReportTest, NoSecondBoxWhileOneIsUp) {
    MakeForm();
    int Inner = 0;
    Fake.Boxes.OnShow = [&] {
        ++Inner;
        if (Inner == 1) ShowException(EConvertError("second"));
    };
    ShowException(EConvertError("first"));
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, "first");
    ShowException(EConvertError("third"));
    EXPECT_EQ(Fake.Boxes.Shown.size(), 2u);
}

}  // namespace
