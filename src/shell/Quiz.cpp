#include "Quiz.h"

#include <utility>

#include "MessageTexts.h"
#include "Random.h"
#include "StateWords.h"
#include "Text.h"

TQuiz::TQuiz(TQuizTexts Texts, TRandom& Random) : FTexts(std::move(Texts)), FRandom(Random) {
    for (int I = 0; I < StateCount; ++I) FQuizOrder[I] = uint8_t(I);
}

void TQuiz::SetMode(TQuizMode Mode) {
    FMode = Mode;
    if (Mode == TQuizMode::Explore) return;
    Shuffle();
    FMarks.fill(false);
    FQuizPos = 0;
    FRightCount = 0;
}

void TQuiz::Shuffle() {
    // Fisher-Yates from the last entry down.
    for (int I = 0; I < StateCount; ++I) FQuizOrder[I] = uint8_t(I);
    for (int I = StateCount - 1; I >= 1; --I) {
        const int J = FRandom.Random(I + 1);
        std::swap(FQuizOrder[I], FQuizOrder[J]);
    }
}

int TQuiz::Asked() const {
    if (FMode == TQuizMode::Explore || Finished()) return -1;
    return FQuizOrder[FQuizPos];
}

TQuizTurn TQuiz::TakeTurn(bool Right, std::string Feedback) {
    TQuizTurn Turn{FQuizOrder[FQuizPos], Right, std::move(Feedback)};
    if (Right)
        ++FRightCount;
    else
        FMarks[Turn.Asked] = true;
    ++FQuizPos;
    return Turn;
}

std::optional<TQuizTurn> TQuiz::AnswerFind(int State) {
    if (!Running(TQuizMode::Find)) return std::nullopt;
    const int Target = Asked();
    if (State == Target) return TakeTurn(true, Format(LoadText(Msg::FindRight), {FTexts.StateName(State)}));
    // The wrong answer teaches: which way and how far the state lies.
    TQuizTurn Turn =
        TakeTurn(false, Format(LoadText(Msg::FindWrong), {FTexts.StateName(State), FTexts.StateName(Target)}));
    Turn.Way = TStateWords::WayFrom(State, Target, FTexts.StateName).toStdString();
    return Turn;
}

std::optional<TQuizTurn> TQuiz::AnswerIdentify(int State) {
    // Only a name the user picked is an answer.
    if (!Running(TQuizMode::Identify) || State < 0) return std::nullopt;
    const int Target = Asked();
    if (State == Target) return TakeTurn(true, Format(LoadText(Msg::IdentifyRight), {FTexts.StateName(Target)}));
    return TakeTurn(false, Format(LoadText(Msg::IdentifyWrong), {FTexts.StateName(Target), FTexts.StateName(State)}));
}

std::string TQuiz::Prompt() const {
    switch (FMode) {
        case TQuizMode::Find:
            if (Finished()) return LoadText(Msg::FindFinished);
            return Format(LoadText(Msg::FindPrompt), {int64_t(FQuizPos + 1), FTexts.StateName(Asked())});
        case TQuizMode::Identify:
            if (Finished()) return LoadText(Msg::IdentifyFinished);
            return Format(LoadText(Msg::IdentifyPrompt), {int64_t(FQuizPos + 1)});
        case TQuizMode::Explore:
            break;
    }
    return LoadText(Msg::ExploreInstructions);
}

std::string TQuiz::Score() const { return FTexts.ScoreLine(FRightCount, FQuizPos, StateCount); }
