#pragma once
// The study aids around the quizzes as the window offers them: the quiz
// options (F2), the results of the last round with its practise round (F3,
// or by themselves when a quiz ends if so chosen), the clock's ticking on
// the score line and the bests kept in the settings. The rules are the
// quiz's; this only shows them and keeps the choices.
#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "Quiz.h"

class QTimer;
class QWidget;
class TDlgQuizOptions;
class TDlgResults;

class TQuizStudy : public QObject {
    Q_OBJECT

public:
    struct THooks {
        // A practise round began: shown as a new quiz of the same mode.
        std::function<void()> RoundStarted;
        // What the next quiz asks changed: a running quiz starts afresh.
        std::function<void()> OptionsChanged;
        // The clock moved: the score line shows the new time (nothing is
        // announced for it).
        std::function<void()> ClockMoved;
    };

    // Reads the clock and results settings and the bests into Quiz; the keys
    // act anywhere in Window.
    TQuizStudy(TQuiz& Quiz, QWidget* Window, THooks Hooks);
    ~TQuizStudy() override;

    const TQuizOptions& Options() const { return FOptions; }
    void SetOptions(const TQuizOptions& Options);

    // F2: the options dialog; F3: the results of the last round.
    void ShowOptions();
    void ShowResults();

    // After each turn: keeps a new best, starts or stops the clock's
    // ticking, and brings the results when a quiz ends if so chosen.
    // Returns a line to add to the feedback ("New best!"), or nothing.
    std::string TurnTaken();
    // After a quiz started (a mode chosen or a practise round begun).
    void RoundBegun();
    // A line for the start of a quiz: the best to beat, if timed.
    std::string StartNote() const { return FQuiz.BestNote(); }

    TDlgResults* ResultsDialog() const { return FResults; }
    TDlgQuizOptions* OptionsDialog() const { return FOptionsDialog; }

private:
    void ApplyClock();
    void UpdateTicking();

    TQuiz& FQuiz;
    QWidget* FWindow;
    THooks FHooks;
    TQuizOptions FOptions;
    QElapsedTimer FWatch;
    QTimer* FTicker = nullptr;
    TDlgResults* FResults = nullptr;
    TDlgQuizOptions* FOptionsDialog = nullptr;
};
