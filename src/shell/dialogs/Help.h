#pragma once
// The Instructions dialog: fixed texts on the three modes and a way to the
// About box.
#include <QDialog>
#include <memory>

#include "DialogLook.h"

namespace Ui {
class DlgHelp;
}
class TDlgAbout;

class TDlgHelp : public QDialog {
    Q_OBJECT

public:
    // About is the program's one About box, shown from here on request; it
    // must outlive this dialog. Without one the About button does nothing.
    explicit TDlgHelp(TDlgAbout* About, QWidget* Parent = nullptr, TBuild Build = TBuild::Now);
    ~TDlgHelp() override;

    void cmdAboutClick();

    // Whether the controls exist yet.
    bool Built() const { return FUi != nullptr; }
    void setVisible(bool Visible) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void BuildControls();

    std::unique_ptr<Ui::DlgHelp> FUi;
    TDlgAbout* FAbout;
};
