#pragma once
// The two small windows of the quizzes' study aids: the results of the last
// round with the way to practise its misses, and the quiz options (what is
// asked, which states, the clock, the results at the end of each quiz).
#include <QDialog>

#include "Quiz.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The results of a round. exec() returns Accepted when the user chose to
// practise the missed states, Rejected when the view was closed (Close,
// Escape or the title bar).
class TDlgResults : public QDialog {
    Q_OBJECT

public:
    explicit TDlgResults(QWidget* Parent = nullptr);

    // The head line, one line per missed state, and whether the misses can
    // be practised.
    void SetResults(const QString& Summary, const QStringList& Lines, bool CanPractise);

    QLabel* lblSummary = nullptr;
    QListWidget* lbxMissed = nullptr;
    QPushButton* cmdPractise = nullptr;
    QPushButton* cmdClose = nullptr;
};

class TDlgQuizOptions : public QDialog {
    Q_OBJECT

public:
    explicit TDlgQuizOptions(QWidget* Parent = nullptr);

    void SetOptions(const TQuizOptions& Options);
    TQuizOptions Options() const;

    QRadioButton* rbAsk[AskCount] = {};
    QComboBox* cbxRegion = nullptr;
    QCheckBox* chkClock = nullptr;
    QCheckBox* chkResults = nullptr;
};
