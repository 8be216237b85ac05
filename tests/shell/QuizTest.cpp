// Both quizzes from the first turn to the last, answered through the map's
// report (StateClicked) and real clicks in the list.
#include <map>

#include "FormFixture.h"
#include "MessageTexts.h"
#include "Random.h"
#include "Text.h"

namespace {

class QuizTest : public FormTest {
protected:
    // The state a Find quiz is asking for, as the list shows it.
    int Asked() const { return Form->QuizOrder()[Form->QuizPos()]; }
    std::string Name(int Index) const { return Form->GetStateName(Index); }
    static int WrongFor(int State) { return (State + 7) % 48; }
};

TEST_F(QuizTest, FindQuizFromStartToFinish) {
    ShowForm();
    Form->rbFind->setChecked(true);
    EXPECT_EQ(WorldDouble.Modes, std::vector<uint32_t>{1});
    EXPECT_EQ(Score(), "0 right out of 0 turns, 48 turns to go");
    EXPECT_FALSE(Form->IsExploring());

    std::vector<int> WronglyAsked;
    for (int Turn = 0; Turn < 48; ++Turn) {
        SCOPED_TRACE(Turn);
        const int Target = Asked();
        // The asked name is selected and named in the prompt.
        EXPECT_EQ(Form->ListIndex(), Target);
        EXPECT_NE(Instructions().find(Format(LoadText(Msg::FindPrompt), {int64_t(Turn + 1), Name(Target)})),
                  std::string::npos)
            << Instructions();
        // The user cannot move the selection during a Find quiz.
        ClickItem(WrongFor(Target));
        EXPECT_EQ(Form->ListIndex(), Target);
        EXPECT_EQ(Form->QuizPos(), Turn);
        // The map's pointer does not move it either.
        Form->ShowStateInList(WrongFor(Target));
        EXPECT_EQ(Form->ListIndex(), Target);

        const bool Right = Turn % 4 != 1;
        Form->StateClicked(Right ? Target : WrongFor(Target));
        const std::string Feedback = Right ? "Yes! You identified " + Name(Target) + " correctly."
                                           : "Sorry - you clicked " + Name(WrongFor(Target)) + " instead of " +
                                                 Name(Target) + ".";
        EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
        if (!Right) WronglyAsked.push_back(Target);
    }
    EXPECT_EQ(Form->RightCount(), 36);
    EXPECT_EQ(Score(), "36 right out of 48 turns, 0 turns to go");
    EXPECT_EQ(Instructions().substr(Instructions().size() - LoadText(Msg::FindFinished).size()),
              LoadText(Msg::FindFinished));
    EXPECT_EQ(Form->ListIndex(), -1);
    EXPECT_TRUE(Form->IsExploring());
    std::sort(WronglyAsked.begin(), WronglyAsked.end());
    EXPECT_EQ(MarkedItems(), WronglyAsked);

    // Finished: further presses on the map judge nothing.
    Form->StateClicked(3);
    EXPECT_EQ(Form->QuizPos(), 48);
    EXPECT_EQ(Score(), "36 right out of 48 turns, 0 turns to go");
    // ... and the list follows the pointer again.
    Form->ShowStateInList(5);
    EXPECT_EQ(Form->ListIndex(), 5);
    ClickItem(9);
    EXPECT_EQ(WorldDouble.Selected.back(), 9);
}

TEST_F(QuizTest, IdentifyQuizFromStartToFinish) {
    ShowForm();
    Form->rbIdentify->setChecked(true);
    EXPECT_EQ(WorldDouble.Modes, std::vector<uint32_t>{2});
    EXPECT_EQ(Score(), "0 right out of 0 turns, 48 turns to go");

    std::vector<int> WronglyAsked;
    for (int Turn = 0; Turn < 48; ++Turn) {
        SCOPED_TRACE(Turn);
        // The map is asked to highlight the state; the list has no selection.
        ASSERT_EQ(WorldDouble.Selected.size(), size_t(Turn + 1));
        const int Target = WorldDouble.Selected.back();
        EXPECT_EQ(Target, Asked());
        EXPECT_EQ(Form->ListIndex(), -1);
        EXPECT_NE(Instructions().find(Format(LoadText(Msg::IdentifyPrompt), {int64_t(Turn + 1)})), std::string::npos);
        // The pointer on the map leaves the list alone while the quiz runs.
        Form->ShowStateInList(Target);
        EXPECT_EQ(Form->ListIndex(), -1);
        // Presses on the map are not answers here.
        Form->StateClicked(Target);
        EXPECT_EQ(Form->QuizPos(), Turn);

        const bool Right = Turn % 3 != 2;
        const int Chosen = Right ? Target : WrongFor(Target);
        ClickItem(Chosen);
        const std::string Feedback = Right ? "Yes! The state was " + Name(Target) + "."
                                           : "Sorry - the state was " + Name(Target) + ", not " + Name(Chosen) + ".";
        EXPECT_EQ(Instructions().rfind(Feedback, 0), 0u) << Instructions();
        if (!Right) WronglyAsked.push_back(Target);
        EXPECT_EQ(Form->QuizPos(), Turn + 1);
    }
    EXPECT_EQ(WorldDouble.Selected.size(), 48u);
    EXPECT_EQ(Score(), "32 right out of 48 turns, 0 turns to go");
    EXPECT_NE(Instructions().find(LoadText(Msg::IdentifyFinished)), std::string::npos);
    EXPECT_EQ(Form->ListIndex(), -1);
    std::sort(WronglyAsked.begin(), WronglyAsked.end());
    // The mark goes on the state asked, never on the one chosen.
    EXPECT_EQ(MarkedItems(), WronglyAsked);

    // After the quiz, names in the list show their states on the map.
    ClickItem(12);
    EXPECT_EQ(WorldDouble.Selected.back(), 12);
    EXPECT_EQ(Form->ListIndex(), 12);
    Form->ShowStateInList(30);
    EXPECT_EQ(Form->ListIndex(), 30);
}

TEST_F(QuizTest, ScoreLineCountsWithItsPlurals) {
    MakeForm();
    Form->rbFind->setChecked(true);
    const struct {
        int Turns;
        const char* Expected;
    } Points[] = {{0, "0 right out of 0 turns, 48 turns to go"},
                  {1, "1 right out of 1 turn, 47 turns to go"},
                  {2, "1 right out of 2 turns, 46 turns to go"},
                  {47, "46 right out of 47 turns, 1 turn to go"},
                  {48, "46 right out of 48 turns, 0 turns to go"}};
    int Turns = 0;
    for (const auto& Point : Points) {
        while (Turns < Point.Turns) {
            // Only the second and the last answer are wrong.
            const bool Right = Turns != 1 && Turns != 47;
            Form->StateClicked(Right ? Asked() : WrongFor(Asked()));
            ++Turns;
        }
        EXPECT_EQ(Score(), Point.Expected);
    }
}

TEST_F(QuizTest, QuizOrderIsTheShuffleOfTheRandomSource) {
    MakeForm();
    for (uint32_t Seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(Seed);
        RandomSource().Seed(Seed);
        Form->rbExplore->setChecked(true);
        Form->rbFind->setChecked(true);
        // Fisher-Yates run from the last entry down with the same draws.
        TRandom Copy;
        Copy.Seed(Seed);
        std::array<uint8_t, 48> Expected;
        for (int I = 0; I < 48; ++I) Expected[I] = uint8_t(I);
        for (int I = 47; I >= 1; --I) std::swap(Expected[I], Expected[Copy.Random(I + 1)]);
        EXPECT_EQ(Form->QuizOrder(), Expected);
        std::array<uint8_t, 48> Sorted = Form->QuizOrder();
        std::sort(Sorted.begin(), Sorted.end());
        for (int I = 0; I < 48; ++I) EXPECT_EQ(Sorted[I], I);
    }
}

TEST_F(QuizTest, MarksStayForReviewUntilAQuizStartsAgain) {
    MakeForm();
    Form->rbFind->setChecked(true);
    const int First = Asked();
    Form->StateClicked(WrongFor(First));
    ASSERT_EQ(MarkedItems(), std::vector<int>{First});

    Form->rbExplore->setChecked(true);
    EXPECT_EQ(WorldDouble.Modes, (std::vector<uint32_t>{1, 0}));
    EXPECT_TRUE(Score().empty());
    EXPECT_EQ(Instructions(), LoadText(Msg::ExploreInstructions));
    EXPECT_EQ(MarkedItems(), std::vector<int>{First});
    EXPECT_TRUE(Form->IsExploring());
    // Exploring: the list follows the pointer, and -1 clears it.
    Form->ShowStateInList(7);
    EXPECT_EQ(Form->ListIndex(), 7);
    Form->ShowStateInList(-1);
    EXPECT_EQ(Form->ListIndex(), -1);

    Form->rbIdentify->setChecked(true);
    EXPECT_TRUE(MarkedItems().empty());
    EXPECT_EQ(Form->QuizPos(), 0);
    EXPECT_EQ(Form->RightCount(), 0);
}

TEST_F(QuizTest, NameEndingInABlankGivesTwoBlanksInThePrompt) {
    MakeForm();
    Form->rbFind->setChecked(true);
    while (Asked() != 0) Form->StateClicked(Asked());
    EXPECT_NE(Instructions().find("Click Alabama  on the map."), std::string::npos) << Instructions();
}

TEST_F(QuizTest, FeedbackThatFitsKeepsItsOwnLine) {
    // Long names make some feedback wider than the instruction line.
    std::string Names;
    for (int I = 0; I < 48; ++I)
        Names += (I % 2 ? "State " + std::to_string(I) : "The Very Long Official Name Of State Number " +
                                                              std::to_string(I)) + "\n";
    WriteTextFile(DataFolder + "states.txt", Names);
    MakeForm();
    const QFontMetrics Metrics(Form->font());
    Form->rbFind->setChecked(true);
    int Narrow = 0, Wide = 0;
    while (Form->QuizPos() < 48) {
        const int Target = Asked();
        const bool Right = Form->QuizPos() % 2 == 0;
        Form->StateClicked(Right ? Target : WrongFor(Target));
        const std::string Feedback =
            Right ? Format(LoadText(Msg::FindRight), {Name(Target)})
                  : Format(LoadText(Msg::FindWrong), {Name(WrongFor(Target)), Name(Target)});
        const std::string Prompt = Form->QuizPos() < 48
                                       ? Format(LoadText(Msg::FindPrompt), {int64_t(Form->QuizPos() + 1), Name(Asked())})
                                       : LoadText(Msg::FindFinished);
        // 414 is the width of the instruction line; equal width still fits.
        const bool Fits = Metrics.horizontalAdvance(ToQString(Feedback)) <= 414;
        (Fits ? Narrow : Wide) += 1;
        EXPECT_EQ(Instructions(), Feedback + (Fits ? "\n" : " ") + Prompt);
    }
    EXPECT_GT(Narrow, 0);
    EXPECT_GT(Wide, 0);
}

// A name whose right-answer feedback in the Identify quiz measures exactly
// Target pixels in Font, or empty when none is found: Base, then wide letters
// up to near the target, then the few characters that land on it (one
// candidate kept per width reached).
std::string NameWithFeedbackWidth(const QFontMetrics& Metrics, const std::string& Base, int Target) {
    auto Width = [&](const std::string& Name) {
        return Metrics.horizontalAdvance(ToQString(Format(LoadText(Msg::IdentifyRight), {Name})));
    };
    std::string Name = Base;
    while (Width(Name + "mm") < Target - 24) Name += "m";
    std::vector<std::string> Frontier{Name};
    for (int Depth = 0; Depth < 6 && !Frontier.empty(); ++Depth) {
        std::map<int, std::string> Next;
        for (const std::string& Start : Frontier)
            for (char C : std::string("iljtfrIJ.,:abcdeghkmnopsuvwxyzMW")) {
                const std::string Longer = Start + C;
                const int W = Width(Longer);
                if (W == Target) return Longer;
                if (W < Target) Next.emplace(W, Longer);
            }
        Frontier.clear();
        for (const auto& [W, Candidate] : Next) Frontier.push_back(Candidate);
    }
    return "";
}

// The feedback takes its own line when it fits the 414 pixels of the
// instruction line, equal width included; one pixel more and it runs on
// after a blank. The names are made so that the right answers' feedback
// measures exactly 414 and 415 pixels in the window's own font.
TEST_F(QuizTest, FeedbackOfExactlyTheLineWidthStillFits) {
    MakeForm();
    const QFontMetrics Metrics(Form->font());
    ASSERT_EQ(Form->lblInstructions->width(), 414);
    std::string Names;
    std::vector<int> Widths;
    for (int I = 0; I < 48; ++I) {
        const int Target = I % 2 ? 415 : 414;
        const std::string Name =
            NameWithFeedbackWidth(Metrics, std::string("State ") + char('A' + I / 26) + char('a' + I % 26), Target);
        ASSERT_FALSE(Name.empty()) << "no name measures " << Target;
        Names += Name + "\n";
        Widths.push_back(Target);
    }
    WriteTextFile(DataFolder + "states.txt", Names);
    Form.reset();
    ShowForm();
    Form->rbIdentify->setChecked(true);
    int Breaks = 0, Blanks = 0;
    while (Form->QuizPos() < 48) {
        const int Target = Asked();
        ClickItem(Target);
        const std::string Feedback = Format(LoadText(Msg::IdentifyRight), {Name(Target)});
        ASSERT_EQ(Metrics.horizontalAdvance(ToQString(Feedback)), Widths[Target]);
        const std::string Prompt = Form->QuizPos() < 48
                                       ? Format(LoadText(Msg::IdentifyPrompt), {int64_t(Form->QuizPos() + 1)})
                                       : LoadText(Msg::IdentifyFinished);
        const bool Fits = Widths[Target] == 414;
        EXPECT_EQ(Instructions(), Feedback + (Fits ? "\n" : " ") + Prompt) << Widths[Target];
        (Fits ? Breaks : Blanks) += 1;
    }
    EXPECT_EQ(Breaks, 24);
    EXPECT_EQ(Blanks, 24);
}

TEST_F(QuizTest, ListClickWhileExploringShowsTheState) {
    ShowForm();
    ClickItem(4);
    ClickItem(4);
    ClickItem(40);
    EXPECT_EQ(WorldDouble.Selected, (std::vector<int32_t>{4, 4, 40}));
    EXPECT_EQ(Form->ListIndex(), 40);
    // Keys move the selection as clicks do.
    Form->lbxCountries->setFocus();
    QTest::keyClick(Form->lbxCountries, Qt::Key_Down);
    EXPECT_EQ(WorldDouble.Selected.back(), 41);
}

TEST_F(QuizTest, WithoutAWorldTheQuizzesStillRun) {
    WorldDouble.Present = false;
    MakeForm();
    Form->rbIdentify->setChecked(true);
    Form->rbFind->setChecked(true);
    Form->StateClicked(Asked());
    EXPECT_EQ(Score(), "1 right out of 1 turn, 47 turns to go");
    EXPECT_TRUE(WorldDouble.Modes.empty());
    EXPECT_TRUE(WorldDouble.Selected.empty());
}

}  // namespace
