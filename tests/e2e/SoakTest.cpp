// A long session: random pointer moves and presses over the map and the list,
// and whole Find quizzes answered from the screen, while the program's
// resident memory is watched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "MapTables.h"
#include "Tutor.h"

namespace {

constexpr int Rounds = 20;          // of a thousand random events each
constexpr int EventsPerRound = 1000;
constexpr int EventsPerCall = 100;  // chained in one xdotool run
constexpr int Quizzes = 10;
constexpr long AllowedGrowthKiB = 1024;

long ResidentKiB(pid_t Pid) {
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
    return -1;
}

// The program under test: PELORA_SOAK_EXE names another build (a release
// build runs the long session much faster than a sanitized one).
std::string Program() {
    const char* Exe = std::getenv("PELORA_SOAK_EXE");
    return Exe ? Exe : "";
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        Tutor.SetShowSplash(false);
        Tutor.FillData();
        Pelora = Tutor.Start(Program());
        ASSERT_NE(Tutor.WaitForMainWindow(), 0u);
        List = Tutor.LearnList();
    }

    // Waits until the program has worked through its input: the view and
    // the list stay the same over a few ticks.
    void Settle() {
        TImage Before = Tutor.GrabClient({0, 0, 592, 408});
        WaitUntil([&] {
            std::this_thread::sleep_for(200ms);
            TImage Now = Tutor.GrabClient({0, 0, 592, 408});
            const bool Same = Now == Before;
            Before = std::move(Now);
            return Same;
        }, 60s);
    }

    void RandomEvents(std::mt19937& Random) {
        std::uniform_int_distribution<int> Percent(0, 99);
        std::uniform_int_distribution<int> ViewX(0, ViewWidth - 1), ViewY(0, ViewHeight - 1);
        std::uniform_int_distribution<int> ListX(0, TTutor::ListRows.Width - 1),
            ListY(0, TTutor::ListRows.Height - 1);
        const TGeometry Client = X.Geometry(Tutor.Window());
        bool Down = false;
        for (int Call = 0; Call < EventsPerRound / EventsPerCall; ++Call) {
            std::vector<std::string> Line;
            for (int Event = 0; Event < EventsPerCall; ++Event) {
                const int Kind = Percent(Random);
                if (Kind < 10) {
                    Line.insert(Line.end(), {Down ? "mouseup" : "mousedown", "1"});
                    Down = !Down;
                } else if (Kind < 20 && !Down) {
                    // A click as a press and a release (xdotool's own click
                    // waits a tenth of a second).
                    Line.insert(Line.end(), {"mousedown", "1", "mouseup", "1"});
                } else if (Kind < 30) {
                    Line.insert(Line.end(), {"mousemove", std::to_string(Client.X + TTutor::ListRows.X + ListX(Random)),
                                             std::to_string(Client.Y + TTutor::ListRows.Y + ListY(Random))});
                } else {
                    Line.insert(Line.end(), {"mousemove", std::to_string(Client.X + ViewOrigin.X + ViewX(Random)),
                                             std::to_string(Client.Y + ViewOrigin.Y + ViewY(Random))});
                }
            }
            if (Down) Line.insert(Line.end(), {"mouseup", "1"});
            Down = false;
            X.Xdotool(Line);
            ASSERT_TRUE(Pelora.Running()) << "the program ended";
        }
    }

    // One Find quiz, every state answered by a press on it.
    void FindQuiz() {
        ASSERT_TRUE(Tutor.StartFindQuiz()) << "no quiz started";
        int Asked = -1;
        ASSERT_TRUE(WaitUntil([&] { return (Asked = Tutor.ReadList(List).Selected) >= 0; })) << "nothing asked";
        for (int Turn = 0; Turn < TTutor::StateCount; ++Turn) {
            SCOPED_TRACE("turn " + std::to_string(Turn + 1) + ", " + MapTables::StateNames[size_t(Asked)]);
            Tutor.PressAt(ShippedLibrary().PointerFor(Asked));
            TTutor::TListView After;
            ASSERT_TRUE(WaitUntil([&] {
                After = Tutor.ReadList(List);
                return After.Selected != Asked;
            }, 10s)) << "the question did not move on";
            // The last answer finishes the quiz and clears the selection.
            ASSERT_EQ(After.Selected < 0, Turn == TTutor::StateCount - 1);
            if (const std::optional<bool> Regular = Tutor.RowLooksRegular(List, After, Asked)) {
                EXPECT_TRUE(*Regular) << "a right answer was marked wrong";
            }
            Asked = After.Selected;
        }
        ASSERT_TRUE(Pelora.Running());
    }

    TXSession X;
    TTutor Tutor{X};
    TChild Pelora;
    TTutor::TListReference List;
};

TEST_F(Soak, RandomInputAndWholeQuizzesKeepTheProgramAliveAndItsMemoryFlat) {
    const unsigned Seed = std::random_device{}();
    RecordProperty("seed", std::to_string(Seed));
    std::cout << "seed " << Seed << std::endl;
    std::mt19937 Random(Seed);

    long First = -1, Last = -1;
    int QuizzesDone = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        ASSERT_NO_FATAL_FAILURE(RandomEvents(Random));
        Settle();
        ASSERT_TRUE(Pelora.Running()) << "the program ended in round " << Round;
        const long Resident = ResidentKiB(Pelora.Pid());
        std::cout << "after " << (Round + 1) * EventsPerRound << " events: " << Resident << " KiB resident" << std::endl;
        if (Round == 0) First = Resident;
        Last = Resident;
        // Quizzes between the rounds, so the last thousand events come after
        // all of them.
        if (Round % 2 == 0 && QuizzesDone < Quizzes) {
            ASSERT_NO_FATAL_FAILURE(FindQuiz());
            ++QuizzesDone;
        }
    }
    EXPECT_EQ(QuizzesDone, Quizzes);
    ASSERT_GT(First, 0);
    EXPECT_LT(Last - First, AllowedGrowthKiB) << "from " << First << " KiB to " << Last << " KiB";
}

}  // namespace
