// The Instructions dialog: its buttons, and the About box opened on top of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "DialogFixture.h"

namespace {

QPushButton* Button(QWidget& Dialog, const char* Name) { return Control<QPushButton>(Dialog, Name); }

using HelpDialog = TwoDialogs;

}  // namespace

// The click on cmdAbout returns only after the About box has closed again, so what held while it
// was up is copied into these locals by the timer and checked afterwards. Checked shows that the
// timer ran at all, and AboutOwner shows that the About window was made transient for the Help
// window.
TEST_F(HelpDialog, AboutButtonShowsTheAboutBoxModallyOnTopAndComesBack) {
    Help.show();
    bool Checked = false;
    QWidget* ModalWhileUp = nullptr;
    bool HelpVisibleWhileUp = false;
    bool ModalFlag = false;
    QWindow* AboutOwner = nullptr;
    // Runs inside the About box's own event loop, once it is up.
    QTimer::singleShot(0, &About, [&] {
        Checked = true;
        ModalWhileUp = QApplication::activeModalWidget();
        HelpVisibleWhileUp = Help.isVisible();
        ModalFlag = About.isModal();
        AboutOwner = About.windowHandle() ? About.windowHandle()->transientParent() : nullptr;
        Button(About, "cmdOK")->click();
    });
    Button(Help, "cmdAbout")->click();

    EXPECT_TRUE(Checked);
    EXPECT_EQ(ModalWhileUp, &About);
    EXPECT_TRUE(HelpVisibleWhileUp);
    EXPECT_EQ(AboutOwner, Help.windowHandle());
    EXPECT_TRUE(ModalFlag);
    EXPECT_FALSE(About.isVisible());
    EXPECT_EQ(About.result(), QDialog::Accepted);
    EXPECT_TRUE(Help.isVisible());
}

TEST_F(HelpDialog, OkClosesWithTheOkResult) {
    Help.show();
    Button(Help, "cmdOK")->click();
    EXPECT_FALSE(Help.isVisible());
    EXPECT_EQ(Help.result(), QDialog::Accepted);
}

// Alone is given nullptr where an About box would go. Pressing its cmdAbout must leave it open and
// bring up no modal widget, and the fixture's own About box must stay hidden.
TEST_F(HelpDialog, WithoutAnAboutBoxTheButtonDoesNothing) {
    TDlgHelp Alone(nullptr);
    Alone.show();
    Button(Alone, "cmdAbout")->click();
    EXPECT_TRUE(Alone.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(About.isVisible());
}
