#pragma once
// The Instructions dialog: fixed texts on the three modes and a way to the
// About box.
#include <QDialog>
#include <memory>

namespace Ui {
class DlgHelp;
}
class TDlgAbout;

class TDlgHelp : public QDialog {
    Q_OBJECT

public:
    // About is the program's one About box, shown from here on request; it
    // must outlive this dialog. Without one the About button does nothing.
    explicit TDlgHelp(TDlgAbout* About, QWidget* Parent = nullptr);
    ~TDlgHelp() override;

    void cmdAboutClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::unique_ptr<Ui::DlgHelp> FUi;
    TDlgAbout* FAbout;
};
