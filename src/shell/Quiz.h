#pragma once
// The two quizzes' rules: the order the states are asked in, the turn, the
// score, the marks on the states answered wrongly, and the judging of an
// answer. No widgets: the window shows what the quiz decides, and a click,
// a key and a test all reach the same rules through the same calls.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MapMode.h"
#include "StateList.h"

class TRandom;

// The quizzes' modes are the map's.
using TQuizMode = TMapMode;

// One answer that counted: the state that was asked, whether it was
// answered rightly, and the feedback line that goes with it. A wrong Find
// answer also tells which way and how far the asked state lies from the
// one picked (Way), to be said and shown where it fits.
struct TQuizTurn {
    int Asked = -1;
    bool Right = false;
    std::string Feedback;
    std::string Way;
};

// The texts a quiz speaks with that depend on who shows it.
struct TQuizTexts {
    // The name of a state (by its number) as the list shows it; the prompts
    // and the feedback use the names exactly as they come.
    std::function<std::string(int State)> StateName;
    // The score line: Right answers out of Turns taken, of Total turns.
    std::function<std::string(int32_t Right, int32_t Turns, int32_t Total)> ScoreLine;
};

class TQuiz {
public:
    // Random shuffles the order of every new quiz; it must outlive the quiz.
    TQuiz(TQuizTexts Texts, TRandom& Random);

    // A mode chosen by the user. A quiz always starts afresh: a new order
    // from the random source, no turns, no right answers, no marks. Explore
    // leaves the last quiz and its marks as they are, for review.
    void SetMode(TQuizMode Mode);
    TQuizMode Mode() const { return FMode; }

    // All 48 turns taken.
    bool Finished() const { return FQuizPos >= StateCount; }
    // Explore, or a quiz that is over: the map and the list behave alike.
    bool IsExploring() const { return FMode == TQuizMode::Explore || Finished(); }
    // A quiz of this mode is under way.
    bool Running(TQuizMode Mode) const { return FMode == Mode && !Finished(); }
    // The state being asked, or -1 outside a running quiz.
    int Asked() const;

    // A press on the map in a Find quiz, and a name picked in the list in an
    // Identify quiz. Each is one turn when its quiz is running, and nothing
    // otherwise. The mark goes on the state that was asked, never on the one
    // chosen.
    std::optional<TQuizTurn> AnswerFind(int State);
    std::optional<TQuizTurn> AnswerIdentify(int State);

    // What the instruction line asks for now: the prompt of the turn, the
    // quiz's closing line, or the explore instructions.
    std::string Prompt() const;
    // The score line of the running or last quiz.
    std::string Score() const;

    int32_t QuizPos() const { return FQuizPos; }
    int32_t RightCount() const { return FRightCount; }
    const std::array<uint8_t, StateCount>& QuizOrder() const { return FQuizOrder; }
    bool IsMarked(int State) const { return State >= 0 && State < StateCount && FMarks[State]; }

private:
    void Shuffle();
    TQuizTurn TakeTurn(bool Right, std::string Feedback);

    TQuizTexts FTexts;
    TRandom& FRandom;
    TQuizMode FMode = TQuizMode::Explore;
    int32_t FQuizPos = 0;
    int32_t FRightCount = 0;
    std::array<uint8_t, StateCount> FQuizOrder{};
    std::array<bool, StateCount> FMarks{};
};
