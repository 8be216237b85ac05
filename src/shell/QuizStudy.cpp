/*
 * Ties the quiz's study aids to the window: the options and results dialogs, the per-user settings
 * for the clock, the end-of-quiz results and the bests, and a one-second ticker. The constructor
 * reads the settings into the quiz, then adds F2 and F3 shortcuts that open the two dialogs. The
 * screen calls RoundBegun when a round starts and TurnTaken after each answer; these start or stop
 * the ticker, and when a quiz ends TurnTaken saves its best and can open the results. Hooks report
 * changed options, practise rounds and clock ticks back to the screen.
 */
#include "QuizStudy.h"

#include <QApplication>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtDebug>

#include "QuizDialogs.h"
#include "QuizSettings.h"

TQuizStudy::TQuizStudy(TQuiz& Quiz, QWidget* Window, THooks Hooks)
    : QObject(Window), FQuiz(Quiz), FWindow(Window), FHooks(std::move(Hooks)) {
    // Started before any quiz, so the clock handed to the quiz counts milliseconds from
    // construction.
    FWatch.start();
    FOptions.Clock = ReadClockSetting();
    FOptions.ResultsAtEnd = ReadResultsSetting();
    // A damaged best costs only that best; the rest are kept.
    ReadBestSettings(FQuiz.Bests(), [](const std::string& Warning) { qWarning("%s", Warning.c_str()); });
    // Runs after the clock setting is read, so a timed quiz gets its clock from the start.
    ApplyClock();

    FTicker = new QTimer(this);
    FTicker->setObjectName("tmrClock");
    FTicker->setInterval(1000);
    connect(FTicker, &QTimer::timeout, this, [this] {
        UpdateTicking();
        // Each tick first stops the ticker once the quiz is no longer running, then lets the
        // screen redraw its clock.
        if (FHooks.ClockMoved) FHooks.ClockMoved();
    });

    auto* OptionsKey = new QShortcut(QKeySequence(Qt::Key_F2), Window);
    OptionsKey->setObjectName("OptionsKey");
    connect(OptionsKey, &QShortcut::activated, this, &TQuizStudy::ShowOptions);
    auto* ResultsKey = new QShortcut(QKeySequence(Qt::Key_F3), Window);
    ResultsKey->setObjectName("ResultsKey");
    connect(ResultsKey, &QShortcut::activated, this, &TQuizStudy::ShowResults);
}

TQuizStudy::~TQuizStudy() = default;

void TQuizStudy::ApplyClock() {
    if (FOptions.Clock)
        FQuiz.SetClock([this] { return int64_t(FWatch.elapsed()); });
    else
        FQuiz.SetClock(nullptr);
}

// Only values that differ from the previous options are written to the settings.
void TQuizStudy::SetOptions(const TQuizOptions& Options) {
    const TQuizOptions Before = FOptions;
    FOptions = Options;
    FQuiz.SetAsk(Options.Ask);
    FQuiz.SetRegion(Options.Region);
    if (Options.Clock != Before.Clock) {
        WriteClockSetting(Options.Clock);
        ApplyClock();
    }
    if (Options.ResultsAtEnd != Before.ResultsAtEnd) WriteResultsSetting(Options.ResultsAtEnd);
    // ResultsAtEnd alone changes nothing shown in a round, so it does not run the hook.
    if ((Options.Ask != Before.Ask || Options.Region != Before.Region || Options.Clock != Before.Clock) &&
        FHooks.OptionsChanged)
        FHooks.OptionsChanged();
}

void TQuizStudy::ShowOptions() {
    // One dialog at a time, and none over another program's box.
    if (QApplication* App = qobject_cast<QApplication*>(QCoreApplication::instance()))
        if (App->activeModalWidget()) return;
    // Made once with the window as parent and reused afterwards, so it keeps its place between
    // openings.
    if (!FOptionsDialog) FOptionsDialog = new TDlgQuizOptions(FWindow);
    FOptionsDialog->SetOptions(FOptions);
    if (FOptionsDialog->exec() == QDialog::Accepted) SetOptions(FOptionsDialog->Options());
}

void TQuizStudy::ShowResults() {
    if (QApplication* App = qobject_cast<QApplication*>(QCoreApplication::instance()))
        if (App->activeModalWidget()) return;
    // The results of a round that is over; none while one runs or before the first.
    if (FQuiz.Mode() == TQuizMode::Explore && FQuiz.QuizPos() == 0) return;
    if (!FQuiz.Finished()) return;
    if (!FResults) FResults = new TDlgResults(FWindow);
    QStringList Lines;
    for (const TQuizMiss& Miss : FQuiz.Misses()) Lines << QString::fromStdString(FQuiz.MissLine(Miss));
    FResults->SetResults(QString::fromStdString(FQuiz.ResultsSummary()), Lines, !FQuiz.Misses().empty());
    if (FResults->exec() != QDialog::Accepted) return;
    // When Practise returns false, no round starts and no hook runs.
    if (FQuiz.Practise()) {
        RoundBegun();
        if (FHooks.RoundStarted) FHooks.RoundStarted();
    }
}

void TQuizStudy::UpdateTicking() {
    const bool Ticking = FQuiz.Timed() && FQuiz.Mode() != TQuizMode::Explore && !FQuiz.Finished();
    // Started only when idle, since restarting an active timer would reset its one-second phase.
    if (Ticking && !FTicker->isActive()) FTicker->start();
    if (!Ticking) FTicker->stop();
}

void TQuizStudy::RoundBegun() { UpdateTicking(); }

std::string TQuizStudy::TurnTaken() {
    UpdateTicking();
    // Settings are written and results shown only when a turn ends a quiz.
    if (!FQuiz.Finished()) return {};
    std::string Note;
    if (FQuiz.BestSet()) {
        WriteBestSetting(FQuiz.Bests(), FQuiz.BestKey());
        if (FQuiz.BestBeaten()) Note = QCoreApplication::translate("TQuizStudy", "A new best!").toStdString();
    }
    // Queued for the event loop, so the screen finishes showing the turn before the modal results
    // open.
    if (FOptions.ResultsAtEnd) QTimer::singleShot(0, this, &TQuizStudy::ShowResults);
    return Note;
}
