// The quizzes' rules on their own, without a window: which answers count as
// a turn in which mode, and what a turn does to the score and the marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "MessageTexts.h"
#include "Quiz.h"
#include "QuizTexts.h"
#include "StateWords.h"
#include "Random.h"
#include "Text.h"

namespace {

std::string NameOf(int State) { return "S" + std::to_string(State); }

TEST(QuizRules, AnAnswerCountsOnlyInItsOwnRunningQuiz) {
    struct TCase {
        TQuizMode Mode;
        bool ByMap;  // a press on the map, or a name picked in the list
        int Answer;  // -1: no name picked
        bool Counts;
    };
    const TCase Cases[] = {
        {TQuizMode::Explore, true, 3, false},  {TQuizMode::Explore, false, 3, false},
        {TQuizMode::Find, true, 3, true},      {TQuizMode::Find, false, 3, false},
        {TQuizMode::Identify, false, 3, true}, {TQuizMode::Identify, true, 3, false},
        {TQuizMode::Identify, false, -1, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << uint32_t(Case.Mode) << (Case.ByMap ? " map " : " list ") << Case.Answer);
        TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
        Quiz.SetMode(Case.Mode);
        const auto Turn = Case.ByMap ? Quiz.AnswerFind(Case.Answer) : Quiz.AnswerIdentify(Case.Answer);
        EXPECT_EQ(Turn.has_value(), Case.Counts);
        EXPECT_EQ(Quiz.QuizPos(), Case.Counts ? 1 : 0);
    }
}

TEST(QuizRules, AWholeQuizScoresAndMarksTheAskedStates) {
    for (TQuizMode Mode : {TQuizMode::Find, TQuizMode::Identify}) {
        SCOPED_TRACE(uint32_t(Mode));
        RandomSource().Seed(7);
        const auto WayFrom = [](int Picked, int Asked) {
            return TStateWords::WayFrom(Picked, Asked, NameOf).toStdString();
        };
        TQuiz Quiz({NameOf, ScoreText, CountedText, WayFrom}, RandomSource());
        Quiz.SetMode(Mode);
        std::vector<int> Missed;
        for (int Turn = 0; Turn < StateCount; ++Turn) {
            const int Asked = Quiz.Asked();
            ASSERT_EQ(Asked, Quiz.QuizOrder()[Turn]);
            const int Wrong = (Asked + 5) % StateCount;
            const bool Right = Turn % 3 != 0;
            const int Answer = Right ? Asked : Wrong;
            const auto Done = Mode == TQuizMode::Find ? Quiz.AnswerFind(Answer) : Quiz.AnswerIdentify(Answer);
            ASSERT_TRUE(Done);
            EXPECT_EQ(Done->Asked, Asked);
            EXPECT_EQ(Done->Right, Right);
            // The feedback names the states the way the list does.
            EXPECT_NE(Done->Feedback.find(NameOf(Asked)), std::string::npos) << Done->Feedback;
            if (!Right) {
                EXPECT_NE(Done->Feedback.find(NameOf(Wrong)), std::string::npos) << Done->Feedback;
                Missed.push_back(Asked);
            }
            // Only a wrong Find answer tells which way the state lies, from
            // the one picked, with both names.
            EXPECT_EQ(Done->Way.empty(), Right || Mode == TQuizMode::Identify) << Done->Way;
            if (!Done->Way.empty()) {
                EXPECT_EQ(Done->Way.rfind(NameOf(Asked) + " is ", 0), 0u) << Done->Way;
                EXPECT_NE(Done->Way.find(" of " + NameOf(Wrong) + ", "), std::string::npos) << Done->Way;
                EXPECT_NE(Done->Way.find(" away."), std::string::npos) << Done->Way;
            }
        }
        EXPECT_TRUE(Quiz.Finished());
        EXPECT_TRUE(Quiz.IsExploring());
        EXPECT_EQ(Quiz.Asked(), -1);
        EXPECT_EQ(Quiz.RightCount(), 32);
        EXPECT_EQ(Quiz.Score(), "32 right out of 48 turns, 0 turns to go");
        EXPECT_EQ(Quiz.Prompt(), LoadText(Mode == TQuizMode::Find ? Msg::FindFinished : Msg::IdentifyFinished));
        for (int State = 0; State < StateCount; ++State)
            EXPECT_EQ(Quiz.IsMarked(State), std::count(Missed.begin(), Missed.end(), State) == 1) << State;
        // Over: nothing counts any more, and Explore keeps the marks for review.
        EXPECT_FALSE(Quiz.AnswerFind(0));
        EXPECT_FALSE(Quiz.AnswerIdentify(0));
        Quiz.SetMode(TQuizMode::Explore);
        EXPECT_EQ(Quiz.IsMarked(Missed.front()), true);
        EXPECT_EQ(Quiz.Prompt(), LoadText(Msg::ExploreInstructions));
        // A new quiz starts clean.
        Quiz.SetMode(Mode);
        EXPECT_FALSE(Quiz.IsMarked(Missed.front()));
        EXPECT_EQ(Quiz.Score(), "0 right out of 0 turns, 48 turns to go");
    }
}

TEST(QuizRules, PromptsNumberTheTurns) {
    TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
    Quiz.SetMode(TQuizMode::Find);
    EXPECT_EQ(Quiz.Prompt(), Format(LoadText(Msg::FindPrompt), {int64_t(1), NameOf(Quiz.Asked())}));
    Quiz.AnswerFind(Quiz.Asked());
    EXPECT_EQ(Quiz.Prompt(), Format(LoadText(Msg::FindPrompt), {int64_t(2), NameOf(Quiz.Asked())}));
    EXPECT_EQ(Quiz.Score(), "1 right out of 1 turn, 47 turns to go");
    Quiz.SetMode(TQuizMode::Identify);
    EXPECT_EQ(Quiz.Prompt(), Format(LoadText(Msg::IdentifyPrompt), {int64_t(1)}));
}

}  // namespace
