// The yardstick for the tutor's start-up: a Qt program that shows an empty
// window of the tutor's size, at the same place, filled with one colour.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("Blank");
    Window.setFixedSize(592, 408);
    QPalette Fill = Window.palette();
    Fill.setColor(QPalette::Window, QColor(0x2E, 0x8B, 0x57));
    Window.setPalette(Fill);
    Window.setAutoFillBackground(true);
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        const QRect Area = Screen->availableGeometry();
        Window.move(Area.x() + (Area.width() - Window.width()) / 2, Area.y() + (Area.height() - Window.height()) / 2);
    }
    Window.show();
    return App.exec();
}
