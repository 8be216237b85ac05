// The whole program with its main loop asleep: at rest no tick runs, and
// what a tick would have done still happens once something wakes the loop.
// The timer is the real one; the tests only wait for it.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AC8Image.h"
#include "MapRoom.h"
#include "ProgramFixture.h"
#include "Room.h"
#include "World.h"

namespace fs = std::filesystem;

namespace {

class SleepTest : public ProgramTest {
protected:
    // Waits until a tick has found nothing left to do.
    bool Asleep() {
        return QTest::qWaitFor([&] { return Form().MainLoopAsleep(); }, 5000);
    }
    // What the view shows after the room draws all of it again and the
    // whole of it is sent and painted.
    QImage FullRedraw() {
        Map().Display(World->FWork);
        World->UpdateView();
        View().repaint();
        Settle();
        return ShownView();
    }
    void UseScript(const std::string& Text) {
        fs::remove(DataPath() + "dat/zub_init.dat");
        std::ofstream(DataPath() + "dat/zub_init.txt", std::ios::binary | std::ios::trunc) << Text;
    }
};

int Differences(const QImage& A, const QImage& B) {
    if (A.size() != B.size()) return -1;
    int Count = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) Count += A.pixel(X, Y) != B.pixel(X, Y);
    return Count;
}

struct TWakeCase {
    const char* Name;
    // Brings the program to the moment before the action (the loop then
    // goes to sleep), and the action itself, which draws on the map.
    std::function<void(SleepTest&)> Before, Act;
};

void PrintTo(const TWakeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class WhatTheMapDraws : public SleepTest, public ::testing::WithParamInterface<TWakeCase> {
public:
    // Reached from the cases.
    using SleepTest::ClickListItem;
    using SleepTest::Form;
    using SleepTest::PointAtState;
    using SleepTest::PressOnState;
};

TEST_P(WhatTheMapDraws, ReachesTheScreenFromASleepingLoop) {
    RunProgramWith([&] {
        Activate();
        if (GetParam().Before) GetParam().Before(*this);
        ASSERT_TRUE(Asleep());
        ASSERT_FALSE(World->HasWork());
        const QImage Before = ShownView();
        ASSERT_EQ(Differences(Before, FullRedraw()), 0) << "the screen was behind before the action";

        // Drawn on the work surface only: a tick has to send it.
        GetParam().Act(*this);
        ASSERT_TRUE(Asleep());
        Settle();
        EXPECT_FALSE(World->FWork->HasDamage());
        const QImage After = ShownView();
        EXPECT_GT(Differences(Before, After), 0) << "nothing changed on the screen";
        EXPECT_EQ(Differences(After, FullRedraw()), 0) << "the screen does not show what the map drew";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Actions, WhatTheMapDraws,
    ::testing::Values(
        TWakeCase{"PointerIntoAState", nullptr, [](SleepTest& T) {
                      static_cast<WhatTheMapDraws&>(T).PointAtState(40 /* Texas */);
                  }},
        TWakeCase{"IdentifyAnswerHighlightsTheNextState",
                  [](SleepTest& T) {
                      auto& W = static_cast<WhatTheMapDraws&>(T);
                      QTest::mouseClick(W.Form().rbIdentify, Qt::LeftButton);
                  },
                  [](SleepTest& T) {
                      auto& W = static_cast<WhatTheMapDraws&>(T);
                      const int Asked = W.Form().QuizOrder()[0];
                      // A wrong answer: the next state lights up all the same.
                      W.ClickListItem((Asked + 1) % MapTables::StateCount);
                      EXPECT_EQ(W.Form().QuizPos(), 1);
                  }},
        TWakeCase{"FindAnswerPressedOnTheMap",
                  [](SleepTest& T) {
                      auto& W = static_cast<WhatTheMapDraws&>(T);
                      QTest::mouseClick(W.Form().rbFind, Qt::LeftButton);
                  },
                  [](SleepTest& T) {
                      auto& W = static_cast<WhatTheMapDraws&>(T);
                      W.PressOnState(W.Form().QuizOrder()[0]);
                      EXPECT_EQ(W.Form().RightCount(), 1);
                  }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The map with a way out over its middle, declared last so that it is found
// first, to the room named.
std::string MapWithAWayOutTo(const std::string& Room) {
    return "BEGIN START\n"
           "MAPROOM START A map with a way out\n"
           "PIC map\n"
           "CONTROLBOX %000000map 0 0 780 474 MAP\n"
           "GOBOX WAYOUT 150 100 100 100 " +
           Room + " ACTION\n"
           "ROOM SECOND A plain room\n"
           "PIC map\n";
}

TEST_F(SleepTest, RoomChangeRefreshesTheCursorAtTheNextTick) {
    UseScript(MapWithAWayOutTo("SECOND"));
    RunProgramWith([&] {
        Activate();
        ASSERT_TRUE(Asleep());
        const int SetsBefore = Fake.ScreenDouble.CursorPosSets;
        PressPointer({200, 150});
        ASSERT_NE(World->CurrentRoom(), nullptr);
        EXPECT_EQ(World->CurrentRoom()->GetID(), "SECOND");
        // The press asked for the cursor to be chosen again; only a tick
        // does it, by setting the pointer where it is.
        EXPECT_TRUE(World->Flags() & wfCursorRefresh);
        EXPECT_EQ(Fake.ScreenDouble.CursorPosSets, SetsBefore);
        ASSERT_TRUE(Asleep());
        EXPECT_EQ(Fake.ScreenDouble.CursorPosSets, SetsBefore + 1);
        EXPECT_FALSE(World->Flags() & wfCursorRefresh);
    });
}

TEST_F(SleepTest, QuitAnsweredYesClosesTheWindowAtTheNextTick) {
    UseScript(MapWithAWayOutTo("NOWHERE"));
    RunProgramWith([&] {
        Activate();
        ASSERT_TRUE(Asleep());
        Fake.Boxes.Answers = {TModalResult::Yes};
        PressPointer({200, 150});
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        EXPECT_EQ(Fake.Boxes.Shown[0].Text, "NIL pointer detected\r\n\r\nQuit game?");
        EXPECT_TRUE(World->Flags() & wfQuit);
        EXPECT_TRUE(Form().isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().isVisible(); }, 5000));
    });
}

TEST_F(SleepTest, QuitAnsweredNoLetsTheLoopSleepAgain) {
    UseScript(MapWithAWayOutTo("NOWHERE"));
    RunProgramWith([&] {
        Activate();
        ASSERT_TRUE(Asleep());
        Fake.Boxes.Answers = {TModalResult::No};
        PressPointer({200, 150});
        ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
        EXPECT_FALSE(Form().MainLoopAsleep());
        EXPECT_TRUE(Asleep());
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(World->CurrentRoom()->GetID(), "START");
    });
}

TEST_F(SleepTest, CapsLockShowsTheVersionAtOnceWhileTheLoopSleeps) {
    RunProgramWith([&] {
        ASSERT_TRUE(Asleep());
        ASSERT_TRUE(Form().lblVersion->isHidden());
        for (bool Shown : {true, false, true}) {
            Fake.Keys.PressCapsLock();
            EXPECT_EQ(!Form().lblVersion->isHidden(), Shown);
            EXPECT_TRUE(Asleep());
        }
    });
}

// With a keyboard that does not report Caps Lock, only the ticks can follow
// it: the loop never sleeps.
TEST_F(SleepTest, WithoutTheKeyboardsReportsTheLoopKeepsLooking) {
    Fake.Keys.Reports = false;
    RunProgramWith([&] {
        Activate();
        QTest::qWait(300);
        EXPECT_FALSE(Form().MainLoopAsleep());
        EXPECT_TRUE(Form().tmrTick->isActive());
        Fake.Keys.CapsLock = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Form().lblVersion->isHidden(); }, 5000));
    });
}

}  // namespace
