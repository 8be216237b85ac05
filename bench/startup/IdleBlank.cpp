// The yardsticks for the tutor at rest. "still" (the floor): a Qt program
// with an empty window and nothing else, which at rest never wakes.
// "window": the same window with a 55 ms timer whose handler does nothing,
// so it pays exactly what the toolkit's event loop costs to wake for a tick
// like the tutor's former one. "sleeper": no toolkit at all, a loop that
// only sleeps 55 ms at a time, so it pays what one wake-up costs here.
#include <poll.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    const char* Mode = argc > 1 ? argv[1] : "window";
    if (std::strcmp(Mode, "sleeper") == 0) {
        for (;;) poll(nullptr, 0, 55);
    }
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("Idle blank");
    Window.setFixedSize(592, 408);
    Window.move(0, 0);
    Window.show();
    QTimer Tick;
    if (std::strcmp(Mode, "still") != 0) {
        Tick.setTimerType(Qt::PreciseTimer);
        Tick.setInterval(55);
        QObject::connect(&Tick, &QTimer::timeout, &Window, [] {});
        Tick.start();
    }
    return App.exec();
}
