// The window's keys, pressed where a person presses them: F1 opens the
// Instructions from any control, Alt+1 to Alt+3 choose the modes and leave
// the focus where it was, the Help button is a Tab stop after the mode
// buttons, and the controls carry the names assistive technology reads.
#include <QToolButton>
#include <ostream>

#include "FormFixture.h"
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
// first of them whichever mode is chosen, as Qt's groups of radio buttons
// are; the arrows go within it.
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
        const std::vector<std::string> Round = {"pnlFrame", "lbxCountries", "rbExplore", "cmdHelp"};
        std::vector<std::string> Expected = Round;
        Expected.insert(Expected.end(), Round.begin(), Round.end());
        EXPECT_EQ(Visited, Expected);
    }
}

TEST_F(WindowKeysTest, ListAndHelpCarryNamesOfTheirPurpose) {
    MakeForm();
    EXPECT_EQ(Form->lbxCountries->accessibleName(), "States");
    EXPECT_EQ(Form->cmdHelp->accessibleName(), "Help");
    EXPECT_FALSE(Form->cmdHelp->accessibleDescription().isEmpty());
    EXPECT_NE(Form->cmdHelp->focusPolicy() & Qt::TabFocus, 0);
}

}  // namespace
