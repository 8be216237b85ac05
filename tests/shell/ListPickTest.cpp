// What the list of names makes of each thing a person does to it, in every
// mode: a selection made with the left button (clicked, dragged, with Ctrl,
// with another button pressed and released meanwhile) or with the keys is
// one pick, judged once; the other buttons, the space
// bar, a double click's second press and the keyboard focus arriving are
// no pick and change nothing. In a running Identify quiz the keys only look
// for a name, and Enter answers with it.
#include <QDialog>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cctype>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "FormFixture.h"
#include "MessageTexts.h"
#include "QtAccessible.h"
#include "Quiz.h"
#include "QuizScreen.h"
#include "QuizStudy.h"
#include "StateListBox.h"
#include "Text.h"

namespace {

enum class TMode { Explore, Find, Identify, Finished };

const char* ModeName(TMode Mode) {
    switch (Mode) {
    case TMode::Explore: return "Explore";
    case TMode::Find: return "Find";
    case TMode::Identify: return "Identify";
    case TMode::Finished: return "FinishedQuiz";
    }
    return "";
}

std::ostream& operator<<(std::ostream& Out, TMode Mode) { return Out << ModeName(Mode); }

class ListPickFixture : public FormTest {
public:
    TMainWindow& Window() { return *Form; }
    TStateListBox* List() const { return static_cast<TStateListBox*>(Form->lbxCountries); }

    // Shown and active, as a person finds it.
    void ShowActive() {
        ShowForm();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    QPoint RowPoint(int Row) const {
        const QRect R = List()->visualItemRect(List()->item(Row));
        EXPECT_TRUE(List()->viewport()->rect().contains(R.center())) << "row " << Row << " is out of view";
        return R.center();
    }
    // Brings Row to the top of the list, so that the rows after it show too.
    void ShowFromRow(int Row) { List()->scrollToItem(List()->item(Row), QAbstractItemView::PositionAtTop); }

    // A mouse event on the list's rows, as the window system delivers it.
    void Mouse(QEvent::Type Type, int Row, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QWidget* Viewport = List()->viewport();
        const QPointF Local(RowPoint(Row));
        QMouseEvent Event(Type, Local, Viewport->mapToGlobal(Local), Button, Buttons, Modifiers);
        QApplication::sendEvent(Viewport, &Event);
    }
    void Click(int Row, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        List()->scrollToItem(List()->item(Row));
        Mouse(QEvent::MouseButtonPress, Row, Button, Button, Modifiers);
        Mouse(QEvent::MouseButtonRelease, Row, Button, Qt::NoButton, Modifiers);
    }
    // Buttons pressed and released in turn over Row, through the window
    // system's way in (QTest keeps the buttons that are down from one call
    // to the next, so each event carries all of them).
    void Chord(int Row, const std::vector<std::pair<QEvent::Type, Qt::MouseButton>>& Steps) {
        List()->scrollToItem(List()->item(Row));
        const QPoint P = RowPoint(Row);
        for (const auto& [Type, Button] : Steps) {
            if (Type == QEvent::MouseButtonPress)
                QTest::mousePress(List()->viewport(), Button, Qt::NoModifier, P);
            else if (Type == QEvent::MouseButtonDblClick)
                QTest::mouseDClick(List()->viewport(), Button, Qt::NoModifier, P);
            else
                QTest::mouseRelease(List()->viewport(), Button, Qt::NoModifier, P);
        }
    }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {}) {
        QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, Text);
        QApplication::sendEvent(List(), &Press);
        QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, Text);
        QApplication::sendEvent(List(), &Release);
    }

    int Asked() const { return Form->QuizOrder()[Form->QuizPos()]; }
    std::string Name(int Row) const { return Form->GetStateName(Row); }
};

// Each gesture, done with the list's current row at Current; it returns
// the row it picks, or -1 when it is no pick.
struct TGesture {
    const char* Name;
    std::function<int(ListPickFixture& Test, int Current)> Do;
    // Done with the keys rather than the mouse.
    bool ByKey = false;
};

std::ostream& operator<<(std::ostream& Out, const TGesture& Gesture) { return Out << Gesture.Name; }

// The first name after Current (going round) that begins with Letter.
int NextNameWith(const TMainWindow& Form, char Letter, int Current) {
    for (int Step = 1; Step <= Form.ItemCount(); ++Step) {
        const int Row = (Current + Step) % Form.ItemCount();
        if (std::tolower(static_cast<unsigned char>(Form.GetStateName(Row)[0])) == Letter) return Row;
    }
    return -1;
}

// A pick of some row below the current one (a page further on).
constexpr int SomeRowBelow = -2;

class ListPickTest : public ListPickFixture, public ::testing::WithParamInterface<std::tuple<TMode, TGesture>> {};

const TGesture Gestures[] = {
    {"LeftClick",
     [](ListPickFixture& T, int) {
         T.Click(9);
         return 9;
     }},
    {"LeftPressDraggedOverRows",
     [](ListPickFixture& T, int) {
         auto& Test = T;
         Test.ShowFromRow(20);
         Test.Mouse(QEvent::MouseButtonPress, 20, Qt::LeftButton, Qt::LeftButton);
         Test.Mouse(QEvent::MouseMove, 21, Qt::NoButton, Qt::LeftButton);
         // The selection follows the pointer while the button is down, and
         // nothing is judged before it comes up.
         EXPECT_EQ(Test.Window().ListIndex(), 21);
         Test.Mouse(QEvent::MouseMove, 23, Qt::NoButton, Qt::LeftButton);
         Test.Mouse(QEvent::MouseButtonRelease, 23, Qt::LeftButton, Qt::NoButton);
         return 23;
     }},
    {"CtrlClickOnTheCurrentName",
     [](ListPickFixture& T, int Current) {
         T.Click(Current, Qt::LeftButton, Qt::ControlModifier);
         return Current;
     }},
    {"CtrlClickOnAnotherName",
     [](ListPickFixture& T, int) {
         T.Click(9, Qt::LeftButton, Qt::ControlModifier);
         return 9;
     }},
    {"ShiftClick",
     [](ListPickFixture& T, int) {
         T.Click(9, Qt::LeftButton, Qt::ShiftModifier);
         return 9;
     }},
    {"DoubleClick",
     [](ListPickFixture& T, int) {
         auto& Test = T;
         // What the window system sends: the second press comes as the
         // double click.
         Test.Click(9);
         // In a Find quiz the first press brings the asked name back into
         // view, which may scroll row 9 away; the second press is still
         // made over row 9, whichever state the quiz asks.
         Test.List()->scrollToItem(Test.List()->item(9));
         Test.Mouse(QEvent::MouseButtonDblClick, 9, Qt::LeftButton, Qt::LeftButton);
         Test.Mouse(QEvent::MouseButtonRelease, 9, Qt::LeftButton, Qt::NoButton);
         return 9;
     }},
    {"RightClick",
     [](ListPickFixture& T, int) {
         T.Click(9, Qt::RightButton);
         return -1;
     }},
    {"MiddleClick",
     [](ListPickFixture& T, int) {
         T.Click(9, Qt::MiddleButton);
         return -1;
     }},
    {"RightPressDraggedOverRows",
     [](ListPickFixture& T, int) {
         auto& Test = T;
         Test.ShowFromRow(20);
         Test.Mouse(QEvent::MouseButtonPress, 20, Qt::RightButton, Qt::RightButton);
         Test.Mouse(QEvent::MouseMove, 22, Qt::NoButton, Qt::RightButton);
         Test.Mouse(QEvent::MouseButtonRelease, 22, Qt::RightButton, Qt::NoButton);
         return -1;
     }},
    // Chords: another button goes down and up while the left one is down.
    {"LeftAndRightChordLeftUpFirst",
     [](ListPickFixture& T, int) {
         T.Chord(9, {{QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonPress, Qt::RightButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::RightButton}});
         return 9;
     }},
    {"LeftAndRightChordRightUpFirst",
     [](ListPickFixture& T, int) {
         T.Chord(9, {{QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonPress, Qt::RightButton},
                     {QEvent::MouseButtonRelease, Qt::RightButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton}});
         return 9;
     }},
    {"LeftAndMiddleChord",
     [](ListPickFixture& T, int) {
         T.Chord(9, {{QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonPress, Qt::MiddleButton},
                     {QEvent::MouseButtonRelease, Qt::MiddleButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton}});
         return 9;
     }},
    {"LeftHeldOverARightDoubleClick",
     [](ListPickFixture& T, int) {
         T.Chord(9, {{QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonDblClick, Qt::RightButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton}});
         return 9;
     }},
    {"RightHeldOverALeftClick",
     [](ListPickFixture& T, int) {
         T.Chord(9, {{QEvent::MouseButtonPress, Qt::RightButton},
                     {QEvent::MouseButtonPress, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, Qt::RightButton}});
         return 9;
     }},
    {"KeyDown",
     [](ListPickFixture& T, int Current) {
         T.Key(Qt::Key_Down);
         return std::min(Current + 1, 47);
     },
     true},
    {"KeyUp",
     [](ListPickFixture& T, int Current) {
         T.Key(Qt::Key_Up);
         return std::max(Current - 1, 0);
     },
     true},
    {"KeyHome",
     [](ListPickFixture& T, int) {
         T.Key(Qt::Key_Home);
         return 0;
     },
     true},
    {"KeyEnd",
     [](ListPickFixture& T, int) {
         T.Key(Qt::Key_End);
         return 47;
     },
     true},
    {"KeyPageDown",
     [](ListPickFixture& T, int) {
         T.Key(Qt::Key_PageDown);
         return SomeRowBelow;
     },
     true},
    {"TypedLetter",
     [](ListPickFixture& T, int Current) {
         T.Key(Qt::Key_W, Qt::NoModifier, "w");
         return NextNameWith(T.Window(), 'w', Current);
     },
     true},
    {"SpaceBar",
     [](ListPickFixture& T, int) {
         T.Key(Qt::Key_Space, Qt::NoModifier, " ");
         return -1;
     },
     true},
};

TEST_P(ListPickTest, OnePickJudgedOnceOrNothingAtAll) {
    const auto& [Mode, Gesture] = GetParam();
    ShowActive();
    List()->setFocus();
    // Each mode from where a person would meet it: the current row is
    // Current, and the selection as the mode keeps it.
    int Current = 5;
    if (Mode != TMode::Find) Click(Current);
    if (Mode == TMode::Find) {
        Form->rbFind->setChecked(true);
        Current = Asked();
    }
    if (Mode == TMode::Identify || Mode == TMode::Finished) Form->rbIdentify->setChecked(true);
    if (Mode == TMode::Finished) {
        while (Form->QuizPos() < 48) Click(Current);
        ASSERT_TRUE(Form->IsExploring());
    }
    ASSERT_EQ(List()->currentRow(), Current);
    const int SelectedBefore = Form->ListIndex();
    const int32_t PosBefore = Form->QuizPos();
    const int Target = Mode == TMode::Identify ? Asked() : -1;
    const std::string InstructionsBefore = Instructions();
    WorldDouble.Selected.clear();
    QSignalSpy Picks(List(), &TStateListBox::Picked);

    int Picked = Gesture.Do(*this, Current);
    // In a running Identify quiz the keys select a name without answering.
    const bool Browsed = Mode == TMode::Identify && Gesture.ByKey && Picked != -1;

    EXPECT_EQ(Picks.count(), Picked == -1 || Browsed ? 0 : 1);
    if (Picked == SomeRowBelow) {
        // Which row it was shows in what the pick did.
        if (Mode == TMode::Identify)
            Picked = List()->currentRow();
        else if (Mode != TMode::Find)
            Picked = WorldDouble.Selected.empty() ? -1 : WorldDouble.Selected.front();
        else
            Picked = Current + 1;
        EXPECT_TRUE(Picked > Current || Current == 47) << Picked;
    }
    switch (Mode) {
    case TMode::Explore:
    case TMode::Finished:
        // The map shows each picked name once; the selection is the pick.
        EXPECT_EQ(WorldDouble.Selected, Picked >= 0 ? std::vector<int32_t>{Picked} : std::vector<int32_t>{});
        EXPECT_EQ(Form->ListIndex(), Picked >= 0 ? Picked : SelectedBefore);
        EXPECT_EQ(Form->QuizPos(), PosBefore);
        break;
    case TMode::Find:
        // The name being asked stays selected, and nothing is counted.
        EXPECT_EQ(Form->ListIndex(), SelectedBefore);
        EXPECT_EQ(Form->ListIndex(), Asked());
        EXPECT_EQ(Form->QuizPos(), 0);
        EXPECT_EQ(Instructions(), InstructionsBefore);
        EXPECT_TRUE(WorldDouble.Selected.empty());
        break;
    case TMode::Identify:
        if (Browsed) {
            EXPECT_EQ(Form->ListIndex(), Picked);
            EXPECT_EQ(Form->QuizPos(), 0);
            EXPECT_EQ(Instructions(), InstructionsBefore);
            EXPECT_TRUE(WorldDouble.Selected.empty());
            // Enter answers with the name the keys found, once.
            Key(Qt::Key_Return);
            EXPECT_EQ(Picks.count(), 1);
        }
        if (Picked >= 0) {
            // One answer, naming the name picked.
            EXPECT_EQ(Form->QuizPos(), 1);
            const std::string Feedback =
                Picked == Target ? Format(LoadText(Msg::IdentifyRight), {Name(Target)})
                                 : Format(LoadText(Msg::IdentifyWrong), {Name(Target), Name(Picked)});
            EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
            // The next state is on the map, the list has no selection.
            EXPECT_EQ(WorldDouble.Selected, std::vector<int32_t>{Form->QuizOrder()[1]});
        } else {
            EXPECT_EQ(Form->QuizPos(), 0);
            EXPECT_EQ(Instructions(), InstructionsBefore);
            EXPECT_TRUE(WorldDouble.Selected.empty());
        }
        EXPECT_EQ(Form->ListIndex(), -1);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryGestureInEveryMode, ListPickTest,
    ::testing::Combine(::testing::Values(TMode::Explore, TMode::Find, TMode::Identify, TMode::Finished),
                       ::testing::ValuesIn(Gestures)),
    [](const ::testing::TestParamInfo<std::tuple<TMode, TGesture>>& Info) {
        return std::string(ModeName(std::get<0>(Info.param))) + "_" + std::get<1>(Info.param).Name;
    });

// In a running Identify quiz the keys look for a name and one key answers
// with it: Enter, the keypad's Enter or the space bar. Held down it answers
// once, and with no name selected it answers nothing.
struct TAnswerKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
};

std::ostream& operator<<(std::ostream& Out, const TAnswerKey& Key) { return Out << Key.Name; }

class ListBrowseTest : public ListPickFixture, public ::testing::WithParamInterface<TAnswerKey> {
protected:
    void Answer(bool Repeat = false) {
        const TAnswerKey& K = GetParam();
        QKeyEvent Press(QEvent::KeyPress, K.Key, K.Modifiers, K.Text, Repeat);
        QApplication::sendEvent(List(), &Press);
    }
};

TEST_P(ListBrowseTest, TheKeysFindANameAndOneKeyAnswersWithIt) {
    ShowActive();
    Form->rbIdentify->setChecked(true);
    List()->setFocus(Qt::TabFocusReason);
    const int Target = Asked();
    const std::string Before = Instructions();
    // Nothing selected yet: the answer key has nothing to answer with.
    Answer();
    EXPECT_EQ(Form->QuizPos(), 0);
    // Down the list and back up: every name on the way is only selected.
    Key(Qt::Key_Home);
    for (int Row = 1; Row <= 4; ++Row) {
        Key(Qt::Key_Down);
        EXPECT_EQ(Form->ListIndex(), Row);
    }
    Key(Qt::Key_Up);
    Key(Qt::Key_W, Qt::NoModifier, "w");
    const int Found = Form->ListIndex();
    ASSERT_EQ(Name(Found)[0], 'W');
    EXPECT_EQ(Form->QuizPos(), 0);
    EXPECT_EQ(Instructions(), Before);
    EXPECT_EQ(WorldDouble.Selected.size(), 1u) << "the map was asked for more than the first state";

    Answer();
    ASSERT_EQ(Form->QuizPos(), 1);
    const std::string Feedback = Found == Target
                                     ? Format(LoadText(Msg::IdentifyRight), {Name(Target)})
                                     : Format(LoadText(Msg::IdentifyWrong), {Name(Target), Name(Found)});
    EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
    EXPECT_EQ(Form->ListIndex(), -1);
    // The key held down: its repeats answer nothing more, and neither does
    // the key again with no name selected.
    Answer(true);
    Answer();
    EXPECT_EQ(Form->QuizPos(), 1);

    // Answering the next turn right with the keys alone.
    const int Next = Asked();
    Key(Qt::Key_Home);
    for (int Row = 0; Row < Next; ++Row) Key(Qt::Key_Down);
    Answer();
    ASSERT_EQ(Form->QuizPos(), 2);
    EXPECT_EQ(Instructions().rfind(Format(LoadText(Msg::IdentifyRight), {Name(Next)}), 0), 0u) << Instructions();
    EXPECT_EQ(Form->RightCount(), Found == Target ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(AnswerKeys, ListBrowseTest,
                         ::testing::Values(TAnswerKey{"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
                                           TAnswerKey{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
                                           TAnswerKey{"Space", Qt::Key_Space, Qt::NoModifier, " "}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The keyboard focus reaching the list is no answer, however it comes, also
// while the list has no current row yet (Qt then makes the first row current
// without selecting it).
class ListFocusTest : public ListPickFixture {
protected:
    // An Identify quiz from a fresh window: the list was never touched.
    void StartIdentify() {
        ShowActive();
        Form->rbIdentify->setChecked(true);
        ASSERT_EQ(Form->QuizPos(), 0);
        Before = Instructions();
        ScoreBefore = Score();
    }
    void ExpectNothingJudged() {
        EXPECT_EQ(Form->QuizPos(), 0);
        EXPECT_EQ(Instructions(), Before);
        EXPECT_EQ(Score(), ScoreBefore);
        EXPECT_EQ(Form->ListIndex(), -1);
        // The map was asked for the first state only.
        EXPECT_EQ(WorldDouble.Selected.size(), 1u);
    }
    std::string Before, ScoreBefore;
};

TEST_F(ListFocusTest, TabAndShiftTabIntoTheList) {
    StartIdentify();
    Form->rbIdentify->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Form->rbIdentify->hasFocus());
    // Backwards from the mode buttons: the list comes before them.
    for (int Step = 0; Step < 8 && !List()->hasFocus(); ++Step) {
        QWidget* Was = QApplication::focusWidget();
        QTest::keyClick(Was, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), Was) << "Shift+Tab did not move the focus";
    }
    ASSERT_TRUE(List()->hasFocus());
    ExpectNothingJudged();
    // Away with Shift+Tab and back with Tab.
    QTest::keyClick(List(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_FALSE(List()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(List()->hasFocus());
    ExpectNothingJudged();
}

TEST_F(ListFocusTest, WindowLeftAndActivatedAgain) {
    StartIdentify();
    QWidget Other;
    Other.setWindowTitle("Other");
    Other.resize(100, 100);
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    // The list is the window's focus child when it comes back.
    List()->setFocus(Qt::OtherFocusReason);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(List()->hasFocus());
    ExpectNothingJudged();
}

TEST_F(ListFocusTest, DialogClosedOverTheWindow) {
    StartIdentify();
    // The list holds the focus as after a click on its scroll bar.
    List()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(List()->hasFocus());
    bool Opened = false;
    Form->OnHelp = [&] {
        QDialog Dialog(Form.get());
        Dialog.setWindowTitle("Instructions");
        QTimer::singleShot(0, &Dialog, [&] {
            Opened = Dialog.isVisible();
            Dialog.accept();
        });
        Dialog.exec();
    };
    QTest::mouseClick(Form->cmdHelp, Qt::LeftButton);
    ASSERT_TRUE(Opened);
    // The window comes back to the front (a window manager would do this
    // by itself) and the focus with it.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return List()->hasFocus(); }, 5000));
    ExpectNothingJudged();
    // A real pick still answers: a name found with the keys and Enter.
    Key(Qt::Key_Down);
    EXPECT_EQ(Form->QuizPos(), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Form->QuizPos(), 1);
}

// The program moving the selection is never a pick.
TEST_F(ListFocusTest, SelectionMovedByTheProgramIsNoPick) {
    ShowActive();
    List()->setFocus();
    QSignalSpy Picks(List(), &TStateListBox::Picked);
    Form->ShowStateInList(7);
    Form->ShowStateInList(-1);
    Form->rbFind->setChecked(true);
    Form->StateClicked(Form->QuizOrder()[0]);
    Form->rbIdentify->setChecked(true);
    EXPECT_EQ(Picks.count(), 0);
    EXPECT_EQ(Form->QuizPos(), 0);
}


// What a screen reader hears of the list in an Identify quiz: the names as
// spoken (no blanks they are drawn with, a missed one said to be missed),
// the turn's lines without a blank before their stops, and a word when the
// answer key finds no name chosen.
class ListSpeechTest : public ListPickFixture {
protected:
    QString Announced() const {
        QCoreApplication::processEvents();
        const auto* Line = Form->findChild<TQtAnnouncer*>("lblAnnouncement");
        return Line ? Line->Text() : QString();
    }
    static QString RowName(TStateListBox* List, int Row) {
        return List->item(Row)->data(Qt::AccessibleTextRole).toString();
    }
};

TEST_F(ListSpeechTest, EnterWithNoNameChosenSaysSoAndAnswersNothing) {
    ShowActive();
    Form->rbIdentify->setChecked(true);
    List()->setFocus(Qt::TabFocusReason);
    const QString Prompt = Announced();
    ASSERT_FALSE(Prompt.isEmpty());
    for (const Qt::Key AnswerKey : {Qt::Key_Return, Qt::Key_Space}) {
        Key(AnswerKey, Qt::NoModifier, AnswerKey == Qt::Key_Space ? " " : "\r");
        EXPECT_EQ(Form->QuizPos(), 0);
        EXPECT_EQ(Announced(), "No name is chosen.");
    }
    // A name chosen with the keys is an answer; after it the selection is
    // gone, and the key again is told so rather than answering the next turn.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(Form->QuizPos(), 1);
    EXPECT_NE(Announced(), "No name is chosen.");
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(Form->QuizPos(), 1);
    EXPECT_EQ(Announced(), "No name is chosen.");
    // Outside a running Identify quiz the key is not an answer and says nothing.
    Form->rbExplore->setChecked(true);
    const QString InExplore = Announced();
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(Announced(), InExplore);
}

TEST_F(ListSpeechTest, MissedNamesAreSaidMissedAndNoBlankIsSpoken) {
    ShowActive();
    Form->rbIdentify->setChecked(true);
    List()->setFocus(Qt::TabFocusReason);
    for (int Row = 0; Row < Form->ItemCount(); ++Row) {
        EXPECT_EQ(RowName(List(), Row), QString::fromStdString(Name(Row)).trimmed()) << "row " << Row;
        EXPECT_FALSE(RowName(List(), Row).endsWith(' '));
    }
    // A wrong answer with a name drawn with a trailing blank ("Alabama "), or
    // with Alabama asked, one that names it in the feedback.
    const int Target = Asked();
    const int Wrong = Target == 0 ? 1 : 0;
    ASSERT_TRUE(Name(0).back() == ' ') << "the built-in name of row 0 ends in a blank";
    Key(Qt::Key_Home);
    if (Wrong == 1) Key(Qt::Key_Down);
    ASSERT_EQ(Form->ListIndex(), Wrong);
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(Form->QuizPos(), 1);
    const QString Said = Announced();
    EXPECT_TRUE(Said.contains("Alabama")) << Said.toStdString();
    EXPECT_FALSE(Said.contains(QRegularExpression(" [.,;:!?]"))) << Said.toStdString();
    // The missed state's row says so; the others do not.
    ASSERT_TRUE(Form->IsMarked(Target));
    EXPECT_EQ(RowName(List(), Target), QString::fromStdString(Name(Target)).trimmed() + ", missed");
    EXPECT_EQ(RowName(List(), Wrong), QString::fromStdString(Name(Wrong)).trimmed());
    // A new quiz clears the marks, and with them the word.
    Form->rbFind->setChecked(true);
    Form->rbIdentify->setChecked(true);
    EXPECT_FALSE(Form->IsMarked(Target));
    EXPECT_EQ(RowName(List(), Target), QString::fromStdString(Name(Target)).trimmed());
}

}  // namespace

// In a quiz of capitals the list shows capitals, and a reader hears what a
// row shows: the capital, never the state's name beside it.
TEST_F(ListSpeechTest, RowsAreSaidAsTheyShowWhenTheListHoldsCapitals) {
    ShowActive();
    TQuizOptions Capitals;
    Capitals.Ask = TQuizAsk::Capital;
    Form->QuizScreen().Study().SetOptions(Capitals);
    Form->rbIdentify->setChecked(true);
    List()->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(List()->findItems("Austin", Qt::MatchStartsWith).isEmpty()) << "the list shows no capitals";
    for (int Row = 0; Row < Form->ItemCount(); ++Row)
        EXPECT_EQ(RowName(List(), Row), List()->item(Row)->text().simplified()) << "row " << Row;
    // A wrong pick marks the asked state's row, said as its capital.
    const int Target = Asked();
    Key(Qt::Key_Home);
    Key(Qt::Key_Return, Qt::NoModifier, "\r");
    ASSERT_EQ(Form->QuizPos(), 1);
    if (!Form->IsMarked(Target)) GTEST_SKIP() << "the first pick was right";
    bool Found = false;
    for (int Row = 0; Row < Form->ItemCount(); ++Row)
        if (RowName(List(), Row).endsWith(", missed")) {
            Found = true;
            EXPECT_EQ(RowName(List(), Row), List()->item(Row)->text().simplified() + ", missed");
        }
    EXPECT_TRUE(Found);
}
