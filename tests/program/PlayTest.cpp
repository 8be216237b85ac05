// Both quizzes played to the end on the real map, and exploring it.
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "MapRoom.h"
#include "MessageTexts.h"
#include "ProgramFixture.h"
#include "Text.h"
#include "World.h"

using namespace MapTables;

namespace {
bool EndsWith(const std::string& Text, const std::string& End) {
    return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
}

// The turns answered wrongly in both quizzes.
const std::set<int> WrongTurns = {0, 17, 47};
}  // namespace

TEST_F(ProgramTest, FindQuizPlayedOnTheMapToTheEnd) {
    RunProgramWith([&] {
        QTest::mouseClick(Form().rbFind, Qt::LeftButton);
        ASSERT_TRUE(Form().rbFind->isChecked());
        EXPECT_EQ(Score(), "0 right out of 0 turns, 48 turns to go");
        EXPECT_FALSE(Map().FShowNames);
        std::vector<int> Missed;
        for (int Turn = 0; Turn < MapTables::StateCount; ++Turn) {
            const int Asked = Form().QuizOrder()[size_t(Turn)];
            SCOPED_TRACE(StateNames[size_t(Asked)]);
            // The name asked is the one selected in the list.
            ASSERT_EQ(Form().ListIndex(), Asked);
            EXPECT_NE(Instructions().find(Format(LoadText(Msg::FindPrompt),
                                                 {int64_t(Turn + 1), Form().GetStateName(Asked)})),
                      std::string::npos)
                << Instructions();
            const bool Wrong = WrongTurns.count(Turn) > 0;
            const int Pressed = Wrong ? (Asked + 1) % MapTables::StateCount : Asked;
            PressOnState(Pressed);
            ASSERT_EQ(Form().QuizPos(), Turn + 1) << "the press on " << StateNames[size_t(Pressed)] << " was not judged";
            // The highlight sits on the state pressed.
            EXPECT_TRUE(Map().FHighlighted);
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
        EXPECT_EQ(Form().ListIndex(), -1);
        EXPECT_EQ(MarkedItems(), Missed);
        // A finished quiz lets the list follow the pointer again.
        PointAtState(40);
        EXPECT_EQ(Form().ListIndex(), 40);
    });
}

TEST_F(ProgramTest, IdentifyQuizPlayedInTheListToTheEnd) {
    RunProgramWith([&] {
        QTest::mouseClick(Form().rbIdentify, Qt::LeftButton);
        ASSERT_TRUE(Form().rbIdentify->isChecked());
        std::vector<int> Missed;
        for (int Turn = 0; Turn < MapTables::StateCount; ++Turn) {
            const int Asked = Form().QuizOrder()[size_t(Turn)];
            SCOPED_TRACE(StateNames[size_t(Asked)]);
            // The map shows the state asked, in view, and no names.
            EXPECT_TRUE(Map().FHighlighted);
            EXPECT_EQ(Map().FHoverState, Asked);
            EXPECT_TRUE(InView(Asked));
            EXPECT_FALSE(Map().FShowNames);
            // The pointer does not move the highlight while the quiz runs.
            PointAtState((Asked + 5) % MapTables::StateCount);
            EXPECT_EQ(Map().FHoverState, Asked);

            const bool Wrong = WrongTurns.count(Turn) > 0;
            const int Chosen = Wrong ? (Asked + 1) % MapTables::StateCount : Asked;
            ClickListItem(Chosen);
            ASSERT_EQ(Form().QuizPos(), Turn + 1);
            const std::string Feedback =
                Wrong ? Format(LoadText(Msg::IdentifyWrong), {Form().GetStateName(Asked), Form().GetStateName(Chosen)})
                      : Format(LoadText(Msg::IdentifyRight), {Form().GetStateName(Asked)});
            EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
            EXPECT_EQ(Form().ListIndex(), -1);
            if (Wrong) Missed.push_back(Asked);
        }
        std::sort(Missed.begin(), Missed.end());
        EXPECT_EQ(Score(), "45 right out of 48 turns, 0 turns to go");
        EXPECT_TRUE(EndsWith(Instructions(), LoadText(Msg::IdentifyFinished))) << Instructions();
        EXPECT_EQ(MarkedItems(), Missed);

        // Back in Explore the marks stay for review and the score line goes.
        QTest::mouseClick(Form().rbExplore, Qt::LeftButton);
        EXPECT_EQ(Score(), "");
        EXPECT_EQ(MarkedItems(), Missed);
        EXPECT_TRUE(Map().FShowNames);
    });
}

TEST_F(ProgramTest, ExploringTheListFollowsThePointerAndAClickBringsTheStateIntoView) {
    RunProgramWith([&] {
        // Big and small states at every edge of the map and in the middle.
        for (int State : {40, 16, 44, 7, 36, 6, 12, 3, 29}) {
            SCOPED_TRACE(StateNames[size_t(State)]);
            PointAtState(State);
            EXPECT_EQ(Form().ListIndex(), State);
            EXPECT_TRUE(Map().FHighlighted);
            EXPECT_EQ(Map().FHoverState, State);
        }
        // Off every state (the sea at the map's lower right), the list lets go.
        MovePointer({ViewWidth - 2, ViewHeight - 2});
        MovePointer({ViewWidth - 2, ViewHeight - 2});
        EXPECT_EQ(Form().ListIndex(), -1);

        for (int State : {44, 7, 16, 3, 36}) {
            SCOPED_TRACE(StateNames[size_t(State)]);
            ClickListItem(State);
            EXPECT_EQ(Form().ListIndex(), State);
            EXPECT_TRUE(InView(State));
            EXPECT_TRUE(Map().FHighlighted);
            EXPECT_EQ(Map().FHoverState, State);
        }
    });
}
