#include "Quiz.h"

#include <QCoreApplication>
#include <algorithm>
#include <tuple>
#include <utility>

#include "MessageTexts.h"
#include "Platform.h"
#include "Random.h"
#include "StateWords.h"
#include "Text.h"

namespace {
// A text with a count comes in the running language's plural forms; without
// a translation the English source's "(s)" follows English: no "s" for one.
QString EnglishPlural(QString Text, int32_t Count) {
    return Text.replace(QLatin1String("(s)"), Count == 1 ? QString() : QStringLiteral("s"));
}

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

const char* ModeWord(TQuizMode Mode) { return Mode == TQuizMode::Identify ? "Identify" : "Find"; }
const char* AskWord(TQuizAsk Ask) {
    return Ask == TQuizAsk::Capital ? "Capital" : Ask == TQuizAsk::Abbreviation ? "Abbreviation" : "Name";
}
const char* RegionWord(TRegion Region) {
    switch (Region) {
        case TRegion::Northeast:
            return "Northeast";
        case TRegion::Midwest:
            return "Midwest";
        case TRegion::South:
            return "South";
        case TRegion::West:
            return "West";
        case TRegion::All:
            break;
    }
    return "All";
}
}  // namespace

std::string ClockText(int64_t Millis) {
    const int64_t Seconds = std::max<int64_t>(Millis, 0) / 1000;
    return QStringLiteral("%1:%2").arg(Seconds / 60).arg(Seconds % 60, 2, 10, QLatin1Char('0')).toStdString();
}

std::string AskName(TQuizAsk Ask) {
    switch (Ask) {
        case TQuizAsk::Capital:
            return QCoreApplication::translate("TQuiz", "Capitals").toStdString();
        case TQuizAsk::Abbreviation:
            return QCoreApplication::translate("TQuiz", "Abbreviations").toStdString();
        case TQuizAsk::Name:
            break;
    }
    return QCoreApplication::translate("TQuiz", "Names").toStdString();
}

// Bests -----------------------------------------------------------------------------

bool Beats(const TQuizScore& Result, const TQuizScore& Best) {
    if (Result.Right != Best.Right) return Result.Right > Best.Right;
    return Result.Millis < Best.Millis;
}

bool TBestKey::operator<(const TBestKey& Other) const {
    return std::tuple(Mode, Ask, Region) < std::tuple(Other.Mode, Other.Ask, Other.Region);
}

std::optional<TQuizScore> TQuizBests::Best(const TBestKey& Key) const {
    const auto Found = FBests.find(Key);
    if (Found == FBests.end()) return std::nullopt;
    return Found->second;
}

bool TQuizBests::Offer(const TBestKey& Key, const TQuizScore& Result) {
    const auto Found = FBests.find(Key);
    if (Found != FBests.end() && !Beats(Result, Found->second)) return false;
    FBests[Key] = Result;
    return true;
}

std::string TQuizBests::ValueName(const TBestKey& Key) {
    return std::string("Best") + ModeWord(Key.Mode) + AskWord(Key.Ask) + RegionWord(Key.Region);
}

void TQuizBests::Read(ISettings& Settings, const TWarn& Warn) {
    FBests.clear();
    for (TQuizMode Mode : {TQuizMode::Find, TQuizMode::Identify})
        for (int Ask = 0; Ask < AskCount; ++Ask)
            for (int Region = 0; Region < RegionCount; ++Region) {
                const TBestKey Key{Mode, TQuizAsk(Ask), TRegion(Region)};
                const std::string Name = ValueName(Key);
                std::string Value;
                try {
                    Value = Settings.ReadString(Name);
                } catch (const Exception&) {
                    if (Warn) Warn("The stored value \"" + Name + "\" is not a best result; it is ignored.");
                    continue;
                }
                if (Value.empty()) continue;
                // Two whole numbers: the right answers (at most all 48) and
                // the milliseconds.
                const size_t Blank = Value.find(' ');
                int32_t Right = -1;
                const std::string Time = Blank == std::string::npos ? std::string() : Value.substr(Blank + 1);
                int64_t Millis = -1;
                bool Good = Blank != std::string::npos && TryStrToInt(Value.substr(0, Blank), Right) && Right >= 0 &&
                            Right <= StateCount && !Time.empty() && Time.size() <= 12 &&
                            std::all_of(Time.begin(), Time.end(), [](char C) { return C >= '0' && C <= '9'; });
                if (Good) Millis = std::stoll(Time);
                if (!Good) {
                    if (Warn)
                        Warn("The stored value \"" + Name + "\" (\"" + Value + "\") is not a best result; it is ignored.");
                    continue;
                }
                FBests[Key] = {Right, Millis};
            }
}

void TQuizBests::Write(ISettings& Settings, const TBestKey& Key) const {
    const std::optional<TQuizScore> Score = Best(Key);
    if (!Score) return;
    Settings.WriteString(ValueName(Key), std::to_string(Score->Right) + " " + std::to_string(Score->Millis));
}

// The quiz --------------------------------------------------------------------------

TQuiz::TQuiz(TQuizTexts Texts, TRandom& Random)
    : FTexts(std::move(Texts)), FRandom(Random), FFacts(LocalStateFacts(nullptr)) {
    for (int I = 0; I < StateCount; ++I) FQuizOrder[I] = uint8_t(I);
}

void TQuiz::SetFacts(TStateFacts Facts) {
    if (Facts.Capitals.size() == size_t(StateCount) && Facts.Abbreviations.size() == size_t(StateCount))
        FFacts = std::move(Facts);
}

std::string TQuiz::AnswerText(int State, TQuizAsk Ask) const {
    if (State < 0 || State >= StateCount) return {};
    switch (Ask) {
        case TQuizAsk::Capital:
            return FFacts.Capitals[size_t(State)];
        case TQuizAsk::Abbreviation:
            return FFacts.Abbreviations[size_t(State)];
        case TQuizAsk::Name:
            break;
    }
    return FTexts.StateName(State);
}

std::string TQuiz::Plain(int State) const { return Trim(AnswerText(State, TQuizAsk::Name)); }

int64_t TQuiz::Elapsed() const {
    if (!FClock) return 0;
    if (FMode == TQuizMode::Explore || Finished()) return FElapsed;
    return FClock() - FStartTick;
}

void TQuiz::SetMode(TQuizMode Mode) {
    FMode = Mode;
    if (Mode == TQuizMode::Explore) return;
    FLastMode = Mode;
    FRoundAsk = FAsk;
    FRoundRegion = FRegion;
    FPractiseRound = 0;
    FBestBeaten = FBestSet = false;
    StartRound(RegionStates(FRegion));
}

bool TQuiz::Practise() {
    // From the quiz just over, or from Explore after it: the misses stay
    // until a new quiz starts.
    if (!Finished() || FMisses.empty()) return false;
    FMode = FLastMode;
    std::vector<int> States;
    for (const TQuizMiss& Miss : FMisses) States.push_back(Miss.Asked);
    ++FPractiseRound;
    FBestBeaten = FBestSet = false;
    StartRound(States);
    return true;
}

void TQuiz::StartRound(const std::vector<int>& States) {
    Shuffle(States);
    FRoundSize = int32_t(States.size());
    FMarks.fill(false);
    FMisses.clear();
    FQuizPos = 0;
    FRightCount = 0;
    FElapsed = 0;
    if (FClock) FStartTick = FClock();
}

void TQuiz::Shuffle(const std::vector<int>& States) {
    // The round's states first, in the order of their numbers, then
    // Fisher-Yates over them from the last entry down, drawing from the
    // quiz's random source. The rest follow, unused.
    std::array<bool, StateCount> InRound{};
    for (int State : States) InRound[size_t(State)] = true;
    int At = 0;
    for (int State = 0; State < StateCount; ++State)
        if (InRound[size_t(State)]) FQuizOrder[size_t(At++)] = uint8_t(State);
    const int Count = At;
    for (int State = 0; State < StateCount; ++State)
        if (!InRound[size_t(State)]) FQuizOrder[size_t(At++)] = uint8_t(State);
    for (int I = Count - 1; I >= 1; --I) {
        const int J = FRandom.Random(I + 1);
        std::swap(FQuizOrder[size_t(I)], FQuizOrder[size_t(J)]);
    }
}

int TQuiz::Asked() const {
    if (FMode == TQuizMode::Explore || Finished()) return -1;
    return FQuizOrder[size_t(FQuizPos)];
}

TQuizTurn TQuiz::TakeTurn(bool Right, int Answered, std::string Feedback) {
    TQuizTurn Turn{FQuizOrder[size_t(FQuizPos)], Right, std::move(Feedback), Answered};
    if (Right) {
        ++FRightCount;
    } else {
        FMarks[size_t(Turn.Asked)] = true;
        FMisses.push_back({Turn.Asked, Answered});
    }
    ++FQuizPos;
    if (Finished()) RoundOver();
    return Turn;
}

void TQuiz::RoundOver() {
    if (!FClock) return;
    FElapsed = FClock() - FStartTick;
    // Only a whole quiz makes a best: a practise round asks just the misses.
    if (FPractiseRound > 0) return;
    const std::optional<TQuizScore> Before = FBests.Best(BestKey());
    FBestSet = FBests.Offer(BestKey(), {FRightCount, FElapsed});
    FBestBeaten = FBestSet && Before.has_value();
}

std::optional<TQuizTurn> TQuiz::AnswerFind(int State) {
    if (!Running(TQuizMode::Find)) return std::nullopt;
    const int Target = Asked();
    if (FRoundRegion != TRegion::All && !InRegion(State, FRoundRegion) && State >= 0 && State < StateCount) {
        //: A state outside the region the quiz asks: %1 the state clicked, %2 the region ("Northeast").
        const QString Text = QCoreApplication::translate("TQuiz", "Sorry - %1 is not in the %2.").arg(Q(Plain(State)), Q(RegionName(FRoundRegion)));
        return TakeTurn(false, State, Text.toStdString());
    }
    switch (FRoundAsk) {
        case TQuizAsk::Name:
            break;
        case TQuizAsk::Capital:
            if (State == Target)
                //: %1 the capital, %2 its state.
                return TakeTurn(true, State, QCoreApplication::translate("TQuiz", "Yes! %1 is the capital of %2.").arg(Q(AnswerText(Target, FRoundAsk)), Q(Plain(Target))).toStdString());
            //: %1 the state clicked, %2 the capital asked for, %3 its state.
            return TakeTurn(false, State,
                            QCoreApplication::translate("TQuiz", "Sorry - you clicked %1; %2 is the capital of %3.")
                                .arg(Q(Plain(State)), Q(AnswerText(Target, FRoundAsk)), Q(Plain(Target)))
                                .toStdString());
        case TQuizAsk::Abbreviation:
            if (State == Target)
                //: %1 the postal abbreviation, %2 its state.
                return TakeTurn(true, State, QCoreApplication::translate("TQuiz", "Yes! %1 is %2.").arg(Q(AnswerText(Target, FRoundAsk)), Q(Plain(Target))).toStdString());
            //: %1 the state clicked, %2 the abbreviation asked for, %3 its state.
            return TakeTurn(false, State,
                            QCoreApplication::translate("TQuiz", "Sorry - you clicked %1; %2 is %3.")
                                .arg(Q(Plain(State)), Q(AnswerText(Target, FRoundAsk)), Q(Plain(Target)))
                                .toStdString());
    }
    if (State == Target) return TakeTurn(true, State, Format(LoadText(Msg::FindRight), {FTexts.StateName(State)}));
    // The wrong answer teaches: which way and how far the state lies.
    TQuizTurn Turn = TakeTurn(false, State, Format(LoadText(Msg::FindWrong), {FTexts.StateName(State), FTexts.StateName(Target)}));
    Turn.Way = TStateWords::WayFrom(State, Target, FTexts.StateName).toStdString();
    return Turn;
}

std::optional<TQuizTurn> TQuiz::AnswerIdentify(int State) {
    // Only a name the user picked is an answer.
    if (!Running(TQuizMode::Identify) || State < 0) return std::nullopt;
    const int Target = Asked();
    switch (FRoundAsk) {
        case TQuizAsk::Name:
            break;
        case TQuizAsk::Capital:
            if (State == Target)
                //: %1 the state, %2 its capital.
                return TakeTurn(true, State, QCoreApplication::translate("TQuiz", "Yes! The capital of %1 is %2.").arg(Q(Plain(Target)), Q(AnswerText(Target, FRoundAsk))).toStdString());
            //: %1 the state, %2 its capital, %3 the capital picked in the list.
            return TakeTurn(false, State,
                            QCoreApplication::translate("TQuiz", "Sorry - the capital of %1 is %2, not %3.")
                                .arg(Q(Plain(Target)), Q(AnswerText(Target, FRoundAsk)), Q(AnswerText(State, FRoundAsk)))
                                .toStdString());
        case TQuizAsk::Abbreviation:
            if (State == Target)
                return TakeTurn(true, State, QCoreApplication::translate("TQuiz", "Yes! %1 is %2.").arg(Q(Plain(Target)), Q(AnswerText(Target, FRoundAsk))).toStdString());
            //: %1 the state, %2 its postal abbreviation, %3 the abbreviation picked in the list.
            return TakeTurn(false, State,
                            QCoreApplication::translate("TQuiz", "Sorry - %1 is %2, not %3.")
                                .arg(Q(Plain(Target)), Q(AnswerText(Target, FRoundAsk)), Q(AnswerText(State, FRoundAsk)))
                                .toStdString());
    }
    if (State == Target) return TakeTurn(true, State, Format(LoadText(Msg::IdentifyRight), {FTexts.StateName(Target)}));
    return TakeTurn(false, State, Format(LoadText(Msg::IdentifyWrong), {FTexts.StateName(Target), FTexts.StateName(State)}));
}

std::string TQuiz::Prompt() const {
    const bool Practice = FPractiseRound > 0;
    switch (FMode) {
        case TQuizMode::Find:
            if (Finished())
                return Practice ? QCoreApplication::translate("TQuiz", "You have finished the practice round.").toStdString() : LoadText(Msg::FindFinished);
            if (FRoundAsk == TQuizAsk::Capital)
                //: %1 the turn's number, %2 a capital.
                return QCoreApplication::translate("TQuiz", "%1. Click the state whose capital is %2.").arg(FQuizPos + 1).arg(Q(AnswerText(Asked(), FRoundAsk))).toStdString();
            if (FRoundAsk == TQuizAsk::Abbreviation)
                //: %1 the turn's number, %2 a postal abbreviation.
                return QCoreApplication::translate("TQuiz", "%1. Click the state whose postal abbreviation is %2.").arg(FQuizPos + 1).arg(Q(AnswerText(Asked(), FRoundAsk))).toStdString();
            return Format(LoadText(Msg::FindPrompt), {int64_t(FQuizPos + 1), FTexts.StateName(Asked())});
        case TQuizMode::Identify:
            if (Finished())
                return Practice ? QCoreApplication::translate("TQuiz", "You have finished the practice round.").toStdString() : LoadText(Msg::IdentifyFinished);
            if (FRoundAsk == TQuizAsk::Capital)
                //: %1 the turn's number.
                return QCoreApplication::translate("TQuiz", "%1. Identify the highlighted state's capital by clicking it in the list.").arg(FQuizPos + 1).toStdString();
            if (FRoundAsk == TQuizAsk::Abbreviation)
                //: %1 the turn's number.
                return QCoreApplication::translate("TQuiz", "%1. Identify the highlighted state's postal abbreviation by clicking it in the list.").arg(FQuizPos + 1).toStdString();
            return Format(LoadText(Msg::IdentifyPrompt), {int64_t(FQuizPos + 1)});
        case TQuizMode::Explore:
            break;
    }
    return LoadText(Msg::ExploreInstructions);
}

std::string TQuiz::Score() const {
    QString Line = Q(FTexts.ScoreLine(FRightCount, FQuizPos, FRoundSize));
    //: The score line of a practise round: %1 the round's number, %2 its score.
    if (FPractiseRound > 0) Line = QCoreApplication::translate("TQuiz", "Practice %1: %2").arg(FPractiseRound).arg(Line);
    //: The score line with the clock: %1 the score, %2 the time ("3:05").
    if (FClock) Line = QCoreApplication::translate("TQuiz", "%1, time %2").arg(Line, Q(ClockText(Elapsed())));
    return Line.toStdString();
}

std::string TQuiz::BestNote() const {
    if (!FClock || FPractiseRound > 0) return {};
    const std::optional<TQuizScore> Best = FBests.Best(BestKey());
    if (!Best) return {};
    //: The best to beat at the start of a timed quiz: %n right answers, %1 the time ("3:05").
    return EnglishPlural(QCoreApplication::translate("TQuiz", "Your best: %n right in %1.", nullptr, Best->Right), Best->Right)
        .replace(QLatin1String("%1"), Q(ClockText(Best->Millis)))
        .toStdString();
}

std::string TQuiz::MissLine(const TQuizMiss& Miss) const {
    const QString Asked = FRoundAsk == TQuizAsk::Name
                              ? Q(Plain(Miss.Asked))
                              //: A missed capital or abbreviation with its state: "Austin (Texas)".
                              : QCoreApplication::translate("TQuiz", "%1 (%2)").arg(Q(AnswerText(Miss.Asked, FRoundAsk)), Q(Plain(Miss.Asked)));
    if (FLastMode == TQuizMode::Find)
        //: A line of the results: %1 what was asked, %2 the state clicked instead.
        return QCoreApplication::translate("TQuiz", "%1: you clicked %2").arg(Asked, Q(Plain(Miss.Answered))).toStdString();
    //: A line of the results: %1 what was asked, %2 what was picked in the list instead.
    return QCoreApplication::translate("TQuiz", "%1: you picked %2").arg(Asked, Q(Trim(AnswerText(Miss.Answered, FRoundAsk)))).toStdString();
}

std::string TQuiz::ResultsSummary() const {
    const int32_t Missed = int32_t(FMisses.size());
    if (Missed == 0)
        return EnglishPlural(QCoreApplication::translate("TQuiz", "All %n right. Well done!", nullptr, FRoundSize), FRoundSize)
            .toStdString();
    //: The head of the results: %n states missed, %1 the states asked ("%n right out of 48").
    return EnglishPlural(QCoreApplication::translate("TQuiz", "You missed %n state(s) of %1.", nullptr, Missed), Missed)
        .replace(QLatin1String("%1"), QString::number(FRoundSize))
        .toStdString();
}
