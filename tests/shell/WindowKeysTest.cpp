// The window's keys, pressed where a person presses them: F1 opens the
// Instructions from any control, Alt+1 to Alt+3 choose the modes and leave
// the focus where it was, the Help button is a Tab stop after the mode
// buttons, and the controls carry the names assistive technology reads.
#include <QToolButton>
#include <cstring>
#include <ostream>

#include "FormFixture.h"
#include "QtAccessible.h"
#include "StateListBox.h"

namespace {

class WindowKeysTest : public FormTest {
protected:
    void ShowActive() {
        ShowForm();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The controls a person can put the focus on, by name.
    QWidget* Control(const char* Name) const {
        if (std::string(Name) == "pnlFrame") return Form->pnlFrame;
        if (std::string(Name) == "lbxCountries") return Form->lbxCountries;
        if (std::string(Name) == "rbExplore") return Form->rbExplore;
        if (std::string(Name) == "rbFind") return Form->rbFind;
        if (std::string(Name) == "rbIdentify") return Form->rbIdentify;
        return Form->cmdHelp;
    }
};

const char* const Controls[] = {"pnlFrame", "lbxCountries", "rbExplore", "rbFind", "rbIdentify", "cmdHelp"};

TEST_F(WindowKeysTest, F1OpensTheInstructionsFromEveryControl) {
    ShowActive();
    int Opened = 0;
    Form->OnHelp = [&] { ++Opened; };
    for (const char* Name : Controls) {
        SCOPED_TRACE(Name);
        QWidget* Where = Control(Name);
        Where->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Where->hasFocus());
        const int Before = Opened;
        QTest::keyClick(Where, Qt::Key_F1);
        EXPECT_EQ(Opened, Before + 1);
    }
    // The Help button itself, reached with the keys, opens them with the space bar.
    Form->cmdHelp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form->cmdHelp, Qt::Key_Space);
    EXPECT_EQ(Opened, int(std::size(Controls)) + 1);
}

struct TModeKey {
    Qt::Key Digit;
    const char* Button;
    uint32_t Mode;
};

std::ostream& operator<<(std::ostream& Out, const TModeKey& Key) { return Out << Key.Button; }

class ModeKeyTest : public WindowKeysTest, public ::testing::WithParamInterface<TModeKey> {};

// Pressed on the list (where a quiz is played by keys), each mode key chooses
// its mode as a click on its button does, and the list keeps the focus.
TEST_P(ModeKeyTest, ChoosesTheModeAndLeavesTheFocus) {
    ShowActive();
    const TModeKey& Key = GetParam();
    // From a mode other than the one chosen.
    if (Key.Mode == 0) Form->rbFind->setChecked(true);
    Form->lbxCountries->setFocus(Qt::TabFocusReason);
    WorldDouble.Modes.clear();
    QTest::keyClick(Form->lbxCountries, Key.Digit, Qt::AltModifier);
    EXPECT_TRUE(Control(Key.Button)->property("checked").toBool());
    EXPECT_EQ(WorldDouble.Modes, std::vector<uint32_t>{Key.Mode});
    EXPECT_EQ(int(Form->Quiz().Mode()), int(Key.Mode));
    EXPECT_TRUE(Form->lbxCountries->hasFocus());
    // The key of the mode already chosen changes nothing, as a click on the
    // chosen button does not: a quiz under way is not started again.
    QTest::keyClick(Form->lbxCountries, Key.Digit, Qt::AltModifier);
    EXPECT_EQ(WorldDouble.Modes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKeyTest,
                         ::testing::Values(TModeKey{Qt::Key_1, "rbExplore", 0}, TModeKey{Qt::Key_2, "rbFind", 1},
                                           TModeKey{Qt::Key_3, "rbIdentify", 2}),
                         [](const auto& Info) { return std::string(Info.param.Button); });

// Tab goes round the map's panel (without the engine it holds no view),
// the list, the mode buttons and Help, in the window's order, and never
// stops anywhere else. The three mode buttons are one stop, entered at the
// chosen mode (forwards and backwards); the arrows go within it.
TEST_F(WindowKeysTest, TabGoesRoundTheControlsInTheWindowsOrder) {
    ShowActive();
    for (const char* Mode : {"rbExplore", "rbFind", "rbIdentify"}) {
        SCOPED_TRACE(Mode);
        static_cast<QRadioButton*>(Control(Mode))->setChecked(true);
        Form->pnlFrame->setFocus(Qt::TabFocusReason);
        std::vector<std::string> Visited;
        for (int Step = 0; Step < 8; ++Step) {
            Visited.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                          : "");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const std::vector<std::string> Round = {"pnlFrame", "lbxCountries", Mode, "cmdHelp"};
        std::vector<std::string> Expected = Round;
        Expected.insert(Expected.end(), Round.begin(), Round.end());
        EXPECT_EQ(Visited, Expected);
        // Backwards from Help, into the chosen mode and on to the list.
        Form->cmdHelp->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form->cmdHelp, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), Control(Mode));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), Form->lbxCountries);
    }
}

// Among the mode buttons the arrows move the focus and choose nothing, so
// that no single key throws a running quiz away; the space bar or Enter
// chooses the focused mode. Tab leaves the buttons from any of them.
TEST_F(WindowKeysTest, ArrowsAmongTheModesChooseNothing) {
    ShowActive();
    Form->rbFind->setChecked(true);
    Form->rbFind->setFocus(Qt::TabFocusReason);
    WorldDouble.Modes.clear();
    const struct {
        Qt::Key Arrow;
        const char* Lands;
    } Steps[] = {{Qt::Key_Right, "rbIdentify"}, {Qt::Key_Down, "rbExplore"}, {Qt::Key_Left, "rbIdentify"},
                 {Qt::Key_Up, "rbFind"},        {Qt::Key_Up, "rbExplore"}};
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Lands);
        QTest::keyClick(QApplication::focusWidget(), Step.Arrow);
        EXPECT_EQ(QApplication::focusWidget(), Control(Step.Lands));
        EXPECT_TRUE(Form->rbFind->isChecked());
        EXPECT_EQ(int(Form->Quiz().Mode()), 1);
    }
    EXPECT_TRUE(WorldDouble.Modes.empty());
    // Tab from a button that is not the chosen one leaves the group.
    QTest::keyClick(Form->rbExplore, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->cmdHelp);
    // Enter and the space bar choose.
    Form->rbIdentify->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form->rbIdentify, Qt::Key_Return);
    EXPECT_TRUE(Form->rbIdentify->isChecked());
    EXPECT_EQ(WorldDouble.Modes, std::vector<uint32_t>{2});
    QTest::keyClick(Form->rbIdentify, Qt::Key_Left);
    QTest::keyClick(Form->rbFind, Qt::Key_Space);
    EXPECT_TRUE(Form->rbFind->isChecked());
    EXPECT_EQ(WorldDouble.Modes, (std::vector<uint32_t>{2, 1}));
    // Enter on the chosen mode does not start its quiz again.
    QTest::keyClick(Form->rbFind, Qt::Key_Return);
    EXPECT_EQ(WorldDouble.Modes.size(), 2u);
}

// F4 says the lines again and F5 the state the map's cursor stands on, from
// any control; while a quiz runs the state is said without its name.
TEST_F(WindowKeysTest, F4SaysThePromptAndF5TheCursorAgain) {
    ShowActive();
    auto Said = [this] {
        QCoreApplication::processEvents();
        const auto* Line = Form->findChild<TQtAnnouncer*>("lblAnnouncement");
        return Line ? Line->Text() : QString();
    };
    int Texas = 0;
    while (Texas < Form->ItemCount() && Form->GetStateName(Texas) != "Texas") ++Texas;
    ASSERT_LT(Texas, Form->ItemCount());
    WorldDouble.Lit = Texas;
    for (const char* Name : Controls) {
        SCOPED_TRACE(Name);
        QWidget* Where = Control(Name);
        Where->setFocus(Qt::TabFocusReason);
        Form->rbExplore->setChecked(true);
        // The mode's own lines are told first.
        Said();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        const QString Explore = Said();
        EXPECT_TRUE(Explore.startsWith("Texas. ")) << Explore.toStdString();
        EXPECT_GT(Explore.size(), QString("Texas. ").size());

        Form->rbFind->setChecked(true);
        Said();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        const QString Quiz = Said();
        EXPECT_FALSE(Quiz.contains("Texas"));
        EXPECT_EQ(Quiz, Explore.mid(int(std::strlen("Texas. "))).prepend("State. "));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        const QString Prompt = Said();
        EXPECT_TRUE(Prompt.contains(QString::fromStdString(Form->GetStateName(Form->QuizOrder()[0])).trimmed()))
            << Prompt.toStdString();
        EXPECT_TRUE(Prompt.endsWith(QString::fromStdString(Score()).simplified())) << Prompt.toStdString();
    }
    // No state lit: said so.
    WorldDouble.Lit = -1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(Said(), "No state is highlighted.");
}

TEST_F(WindowKeysTest, ListAndHelpCarryNamesOfTheirPurpose) {
    MakeForm();
    EXPECT_EQ(Form->lbxCountries->accessibleName(), "States");
    EXPECT_EQ(Form->cmdHelp->accessibleName(), "Help");
    EXPECT_FALSE(Form->cmdHelp->accessibleDescription().isEmpty());
    EXPECT_NE(Form->cmdHelp->focusPolicy() & Qt::TabFocus, 0);
    // The map's description names its keys.
    const QString Map = Form->pnlFrame->accessibleDescription();
    for (const char* Key : {"Arrows", "Enter", "F4", "F5"}) EXPECT_TRUE(Map.contains(Key)) << Key;
}

}  // namespace
