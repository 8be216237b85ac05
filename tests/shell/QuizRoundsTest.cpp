// The study rules of the quizzes without a window: practise rounds of the
// missed states, regions, capitals and abbreviations, the clock and the
// best results, and the capitals file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "FakePlatform.h"
#include "MessageTexts.h"
#include "Quiz.h"
#include "QuizTexts.h"
#include "QuizSettings.h"
#include "Random.h"
#include "ShellTestSupport.h"
#include "Startup.h"
#include "Text.h"

namespace {

// Maps a state index to its built-in name by indexing BuiltInStateNames. Every quiz here is built
// with it, so prompts and feedback carry the real names that the expected texts spell out. An
// index outside the list is not checked.
std::string NameOf(int State) { return BuiltInStateNames()[size_t(State)]; }

// State indices used throughout the tests. Each is a position in the list NameOf reads, so
// NameOf(Texas) is the name the expected feedback texts use.
constexpr int Georgia = 8, Maine = 16, Texas = 40, Oregon = 34, Oklahoma = 33, NewYork = 29;

// Plays the running round: the states in Wrong are answered with Instead
// (or the next state), the rest rightly. Returns the states asked, in order.
std::vector<int> PlayRound(TQuiz& Quiz, const std::set<int>& Wrong, int Instead = -1) {
    // Collects each asked state before answering, so the result gives the asking order even of a
    // shuffled practise round.
    std::vector<int> Asked;
    // Loops until the quiz says it is finished, taking the current state from Asked() on each
    // turn.
    while (!Quiz.Finished()) {
        const int State = Quiz.Asked();
        Asked.push_back(State);
        int Answer = State;
        // A wrong answer is Instead when given and different from the asked state, otherwise the
        // next index wrapped by StateCount. With 48 states, a miss of state 47 answers 0, and
        // Instead equal to the asked state falls back to the next index so the answer stays wrong.
        if (Wrong.count(State)) Answer = Instead >= 0 && Instead != State ? Instead : (State + 1) % StateCount;
        // Find is answered as a press on the map and every other mode as a pick from the list. A
        // turn that does not count comes back empty.
        const auto Turn = Quiz.Mode() == TQuizMode::Find ? Quiz.AnswerFind(Answer) : Quiz.AnswerIdentify(Answer);
        // An empty turn is reported as a failure.
        if (!Turn) ADD_FAILURE() << "no turn for " << State;
        // It also ends the loop, so a quiz that stops taking answers cannot spin forever.
        if (!Turn) break;
    }
    return Asked;
}

// Takes the vector by value and sorts the copy, so two orders of the same states compare equal
// while duplicates still show.
std::vector<int> Sorted(std::vector<int> States) {
    std::sort(States.begin(), States.end());
    return States;
}

TEST(QuizRounds, APractiseRoundAsksExactlyTheMissedStatesOnce) {
    struct TCase {
        TQuizMode Mode;
        std::set<int> Wrong;
    };
    // Each case is a mode and the states to answer wrongly. The empty set checks that a perfect
    // round leaves nothing to practise.
    const TCase Cases[] = {
        {TQuizMode::Find, {Texas}},
        {TQuizMode::Find, {0, 5, 17, 47}},
        {TQuizMode::Identify, {Georgia, Maine, Oregon}},
        {TQuizMode::Identify, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << uint32_t(Case.Mode) << " missing " << Case.Wrong.size());
        // Seeding the shared source before the quiz is built fixes the asking order, so a failure
        // reproduces.
        RandomSource().Seed(11);
        // The quiz takes NameOf and ScoreText for its texts and the shared random source. The two
        // further slots stay null.
        TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
        Quiz.SetMode(Case.Mode);
        // Asked before any answer, Practise must refuse while a whole quiz is still running.
        EXPECT_FALSE(Quiz.Practise()) << "a running quiz has nothing to practise yet";
        const std::vector<int> Asked = PlayRound(Quiz, Case.Wrong);
        // A whole quiz takes StateCount turns.
        ASSERT_EQ(Asked.size(), size_t(StateCount));
        // The misses in the order they were asked, each with its answer.
        std::vector<int> MissedInOrder;
        // Misses are expected in asking order, not sorted. Each records the next-index answer
        // PlayRound gave, so a miss of 17 holds 17 asked and 18 answered.
        for (int State : Asked)
            if (Case.Wrong.count(State)) MissedInOrder.push_back(State);
        ASSERT_EQ(Quiz.Misses().size(), MissedInOrder.size());
        for (size_t I = 0; I < MissedInOrder.size(); ++I) {
            EXPECT_EQ(Quiz.Misses()[I].Asked, MissedInOrder[I]);
            EXPECT_EQ(Quiz.Misses()[I].Answered, (MissedInOrder[I] + 1) % StateCount);
        }

        // With no misses, Practise refuses, the round counter stays at 0 and the summary is the
        // all-right line.
        if (Case.Wrong.empty()) {
            EXPECT_FALSE(Quiz.Practise());
            EXPECT_EQ(Quiz.PractiseRound(), 0);
            EXPECT_EQ(Quiz.ResultsSummary(), "All 48 right. Well done!");
            continue;
        }
        // Practise turns the same quiz object into practise round 1 over just the missed states,
        // keeping the mode it had.
        ASSERT_TRUE(Quiz.Practise());
        EXPECT_EQ(Quiz.Mode(), Case.Mode);
        EXPECT_EQ(Quiz.PractiseRound(), 1);
        EXPECT_EQ(Quiz.RoundSize(), int32_t(Case.Wrong.size()));
        // A round of its own on the score line, its marks fresh.
        EXPECT_EQ(Quiz.Score(), "Practice 1: " + ScoreText(0, 0, int32_t(Case.Wrong.size())));
        // Marks left by the whole round are cleared for the states being practised.
        for (int State : Case.Wrong) EXPECT_FALSE(Quiz.IsMarked(State));
        // Every practised state is answered rightly. The states asked are compared sorted because
        // practise shuffles them.
        const std::vector<int> Practised = PlayRound(Quiz, {});
        // Built from the set, the expected list is already sorted; Sorted only keeps the two sides
        // alike.
        EXPECT_EQ(Sorted(Practised), Sorted(std::vector<int>(Case.Wrong.begin(), Case.Wrong.end())));
        EXPECT_EQ(Quiz.RightCount(), int32_t(Case.Wrong.size()));
        EXPECT_EQ(Quiz.Prompt(), "You have finished the practice round.");
        // All right: nothing left to practise.
        EXPECT_FALSE(Quiz.Practise());
    }
}

TEST(QuizRounds, PractiseAgainAsksOnlyWhatThePractiseMissed) {
    // After four misses in the whole round, two of them are missed again in practise. The second
    // practise asks only those two, and a third, started from Explore, asks the one left.
    RandomSource().Seed(3);
    TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
    Quiz.SetMode(TQuizMode::Find);
    PlayRound(Quiz, {Georgia, Maine, Texas, Oregon});
    ASSERT_TRUE(Quiz.Practise());
    PlayRound(Quiz, {Maine, Texas});
    // ScoreText takes the right count, the turns taken and the round size, as the later calls
    // show. Georgia and Oregon right while Maine and Texas are missed gives 2 of 4 turns in a
    // round of 4.
    EXPECT_EQ(Quiz.Score(), "Practice 1: " + ScoreText(2, 4, 4));
    // Maine, missed again, carries a mark; Georgia, answered rightly in practise, has none.
    EXPECT_TRUE(Quiz.IsMarked(Maine));
    EXPECT_FALSE(Quiz.IsMarked(Georgia));
    ASSERT_TRUE(Quiz.Practise());
    EXPECT_EQ(Quiz.PractiseRound(), 2);
    // Round 2 asks Maine and Texas, and only Texas is missed again.
    EXPECT_EQ(Sorted(PlayRound(Quiz, {Texas})), (std::vector<int>{Maine, Texas}));
    // Practised from Explore, in the mode of the round before.
    Quiz.SetMode(TQuizMode::Explore);
    // Practise from Explore goes back to Find, the mode of the last round, rather than staying in
    // Explore.
    ASSERT_TRUE(Quiz.Practise());
    EXPECT_EQ(Quiz.Mode(), TQuizMode::Find);
    EXPECT_EQ(PlayRound(Quiz, {}), std::vector<int>{Texas});
    // A new quiz is a whole quiz again.
    Quiz.SetMode(TQuizMode::Find);
    // Setting a quiz mode starts a whole quiz, so the round counter drops to 0 and the round size
    // returns to all 48.
    EXPECT_EQ(Quiz.PractiseRound(), 0);
    EXPECT_EQ(Quiz.RoundSize(), StateCount);
    EXPECT_EQ(Quiz.Score(), ScoreText(0, 0, 48));
}

TEST(QuizRounds, PractiseOrderIsShuffledFromTheRandomSource) {
    // The same seed gives the same order, and over a few seeds the
    // practise does not just repeat the order of the misses.
    const std::set<int> Wrong = {1, 2, 3, 4, 5, 6, 7, 8};
    // Gathers each seed's practise order. Two or more different orders show the order comes from
    // the random source, not from the order of the misses.
    std::set<std::vector<int>> Orders;
    for (uint32_t Seed : {1u, 2u, 3u, 4u}) {
        RandomSource().Seed(Seed);
        TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
        Quiz.SetMode(TQuizMode::Identify);
        PlayRound(Quiz, Wrong);
        std::vector<int> Missed;
        // The missed states as the quiz recorded them, in asking order.
        for (const TQuizMiss& Miss : Quiz.Misses()) Missed.push_back(Miss.Asked);
        ASSERT_TRUE(Quiz.Practise());
        const std::vector<int> Practised = PlayRound(Quiz, {});
        // Whatever the order, practise asks exactly the missed states.
        EXPECT_EQ(Sorted(Practised), Sorted(Missed));
        Orders.insert(Practised);
    }
    EXPECT_GT(Orders.size(), 1u);
}

TEST(QuizRounds, RegionsHoldTheCensusBureausStates) {
    struct TCase {
        TRegion Region;
        size_t Count;
        std::vector<int> Members, Others;
    };
    // Each case gives a region's size, some members and some non-members. All holds indices 0
    // through 47 but not -1 or 48, so indices out of range fall outside it.
    const TCase Cases[] = {
        {TRegion::All, 48, {0, Texas, 47}, {-1, 48}},
        {TRegion::Northeast, 9, {Maine, NewYork, 35 /* Pennsylvania */, 5 /* Connecticut */}, {Georgia, 6 /* Delaware */}},
        {TRegion::Midwest, 12, {12 /* Iowa */, 32 /* Ohio */, 31 /* North Dakota */}, {14 /* Kentucky */, Oklahoma}},
        {TRegion::South, 16, {Georgia, Texas, Oklahoma, 6 /* Delaware */, 45 /* West Virginia */}, {22 /* Missouri */}},
        {TRegion::West, 11, {Oregon, 23 /* Montana */, 28 /* New Mexico */}, {Texas, 38 /* South Dakota */}},
    };
    size_t Regional = 0;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(RegionName(Case.Region));
        EXPECT_EQ(RegionStates(Case.Region).size(), Case.Count);
        for (int State : Case.Members) EXPECT_TRUE(InRegion(State, Case.Region)) << State;
        for (int State : Case.Others) EXPECT_FALSE(InRegion(State, Case.Region)) << State;
        // All is left out of the sum. The four region sizes, 9 + 12 + 16 + 11 = 48, add up to
        // StateCount.
        if (Case.Region != TRegion::All) Regional += Case.Count;
    }
    // Every state in exactly one region.
    EXPECT_EQ(Regional, size_t(StateCount));
    // RegionOf names a specific region for every state, never All. Together with the sum above,
    // this puts each state in exactly one region.
    for (int State = 0; State < StateCount; ++State) EXPECT_NE(RegionOf(State), TRegion::All) << State;
}

TEST(QuizRounds, ARegionQuizAsksOnlyItsStatesAndAStateOutsideIsWrong) {
    struct TCase {
        TQuizMode Mode;
        TRegion Region;
        int Outside;
        std::string Feedback;  // for a press outside the region in Find
    };
    const TCase Cases[] = {
        {TQuizMode::Find, TRegion::Northeast, Georgia, "Sorry - Georgia is not in the Northeast."},
        {TQuizMode::Find, TRegion::West, Texas, "Sorry - Texas is not in the West."},
        {TQuizMode::Identify, TRegion::Midwest, Texas, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(RegionName(Case.Region));
        // No reseed here, so the first state depends on where the shared source stands. The test
        // therefore keeps First rather than a fixed state.
        TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
        // The region is set before the mode, so the quiz that SetMode starts is limited to it.
        Quiz.SetRegion(Case.Region);
        Quiz.SetMode(Case.Mode);
        const std::vector<int> Members = RegionStates(Case.Region);
        // The round size and the score follow the region's member count, for example 9 in the
        // Northeast.
        EXPECT_EQ(Quiz.RoundSize(), int32_t(Members.size()));
        EXPECT_EQ(Quiz.Score(), ScoreText(0, 0, int32_t(Members.size())));
        const int First = Quiz.Asked();
        const auto Turn =
            Case.Mode == TQuizMode::Find ? Quiz.AnswerFind(Case.Outside) : Quiz.AnswerIdentify(Case.Outside);
        ASSERT_TRUE(Turn);
        EXPECT_FALSE(Turn->Right);
        // The miss marks the state that was asked, not the outside state that was pressed.
        EXPECT_TRUE(Quiz.IsMarked(First));
        EXPECT_FALSE(Quiz.IsMarked(Case.Outside));
        // The feedback is checked only for the Find cases; the Identify case leaves it empty.
        if (!Case.Feedback.empty()) {
            EXPECT_EQ(Turn->Feedback, Case.Feedback);
        }
        std::vector<int> Asked = PlayRound(Quiz, {});
        Asked.insert(Asked.begin(), First);
        // Comparing the sorted asked states with Members directly needs RegionStates to list the
        // members in ascending order.
        EXPECT_EQ(Sorted(Asked), Members);
        // One miss and the rest right gives, in the Northeast, 8 right of 9 turns in a round of 9.
        EXPECT_EQ(Quiz.Score(), ScoreText(int32_t(Members.size()) - 1, int32_t(Members.size()), int32_t(Members.size())));
        // The practise of a region quiz is its miss.
        ASSERT_TRUE(Quiz.Practise());
        // A practise of a single miss asks that state at once.
        EXPECT_EQ(Quiz.Asked(), First);
    }
}

TEST(QuizRounds, CapitalsAndAbbreviationsAreAskedAndJudgedInBothQuizzes) {
    struct TCase {
        TQuizMode Mode;
        TQuizAsk Ask;
        int Answer;  // Texas is asked
        std::string Prompt, Feedback, MissLine;
    };
    // In every case Texas is asked in a quiz of the South. Only the answer Texas is right, and
    // Oregon also lies outside the South.
    const TCase Cases[] = {
        {TQuizMode::Find, TQuizAsk::Capital, Texas, "1. Click the state whose capital is Austin.",
         "Yes! Austin is the capital of Texas.", ""},
        {TQuizMode::Find, TQuizAsk::Capital, Oklahoma, "1. Click the state whose capital is Austin.",
         "Sorry - you clicked Oklahoma; Austin is the capital of Texas.", "Austin (Texas): you clicked Oklahoma"},
        {TQuizMode::Find, TQuizAsk::Abbreviation, Texas, "1. Click the state whose postal abbreviation is TX.",
         "Yes! TX is Texas.", ""},
        {TQuizMode::Find, TQuizAsk::Abbreviation, Oklahoma, "1. Click the state whose postal abbreviation is TX.",
         "Sorry - you clicked Oklahoma; TX is Texas.", "TX (Texas): you clicked Oklahoma"},
        // Outside the region the quiz asks: its own feedback, whatever is asked.
        {TQuizMode::Find, TQuizAsk::Abbreviation, Oregon, "1. Click the state whose postal abbreviation is TX.",
         "Sorry - Oregon is not in the South.", "TX (Texas): you clicked Oregon"},
        {TQuizMode::Identify, TQuizAsk::Capital, Texas,
         "1. Identify the highlighted state's capital by clicking it in the list.", "Yes! The capital of Texas is Austin.",
         ""},
        {TQuizMode::Identify, TQuizAsk::Capital, Oregon,
         "1. Identify the highlighted state's capital by clicking it in the list.",
         "Sorry - the capital of Texas is Austin, not Salem.", "Austin (Texas): you picked Salem"},
        {TQuizMode::Identify, TQuizAsk::Abbreviation, Oklahoma,
         "1. Identify the highlighted state's postal abbreviation by clicking it in the list.",
         "Sorry - Texas is TX, not OK.", "TX (Texas): you picked OK"},
        {TQuizMode::Identify, TQuizAsk::Name, Oklahoma, Format(LoadText(Msg::IdentifyPrompt), {int64_t(1)}),
         Format(LoadText(Msg::IdentifyWrong), {NameOf(Texas), NameOf(Oklahoma)}), "Texas: you picked Oklahoma"},
        {TQuizMode::Find, TQuizAsk::Name, Oklahoma, Format(LoadText(Msg::FindPrompt), {int64_t(1), NameOf(Texas)}),
         Format(LoadText(Msg::FindWrong), {NameOf(Oklahoma), NameOf(Texas)}), "Texas: you clicked Oklahoma"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Feedback);
        // A quiz of the South, until one asks Texas first.
        TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
        Quiz.SetAsk(Case.Ask);
        Quiz.SetRegion(TRegion::South);
        // Tries seeds 1 to 199, restarting the quiz with SetMode each time, until a South quiz
        // asks Texas first. SetAsk and SetRegion come before the loop, so they hold for every
        // restart.
        for (uint32_t Seed = 1; Seed < 200; ++Seed) {
            RandomSource().Seed(Seed);
            Quiz.SetMode(Case.Mode);
            if (Quiz.Asked() == Texas) break;
        }
        // Fails when none of the seeds starts with Texas.
        ASSERT_EQ(Quiz.Asked(), Texas);
        // A choice made during the quiz waits for the next one.
        Quiz.SetRegion(TRegion::All);
        EXPECT_EQ(Quiz.Prompt(), Case.Prompt);
        const auto Turn = Case.Mode == TQuizMode::Find ? Quiz.AnswerFind(Case.Answer) : Quiz.AnswerIdentify(Case.Answer);
        ASSERT_TRUE(Turn);
        EXPECT_EQ(Turn->Right, Case.Answer == Texas);
        EXPECT_EQ(Turn->Feedback, Case.Feedback);
        // Only a wrong answer leaves a miss. MissLine shows the asked text, the state in brackets
        // and what was given, with "clicked" in Find and "picked" in Identify.
        if (!Case.MissLine.empty()) {
            ASSERT_EQ(Quiz.Misses().size(), 1u);
            EXPECT_EQ(Quiz.MissLine(Quiz.Misses().front()), Case.MissLine);
        }
    }
}

TEST(QuizRounds, TheAnswerTextFollowsWhatIsAsked) {
    TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
    // Without a kind, AnswerText gives the state's name.
    EXPECT_EQ(Quiz.AnswerText(Texas), NameOf(Texas));
    EXPECT_EQ(Quiz.AnswerText(Texas, TQuizAsk::Capital), "Austin");
    EXPECT_EQ(Quiz.AnswerText(Georgia, TQuizAsk::Abbreviation), "GA");
    // Index 48 is past the last state and gives empty text.
    EXPECT_EQ(Quiz.AnswerText(48, TQuizAsk::Capital), "");
    // Capitals and abbreviations are each the answer of one state only.
    for (TQuizAsk Ask : {TQuizAsk::Capital, TQuizAsk::Abbreviation}) {
        std::set<std::string> Seen;
        // All 48 texts go into a set; a size of 48 means no two states share a capital or an
        // abbreviation.
        for (int State = 0; State < StateCount; ++State) Seen.insert(Quiz.AnswerText(State, Ask));
        EXPECT_EQ(Seen.size(), size_t(StateCount));
    }
    // The asked kind is the one the quiz started with.
    Quiz.SetAsk(TQuizAsk::Capital);
    Quiz.SetMode(TQuizMode::Find);
    Quiz.SetAsk(TQuizAsk::Name);
    EXPECT_NE(Quiz.Prompt().find(Quiz.AnswerText(Quiz.Asked(), TQuizAsk::Capital)), std::string::npos);
}

// Bests -----------------------------------------------------------------------------

TEST(QuizRounds, ABestIsMostRightThenLeastTime) {
    struct TCase {
        TQuizScore Result, Best;
        bool Beats;
    };
    // Beats compares the right count first and the time only on a tie. 40 right in 200000 ms beats
    // 39 in 100000 ms, while an equal count in equal time does not beat.
    const TCase Cases[] = {
        {{40, 200000}, {39, 100000}, true},  {{39, 100000}, {40, 200000}, false},
        {{40, 99000}, {40, 100000}, true},   {{40, 100000}, {40, 100000}, false},
        {{40, 101000}, {40, 100000}, false}, {{0, 1000}, {0, 2000}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Result.Right << "/" << Case.Result.Millis << " over "
                                        << Case.Best.Right << "/" << Case.Best.Millis);
        EXPECT_EQ(Beats(Case.Result, Case.Best), Case.Beats);
        TQuizBests Bests;
        const TBestKey Key{TQuizMode::Identify, TQuizAsk::Capital, TRegion::South};
        // A fresh TQuizBests takes any first offer for a key and reports it as kept.
        EXPECT_TRUE(Bests.Offer(Key, Case.Best));
        // A tie keeps the earlier best.
        EXPECT_EQ(Bests.Offer(Key, Case.Result), Case.Beats);
        const TQuizScore Kept = *Bests.Best(Key);
        EXPECT_EQ(Kept.Right, (Case.Beats ? Case.Result : Case.Best).Right);
        EXPECT_EQ(Kept.Millis, (Case.Beats ? Case.Result : Case.Best).Millis);
        // Each kind keeps its own.
        EXPECT_FALSE(Bests.Best({TQuizMode::Find, TQuizAsk::Capital, TRegion::South}));
        EXPECT_FALSE(Bests.Best({TQuizMode::Identify, TQuizAsk::Name, TRegion::South}));
        EXPECT_FALSE(Bests.Best({TQuizMode::Identify, TQuizAsk::Capital, TRegion::All}));
    }
}

TEST(QuizRounds, ATimedQuizKeepsItsBestAndTellsWhenItWasBeaten) {
    // A fake clock starting at 5000 ms. The lambda captures it by reference, so the test moves
    // time by changing Now.
    int64_t Now = 5000;
    TQuiz Quiz({NameOf, ScoreText, nullptr, nullptr}, RandomSource());
    Quiz.SetClock([&] { return Now; });
    Quiz.SetRegion(TRegion::Northeast);
    struct TRound {
        std::set<int> Wrong;
        int64_t Millis;
        bool Set, Beaten;
        std::string NoteBefore;
    };
    // Rounds of the Northeast's 9 states. The first, 8 right in 1:00, sets the first best. A
    // slower 8 does not beat it, 8 in 0:59 does, and 9 right in 2:05 beats it despite the time.
    // The same 9 in 2:05 again ties and keeps the earlier best.
    const TRound Rounds[] = {
        {{Maine}, 60000, true, false, ""},
        {{Maine}, 61000, false, false, "Your best: 8 right in 1:00."},
        {{Maine}, 59000, true, true, "Your best: 8 right in 1:00."},
        {{}, 125000, true, true, "Your best: 8 right in 0:59."},
        {{}, 125000, false, false, "Your best: 9 right in 2:05."},
    };
    for (const TRound& Round : Rounds) {
        SCOPED_TRACE(Round.Millis);
        Quiz.SetMode(TQuizMode::Find);
        // BestNote shows the stored best for this kind before play, with the time through
        // ClockText, so 60000 ms reads 1:00.
        EXPECT_EQ(Quiz.BestNote(), Round.NoteBefore);
        // The clock starts with SetMode, so a new round shows 0:00.
        EXPECT_EQ(Quiz.Score(), ScoreText(0, 0, 9) + ", time 0:00");
        Now += Round.Millis / 2;
        // A reading halfway through shows that the clock runs between SetMode and the last answer.
        EXPECT_EQ(Quiz.Elapsed(), Round.Millis / 2);
        Now += Round.Millis / 2;
        PlayRound(Quiz, Round.Wrong);
        // Time passing after the last answer must not be counted.
        Now += 4321;  // the clock stops with the last answer
        EXPECT_EQ(Quiz.Elapsed(), Round.Millis);
        EXPECT_EQ(Quiz.Score(), ScoreText(9 - int32_t(Round.Wrong.size()), 9, 9) + ", time " + ClockText(Round.Millis));
        EXPECT_EQ(Quiz.BestSet(), Round.Set);
        EXPECT_EQ(Quiz.BestBeaten(), Round.Beaten);
    }
    // A practise round is timed but makes no best.
    Quiz.SetMode(TQuizMode::Find);
    // Two misses give 7 of 9, which does not beat the stored 9.
    PlayRound(Quiz, {Maine, NewYork});
    EXPECT_FALSE(Quiz.BestSet());
    ASSERT_TRUE(Quiz.Practise());
    EXPECT_EQ(Quiz.BestNote(), "");
    PlayRound(Quiz, {});
    EXPECT_FALSE(Quiz.BestSet());
    // The stored best is still the 9 right from the fourth round.
    EXPECT_EQ(Quiz.Bests().Best(Quiz.BestKey())->Right, 9);
    // Other kinds have none; without the clock there is none to set.
    Quiz.SetAsk(TQuizAsk::Capital);
    Quiz.SetMode(TQuizMode::Find);
    EXPECT_EQ(Quiz.BestNote(), "");
    // Without a clock, the score has no time and no best is set.
    Quiz.SetClock(nullptr);
    PlayRound(Quiz, {});
    EXPECT_FALSE(Quiz.BestSet());
    EXPECT_FALSE(Quiz.Bests().Best(Quiz.BestKey()));
    EXPECT_EQ(Quiz.Score(), ScoreText(9, 9, 9));
}

TEST(QuizRounds, BestsAreKeptInTheSettingsAndReadBack) {
    TFakeRegistry Registry;
    TFakeSettings Settings(Registry);
    const std::string Key = "Software\\Qev Software\\Pelora";
    // Opens the key with creation allowed so the writes below have somewhere to go.
    ASSERT_TRUE(Settings.OpenKey(Key, true));
    TQuizBests Written;
    const TBestKey FindAll{TQuizMode::Find, TQuizAsk::Name, TRegion::All};
    const TBestKey IdentifyWest{TQuizMode::Identify, TQuizAsk::Abbreviation, TRegion::West};
    Written.Offer(FindAll, {45, 183000});
    Written.Offer(IdentifyWest, {11, 42500});
    // Write stores only the given key, under a value name built from the mode, the kind asked and
    // the region. The text holds the right count and the milliseconds separated by a space.
    Written.Write(Settings, FindAll);
    Written.Write(Settings, IdentifyWest);
    EXPECT_EQ(Registry.Strings[Key]["BestFindNameAll"], "45 183000");
    EXPECT_EQ(Registry.Strings[Key]["BestIdentifyAbbreviationWest"], "11 42500");

    TQuizBests Read;
    std::vector<std::string> Warnings;
    Read.Read(Settings, [&](const std::string& Warning) { Warnings.push_back(Warning); });
    EXPECT_TRUE(Warnings.empty());
    ASSERT_TRUE(Read.Best(FindAll));
    EXPECT_EQ(Read.Best(FindAll)->Right, 45);
    EXPECT_EQ(Read.Best(FindAll)->Millis, 183000);
    EXPECT_EQ(Read.Best(IdentifyWest)->Millis, 42500);
    // A key that was never written reads as no best.
    EXPECT_FALSE(Read.Best({TQuizMode::Find, TQuizAsk::Name, TRegion::West}));
}

TEST(QuizRounds, ACorruptStoredBestIsIgnoredWithAWarning) {
    const std::string Key = "Software\\Qev Software\\Pelora";
    const std::string Name = "BestFindCapitalMidwest";
    struct TCase {
        std::string Value;
        bool Kept;
    };
    // A valid value first, then values that are all refused: empty, one field, a word, a count of
    // 49, negative numbers, a third field, exponent notation and an oversized time.
    const TCase Cases[] = {
        {"12 64000", true}, {"", false},      {"12", false},           {"twelve 64000", false},
        {"49 64000", false}, {"-1 64000", false}, {"12 -5", false},      {"12 64000 7", false},
        {"12 1e5", false},   {"12 99999999999999", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        TFakeRegistry Registry;
        TFakeSettings Settings(Registry);
        ASSERT_TRUE(Settings.OpenKey(Key, true));
        Settings.WriteString(Name, Case.Value);
        Settings.WriteString("BestIdentifyNameAll", "30 1000");
        TQuizBests Bests;
        std::vector<std::string> Warnings;
        Bests.Read(Settings, [&](const std::string& Warning) { Warnings.push_back(Warning); });
        const TBestKey Kind{TQuizMode::Find, TQuizAsk::Capital, TRegion::Midwest};
        EXPECT_EQ(Bests.Best(Kind).has_value(), Case.Kept);
        // A missing value is no best and no warning; a bad one is named.
        const bool Warned = !Case.Kept && !Case.Value.empty();
        ASSERT_EQ(Warnings.size(), Warned ? 1u : 0u);
        if (Warned) {
            // A warning names the value it refused.
            EXPECT_NE(Warnings[0].find(Name), std::string::npos) << Warnings[0];
        }
        // The good values around it are read all the same.
        ASSERT_TRUE(Bests.Best({TQuizMode::Identify, TQuizAsk::Name, TRegion::All}));
    }
    // A value of another kind than text.
    TFakeRegistry Registry;
    TFakeSettings Settings(Registry);
    ASSERT_TRUE(Settings.OpenKey(Key, true));
    // A value stored as a flag rather than text is refused with one warning.
    Settings.WriteBool(Name, true);
    TQuizBests Bests;
    std::vector<std::string> Warnings;
    Bests.Read(Settings, [&](const std::string& Warning) { Warnings.push_back(Warning); });
    EXPECT_EQ(Warnings.size(), 1u);
    EXPECT_FALSE(Bests.Best({TQuizMode::Find, TQuizAsk::Capital, TRegion::Midwest}));
}

TEST(QuizRounds, ClockTextShowsMinutesAndSeconds) {
    // ClockText drops the part below a whole second. 999 ms shows 0:00, 59999 shows 0:59, and
    // 605000 ms is 605 s, or 10:05. A negative time shows 0:00.
    const std::pair<int64_t, const char*> Cases[] = {
        {0, "0:00"}, {999, "0:00"}, {59999, "0:59"}, {60000, "1:00"}, {605000, "10:05"}, {-5, "0:00"}};
    for (const auto& [Millis, Text] : Cases) EXPECT_EQ(ClockText(Millis), Text) << Millis;
}

TEST(QuizRounds, TheClockAndTheBestsLiveInTheProgramsSettings) {
    // Clears the global startup state and points the global Settings at a fake, so nothing carries
    // over between tests.
    ResetStartupState();
    TFakePlatform Fake;
    Settings = Fake.CreateSettings();
    // Off until chosen; written at once, and read back by the next start.
    EXPECT_FALSE(ReadClockSetting());
    WriteClockSetting(true);
    // The clock choice is stored as the number 1 under the program key.
    EXPECT_EQ(Fake.Registry.Numbers[ProgramKey]["Clock"], 1);
    EXPECT_TRUE(ReadClockSetting());
    WriteClockSetting(false);
    EXPECT_FALSE(ReadClockSetting());
    EXPECT_FALSE(ReadResultsSetting());
    WriteResultsSetting(true);
    EXPECT_TRUE(ReadResultsSetting());
    // The results choice is kept apart from the clock choice.
    EXPECT_FALSE(ReadClockSetting());
    // A Clock value stored as text rather than a number reads as off.
    Fake.Registry.Numbers[ProgramKey].erase("Clock");
    Fake.Registry.Strings[ProgramKey]["Clock"] = "yes";
    EXPECT_FALSE(ReadClockSetting());

    TQuizBests Bests;
    const TBestKey Key{TQuizMode::Find, TQuizAsk::Name, TRegion::South};
    Bests.Offer(Key, {15, 90500});
    WriteBestSetting(Bests, Key);
    // Bad text under another key gives one warning, and the good key is still read.
    Fake.Registry.Strings[ProgramKey]["BestIdentifyNameAll"] = "garbage";
    TQuizBests Read;
    std::vector<std::string> Warnings;
    ReadBestSettings(Read, [&](const std::string& Warning) { Warnings.push_back(Warning); });
    ASSERT_TRUE(Read.Best(Key));
    EXPECT_EQ(Read.Best(Key)->Millis, 90500);
    EXPECT_EQ(Warnings.size(), 1u);

    // Settings that cannot be opened: off, no bests, nothing raised.
    Fake.Registry.Broken = true;
    WriteClockSetting(true);
    EXPECT_FALSE(ReadClockSetting());
    TQuizBests None;
    ReadBestSettings(None, nullptr);
    EXPECT_FALSE(None.Best(Key));
    // Resets again so later tests start clean.
    ResetStartupState();
}

// The capitals file ----------------------------------------------------------------

std::string Lines(std::vector<std::string> Each, const std::string& Break = "\n") {
    // Each line is followed by Break, the last one too, so the text ends in a break.
    std::string Text;
    for (const std::string& Line : Each) Text += Line + Break;
    return Text;
}

TEST(QuizRounds, ACapitalsFileReplacesTheBuiltInFactsOrIsRefused) {
    // The built-in facts, with no translation, serve as the base a file may override.
    const TStateFacts Base = LocalStateFacts(nullptr);
    std::vector<std::string> Blank(StateCount, "");
    std::vector<std::string> Full;
    // Line "C<index>" tab "X<letter>", the letter cycling A to Z by index mod 26. Texas, 40, gives
    // 40 mod 26 = 14, so "C40" and "XO".
    for (int State = 0; State < StateCount; ++State) Full.push_back("C" + std::to_string(State) + "\tX" + char('A' + State % 26));
    std::vector<std::string> WithTexas = Blank;
    // A line with only a capital replaces the capital and keeps the built-in abbreviation.
    WithTexas[Texas] = "Ciudad de Austin";
    std::vector<std::string> BadCode = Blank;
    BadCode[3] = "Sacramento\tcal";
    std::vector<std::string> ThreeFields = Blank;
    ThreeFields[47] = "Cheyenne\tWY\tx";
    struct TCase {
        std::string Name, Bytes;
        bool Used;
        TFactsFileError Error;
        size_t Line;
        std::string TexasCapital, TexasCode;
    };
    const TCase Cases[] = {
        {"every line", Lines(Full), true, {}, 0, "C40", "XO"},
        {"CR LF", Lines(Full, "\r\n"), true, {}, 0, "C40", "XO"},
        {"blank lines keep the built-in", Lines(Blank), true, {}, 0, "Austin", "TX"},
        {"one capital", Lines(WithTexas), true, {}, 0, "Ciudad de Austin", "TX"},
        {"Windows-1252", Lines(WithTexas).replace(Lines(WithTexas).find("Ciudad"), 6, "Ci\xfa" "dad"), true, {}, 0,
         "Ci\xc3\xba" "dad de Austin", "TX"},
        {"UTF-16", std::string("\xff\xfe", 2) + [&] {
             // UTF-16 little-endian: a byte order mark, then each byte followed by a zero byte.
             std::string Wide;
             for (char C : Lines(WithTexas)) Wide += std::string{C, '\0'};
             return Wide;
         }(), true, {}, 0, "Ciudad de Austin", "TX"},
        {"no text", std::string("Austin\0TX\n", 10), false, TFactsFileError::NotText, 0, "", ""},
        {"too few", Lines(std::vector<std::string>(47, "")), false, TFactsFileError::LineCount, 47, "", ""},
        {"too many", Lines(std::vector<std::string>(49, "")), false, TFactsFileError::LineCount, 49, "", ""},
        {"a bad abbreviation", Lines(BadCode), false, TFactsFileError::BadLine, 4, "", ""},
        {"three fields", Lines(ThreeFields), false, TFactsFileError::BadLine, 48, "", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TFactsFileResult Result = ParseFactsText(Case.Bytes, Base);
        ASSERT_EQ(Result.Facts.has_value(), Case.Used);
        if (!Case.Used) {
            EXPECT_EQ(Result.Error, Case.Error);
            EXPECT_EQ(Result.Line, Case.Line);
            continue;
        }
        EXPECT_EQ(Result.Facts->Capitals[Texas], Case.TexasCapital);
        EXPECT_EQ(Result.Facts->Abbreviations[Texas], Case.TexasCode);
        // Accepted facts always hold one capital per state.
        ASSERT_EQ(Result.Facts->Capitals.size(), size_t(StateCount));
    }
}

TEST(QuizRounds, ACapitalsFileThatIsRefusedIsNamedInAWarning) {
    TTempFolder Folder;
    const TStateFacts Base = LocalStateFacts(nullptr);
    // A path inside a temporary folder, so the cases never touch real files.
    const std::string Path = Folder.Path() + "capitals.txt";
    struct TCase {
        const char* Name;
        std::optional<std::string> Bytes;  // nothing: no file
        std::string Warning;               // a part of it; empty: none
        std::string TexasCapital;
    };
    const TCase Cases[] = {
        {"no file", std::nullopt, "", "Austin"},
        {"too short", std::string("Montgomery\n"), "holds 1 lines instead of 48", "Austin"},
        {"not text", std::string("a\0b", 3), "is not text", "Austin"},
        {"good", Lines(std::vector<std::string>(StateCount, "Somewhere")), "", "Somewhere"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Removes the file before each case, so the "no file" case really has none and no case
        // sees the last one's bytes.
        std::remove(Path.c_str());
        if (Case.Bytes) WriteTextFile(Path, *Case.Bytes);
        // Warning starts filled to show that ReadFactsFile clears it when there is nothing to warn
        // about.
        std::string Warning = "left over";
        // A refused or missing file leaves the base facts, so Texas keeps Austin.
        const TStateFacts Facts = ReadFactsFile(Path, Base, Warning);
        EXPECT_EQ(Facts.Capitals[Texas], Case.TexasCapital);
        if (Case.Warning.empty()) {
            EXPECT_EQ(Warning, "");
        } else {
            EXPECT_NE(Warning.find(Case.Warning), std::string::npos) << Warning;
            // A warning names the file's path as well as the reason.
            EXPECT_NE(Warning.find(Path), std::string::npos) << Warning;
        }
    }
}

TEST(QuizRounds, SpanishCapitalsComeFromTheTranslation) {
    // The translation callback receives each built-in capital. It translates one and returns the
    // rest unchanged, while the abbreviations stay as they are.
    const TStateFacts Facts = LocalStateFacts([](const char* Source) {
        return std::string(Source) == "Oklahoma City" ? std::string("Ciudad de Oklahoma") : std::string(Source);
    });
    EXPECT_EQ(Facts.Capitals[Oklahoma], "Ciudad de Oklahoma");
    EXPECT_EQ(Facts.Capitals[Texas], "Austin");
    EXPECT_EQ(Facts.Abbreviations[Oklahoma], "OK");
}

}  // namespace
