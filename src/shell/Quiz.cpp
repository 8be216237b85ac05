/*
 * Runs the quiz rules that the window only displays. SetMode, or Practise after a finished round,
 * builds a round: Shuffle writes the round's states to the front of FQuizOrder, and FQuizPos walks
 * through them. AnswerFind and AnswerIdentify judge a choice against Asked(), and every counted
 * answer goes through TakeTurn, which adds to the right count or records a miss and a mark. On the
 * last turn RoundOver stops the clock and offers a full quiz's score to TQuizBests, which keeps
 * one "right millis" settings string per kind of quiz. No answer counts until a round has been
 * started.
 */
#include "Quiz.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>

#include "MessageTexts.h"
#include "Platform.h"
#include "Random.h"
#include "Text.h"

namespace {
// The quiz's own texts in the running language.
std::string Tr(const char* Source) { return TranslateText("TQuiz", Source); }

// Every occurrence of What in Text replaced by With.
std::string ReplaceAll(std::string Text, const std::string& What, const std::string& With) {
    // The search resumes after the inserted text, so a With that contains What is not matched
    // again: replacing "a" with "aa" in "a" gives "aa" and stops.
    for (size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + With.size()))
        Text.replace(At, What.size(), With);
    return Text;
}

// An English text with a count: %n is the count, "(s)" an "s" but for one.
std::string EnglishCounted(const char* Source, int32_t Count) {
    // Only %n and "(s)" are replaced, so other placeholders survive for a later Format: "You
    // missed %n state(s) of %1." with 1 gives "You missed 1 state of %1.", and with 3 gives "You
    // missed 3 states of %1."
    return ReplaceAll(ReplaceAll(Source, "%n", std::to_string(Count)), "(s)", Count == 1 ? "" : "s");
}

// These words become settings value names through ValueName, so changing one makes the bests
// stored under the old name unreadable.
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
    // Any value that no case returns for, including All, gives "All".
    return "All";
}
}  // namespace

// Negative times show as 0:00. The time is cut to whole seconds and minutes are not carried into
// hours: 185999 ms gives 185 s and "3:05", and 3600000 gives "60:00".
std::string ClockText(int64_t Millis) {
    const int64_t Seconds = std::max<int64_t>(Millis, 0) / 1000;
    char Text[32];
    std::snprintf(Text, sizeof Text, "%lld:%02lld", static_cast<long long>(Seconds / 60),
                  static_cast<long long>(Seconds % 60));
    return Text;
}

// QT_TRANSLATE_NOOP only marks the text for extraction; Tr translates it when called. Name and any
// unlisted value give "Names".
std::string AskName(TQuizAsk Ask) {
    switch (Ask) {
        case TQuizAsk::Capital:
            return Tr(QT_TRANSLATE_NOOP("TQuiz", "Capitals"));
        case TQuizAsk::Abbreviation:
            return Tr(QT_TRANSLATE_NOOP("TQuiz", "Abbreviations"));
        case TQuizAsk::Name:
            break;
    }
    return Tr(QT_TRANSLATE_NOOP("TQuiz", "Names"));
}

// Bests -----------------------------------------------------------------------------

bool Beats(const TQuizScore& Result, const TQuizScore& Best) {
    // With equal right counts and equal times neither result beats the other, so a tie never
    // replaces a stored best: {45, 183000} beats {44, 100000} and {45, 190000}, but not {45,
    // 183000}.
    if (Result.Right != Best.Right) return Result.Right > Best.Right;
    return Result.Millis < Best.Millis;
}

bool TBestKey::operator<(const TBestKey& Other) const {
    // The lexicographic tuple comparison gives std::map the strict weak ordering it needs over all
    // three fields.
    return std::tuple(Mode, Ask, Region) < std::tuple(Other.Mode, Other.Ask, Other.Region);
}

std::optional<TQuizScore> TQuizBests::Best(const TBestKey& Key) const {
    const auto Found = FBests.find(Key);
    if (Found == FBests.end()) return std::nullopt;
    return Found->second;
}

// A kind without an entry takes any result, even zero right; an existing best is replaced only
// when Beats says so.
bool TQuizBests::Offer(const TBestKey& Key, const TQuizScore& Result) {
    const auto Found = FBests.find(Key);
    if (Found != FBests.end() && !Beats(Result, Found->second)) return false;
    FBests[Key] = Result;
    return true;
}

std::string TQuizBests::ValueName(const TBestKey& Key) {
    // For example Identify, Capital and West give "BestIdentifyCapitalWest".
    return std::string("Best") + ModeWord(Key.Mode) + AskWord(Key.Ask) + RegionWord(Key.Region);
}

// The map is emptied first, so a kind whose value has disappeared from the settings is forgotten.
// Only Find and Identify are read, over every ask and region number: 2 × AskCount × RegionCount
// names.
void TQuizBests::Read(ISettings& Settings, const TWarn& Warn) {
    FBests.clear();
    for (TQuizMode Mode : {TQuizMode::Find, TQuizMode::Identify})
        for (int Ask = 0; Ask < AskCount; ++Ask)
            for (int Region = 0; Region < RegionCount; ++Region) {
                const TBestKey Key{Mode, TQuizAsk(Ask), TRegion(Region)};
                const std::string Name = ValueName(Key);
                std::string Value;
                // A read that throws is reported and skipped, and the kinds after it are still
                // read.
                try {
                    Value = Settings.ReadString(Name);
                } catch (const Exception&) {
                    if (Warn) Warn("The stored value \"" + Name + "\" is not a best result; it is ignored.");
                    continue;
                }
                // An empty value means no best has been stored, so it is skipped without a
                // warning.
                if (Value.empty()) continue;
                // Two whole numbers: the right answers (at most all 48) and
                // the milliseconds.
                const size_t Blank = Value.find(' ');
                // For "45 183000": Blank is 2, Right parses as 45 and lies within 0..StateCount,
                // and Time "183000" is all digits. "45", "45 -3" and "45 183000 " all fail.
                // Limiting Time to 12 digits keeps std::stoll from overflowing.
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
                // Only values that pass every check reach the map.
                FBests[Key] = {Right, Millis};
            }
}

// Nothing is written for a kind without a best, and nothing here removes a stored value. The
// format written is the one Read parses.
void TQuizBests::Write(ISettings& Settings, const TBestKey& Key) const {
    const std::optional<TQuizScore> Score = Best(Key);
    if (!Score) return;
    Settings.WriteString(ValueName(Key), std::to_string(Score->Right) + " " + std::to_string(Score->Millis));
}

// The quiz --------------------------------------------------------------------------

TQuiz::TQuiz(TQuizTexts Texts, TRandom& Random)
    : FTexts(std::move(Texts)), FRandom(Random), FFacts(LocalStateFacts(nullptr)) {
    // The identity order stands until the first round is shuffled.
    for (int I = 0; I < StateCount; ++I) FQuizOrder[I] = uint8_t(I);
}

// Facts whose two lists do not have exactly StateCount entries are ignored and the previous facts
// kept, so AnswerText can always index by state number.
void TQuiz::SetFacts(TStateFacts Facts) {
    if (Facts.Capitals.size() == size_t(StateCount) && Facts.Abbreviations.size() == size_t(StateCount))
        FFacts = std::move(Facts);
}

std::string TQuiz::AnswerText(int State, TQuizAsk Ask) const {
    // A state number outside the table gives an empty text.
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

// The list's name, trimmed, for use inside the quiz's own sentences.
std::string TQuiz::Plain(int State) const { return Trim(AnswerText(State, TQuizAsk::Name)); }

// Without a clock this is always 0. In Explore or after the round it returns the value RoundOver
// froze; during a round it is measured live.
int64_t TQuiz::Elapsed() const {
    if (!FClock) return 0;
    if (FMode == TQuizMode::Explore || Finished()) return FElapsed;
    return FClock() - FStartTick;
}

// Explore changes only the mode and leaves the round, its marks and its misses for review. A quiz
// mode copies FAsk and FRegion into the round fields, so SetAsk and SetRegion during the quiz
// affect only the next one.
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

// FLastMode is restored because Practise may be called from Explore.
bool TQuiz::Practise() {
    // From the quiz just over, or from Explore after it: the misses stay
    // until a new quiz starts.
    if (!Finished() || FMisses.empty()) return false;
    FMode = FLastMode;
    std::vector<int> States;
    // The states are copied out before StartRound clears FMisses, which would otherwise empty the
    // round.
    for (const TQuizMiss& Miss : FMisses) States.push_back(Miss.Asked);
    // This counts consecutive practise rounds; SetMode sets it back to 0.
    ++FPractiseRound;
    FBestBeaten = FBestSet = false;
    StartRound(States);
    return true;
}

// The clock starts only after the order, marks, misses and counters are reset.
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

// The InRound flags ignore repeated numbers and sort the round into number order, and only the
// first Count entries are shuffled. For the round {9, 3, 7}, FQuizOrder starts 3, 7, 9 before the
// swaps, and the other states follow unchanged.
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

// -1 lets callers tell that no state is being asked.
int TQuiz::Asked() const {
    if (FMode == TQuizMode::Explore || Finished()) return -1;
    return FQuizOrder[size_t(FQuizPos)];
}

// The callers check Running first, so FQuizPos points at a state of the round. A wrong answer puts
// the mark and the miss on the asked state and keeps the answered one only in the miss.
TQuizTurn TQuiz::TakeTurn(bool Right, int Answered, std::string Feedback) {
    TQuizTurn Turn{FQuizOrder[size_t(FQuizPos)], Right, std::move(Feedback), Answered};
    if (Right) {
        ++FRightCount;
    } else {
        FMarks[size_t(Turn.Asked)] = true;
        FMisses.push_back({Turn.Asked, Answered});
    }
    ++FQuizPos;
    // RoundOver runs once, on the turn that reaches FRoundSize.
    if (Finished()) RoundOver();
    return Turn;
}

// An untimed round keeps the bests and the best flags as StartRound left them.
void TQuiz::RoundOver() {
    if (!FClock) return;
    FElapsed = FClock() - FStartTick;
    // Only a whole quiz makes a best: a practise round asks just the misses.
    if (FPractiseRound > 0) return;
    // Before is read ahead of Offer, which overwrites the entry; BestBeaten therefore needs an
    // earlier best, while the first best of a kind sets only BestSet.
    const std::optional<TQuizScore> Before = FBests.Best(BestKey());
    FBestSet = FBests.Offer(BestKey(), {FRightCount, FElapsed});
    FBestBeaten = FBestSet && Before.has_value();
}

std::optional<TQuizTurn> TQuiz::AnswerFind(int State) {
    if (!Running(TQuizMode::Find)) return std::nullopt;
    const int Target = Asked();
    // A valid state outside the round's region is a wrong turn with the region message, whatever
    // is being asked.
    if (FRoundRegion != TRegion::All && !InRegion(State, FRoundRegion) && State >= 0 && State < StateCount) {
        //: A state outside the region the quiz asks: %1 the state clicked, %2 the region ("Northeast").
        return TakeTurn(false, State,
                        Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Sorry - %1 is not in the %2.")),
                               {Plain(State), RegionName(FRoundRegion)}));
    }
    switch (FRoundAsk) {
        case TQuizAsk::Name:
            break;
        case TQuizAsk::Capital:
            if (State == Target)
                //: %1 the capital, %2 its state.
                return TakeTurn(true, State,
                                Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Yes! %1 is the capital of %2.")),
                                       {AnswerText(Target, FRoundAsk), Plain(Target)}));
            //: %1 the state clicked, %2 the capital asked for, %3 its state.
            return TakeTurn(false, State,
                            Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Sorry - you clicked %1; %2 is the capital of %3.")),
                                   {Plain(State), AnswerText(Target, FRoundAsk), Plain(Target)}));
        case TQuizAsk::Abbreviation:
            if (State == Target)
                //: %1 the postal abbreviation, %2 its state.
                return TakeTurn(true, State,
                                Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Yes! %1 is %2.")),
                                       {AnswerText(Target, FRoundAsk), Plain(Target)}));
            //: %1 the state clicked, %2 the abbreviation asked for, %3 its state.
            return TakeTurn(false, State,
                            Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Sorry - you clicked %1; %2 is %3.")),
                                   {Plain(State), AnswerText(Target, FRoundAsk), Plain(Target)}));
    }
    // A name quiz uses the message texts, and only its wrong answers get a direction.
    if (State == Target) return TakeTurn(true, State, Format(LoadText(Msg::FindRight), {FTexts.StateName(State)}));
    // The wrong answer teaches: which way and how far the state lies.
    TQuizTurn Turn = TakeTurn(false, State, Format(LoadText(Msg::FindWrong), {FTexts.StateName(State), FTexts.StateName(Target)}));
    // Way is filled in after the turn is taken and stays empty when there is no WayFrom.
    if (FTexts.WayFrom) Turn.Way = FTexts.WayFrom(State, Target);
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
                return TakeTurn(true, State,
                                Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Yes! The capital of %1 is %2.")),
                                       {Plain(Target), AnswerText(Target, FRoundAsk)}));
            //: %1 the state, %2 its capital, %3 the capital picked in the list.
            return TakeTurn(false, State,
                            Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Sorry - the capital of %1 is %2, not %3.")),
                                   {Plain(Target), AnswerText(Target, FRoundAsk), AnswerText(State, FRoundAsk)}));
        case TQuizAsk::Abbreviation:
            if (State == Target)
                return TakeTurn(true, State,
                                Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Yes! %1 is %2.")),
                                       {Plain(Target), AnswerText(Target, FRoundAsk)}));
            //: %1 the state, %2 its postal abbreviation, %3 the abbreviation picked in the list.
            return TakeTurn(false, State,
                            Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Sorry - %1 is %2, not %3.")),
                                   {Plain(Target), AnswerText(Target, FRoundAsk), AnswerText(State, FRoundAsk)}));
    }
    if (State == Target) return TakeTurn(true, State, Format(LoadText(Msg::IdentifyRight), {FTexts.StateName(Target)}));
    return TakeTurn(false, State, Format(LoadText(Msg::IdentifyWrong), {FTexts.StateName(Target), FTexts.StateName(State)}));
}

// Turn numbers start at 1, so the prompt shows FQuizPos + 1. Finished is checked first because
// Asked() returns -1 once the round is over.
std::string TQuiz::Prompt() const {
    const bool Practice = FPractiseRound > 0;
    switch (FMode) {
        case TQuizMode::Find:
            if (Finished())
                return Practice ? Tr(QT_TRANSLATE_NOOP("TQuiz", "You have finished the practice round.")) : LoadText(Msg::FindFinished);
            if (FRoundAsk == TQuizAsk::Capital)
                //: %1 the turn's number, %2 a capital.
                return Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1. Click the state whose capital is %2.")),
                              {int64_t(FQuizPos + 1), AnswerText(Asked(), FRoundAsk)});
            if (FRoundAsk == TQuizAsk::Abbreviation)
                //: %1 the turn's number, %2 a postal abbreviation.
                return Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1. Click the state whose postal abbreviation is %2.")),
                              {int64_t(FQuizPos + 1), AnswerText(Asked(), FRoundAsk)});
            return Format(LoadText(Msg::FindPrompt), {int64_t(FQuizPos + 1), FTexts.StateName(Asked())});
        case TQuizMode::Identify:
            if (Finished())
                return Practice ? Tr(QT_TRANSLATE_NOOP("TQuiz", "You have finished the practice round.")) : LoadText(Msg::IdentifyFinished);
            if (FRoundAsk == TQuizAsk::Capital)
                //: %1 the turn's number.
                return Format(Tr(QT_TRANSLATE_NOOP(
                                  "TQuiz", "%1. Identify the highlighted state's capital by clicking it in the list.")),
                              {int64_t(FQuizPos + 1)});
            if (FRoundAsk == TQuizAsk::Abbreviation)
                //: %1 the turn's number.
                return Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1. Identify the highlighted state's postal abbreviation by "
                                                            "clicking it in the list.")),
                              {int64_t(FQuizPos + 1)});
            return Format(LoadText(Msg::IdentifyPrompt), {int64_t(FQuizPos + 1)});
        case TQuizMode::Explore:
            break;
    }
    // Explore, and any unlisted mode, shows the explore instructions.
    return LoadText(Msg::ExploreInstructions);
}

// The practise label is wrapped inside the time: for example "Practice 2: <score>, time 3:05".
std::string TQuiz::Score() const {
    std::string Line = FTexts.ScoreLine(FRightCount, FQuizPos, FRoundSize);
    if (FPractiseRound > 0)
        //: The score line of a practise round: %1 the round's number, %2 its score.
        Line = Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "Practice %1: %2")), {int64_t(FPractiseRound), Line});
    if (FClock)
        //: The score line with the clock: %1 the score, %2 the time ("3:05").
        Line = Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1, time %2")), {Line, ClockText(Elapsed())});
    return Line;
}

// This is empty when untimed, in a practise round, or when the kind has no best yet. From Explore,
// BestKey uses the last quiz's mode.
std::string TQuiz::BestNote() const {
    if (!FClock || FPractiseRound > 0) return {};
    const std::optional<TQuizScore> Best = FBests.Best(BestKey());
    if (!Best) return {};
    //: The best to beat at the start of a timed quiz: %n right answers, %1 the time ("3:05").
    return Format(Counted(QT_TRANSLATE_N_NOOP("TQuiz", "Your best: %n right in %1."), Best->Right),
                  {ClockText(Best->Millis)});
}

// FLastMode is used so the lines still read correctly when the results are viewed from Explore.
// For example "Austin (Texas): you clicked Oklahoma".
std::string TQuiz::MissLine(const TQuizMiss& Miss) const {
    const std::string Asked =
        FRoundAsk == TQuizAsk::Name
            ? Plain(Miss.Asked)
            //: A missed capital or abbreviation with its state: "Austin (Texas)".
            : Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1 (%2)")), {AnswerText(Miss.Asked, FRoundAsk), Plain(Miss.Asked)});
    if (FLastMode == TQuizMode::Find)
        //: A line of the results: %1 what was asked, %2 the state clicked instead.
        return Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1: you clicked %2")), {Asked, Plain(Miss.Answered)});
    //: A line of the results: %1 what was asked, %2 what was picked in the list instead.
    return Format(Tr(QT_TRANSLATE_NOOP("TQuiz", "%1: you picked %2")),
                  {Asked, Trim(AnswerText(Miss.Answered, FRoundAsk))});
}

// Without misses the count shown is the round's size: "All 48 right. Well done!"
std::string TQuiz::ResultsSummary() const {
    const int32_t Missed = int32_t(FMisses.size());
    if (Missed == 0)
        return Counted(QT_TRANSLATE_N_NOOP("TQuiz", "All %n right. Well done!"), FRoundSize);
    //: The head of the results: %n states missed, %1 the states asked ("%n right out of 48").
    return Format(Counted(QT_TRANSLATE_N_NOOP("TQuiz", "You missed %n state(s) of %1."), Missed),
                  {int64_t(FRoundSize)});
}

// Without a Counted callback the English rule applies.
std::string TQuiz::Counted(const char* Source, int32_t Count) const {
    return FTexts.Counted ? FTexts.Counted(Source, Count) : EnglishCounted(Source, Count);
}
