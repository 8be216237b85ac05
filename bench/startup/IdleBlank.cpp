// The yardsticks for the tutor at rest. "window": a Qt program with an empty
// window and a 55 ms timer whose handler does nothing, so it pays exactly
// what the toolkit's event loop costs to wake for the tutor's tick.
// "sleeper": no toolkit at all, a loop that only sleeps 55 ms at a time, so
// it pays what one wake-up costs on this machine.
#include <poll.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "sleeper") == 0) {
        for (;;) poll(nullptr, 0, 55);
    }
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("Idle blank");
    Window.setFixedSize(592, 408);
    Window.move(0, 0);
    Window.show();
    QTimer Tick;
    Tick.setTimerType(Qt::PreciseTimer);
    Tick.setInterval(55);
    QObject::connect(&Tick, &QTimer::timeout, &Window, [] {});
    Tick.start();
    return App.exec();
}
