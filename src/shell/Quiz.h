#pragma once
// The two quizzes' rules: the order the states are asked in, the turn, the
// score, the marks on the states answered wrongly, the judging of an answer,
// what is asked (names, capitals, postal abbreviations), which states (all
// or a region), the practise rounds of the missed states, the clock and the
// best results. No widgets: the window shows what the quiz decides, and a
// click, a key and a test all reach the same rules through the same calls.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MapMode.h"
#include "StateFacts.h"
#include "StateList.h"

class ISettings;
class TRandom;

// The quizzes' modes are the map's.
using TQuizMode = TMapMode;

// What a quiz asks for: the state's name, its capital or its postal
// abbreviation.
enum class TQuizAsk : uint8_t { Name = 0, Capital = 1, Abbreviation = 2 };
constexpr int AskCount = 3;
// The choice's caption in the running language.
std::string AskName(TQuizAsk Ask);

// What the user chose for the quizzes; by default, a quiz of the names of
// all 48 states, untimed, its results shown on request only.
struct TQuizOptions {
    TQuizAsk Ask = TQuizAsk::Name;
    TRegion Region = TRegion::All;
    bool Clock = false;
    bool ResultsAtEnd = false;
    bool operator==(const TQuizOptions&) const = default;
};

// One answer that counted: the state that was asked, whether it was
// answered rightly, the feedback line that goes with it, and the state that
// was answered. A wrong Find answer also tells which way and how far the
// asked state lies from the one picked (Way), to be said and shown where it fits.
struct TQuizTurn {
    int Asked = -1;
    bool Right = false;
    std::string Feedback;
    int Answered = -1;
    std::string Way;
};

// A turn of the last round that was answered wrongly.
struct TQuizMiss {
    int Asked = -1;
    int Answered = -1;
};

// A quiz's result for the best: the right answers and the time it took.
struct TQuizScore {
    int32_t Right = 0;
    int64_t Millis = 0;
};
// More right answers win; among equals, the shorter time.
bool Beats(const TQuizScore& Result, const TQuizScore& Best);

// The kind of quiz a best belongs to.
struct TBestKey {
    TQuizMode Mode = TQuizMode::Find;
    TQuizAsk Ask = TQuizAsk::Name;
    TRegion Region = TRegion::All;
    bool operator<(const TBestKey& Other) const;
};

// The best result of each kind of timed quiz, kept in the settings as one
// value a kind ("BestFindNameAll" = "45 183000": right answers and
// milliseconds).
class TQuizBests {
public:
    using TWarn = std::function<void(const std::string& Warning)>;

    std::optional<TQuizScore> Best(const TBestKey& Key) const;
    // Keeps Result when it beats the best of its kind or there is none yet;
    // true when it did.
    bool Offer(const TBestKey& Key, const TQuizScore& Result);

    // The name of the settings value of Key.
    static std::string ValueName(const TBestKey& Key);
    // Reads every kind's value from the open settings key; a value that is
    // not a best is ignored and reported to Warn.
    void Read(ISettings& Settings, const TWarn& Warn);
    // Writes Key's best into the open settings key.
    void Write(ISettings& Settings, const TBestKey& Key) const;

private:
    std::map<TBestKey, TQuizScore> FBests;
};

// The texts a quiz speaks with that depend on who shows it.
struct TQuizTexts {
    // The name of a state (by its number) as the list shows it; the prompts
    // and the feedback use the names exactly as they come.
    std::function<std::string(int State)> StateName;
    // The score line: Right answers out of Turns taken, of Total turns.
    std::function<std::string(int32_t Right, int32_t Turns, int32_t Total)> ScoreLine;
    // One of the quiz's texts with a count (%n) in the running language's
    // plural forms; without it, English: "(s)" is "s" but for one.
    std::function<std::string(const char* Source, int32_t Count)> Counted;
    // Which way and how far the Asked state lies from the one Picked; without
    // it a wrong answer says nothing of the way.
    std::function<std::string(int Picked, int Asked)> WayFrom;
};

class TQuiz {
public:
    // Milliseconds from any fixed moment.
    using TClock = std::function<int64_t()>;

    // Random shuffles the order of every new quiz and practise round; it
    // must outlive the quiz.
    TQuiz(TQuizTexts Texts, TRandom& Random);

    // What the next quiz asks for and of which states; a quiz under way
    // goes on as it started.
    void SetAsk(TQuizAsk Ask) { FAsk = Ask; }
    TQuizAsk Ask() const { return FAsk; }
    void SetRegion(TRegion Region) { FRegion = Region; }
    TRegion Region() const { return FRegion; }
    // The capitals and abbreviations asked for (the built-in English ones
    // until set).
    void SetFacts(TStateFacts Facts);
    const TStateFacts& Facts() const { return FFacts; }
    // What a quiz asking Ask shows for State: its name, capital or
    // abbreviation.
    std::string AnswerText(int State, TQuizAsk Ask) const;
    std::string AnswerText(int State) const { return AnswerText(State, FAsk); }

    // The clock: off without one. With it a quiz is timed and a full quiz's
    // result is offered to the bests.
    void SetClock(TClock Clock) { FClock = std::move(Clock); }
    bool Timed() const { return bool(FClock); }
    // Milliseconds of the running or last timed quiz.
    int64_t Elapsed() const;

    // A mode chosen by the user. A quiz always starts afresh: a new order
    // from the random source, no turns, no right answers, no marks. Explore
    // leaves the last quiz and its marks as they are, for review.
    void SetMode(TQuizMode Mode);
    TQuizMode Mode() const { return FMode; }

    // A round of just the states the last round missed, in its mode (also
    // from Explore after it), in a new order; false (and nothing changes)
    // when it missed none or is not over.
    bool Practise();
    // The practise round under way or last played: 1 for the first after
    // a quiz, 0 for a quiz.
    int32_t PractiseRound() const { return FPractiseRound; }
    // The wrong answers of the running or last round, in the order asked.
    const std::vector<TQuizMiss>& Misses() const { return FMisses; }
    // A line of the results: what was asked and what was answered.
    std::string MissLine(const TQuizMiss& Miss) const;
    // The head of the results: how the round went.
    std::string ResultsSummary() const;

    // The states of the round.
    int32_t RoundSize() const { return FRoundSize; }
    // All the round's turns taken.
    bool Finished() const { return FQuizPos >= FRoundSize; }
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
    // The score line of the running or last quiz; with the clock, its time.
    std::string Score() const;

    // The best results; a timed full quiz offers its result when it ends.
    TQuizBests& Bests() { return FBests; }
    const TQuizBests& Bests() const { return FBests; }
    // The kind of the running or last quiz.
    TBestKey BestKey() const { return {FMode == TQuizMode::Explore ? FLastMode : FMode, FRoundAsk, FRoundRegion}; }
    // A line for the start of a timed quiz: the best to beat, or nothing.
    std::string BestNote() const;
    // The last round set a new best, beating an earlier one (BestSet: any
    // new best, the first of its kind too).
    bool BestBeaten() const { return FBestBeaten; }
    bool BestSet() const { return FBestSet; }

    int32_t QuizPos() const { return FQuizPos; }
    int32_t RightCount() const { return FRightCount; }
    // The order of the round's states; past RoundSize, the rest in any order.
    const std::array<uint8_t, StateCount>& QuizOrder() const { return FQuizOrder; }
    bool IsMarked(int State) const { return State >= 0 && State < StateCount && FMarks[State]; }

private:
    void StartRound(const std::vector<int>& States);
    void Shuffle(const std::vector<int>& States);
    TQuizTurn TakeTurn(bool Right, int Answered, std::string Feedback);
    void RoundOver();
    std::string Plain(int State) const;
    // Source (a text of the quiz's with %n) for Count, in the running language.
    std::string Counted(const char* Source, int32_t Count) const;

    TQuizTexts FTexts;
    TRandom& FRandom;
    TStateFacts FFacts;
    TClock FClock;
    TQuizBests FBests;
    TQuizMode FMode = TQuizMode::Explore;
    TQuizMode FLastMode = TQuizMode::Find;
    TQuizAsk FAsk = TQuizAsk::Name;
    TRegion FRegion = TRegion::All;
    // What the round under way was started with.
    TQuizAsk FRoundAsk = TQuizAsk::Name;
    TRegion FRoundRegion = TRegion::All;
    int32_t FRoundSize = StateCount;
    int32_t FPractiseRound = 0;
    int32_t FQuizPos = 0;
    int32_t FRightCount = 0;
    int64_t FStartTick = 0;
    int64_t FElapsed = 0;
    bool FBestBeaten = false;
    bool FBestSet = false;
    std::array<uint8_t, StateCount> FQuizOrder{};
    std::array<bool, StateCount> FMarks{};
    std::vector<TQuizMiss> FMisses;
};

// A time as the clock shows it: minutes and seconds ("3:05").
std::string ClockText(int64_t Millis);
