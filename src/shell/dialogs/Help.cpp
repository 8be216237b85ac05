#include "Help.h"

#include <QShowEvent>
#include <QWindow>

#include "About.h"
#include "DialogLook.h"
#include "MakerTexts.h"
#include "ui_Help.h"

TDlgHelp::TDlgHelp(TDlgAbout* About, QWidget* Parent)
    : QDialog(Parent), FUi(std::make_unique<Ui::DlgHelp>()), FAbout(About) {
    FUi->setupUi(this);
    ApplyPixelSizes(this);
    MakeFixedDialog(this, true);
    FUi->Label6->setText(QString::fromUtf8(MakerTexts::Signature));
    GrowWrappedLabels(this);
    connect(FUi->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->cmdAbout, &QPushButton::clicked, this, &TDlgHelp::cmdAboutClick);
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
