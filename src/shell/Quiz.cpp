#include "Quiz.h"

#include <QCoreApplication>
#include <utility>

#include "MessageTexts.h"
#include "Random.h"
#include "StateWords.h"
#include "Text.h"

namespace {
// A text with a count comes in the running language's plural forms; without
// a translation the English source's "(s)" follows English: no "s" for one.
QString EnglishPlural(QString Text, int32_t Count) {
    return Text.replace(QLatin1String("(s)"), Count == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

std::string ScoreText(int32_t Right, int32_t Turns, int32_t Total) {
    const int32_t ToGo = Total - Turns;
    const QString Taken = EnglishPlural(QCoreApplication::translate("TQuiz", "%n turn(s)", nullptr, Turns), Turns);
    const QString Left = EnglishPlural(QCoreApplication::translate("TQuiz", "%n turn(s) to go", nullptr, ToGo), ToGo);
    //: The score line: %n right answers out of %1 (the turns taken, "%n turn(s)"), %2 (the turns to go).
    const QString Line = QCoreApplication::translate("TQuiz", "%n right out of %1, %2", nullptr, Right);
    return Line.arg(Taken, Left).toStdString();
}

TQuiz::TQuiz(TStateName StateName) : FStateName(std::move(StateName)) {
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
    // Fisher-Yates from the last entry down, drawing from the program's
    // random source.
    for (int I = 0; I < StateCount; ++I) FQuizOrder[I] = uint8_t(I);
    for (int I = StateCount - 1; I >= 1; --I) {
        const int J = RandomSource().Random(I + 1);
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
    if (State == Target) return TakeTurn(true, Format(LoadText(Msg::FindRight), {FStateName(State)}));
    // The wrong answer teaches: which way and how far the state lies.
    TQuizTurn Turn = TakeTurn(false, Format(LoadText(Msg::FindWrong), {FStateName(State), FStateName(Target)}));
    Turn.Way = TStateWords::WayFrom(State, Target, FStateName).toStdString();
    return Turn;
}

std::optional<TQuizTurn> TQuiz::AnswerIdentify(int State) {
    // Only a name the user picked is an answer.
    if (!Running(TQuizMode::Identify) || State < 0) return std::nullopt;
    const int Target = Asked();
    if (State == Target) return TakeTurn(true, Format(LoadText(Msg::IdentifyRight), {FStateName(Target)}));
    return TakeTurn(false, Format(LoadText(Msg::IdentifyWrong), {FStateName(Target), FStateName(State)}));
}

std::string TQuiz::Prompt() const {
    switch (FMode) {
        case TQuizMode::Find:
            if (Finished()) return LoadText(Msg::FindFinished);
            return Format(LoadText(Msg::FindPrompt), {int64_t(FQuizPos + 1), FStateName(Asked())});
        case TQuizMode::Identify:
            if (Finished()) return LoadText(Msg::IdentifyFinished);
            return Format(LoadText(Msg::IdentifyPrompt), {int64_t(FQuizPos + 1)});
        case TQuizMode::Explore:
            break;
    }
    return LoadText(Msg::ExploreInstructions);
}

std::string TQuiz::Score() const { return ScoreText(FRightCount, FQuizPos, StateCount); }
