// Message boxes on Qt: what they show, what they answer.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QPushButton>
#include <QResource>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "FakePlatform.h"
#include "Files.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtSettings.h"
#include "QtWarmUp.h"
#include "TempFolder.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// One case of the table: the type and buttons passed to Show, the icon the box must display, the
// button the poll presses (NoButton closes the box instead) and the result Show must return.
struct TBoxCase {
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButton Press;  // NoButton: close the box
    TModalResult Expected;
};

// Google Test calls this to name a failing case; it prints only the type and the pressed button as
// integers.
void PrintTo(const TBoxCase& Case, std::ostream* Out) {
    *Out << "type " << int(Case.Type) << ", press " << int(Case.Press);
}

class QtMessageBoxTest : public ::testing::TestWithParam<TBoxCase> {};

// Show blocks in the box's modal loop, so the box is inspected and answered from a timer that
// fires inside that loop.
TEST_P(QtMessageBoxTest, ShowsTheTitleIconButtonsAndAnswers) {
    const TBoxCase& Case = GetParam();
    TQtApplication App;
    App.SetTitle("Tollivar");
    TQtMessageBoxes Boxes(App);
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QTimer Poll;
    // Each tick looks for the active modal widget; ticks before the box appears find nothing and
    // return.
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) return;
        // Stopped before the box is answered, so no later tick records or presses a second time.
        Poll.stop();
        Title = Box->windowTitle();
        Text = Box->text();
        Icon = Box->icon();
        Buttons = Box->standardButtons();
        if (Case.Press == QMessageBox::NoButton)
            Box->close();
        else
            Box->button(Case.Press)->click();
    });
    // Every 10 ms, started before Show so that the first tick after the box opens catches it.
    Poll.start(10);
    // The quotes in the text check that it reaches the box unchanged.
    const TModalResult Answer = Boxes.Show("Something \"quoted\" happened.", Case.Type, Case.Buttons);
    EXPECT_EQ(Title, "Tollivar");
    EXPECT_EQ(Text, "Something \"quoted\" happened.");
    EXPECT_EQ(Icon, Case.Icon);
    // OK must yield only an Ok button; any other button set yields exactly Yes and No.
    EXPECT_EQ(Buttons, Case.Buttons == TMsgDlgButtons::OK ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                          : QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Answer, Case.Expected);
}

// Covers one icon per dialog type, for example Confirmation shows Question, and shows that both
// Yes and No come back as their own results.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageBoxTest,
    ::testing::Values(
        TBoxCase{TMsgDlgType::Error, TMsgDlgButtons::OK, QMessageBox::Critical, QMessageBox::Ok, TModalResult::OK},
        TBoxCase{TMsgDlgType::Plain, TMsgDlgButtons::OK, QMessageBox::NoIcon, QMessageBox::Ok, TModalResult::OK},
        TBoxCase{TMsgDlgType::Information, TMsgDlgButtons::OK, QMessageBox::Information, QMessageBox::Ok,
                 TModalResult::OK},
        TBoxCase{TMsgDlgType::Warning, TMsgDlgButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes,
                 TModalResult::Yes},
        TBoxCase{TMsgDlgType::Warning, TMsgDlgButtons::YesNo, QMessageBox::Warning, QMessageBox::No,
                 TModalResult::No},
        TBoxCase{TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo, QMessageBox::Question, QMessageBox::Yes,
                 TModalResult::Yes}));

// Closing a box without pressing any button must return None, for both button sets.
TEST(QtMessageBoxClosing, ClosedBoxAnswersNone) {
    TQtApplication App;
    TQtMessageBoxes Boxes(App);
    for (TMsgDlgButtons Buttons : {TMsgDlgButtons::YesNo, TMsgDlgButtons::OK}) {
        // A new timer each round, since the previous round's timer stopped itself after closing
        // its box.
        QTimer Poll;
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            if (QWidget* Box = QApplication::activeModalWidget()) {
                Poll.stop();
                Box->close();
            }
        });
        Poll.start(10);
        EXPECT_EQ(Boxes.Show("Continue anyway?", TMsgDlgType::Warning, Buttons), TModalResult::None);
    }
}

// The start finishes its warm-up thread before any box is made (a box may
// start a process to find the session bus): the step runs first, with no
// box on the screen yet, for every box.
TEST(QtMessageBoxClosing, TheStepBeforeEveryBoxRunsBeforeTheBoxIsMade) {
    TQtPlatform Qt;
    std::vector<bool> BoxUp;
    // Records, for each box, whether a modal widget was already up when the step ran.
    Qt.BeforeEveryBox([&] { BoxUp.push_back(!QApplication::topLevelWidgets().isEmpty() && QApplication::activeModalWidget()); });
    for (int I = 0; I < 2; ++I) {
        QTimer Poll;
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            if (QWidget* Box = QApplication::activeModalWidget()) {
                Poll.stop();
                Box->close();
            }
        });
        Poll.start(10);
        // Closed by the poll, so the loop runs twice and the step should run twice.
        MessageDlg("Sorry! We cannot find the needed file.", TMsgDlgType::Error, TMsgDlgButtons::OK);
    }
    // Exactly two entries: the step ran once per box, and both times before the box existed.
    EXPECT_EQ(BoxUp, (std::vector<bool>{false, false}));
}

}  // namespace
