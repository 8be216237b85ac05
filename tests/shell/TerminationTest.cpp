// SIGTERM, SIGINT and SIGHUP end the program the way a close of its window
// does: the modal dialog in front is closed, then the windows, and the
// message loop returns normally.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "QtApplicationObject.h"
#include "QtPlatform.h"

namespace {

struct TSignalCase {
    const char* Name;
    int Signal;
};

class TerminationTest : public ::testing::TestWithParam<TSignalCase> {};

TEST_P(TerminationTest, EndsTheMessageLoopLikeAClosedWindow) {
    TQtTerminationSignals Watch;
    ASSERT_FALSE(TQtTerminationSignals::Requested());
    QWidget Window;
    Window.setWindowTitle("Main");
    Window.resize(200, 100);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

    // The signal comes while a modal dialog runs its own loop inside the
    // main one.
    QDialog Dialog(&Window);
    bool DialogUp = false, DialogReturned = false;
    QTimer::singleShot(0, &Window, [&] {
        QTimer::singleShot(0, &Dialog, [&] {
            DialogUp = Dialog.isVisible();
            std::raise(GetParam().Signal);
        });
        Dialog.exec();
        DialogReturned = true;
    });
    // Only a net for a signal that does nothing: the loop would run on.
    QTimer Net;
    Net.setSingleShot(true);
    QObject::connect(&Net, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    Net.start(30000);
    const int Code = QCoreApplication::exec();
    Net.stop();

    EXPECT_EQ(Code, 0);
    EXPECT_TRUE(DialogUp);
    EXPECT_TRUE(DialogReturned);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_FALSE(Window.isVisible());
    EXPECT_TRUE(TQtTerminationSignals::Requested());

    // From now on no message box waits for an answer that will not come.
    TQtApplication App;
    TQtMessageBoxes Boxes(App);
    EXPECT_EQ(Boxes.Show("Quit game?", TMsgDlgType::Error, TMsgDlgButtons::YesNo), TModalResult::None);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest,
                         ::testing::Values(TSignalCase{"Terminate", SIGTERM}, TSignalCase{"Interrupt", SIGINT},
                                           TSignalCase{"HangUp", SIGHUP}),
                         [](const ::testing::TestParamInfo<TSignalCase>& Info) { return std::string(Info.param.Name); });

// A signal before the message loop runs (the start is still busy): the loop
// is not entered at all.
TEST(TerminationBeforeTheLoop, RunReturnsAtOnce) {
    TQtTerminationSignals Watch;
    std::raise(SIGTERM);
    ASSERT_TRUE(TQtTerminationSignals::Requested());
    auto* App = qobject_cast<TQtApplicationObject*>(QCoreApplication::instance());
    ASSERT_NE(App, nullptr);
    EXPECT_EQ(App->Run(), 0);
}

// Once the watch is gone the handlers are the ones from before.
TEST(TerminationAfterTheWatch, PreviousHandlersComeBack) {
    struct sigaction Before {};
    sigaction(SIGHUP, nullptr, &Before);
    {
        TQtTerminationSignals Watch;
        struct sigaction During {};
        sigaction(SIGHUP, nullptr, &During);
        EXPECT_NE(During.sa_handler, Before.sa_handler);
    }
    struct sigaction After {};
    sigaction(SIGHUP, nullptr, &After);
    EXPECT_EQ(After.sa_handler, Before.sa_handler);
    EXPECT_FALSE(TQtTerminationSignals::Requested());
}

}  // namespace
