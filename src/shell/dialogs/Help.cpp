#include "Help.h"

#include <QShowEvent>
#include <QWindow>

#include "About.h"
#include "DialogLook.h"
#include "MakerTexts.h"
#include "QtApplicationObject.h"
#include "ui_Help.h"

TDlgHelp::TDlgHelp(TDlgAbout* About, QWidget* Parent, TBuild Build) : QDialog(Parent), FAbout(About) {
    SetFixedDialogFlags(this, true);
    if (Build == TBuild::Now) BuildControls();
}

void TDlgHelp::BuildControls() {
    FUi = std::make_unique<Ui::DlgHelp>();
    FUi->setupUi(this);
    ApplyPixelSizes(this);
    setFixedSize(size());
    FUi->Label6->setText(QString::fromUtf8(MakerTexts::Signature));
    GrowWrappedLabels(this);
    connect(FUi->cmdOK, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    connect(FUi->cmdAbout, &QPushButton::clicked, this, Guarded([this] { cmdAboutClick(); }));
}

void TDlgHelp::setVisible(bool Visible) {
    if (Visible && !FUi) BuildControls();
    QDialog::setVisible(Visible);
}

TDlgHelp::~TDlgHelp() = default;

void TDlgHelp::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) CentreOnScreen(this);
    QDialog::showEvent(Event);
}

void TDlgHelp::cmdAboutClick() {
    if (!FAbout) return;
    // The About box belongs to no window of its own; tie it to this one for
    // this showing so that it stands on top of it.
    FAbout->winId();
    if (QWindow* Own = window()->windowHandle()) FAbout->windowHandle()->setTransientParent(Own);
    FAbout->exec();
}
