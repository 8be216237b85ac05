#pragma once
// The quiz screen: the rules of the two quizzes (TQuiz) as the window shows
// them. It owns the quiz and speaks through the window's parts it is handed:
// the instruction line (prompt and feedback), the score line, the marks and
// the selection in the state list, the state selected on the map, the map's
// items for a screen reader, and the announcement of the lines after each
// turn. It hears what the user does from three places: a mode chosen
// (SetMode), a state pressed or pointed at on the map (the world's reports,
// IWorldOwner) and a name picked in the list (ListPicked).
//
// What it tells a screen reader it builds from the quiz's own texts, never
// by reading the labels back; a reader hears the lines once a turn is over,
// as they then stand.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "Quiz.h"
#include "WorldOwner.h"

class QLabel;
class QWidget;
class IWorldCalls;
class TMapItems;
class TQtAnnouncer;
class TRandom;
class TStateListView;
class TQuizStudy;

class TQuizScreen : public QObject, public IWorldOwner {
    Q_OBJECT
public:
    // The parts of the window the screen shows itself in. All must outlive it.
    struct TParts {
        // The window: the announcements hang from it and its font measures
        // the instruction line.
        QWidget& Window;
        QLabel& Instructions;
        QLabel& Score;
        TStateListView& List;
    };

    // World takes the mode and the state to select on the map; Random
    // shuffles every new quiz.
    TQuizScreen(const TParts& Parts, IWorldCalls& World, TRandom& Random);
    ~TQuizScreen() override;

    // A mode chosen by the user: Explore keeps the last quiz and its marks
    // for review; Find and Identify start a new quiz.
    void SetMode(TQuizMode Mode);
    // The user picked a name in the list: in Explore the map selects its
    // state, in an Identify quiz it is an answer, in a Find quiz the asked
    // name stays selected.
    void ListPicked();
    // Enter in the list found no row to answer with.
    void NothingPicked();
    // Said again on request: the lines as they stand (the prompt), and the
    // state the map's cursor stands on as its item describes it.
    void SayLines();
    void SayCursor();

    // The world's reports. State is a state number, -1 for none.
    // The pointer or the keyboard came to a state on the map.
    void ShowStateInList(int32_t State) override;
    // A state was pressed on the map: an answer in a Find quiz.
    void StateClicked(int32_t State) override;
    // Explore, or a quiz that is over: the map and the list behave alike.
    bool IsExploring() override { return FQuiz.IsExploring(); }
    // An arrow found no state that way: a screen reader hears what lies there.
    void ArrowBlocked(int32_t State, uint8_t Direction) override;

    // The capitals and abbreviations: the built-in ones in the language
    // spoken, replaced by those of CapitalsFile where it exists; a file that
    // cannot be used is reported and the built-in ones stay.
    void LoadFacts(const std::string& CapitalsFile);
    // The options, results and practise rounds, the clock and the bests.
    TQuizStudy& Study() { return *FStudy; }

    // Shows the explore instructions, as the window first shows them.
    void ShowInstructions();
    // The map's view, once the world made it: its items for a screen reader
    // are named from the list and the quiz. Nil detaches them.
    void AttachMap(QWidget* View);

    // The rules, as the screen shows them.
    const TQuiz& Quiz() const { return FQuiz; }
    // The instruction line and score line as shown now.
    const std::string& InstructionLine() const { return FLine; }
    const std::string& ScoreLine() const { return FScoreLine; }
    // What a screen reader hears of the lines as they stand.
    QString Announcement() const;

signals:
    // A mode was chosen, after the screen shows it.
    void ModeChanged(TQuizMode Mode);
    // An answer counted, after the screen shows it.
    void Answered(const TQuizTurn& Turn);

private:
    void ShowMarks();
    void ShowMark(int State);
    void ShowScore();
    void PromptFind(const std::string& Feedback);
    void PromptIdentify(const std::string& Feedback);
    void SetInstructionLine(const std::string& Feedback, const std::string& Prompt);
    void ShowLine(const std::string& Line);
    // The lines changed: a screen reader hears them once the turn is over,
    // and the map's items take the names the screen now shows.
    void LinesChanged();
    void AnnounceLines();
    void UpdateListKeys();
    // The state the map's cursor stands on, as its item says it; empty when
    // none is lit.
    QString CursorWords();
    // A quiz or practise round began: the marks, the score, the list's
    // texts and keys, the first prompt with the best to beat.
    void ShowRoundStart();
    // The list shows what a running quiz asks for; the names otherwise.
    void UpdateListTexts();
    // The feedback of a turn, with the news of a new best when it ended a quiz.
    std::string TurnFeedback(const TQuizTurn& Turn);

    TParts FParts;
    IWorldCalls& FWorld;
    TQuiz FQuiz;
    std::string FLine;
    std::string FScoreLine;
    TQtAnnouncer* FAnnouncer;
    bool FAnnouncePending = false;
    // Said after the feedback but not shown: which way the asked state lies
    // from a wrong Find answer.
    std::string FWaySaid;
    std::optional<TQuizTurn> FLastTurn;
    // The mode changed while the map had the keys: its cursor's place is
    // told with the mode's first lines.
    bool FCursorToSay = false;
    QWidget* FMapView = nullptr;
    std::unique_ptr<TMapItems> FMapItems;
    TQuizStudy* FStudy = nullptr;
};
