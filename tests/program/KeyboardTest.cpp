// The real program played with the keyboard alone, offscreen: the map taken
// with Tab, its cursor moved by the arrows and pressed with Enter, both
// quizzes played to the end without a pointer event, the focus ring on the
// view's frame, the order of the Tab stops and the window's keys.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <iostream>
#include <set>

#include "MapKeys.h"
#include "MapRoom.h"
#include "MessageTexts.h"
#include "ProgramFixture.h"
#include "QtAccessible.h"
#include "QtPaintBox.h"
#include "StateWords.h"
#include "Text.h"
#include "World.h"

using namespace MapTables;

namespace {

bool EndsWith(const std::string& Text, const std::string& End) {
    return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}


Qt::Key KeyOf(TMapDirection Direction) {
    switch (Direction) {
    case TMapDirection::Left: return Qt::Key_Left;
    case TMapDirection::Right: return Qt::Key_Right;
    case TMapDirection::Up: return Qt::Key_Up;
    case TMapDirection::Down: return Qt::Key_Down;
    }
    return Qt::Key_unknown;
}

// The fewest arrows from one state to another.
std::vector<TMapDirection> ArrowsFrom(int From, int To) {
    std::vector<int> Came(MapTables::StateCount, -1);
    std::vector<TMapDirection> By(MapTables::StateCount, TMapDirection::Left);
    std::deque<int> Queue{From};
    Came[size_t(From)] = From;
    while (!Queue.empty() && Came[size_t(To)] < 0) {
        const int State = Queue.front();
        Queue.pop_front();
        for (TMapDirection Direction : MapDirections) {
            const int Next = NeighbourState(State, Direction);
            if (Came[size_t(Next)] >= 0) continue;
            Came[size_t(Next)] = State;
            By[size_t(Next)] = Direction;
            Queue.push_back(Next);
        }
    }
    std::vector<TMapDirection> Path;
    for (int State = To; State != From; State = Came[size_t(State)]) Path.insert(Path.begin(), By[size_t(State)]);
    return Path;
}

// The turns answered wrongly in both quizzes.
const std::set<int> WrongTurns = {0, 17, 47};

class KeyboardTest : public ProgramTest {
protected:
    // The window shown and active, as a person finds it; nothing has been
    // pressed and the pointer is nowhere.
    void RunActive(std::function<void()> Body) {
        RunProgramWith([&] {
            Activate();
            Body();
        });
    }
    // A key pressed and let go where the keyboard's focus is.
    void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QWidget* Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr) << "nothing has the keyboard focus";
        QTest::keyClick(Focus, K, Modifiers);
    }
    // Tab (Shift+Tab when Back) until the map's view takes the focus, at
    // least once: the focus comes to the map by the keys.
    void TabToTheMap(bool Back = false) {
        int Step = 0;
        do Key(Qt::Key_Tab, Back ? Qt::ShiftModifier : Qt::NoModifier);
        while (!View().hasFocus() && ++Step < 8);
        ASSERT_TRUE(View().hasFocus());
    }
    // Arrows along the shortest path from the cursor to State; how many.
    int ArrowTo(int State) {
        const std::vector<TMapDirection> Path = ArrowsFrom(Map().FHoverState, State);
        for (TMapDirection Direction : Path) Key(KeyOf(Direction));
        EXPECT_EQ(Map().FHoverState, State) << StateNames[size_t(State)];
        return int(Path.size());
    }
    // The state in the middle of the view.
    int MiddleState() {
        const TPoint Middle{Map().FScrollX + ViewWidth / 2, Map().FScrollY + ViewHeight / 2};
        uint8_t State = 0;
        if (Map().FindStateAt(Middle, State)) return State;
        return NearestState(Middle);
    }
    // The view as the screen shows it, read from the window's backing store
    // (which a read does not repaint) once the paints waiting are done; and
    // the picture the world sent the view.
    QImage Shown() {
        Settle();
        return ShownView();
    }
    uint32_t Sent(int X, int Y) {
        return dynamic_cast<TQtPaintBox&>(World->View()).Canvas().Pixel(X, Y) & 0xFFFFFFu;
    }
    // Pixels of the view shown otherwise than sent, outside the ring's band.
    int InsideMismatches(const QImage& Image) {
        const int Band = TQtPaintBoxWidget::FocusRingWidth;
        int Wrong = 0;
        for (int Y = Band; Y < Image.height() - Band; ++Y)
            for (int X = Band; X < Image.width() - Band; ++X) Wrong += (Image.pixel(X, Y) & 0xFFFFFFu) != Sent(X, Y);
        return Wrong;
    }
    // How the band round the view looks: the ring (black, white, white,
    // black from the edge in) on every side, or the picture sent.
    void ExpectBand(const QImage& Image, bool Ring) {
        const int W = Image.width(), H = Image.height();
        const uint32_t RingColours[] = {0x000000u, 0xFFFFFFu, 0xFFFFFFu, 0x000000u};
        for (int Depth = 0; Depth < TQtPaintBoxWidget::FocusRingWidth; ++Depth)
            for (const auto& [X, Y] : {std::pair{Depth, H / 2}, {W - 1 - Depth, H / 3}, {W / 2, Depth},
                                       {W / 3, H - 1 - Depth}, {Depth + 7, Depth}, {Depth, Depth}}) {
                const uint32_t Pixel = Image.pixel(X, Y) & 0xFFFFFFu;
                EXPECT_EQ(Pixel, Ring ? RingColours[Depth] : Sent(X, Y)) << "at " << X << "," << Y;
            }
    }
};

TEST_F(KeyboardTest, TabIntoTheMapStartsOnTheMiddleStateAndTheArrowsMoveFromThere) {
    RunActive([&] {
        // The window came up with the map's view as its focus, and with no
        // cursor shown until the keys come.
        EXPECT_TRUE(View().hasFocus());
        EXPECT_FALSE(Map().FHighlighted);
        Key(Qt::Key_Tab);
        ASSERT_TRUE(Form().lbxCountries->hasFocus());
        const int Middle = MiddleState();
        TabToTheMap(true);
        EXPECT_TRUE(Map().FHighlighted);
        EXPECT_EQ(Map().FHoverState, Middle) << StateNames[size_t(Map().FHoverState)];
        EXPECT_EQ(Form().ListIndex(), Middle);
        EXPECT_TRUE(Map().FShowNames);
        // Round the map: each arrow reaches the neighbour the rule names, the
        // list follows, and the state comes into view.
        const TMapDirection Walk[] = {TMapDirection::Left, TMapDirection::Left,  TMapDirection::Up,
                                      TMapDirection::Up,   TMapDirection::Left,  TMapDirection::Left,
                                      TMapDirection::Down, TMapDirection::Right, TMapDirection::Right,
                                      TMapDirection::Down, TMapDirection::Right, TMapDirection::Up};
        std::set<int> Visited;
        for (TMapDirection Direction : Walk) {
            const int Expected = NeighbourState(Map().FHoverState, Direction);
            Key(KeyOf(Direction));
            SCOPED_TRACE(StateNames[size_t(Expected)]);
            EXPECT_EQ(Map().FHoverState, Expected);
            EXPECT_TRUE(Map().FHighlighted);
            EXPECT_EQ(Form().ListIndex(), Expected);
            EXPECT_TRUE(InView(Expected));
            Visited.insert(Expected);
        }
        EXPECT_GT(Visited.size(), 6u) << "the walk went nowhere";
        EXPECT_EQ(Form().QuizPos(), 0);
    });
}

TEST_F(KeyboardTest, AModeChosenWhileTheMapHasTheKeysTellsWhereItsCursorStands) {
    RunActive([&] {
        const auto Said = [&] {
            QCoreApplication::processEvents();
            const auto* Line = Form().findChild<TQtAnnouncer*>("lblAnnouncement");
            return Line ? Line->Text().toStdString() : std::string();
        };
        const auto Described = [&](int State) { return TStateWords::Description(State).toStdString() + '.'; };
        // A Find quiz by Alt+2 on the map: the prompt first, then the cursor,
        // lit where the next arrow moves from, without its name.
        ASSERT_TRUE(View().hasFocus());
        const int Middle = MiddleState();
        Key(Qt::Key_2, Qt::AltModifier);
        ASSERT_TRUE(Map().FHighlighted);
        EXPECT_EQ(Map().FHoverState, Middle);
        const std::string Find = Said();
        const std::string Prompt = Trim(Form().GetStateName(Form().QuizOrder()[0]));
        EXPECT_LT(Find.find(Prompt), Find.find("Cursor: State. " + Described(Middle))) << Find;
        EXPECT_TRUE(EndsWith(Find, "Cursor: State. " + Described(Middle))) << Find;
        if (Prompt != Trim(StateNames[size_t(Middle)]))
            EXPECT_EQ(Find.find(Trim(StateNames[size_t(Middle)])), std::string::npos) << Find;
        Key(Qt::Key_Down);
        EXPECT_EQ(Map().FHoverState, NeighbourState(Middle, TMapDirection::Down));

        // Explore by Alt+1: the cursor stays where it went, now with its name.
        const int Here = Map().FHoverState;
        Key(Qt::Key_1, Qt::AltModifier);
        EXPECT_TRUE(Map().FHighlighted);
        EXPECT_EQ(Map().FHoverState, Here);
        EXPECT_TRUE(EndsWith(Said(), "Cursor: " + Trim(StateNames[size_t(Here)]) + ". " + Described(Here))) << Said();

        // Identify: the map shows the asked state, and no cursor is told.
        Key(Qt::Key_3, Qt::AltModifier);
        EXPECT_EQ(Said().find("Cursor:"), std::string::npos) << Said();

        // Chosen from elsewhere: the map keeps no cursor, and none is told.
        Key(Qt::Key_Tab);
        ASSERT_FALSE(View().hasFocus());
        Key(Qt::Key_2, Qt::AltModifier);
        EXPECT_FALSE(Map().FHighlighted);
        EXPECT_EQ(Said().find("Cursor:"), std::string::npos) << Said();
    });
}

TEST_F(KeyboardTest, AnArrowWithNothingThatWayKeepsTheCursor) {
    RunActive([&] {
        TabToTheMap();
        // Maine has nothing to its right or above it, Florida nothing below.
        const std::pair<int, Qt::Key> Edges[] = {{16, Qt::Key_Right}, {16, Qt::Key_Up}, {7, Qt::Key_Down}};
        for (const auto& [State, Arrow] : Edges) {
            SCOPED_TRACE(StateNames[size_t(State)]);
            ArrowTo(State);
            const TPoint Scroll{Map().FScrollX, Map().FScrollY};
            Key(Arrow);
            EXPECT_EQ(Map().FHoverState, State);
            EXPECT_EQ(Form().ListIndex(), State);
            EXPECT_EQ((TPoint{Map().FScrollX, Map().FScrollY}), Scroll);
        }
    });
}

TEST_F(KeyboardTest, PointerAndKeysShareTheHighlightTheLastToMoveWins) {
    RunActive([&] {
        TabToTheMap();
        ArrowTo(13);  // Kansas
        // The pointer moves: the highlight and the list go with it.
        PointAtState(44);  // Washington
        EXPECT_EQ(Map().FHoverState, 44);
        EXPECT_EQ(Form().ListIndex(), 44);
        // The keys move next, from where the pointer left the highlight.
        Key(Qt::Key_Right);
        EXPECT_EQ(Map().FHoverState, NeighbourState(44, TMapDirection::Right));
        EXPECT_EQ(Form().ListIndex(), NeighbourState(44, TMapDirection::Right));
        // Out to sea with the pointer: nothing is highlighted, and the next
        // key moves on at once from the last state highlighted (the
        // pointer's way out may have crossed one): no key is lost.
        MovePointer({ViewWidth - 2, ViewHeight - 2});
        MovePointer({ViewWidth - 2, ViewHeight - 2});
        ASSERT_FALSE(Map().FHighlighted);
        const int Last = Map().FHoverState;
        const int Below = NeighbourState(Last, TMapDirection::Down);
        Key(Qt::Key_Down);
        EXPECT_TRUE(Map().FHighlighted);
        EXPECT_EQ(Map().FHoverState, Below);
        EXPECT_EQ(Form().ListIndex(), Below);
        EXPECT_TRUE(InView(Below));
    });
}

TEST_F(KeyboardTest, FindQuizPlayedWithTheKeysAloneToTheEnd) {
    RunActive([&] {
        // The map has the focus from the start; the mode key starts the quiz.
        Key(Qt::Key_2, Qt::AltModifier);
        ASSERT_TRUE(Form().rbFind->isChecked());
        ASSERT_TRUE(View().hasFocus());
        EXPECT_EQ(Score(), "0 right out of 0 turns, 48 turns to go");
        // The first key already moves the cursor, from the middle of the view.
        const int Middle = MiddleState();
        Key(Qt::Key_Down);
        EXPECT_EQ(Map().FHoverState, NeighbourState(Middle, TMapDirection::Down));
        ASSERT_TRUE(Map().FHighlighted);
        int Presses = 1;
        std::vector<int> Missed;
        for (int Turn = 0; Turn < MapTables::StateCount; ++Turn) {
            const int Asked = Form().QuizOrder()[size_t(Turn)];
            SCOPED_TRACE(StateNames[size_t(Asked)]);
            ASSERT_EQ(Form().ListIndex(), Asked);
            const bool Wrong = WrongTurns.count(Turn) > 0;
            const int Pressed = Wrong ? (Asked + 1) % MapTables::StateCount : Asked;
            Presses += ArrowTo(Pressed);
            // The quiz does not answer before the press.
            EXPECT_EQ(Form().QuizPos(), Turn);
            EXPECT_TRUE(InView(Pressed));
            Key(Turn % 2 ? Qt::Key_Space : Qt::Key_Return);
            ++Presses;
            ASSERT_EQ(Form().QuizPos(), Turn + 1) << "the press on " << StateNames[size_t(Pressed)] << " was not judged";
            EXPECT_EQ(Map().FHoverState, Pressed);
            const std::string Feedback =
                Wrong ? Format(LoadText(Msg::FindWrong), {Form().GetStateName(Pressed), Form().GetStateName(Asked)})
                      : Format(LoadText(Msg::FindRight), {Form().GetStateName(Asked)});
            EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
            if (Wrong) Missed.push_back(Asked);
        }
        std::sort(Missed.begin(), Missed.end());
        EXPECT_EQ(Score(), "45 right out of 48 turns, 0 turns to go");
        EXPECT_TRUE(EndsWith(Instructions(), LoadText(Msg::FindFinished))) << Instructions();
        EXPECT_EQ(MarkedItems(), Missed);
        // After the quiz the list follows the keys again.
        Key(Qt::Key_Up);
        EXPECT_EQ(Form().ListIndex(), Map().FHoverState);
        std::cout << "[ keys     ] " << Presses << " key presses for the Find quiz's 48 states ("
                  << double(Presses) / MapTables::StateCount << " a state)\n";
    });
}

TEST_F(KeyboardTest, EnterHeldDownAnswersOnce) {
    RunActive([&] {
        TabToTheMap();
        Key(Qt::Key_2, Qt::AltModifier);
        Key(Qt::Key_Left);  // moves on at once after the mode change
        ArrowTo(Form().QuizOrder()[0]);
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(&View(), &Press);
        for (int Repeat = 0; Repeat < 5; ++Repeat) {
            QKeyEvent Again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(&View(), &Again);
        }
        EXPECT_EQ(Form().QuizPos(), 1);
        EXPECT_EQ(Form().RightCount(), 1);
    });
}

TEST_F(KeyboardTest, IdentifyQuizPlayedWithTheKeysAloneTheMapKeepingTheAskedState) {
    RunActive([&] {
        Key(Qt::Key_3, Qt::AltModifier);
        ASSERT_TRUE(Form().rbIdentify->isChecked());
        std::vector<int> Missed;
        for (int Turn = 0; Turn < MapTables::StateCount; ++Turn) {
            const int Asked = Form().QuizOrder()[size_t(Turn)];
            SCOPED_TRACE(StateNames[size_t(Asked)]);
            // On the map the keys move nothing and answer nothing: the asked
            // state stays highlighted where it is.
            TabToTheMap();
            const TPoint Scroll{Map().FScrollX, Map().FScrollY};
            for (Qt::Key K : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_Right})
                Key(K);
            EXPECT_EQ(Map().FHoverState, Asked);
            EXPECT_TRUE(Map().FHighlighted);
            EXPECT_EQ((TPoint{Map().FScrollX, Map().FScrollY}), Scroll);
            EXPECT_EQ(Form().QuizPos(), Turn);
            // In the list the keys look for the name, and Enter answers.
            Key(Qt::Key_Tab);
            ASSERT_TRUE(Form().lbxCountries->hasFocus());
            const bool Wrong = WrongTurns.count(Turn) > 0;
            const int Chosen = Wrong ? (Asked + 1) % MapTables::StateCount : Asked;
            Key(Qt::Key_Home);
            for (int Row = 0; Row < Chosen; ++Row) Key(Qt::Key_Down);
            EXPECT_EQ(Form().ListIndex(), Chosen);
            EXPECT_EQ(Form().QuizPos(), Turn);
            Key(Turn % 2 ? Qt::Key_Space : Qt::Key_Return);
            ASSERT_EQ(Form().QuizPos(), Turn + 1);
            const std::string Feedback =
                Wrong ? Format(LoadText(Msg::IdentifyWrong), {Form().GetStateName(Asked), Form().GetStateName(Chosen)})
                      : Format(LoadText(Msg::IdentifyRight), {Form().GetStateName(Asked)});
            EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
            if (Wrong) Missed.push_back(Asked);
        }
        std::sort(Missed.begin(), Missed.end());
        EXPECT_EQ(Score(), "45 right out of 48 turns, 0 turns to go");
        EXPECT_TRUE(EndsWith(Instructions(), LoadText(Msg::IdentifyFinished))) << Instructions();
        EXPECT_EQ(MarkedItems(), Missed);
        // Finished, the map takes the keys as in Explore, without the names,
        // and the list follows.
        TabToTheMap();
        Key(Qt::Key_Right);
        EXPECT_TRUE(Map().FHighlighted);
        EXPECT_EQ(Form().ListIndex(), Map().FHoverState);
        EXPECT_FALSE(Map().FShowNames);
        // The list's keys pick again: a name chosen is shown on the map.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Home);
        EXPECT_EQ(Map().FHoverState, 0);
    });
}

TEST_F(KeyboardTest, TheFocusRingShowsWhileTheKeysHaveTheMap) {
    RunActive([&] {
        // Focused by the window coming up, not by the keys: no ring.
        ASSERT_TRUE(View().hasFocus());
        ExpectBand(Shown(), false);
        TabToTheMap();
        QImage Image = Shown();
        ExpectBand(Image, true);
        EXPECT_EQ(InsideMismatches(Image), 0);
        // Moves that scroll the map keep the ring where it is and leave none
        // of it inside the picture.
        for (int State : {44 /* Washington */, 7 /* Florida */, 16 /* Maine */}) {
            const TPoint Scroll{Map().FScrollX, Map().FScrollY};
            ArrowTo(State);
            EXPECT_NE((TPoint{Map().FScrollX, Map().FScrollY}), Scroll) << "the map did not scroll";
            QApplication::processEvents();
            Image = Shown();
            ExpectBand(Image, true);
            EXPECT_EQ(InsideMismatches(Image), 0);
        }
        // Away with Tab: the picture comes back on the band.
        Key(Qt::Key_Tab);
        ASSERT_FALSE(View().hasFocus());
        Image = Shown();
        ExpectBand(Image, false);
        EXPECT_EQ(InsideMismatches(Image), 0);
    });
}

TEST_F(KeyboardTest, TabGoesFromTheMapToTheListTheModesAndHelpAndRound) {
    RunActive([&] {
        EXPECT_EQ(View().accessibleName(), "Map");
        TabToTheMap();
        std::vector<QWidget*> Visited;
        for (int Step = 0; Step < 8; ++Step) {
            Visited.push_back(QApplication::focusWidget());
            Key(Qt::Key_Tab);
        }
        // The mode buttons are one stop, entered at the first.
        const std::vector<QWidget*> Round = {&View(), Form().lbxCountries, Form().rbExplore, Form().cmdHelp};
        std::vector<QWidget*> Expected = Round;
        Expected.insert(Expected.end(), Round.begin(), Round.end());
        EXPECT_EQ(Visited, Expected);
        // Shift+Tab goes the other way.
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), Form().cmdHelp);
    });
}

// F1 on the map opens the Instructions; Escape closes them, and the map
// has the keys again.
TEST_F(KeyboardTest, F1OnTheMapOpensTheInstructionsAndEscapeClosesThem) {
    RunActive([&] {
        TabToTheMap();
        QWidget* Dialog = nullptr;
        QTimer::singleShot(0, &Form(), [&] {
            Dialog = QApplication::activeModalWidget();
            if (Dialog) QTest::keyClick(Dialog, Qt::Key_Escape);
        });
        Key(Qt::Key_F1);
        ASSERT_NE(Dialog, nullptr) << "no dialog came up";
        EXPECT_EQ(Dialog, Windows.DlgHelp.get());
        EXPECT_FALSE(Dialog->isVisible());
    });
}

}  // namespace
