// The program's entry point: the Qt application, the platform on top of it,
// and the start sequence with the real windows.
#include <QApplication>

#include "Identity.h"
#include "Main.h"
#include "ProgramWindows.h"
#include "QtPlatform.h"
#include "Startup.h"

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    // The product's name (the caption of every message box shown before the
    // start sequence sets the title), version and maker.
    SetApplicationIdentity();
    QApplication::setWindowIcon(ProgramIcon());
    TQtPlatform Platform;

    TProgramWindows Windows;
    const int ExitCode = RunProgram(Windows.Steps([&] {
        Windows.FormMain->show();
        App.exec();
    }));
    Windows.Destroy();
    return ExitCode;
}
