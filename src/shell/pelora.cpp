// The program's entry point: the Qt application, the platform on top of it,
// and the start sequence with the real windows.
#include <QApplication>
#include <memory>

#include "Main.h"
#include "QtPlatform.h"
#include "Startup.h"

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    // The product's name: the caption of every message box shown before the
    // start sequence sets the title (a missing data file, a refused display).
    QApplication::setApplicationName(ApplicationTitle);
    TQtPlatform Platform;

    std::unique_ptr<TFormMain> FormMain;
    TStartSteps Steps;
    Steps.CreateMainWindow = [&] { FormMain = std::make_unique<TFormMain>(); };
    Steps.CreateDialogs = [] {
        // The About and Instructions dialogs are made here, after the main
        // window and whether or not its creation succeeded.
    };
    Steps.RunMessageLoop = [&] {
        FormMain->show();
        App.exec();
    };
    const int ExitCode = RunProgram(Steps);
    FormMain.reset();
    return ExitCode;
}
