// Prints the Caps Lock state as the program's Qt platform reads it from the X
// server: "1" on, "0" off. Run by the end-to-end tests against their server.
#include <QGuiApplication>
#include <cstdio>

#include "QtPlatform.h"

int main(int argc, char* argv[]) {
    QGuiApplication App(argc, argv);
    TQtKeyboard Keyboard;
    std::printf("%d\n", Keyboard.CapsLockOn() ? 1 : 0);
    return 0;
}
