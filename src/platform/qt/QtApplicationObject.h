#pragma once
// The application object of the program on Qt: it delivers every event, and
// an error that leaves an event handler uncaught ends there, in the default
// error report, instead of in an aborted process. It can also end the
// program on the signals a session logout, kill or a terminal send, the way
// a close of its window ends it.
#include <QApplication>
#include <QObject>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

class QSocketNotifier;

// The default error report: the error's message (with the context texts the
// handlers on its way appended) in an error box with one OK button. The
// silent abort shows nothing. Reports do not pile up: an error raised while
// a report is on the screen goes to the standard error stream.
void ShowException(const std::exception& Error);

// The error that left a handler, reported as ShowException does once the
// message loop is back, where no handler is half done (a box opened in the
// middle of a paint or a press would run its own loop inside it).
void ReportLater(std::exception_ptr Error);

// A handler Qt calls (a connected signal, an event override), wrapped so
// that an error it leaves goes to the default error report and never into
// Qt's own frames: Debian's Qt libraries carry no unwind tables, so an
// exception passing through them would skip the rest of Qt's handling (the
// repaint of a clicked button, its released and clicked signals). Every
// handler the program gives Qt goes through here:
//   connect(Button, &QAbstractButton::toggled, this, Guarded([this](bool On) { ... }));
//   void paintEvent(QPaintEvent* Event) override { Guarded([&] { Paint(Event); })(); }
// A handler that returns a value (an event filter's "handled") gives the
// value's default after an error. The call takes exactly the arguments the
// handler does, so that Qt can pass a signal's leading arguments only.
template <class THandler>
class TGuarded {
public:
    explicit TGuarded(THandler Handler) : FHandler(std::move(Handler)) {}
    template <class... TArguments>
    auto operator()(TArguments&&... Arguments) const noexcept
        -> decltype(std::declval<THandler&>()(std::forward<TArguments>(Arguments)...)) {
        using TResult = decltype(FHandler(std::forward<TArguments>(Arguments)...));
        try {
            return FHandler(std::forward<TArguments>(Arguments)...);
        } catch (...) {
            ReportLater(std::current_exception());
        }
        if constexpr (!std::is_void_v<TResult>) return TResult{};
    }

private:
    mutable THandler FHandler;
};

template <class THandler>
TGuarded<THandler> Guarded(THandler Handler) {
    return TGuarded<THandler>(std::move(Handler));
}

// SIGTERM, SIGINT and SIGHUP, while an object of this class lives, end the
// program as a close of its window does: every modal dialog is closed, then
// every window, and the message loop ends, so that the program's exit steps
// run. The handler only writes to a pipe; the rest happens in the message
// loop. A second signal, when the first one did not end the program, ends
// it at once the system's way.
class TQtTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TQtTerminationSignals(QObject* Parent = nullptr);
    // Puts the handlers back that were there before.
    ~TQtTerminationSignals() override;
    TQtTerminationSignals(const TQtTerminationSignals&) = delete;
    TQtTerminationSignals& operator=(const TQtTerminationSignals&) = delete;

    // Whether one of the signals arrived; from then on no message box waits
    // for an answer.
    static bool Requested();

signals:
    void Received(int Signal);

private:
    void Drain();
    void EndProgram();

    int FPipe[2] = {-1, -1};
    QSocketNotifier* FNotifier = nullptr;
};

class TQtApplicationObject : public QApplication {
    Q_OBJECT
public:
    TQtApplicationObject(int& Argc, char** Argv);
    ~TQtApplicationObject() override;

    // Every event goes through here; what a handler leaves uncaught is
    // reported as ShowException does, as soon as the message loop is back,
    // and the program goes on.
    bool notify(QObject* Receiver, QEvent* Event) override;

    // From now on the termination signals end the program (see above).
    void EndOnTerminationSignals();
    // Runs the message loop, unless a termination signal came first.
    int Run();

private:
    std::unique_ptr<TQtTerminationSignals> FSignals;
};
