/*
 * Builds the two quiz dialogs and moves values between their widgets and the quiz's types.
 * TDlgResults shows a summary and a list of lines and ends with Accepted from its practise button
 * or Rejected from Close; SetResults fills it before each exec(). TDlgQuizOptions shows a
 * TQuizOptions as radio buttons, a combo box and two check boxes: SetOptions writes one into the
 * widgets and Options reads one back, with combo rows standing in TRegion order. Both dialogs take
 * the main window's look and a caption led by the program's title.
 */
#include "QuizDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogLook.h"
#include "Platform.h"

namespace {
// The main window's look: the face colour of buttons and its 12 pixel Arial.
void GiveWindowLook(QDialog* Dialog) {
    QPalette Face = Dialog->palette();
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    Dialog->setPalette(Face);
    Dialog->setFont(LayoutFont("Arial", 12));
    SetFixedDialogFlags(Dialog, false);
}

// Falls back to the bare dialog name when the platform's title throws or is empty; with a title T
// the caption for "Results" reads "T: Results".
QString Caption(const QString& Name) {
    QString Title;
    try {
        Title = QString::fromStdString(Platform().Application().Title());
    } catch (const std::exception&) {
    }
    //: A dialog's caption: %1 the program's name, %2 the dialog's ("Results").
    return Title.isEmpty() ? Name : QCoreApplication::translate("TDlgResults", "%1: %2").arg(Title, Name);
}
}  // namespace

TDlgResults::TDlgResults(QWidget* Parent) : QDialog(Parent) {
    setObjectName("DlgResults");
    GiveWindowLook(this);
    setWindowTitle(Caption(tr("Results")));
    auto* Layout = new QVBoxLayout(this);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    lbxMissed = new QListWidget(this);
    lbxMissed->setObjectName("lbxMissed");
    lbxMissed->setAccessibleName(tr("Missed states"));
    // The buddy lets Alt+M move the focus to the list.
    auto* Missed = new QLabel(tr("&Missed states:"), this);
    Missed->setBuddy(lbxMissed);
    cmdPractise = new QPushButton(tr("&Practise the missed states"), this);
    cmdPractise->setObjectName("cmdPractise");
    cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName("cmdClose");
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(cmdPractise);
    Buttons->addWidget(cmdClose);
    Layout->addWidget(lblSummary);
    Layout->addWidget(Missed);
    Layout->addWidget(lbxMissed);
    Layout->addLayout(Buttons);
    // Practise accepts and Close rejects, so the caller tells the two apart only by exec()'s
    // result.
    connect(cmdPractise, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(400, 300);
}

void TDlgResults::SetResults(const QString& Summary, const QStringList& Lines, bool CanPractise) {
    // Every call replaces the previous contents, so one dialog can be reused for each round.
    lblSummary->setText(Summary);
    // Read first when the view comes up.
    setAccessibleDescription(Summary);
    lbxMissed->clear();
    lbxMissed->addItems(Lines);
    // With no lines there is no current row and the list is disabled, so it takes no focus or
    // selection.
    if (!Lines.isEmpty()) lbxMissed->setCurrentRow(0);
    lbxMissed->setEnabled(!Lines.isEmpty());
    cmdPractise->setEnabled(CanPractise);
    // Exactly one of the two buttons is the default, so Enter practises when that is possible and
    // closes otherwise.
    cmdPractise->setDefault(CanPractise);
    cmdClose->setDefault(!CanPractise);
    (CanPractise ? cmdPractise : cmdClose)->setFocus();
}

TDlgQuizOptions::TDlgQuizOptions(QWidget* Parent) : QDialog(Parent) {
    setObjectName("DlgQuizOptions");
    GiveWindowLook(this);
    setWindowTitle(Caption(tr("Quiz options")));
    auto* Layout = new QVBoxLayout(this);

    auto* AskBox = new QGroupBox(tr("Ask for"), this);
    AskBox->setObjectName("grpAsk");
    auto* AskLayout = new QVBoxLayout(AskBox);
    // The captions are indexed by TQuizAsk value, so their order must match the enum's.
    const QString AskCaptions[AskCount] = {tr("State &names"), tr("&Capitals"), tr("Postal &abbreviations")};
    for (int Ask = 0; Ask < AskCount; ++Ask) {
        // Radio buttons sharing the group box as parent are auto-exclusive, so checking one in
        // SetOptions unchecks the others.
        rbAsk[Ask] = new QRadioButton(AskCaptions[Ask], AskBox);
        // Object names follow the index: rbAsk0, rbAsk1 and so on.
        rbAsk[Ask]->setObjectName(QStringLiteral("rbAsk%1").arg(Ask));
        AskLayout->addWidget(rbAsk[Ask]);
    }

    cbxRegion = new QComboBox(this);
    cbxRegion->setObjectName("cbxRegion");
    // Row i holds region i, so the combo's current index and a TRegion convert directly in both
    // directions.
    for (int Region = 0; Region < RegionCount; ++Region)
        cbxRegion->addItem(QString::fromStdString(RegionName(TRegion(Region))));
    auto* RegionLabel = new QLabel(tr("&States:"), this);
    RegionLabel->setBuddy(cbxRegion);
    cbxRegion->setAccessibleName(tr("States"));
    auto* RegionRow = new QHBoxLayout;
    RegionRow->addWidget(RegionLabel);
    RegionRow->addWidget(cbxRegion, 1);

    chkClock = new QCheckBox(tr("&Time each quiz and keep my best"), this);
    chkClock->setObjectName("chkClock");
    chkResults = new QCheckBox(tr("Show the &results when a quiz ends"), this);
    chkResults->setObjectName("chkResults");

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Layout->addWidget(AskBox);
    Layout->addLayout(RegionRow);
    Layout->addWidget(chkClock);
    Layout->addWidget(chkResults);
    Layout->addWidget(Buttons);
    // A default-constructed TQuizOptions gives the widgets their first state, so every control
    // starts set.
    SetOptions({});
}

void TDlgQuizOptions::SetOptions(const TQuizOptions& Options) {
    // Options.Ask indexes rbAsk directly and must be below AskCount.
    rbAsk[int(Options.Ask)]->setChecked(true);
    cbxRegion->setCurrentIndex(int(Options.Region));
    chkClock->setChecked(Options.Clock);
    chkResults->setChecked(Options.ResultsAtEnd);
    rbAsk[int(Options.Ask)]->setFocus();
}

// Starts from the default options, so a field the widgets cannot supply keeps its default value.
TQuizOptions TDlgQuizOptions::Options() const {
    TQuizOptions Options;
    for (int Ask = 0; Ask < AskCount; ++Ask)
        if (rbAsk[Ask]->isChecked()) Options.Ask = TQuizAsk(Ask);
    // The clamp turns the index -1 of a combo with no current row into 0, the first region, and
    // keeps any index inside the range of TRegion.
    Options.Region = TRegion(std::clamp(cbxRegion->currentIndex(), 0, RegionCount - 1));
    Options.Clock = chkClock->isChecked();
    Options.ResultsAtEnd = chkResults->isChecked();
    return Options;
}
