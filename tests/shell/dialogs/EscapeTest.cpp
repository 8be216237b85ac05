// Escape closes each dialog as the window system's close does, whichever
// control has the focus; the dialog's own result says it was cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "DialogFixture.h"

namespace {

struct TEscapeCase {
    const char* Name;
    std::function<QDialog&(TwoDialogs&)> Dialog;
    const char* FocusOn;  // the control holding the focus when Escape comes
};

std::ostream& operator<<(std::ostream& Out, const TEscapeCase& Case) { return Out << Case.Name; }

class EscapeTest : public TwoDialogs, public ::testing::WithParamInterface<TEscapeCase> {
public:
    TDlgAbout& AboutBox() { return About; }
    TDlgHelp& HelpBox() { return Help; }
};

TEST_P(EscapeTest, ClosesTheDialogShownModally) {
    QDialog& Dialog = GetParam().Dialog(*this);
    bool Up = false;
    // Inside the dialog's own event loop, once it is up, as a person's key.
    QTimer::singleShot(0, &Dialog, [&] {
        Up = Dialog.isVisible() && QApplication::activeModalWidget() == &Dialog;
        QWidget* Focus = Control(Dialog, GetParam().FocusOn);
        if (Focus) Focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focus ? Focus : &Dialog, Qt::Key_Escape);
    });
    // A second timer closes a dialog that Escape left open, so that a
    // failure ends the test instead of hanging it.
    QTimer::singleShot(2000, &Dialog, [&] { Dialog.done(QDialog::Accepted); });
    const int Result = Dialog.exec();
    EXPECT_TRUE(Up);
    EXPECT_EQ(Result, QDialog::Rejected);
    EXPECT_FALSE(Dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EscapeTest,
    ::testing::Values(
        TEscapeCase{"AboutOnItsButton", [](TwoDialogs& T) -> QDialog& { return static_cast<EscapeTest&>(T).AboutBox(); },
                    "cmdOK"},
        TEscapeCase{"AboutOnItsCheckBox",
                    [](TwoDialogs& T) -> QDialog& { return static_cast<EscapeTest&>(T).AboutBox(); },
                    "chkShowScreen"},
        TEscapeCase{"InstructionsOnOK", [](TwoDialogs& T) -> QDialog& { return static_cast<EscapeTest&>(T).HelpBox(); },
                    "cmdOK"},
        TEscapeCase{"InstructionsOnAbout",
                    [](TwoDialogs& T) -> QDialog& { return static_cast<EscapeTest&>(T).HelpBox(); }, "cmdAbout"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
