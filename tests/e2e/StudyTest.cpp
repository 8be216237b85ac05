// The quizzes' study aids in the real program: the results of a quiz and a
// practise round of its misses, a quiz of one region, a quiz of capitals,
// and a timed quiz whose best outlives the program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "MapTables.h"
#include "TutorTest.h"

namespace {

const char* const ResultsTitle = "^Tollivar: Results$";
const char* const OptionsTitle = "^Tollivar: Quiz options$";
// The Census Bureau's Northeast, by state number.
const std::set<int> Northeast = {5, 16, 18, 26, 27, 29, 35, 36, 42};

class StudyTest : public TutorTest {
protected:
    // The quiz options by keys: Keys are pressed in the dialog, then OK.
    void ChooseOptions(const std::vector<std::string>& Keys) {
        X.Key("F2");
        ASSERT_NO_FATAL_FAILURE(WaitForFocus(OptionsTitle)) << "F2 brought no quiz options";
        // A mnemonic clicks its box a moment after the key, as it shows it
        // pressed; a person's next key comes later than that.
        for (const std::string& Key : Keys) {
            X.Key(Key);
            std::this_thread::sleep_for(300ms);
        }
        X.Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(OptionsTitle).empty(); }, 10s)) << "the options stayed";
    }

    // Waits for the dialog called Title to come up and take the keys: a key
    // pressed before the window manager hands it the focus goes to the window.
    void WaitForFocus(const char* Title) {
        const unsigned long Dialog = X.WaitForWindow(Title, 10s);
        ASSERT_NE(Dialog, 0u) << Title << " did not come";
        ASSERT_TRUE(WaitUntil([&] { return X.FocusedTopLevel() == Dialog; }, 10s)) << Title << " has no focus";
    }

    // The asked state once the list shows one, or -1 when none comes.
    int AskedState() {
        int Asked = -1;
        WaitUntil([&] { return (Asked = Tutor.ReadList(List).Selected) >= 0; }, 10s);
        return Asked;
    }

    // Answers the running Find round: each asked state in Wrong with
    // another state, the rest rightly, until the round is over. Returns
    // the states asked.
    std::vector<int> PlayFind(const std::function<bool(int Turn)>& Wrong) {
        std::vector<int> Asked;
        int State = AskedState();
        EXPECT_GE(State, 0) << "nothing asked";
        for (int Turn = 0; State >= 0 && Turn < TTutor::StateCount; ++Turn) {
            Asked.push_back(State);
            const int Pressed = Wrong(Turn) ? (State + 24) % TTutor::StateCount : State;
            Tutor.PressAt(ShippedLibrary().PointerFor(Pressed));
            int Next = State;
            EXPECT_TRUE(WaitUntil([&] { return (Next = Tutor.ReadList(List).Selected) != State; }, 10s))
                << "the question did not move on from " << MapTables::StateNames[size_t(State)];
            State = Next;
        }
        return Asked;
    }

    // The list's first row as drawn now.
    TImage TopRow() {
        return Tutor.GrabClient({TTutor::ListRows.X, TTutor::ListRows.Y, TTutor::ListRows.Width, TTutor::ItemHeight});
    }

    TTutor::TListReference List;
};

TEST_F(StudyTest, AFindQuizWithMissesIsReviewedAndExactlyItsMissesPractised) {
    StartReady();
    List = Tutor.LearnList();
    ASSERT_TRUE(Tutor.StartFindQuiz());
    const std::vector<int> Asked = PlayFind([](int Turn) { return Turn < 3; });
    ASSERT_EQ(Asked.size(), size_t(TTutor::StateCount));
    const std::set<int> Missed(Asked.begin(), Asked.begin() + 3);

    // The results of the quiz, by F3.
    X.Key("F3");
    ASSERT_NO_FATAL_FAILURE(WaitForFocus(ResultsTitle)) << "F3 brought no results";
    if (const char* Path = std::getenv("PELORA_RESULTS_SCREENSHOT"))
        X.Screenshot(Path, X.FindWindows(ResultsTitle).front());
    // Enter: the way on it offers first, practising the misses.
    X.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(ResultsTitle).empty(); }, 10s));
    const std::vector<int> Practised = PlayFind([](int) { return false; });
    EXPECT_EQ(std::set<int>(Practised.begin(), Practised.end()), Missed);
    EXPECT_EQ(Practised.size(), Missed.size());

    // All right this time: the results say so, and Escape goes back to the map.
    X.Key("F3");
    ASSERT_NO_FATAL_FAILURE(WaitForFocus(ResultsTitle));
    X.Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return X.FindWindows(ResultsTitle).empty(); }, 10s));
    EXPECT_TRUE(Pelora.Running());
}

TEST_F(StudyTest, ARegionQuizAsksEachStateOfTheRegionOnce) {
    StartReady();
    List = Tutor.LearnList();
    // The states: the second choice of the list, the Northeast.
    ASSERT_NO_FATAL_FAILURE(ChooseOptions({"alt+s", "Down"}));
    ASSERT_TRUE(Tutor.StartFindQuiz());
    const std::vector<int> Asked = PlayFind([](int) { return false; });
    EXPECT_EQ(std::set<int>(Asked.begin(), Asked.end()), Northeast);
    EXPECT_EQ(Asked.size(), Northeast.size());
}

TEST_F(StudyTest, AnIdentifyQuizOfCapitalsIsAnsweredFromTheList) {
    StartReady();
    List = Tutor.LearnList();
    ASSERT_NO_FATAL_FAILURE(ChooseOptions({"alt+c"}));
    // Identify states: the list shows the capitals instead of the names.
    Tutor.ClickAt(272 + 8, 332 + 8);
    ASSERT_TRUE(WaitUntil([&] { return !Tutor.ScoreLineEmpty(); }, 10s));
    const TImage FirstRow = List.Rows[0];
    ASSERT_TRUE(WaitUntil([&] { return !(TopRow() == FirstRow); }, 10s))
        << "the list still shows the names";
    // A capital picked from the list answers: the score line moves on.
    for (int Turn = 0; Turn < 3; ++Turn) {
        const TImage Before = Tutor.GrabClient(TTutor::ScoreLine);
        Tutor.ClickAt(TTutor::ListRows.X + 20 + (Turn % 2) * 40, TTutor::ListRows.Y + 7 + TTutor::ItemHeight * Turn);
        EXPECT_TRUE(WaitUntil([&] { return !(Tutor.GrabClient(TTutor::ScoreLine) == Before); }, 10s))
            << "the pick was no answer";
    }
    // Explore: the names again, each drawn as before the quiz but for the
    // selected row and the (at most three) states just missed, now bold.
    Tutor.ClickExplore();
    int Shown = 0, AsBefore = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const TTutor::TListView View = Tutor.ReadList(List);
            Shown = AsBefore = 0;
            for (int State = 0; State < TTutor::StateCount; ++State)
                if (const std::optional<bool> Regular = Tutor.RowLooksRegular(List, View, State)) {
                    ++Shown;
                    AsBefore += *Regular;
                }
            return Shown > 0 && AsBefore >= Shown - 4;
        },
        30s))
        << "Explore does not show the names: " << AsBefore << " of " << Shown << " rows as before";
}

TEST_F(StudyTest, TheClockAndItsBestOutliveARestartAndASignal) {
    StartReady();
    List = Tutor.LearnList();
    ASSERT_NO_FATAL_FAILURE(ChooseOptions({"alt+s", "Down", "alt+t"}));
    // Written the moment it was chosen.
    EXPECT_NE(Tutor.ProgramSettings().find("Clock=1"), std::string::npos) << Tutor.ProgramSettings();
    ASSERT_TRUE(Tutor.StartFindQuiz());
    PlayFind([](int Turn) { return Turn == 0; });
    // Eight of nine right, kept when the quiz ended.
    ASSERT_TRUE(WaitUntil([&] { return Tutor.ProgramSettings().find("BestFindNameNortheast=8 ") != std::string::npos; }, 10s))
        << Tutor.ProgramSettings();

    // Ended by a signal, started again: the clock is still on and the best kept.
    kill(Pelora.Pid(), SIGTERM);
    ASSERT_TRUE(Pelora.Wait().has_value());
    Pelora = Tutor.Start();
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u);
    EXPECT_NE(Tutor.ProgramSettings().find("Clock=1"), std::string::npos);
    // All 48 now (the region is no setting): a new kind, its own best; the
    // Northeast's stays.
    ASSERT_TRUE(Tutor.StartFindQuiz());
    PlayFind([](int Turn) { return Turn % 2 == 0; });
    ASSERT_TRUE(WaitUntil([&] { return Tutor.ProgramSettings().find("BestFindNameAll=24 ") != std::string::npos; }, 10s))
        << Tutor.ProgramSettings();
    EXPECT_NE(Tutor.ProgramSettings().find("BestFindNameNortheast=8 "), std::string::npos);
}

}  // namespace
