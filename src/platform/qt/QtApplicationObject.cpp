#include "QtApplicationObject.h"

#include <fcntl.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform.h"

// The default error report ---------------------------------------------------------

namespace {
bool ReportShowing = false;

void ShowErrorText(const std::string& Text) {
    if (ReportShowing) {
        std::fprintf(stderr, "%s\n", Text.c_str());
        return;
    }
    ReportShowing = true;
    try {
        MessageDlg(Text, TMsgDlgType::Error, TMsgDlgButtons::OK);
    } catch (...) {
        // No platform to show it: the error stream is all that is left.
        std::fprintf(stderr, "%s\n", Text.c_str());
    }
    ReportShowing = false;
}

bool IsSilent(const std::exception& Error) { return dynamic_cast<const EAbort*>(&Error) != nullptr; }
}  // namespace

void ShowException(const std::exception& Error) {
    if (!IsSilent(Error)) ShowErrorText(Error.what());
}

void ReportLater(std::exception_ptr Error) {
    std::string Text;
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& Caught) {
        if (IsSilent(Caught)) return;
        Text = Caught.what();
    } catch (...) {
        Text = "Unknown error";
    }
    if (QCoreApplication* App = QCoreApplication::instance())
        QMetaObject::invokeMethod(App, [Text] { ShowErrorText(Text); }, Qt::QueuedConnection);
    else
        ShowErrorText(Text);
}

// The termination signals ------------------------------------------------------------

namespace {
constexpr std::array<int, 3> EndingSignals = {SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, EndingSignals.size()> PreviousActions{};
volatile sig_atomic_t SignalArrived = 0;
volatile sig_atomic_t SignalPipe = -1;

extern "C" void OnEndingSignal(int Signal) {
    const int SavedErrno = errno;
    if (SignalArrived) {
        // The first one has not ended the program: the system ends it now,
        // once this handler returns and the signal is no longer blocked.
        std::signal(Signal, SIG_DFL);
        std::raise(Signal);
    } else {
        SignalArrived = 1;
        const unsigned char Byte = static_cast<unsigned char>(Signal);
        if (SignalPipe >= 0 && write(SignalPipe, &Byte, 1) < 0) {
            // A full pipe already holds a byte that wakes the loop.
        }
    }
    errno = SavedErrno;
}
}  // namespace

TQtTerminationSignals::TQtTerminationSignals(QObject* Parent) : QObject(Parent) {
    SignalArrived = 0;
    if (pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        FPipe[0] = FPipe[1] = -1;
        return;
    }
    SignalPipe = FPipe[1];
    FNotifier = new QSocketNotifier(FPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, Guarded([this] { Drain(); }));

    struct sigaction Action {};
    Action.sa_handler = OnEndingSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (size_t I = 0; I < EndingSignals.size(); ++I) sigaction(EndingSignals[I], &Action, &PreviousActions[I]);
}

TQtTerminationSignals::~TQtTerminationSignals() {
    if (FPipe[1] < 0) return;
    for (size_t I = 0; I < EndingSignals.size(); ++I) sigaction(EndingSignals[I], &PreviousActions[I], nullptr);
    SignalPipe = -1;
    SignalArrived = 0;
    delete FNotifier;
    close(FPipe[0]);
    close(FPipe[1]);
}

bool TQtTerminationSignals::Requested() { return SignalArrived != 0; }

void TQtTerminationSignals::Drain() {
    unsigned char Byte = 0;
    bool Any = false;
    while (read(FPipe[0], &Byte, 1) == 1) {
        Any = true;
        emit Received(Byte);
    }
    if (Any) EndProgram();
}

void TQtTerminationSignals::EndProgram() {
    // The modal dialogs first, the topmost first: each runs a message loop
    // of its own inside the main one.
    while (QPointer<QWidget> Modal = QApplication::activeModalWidget()) {
        Modal->close();
        if (Modal && Modal->isVisible()) break;
    }
    // Then the windows, as if the user closed them, and the loop ends (a
    // window that would not close does not keep it going).
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

// The application object ----------------------------------------------------------------

namespace {
QtMessageHandler HandlerBefore = nullptr;

// Qt's own words when no window system answers end in advice to reinstall
// the program, which would not help: what is missing is a display. Said
// plainly instead, before the language is known (so in English), and the
// start ends.
void WatchStartMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Type == QtFatalMsg && Text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        const QByteArray X = qgetenv("DISPLAY");
        const QByteArray Wayland = qgetenv("WAYLAND_DISPLAY");
        if (X.isEmpty() && Wayland.isEmpty())
            std::fprintf(stderr, "pelora: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set. "
                                 "Start the tutor from a desktop session.\n");
        else
            std::fprintf(stderr, "pelora: no display found: none answered (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"). "
                                 "Start the tutor from a desktop session.\n",
                         X.constData(), Wayland.constData());
        std::_Exit(1);
    }
    if (HandlerBefore)
        HandlerBefore(Type, Context, Text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Text)));
}

int& WatchingTheStart(int& Argc) {
    HandlerBefore = qInstallMessageHandler(WatchStartMessages);
    return Argc;
}
}  // namespace

TQtApplicationObject::TQtApplicationObject(int& Argc, char** Argv) : QApplication(WatchingTheStart(Argc), Argv) {
    qInstallMessageHandler(HandlerBefore);
}

TQtApplicationObject::~TQtApplicationObject() = default;

bool TQtApplicationObject::notify(QObject* Receiver, QEvent* Event) {
    // The last line of defence, for a handler that was not Guarded: by the
    // time an error gets here it has passed through Qt's frames.
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ReportLater(std::current_exception());
    }
    return true;
}

void TQtApplicationObject::EndOnTerminationSignals() {
    if (!FSignals) FSignals = std::make_unique<TQtTerminationSignals>();
}

int TQtApplicationObject::Run() {
    if (TQtTerminationSignals::Requested()) return 0;
    return exec();
}
