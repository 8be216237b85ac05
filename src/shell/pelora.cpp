// The program's entry point: the Qt application, the platform on top of it,
// and the start sequence with the real windows.
#include <malloc.h>
#include <unistd.h>

#include "Files.h"
#include "Identity.h"
#include "MainWindow.h"
#include "ProgramWindows.h"
#include "QtAccessible.h"
#include "QtApplicationObject.h"
#include "QtPlatform.h"
#include "QtWarmUp.h"
#include "Startup.h"
#include "Translation.h"

int main(int argc, char* argv[]) {
    // One heap for all threads: the few that Qt and the warm-up start
    // allocate little, and each heap of its own would keep its own pages.
    mallopt(M_ARENA_MAX, 1);
    // What the start changes for the whole process is changed before the
    // warm-up thread starts, and nothing after until it has ended (see
    // TWarmUp): the current folder here (the start sequence makes the same
    // folder current again, which changes nothing), the locale in the
    // warm-up's constructor; the thread is finished before the main window
    // is made and before any message box.
    if (chdir(ExecutableFolder().c_str()) != 0) {
        // Nothing is opened relative to the current folder; carry on.
    }
    // Beside all that comes before the main window (see TWarmUp).
    TWarmUp Ahead;
    // An X display is preferred, also in a Wayland session: see SessionPlatform.
    TQtArguments Arguments(argc, argv);
    // Before the application object: a screen reader may ask for the
    // program's tree as soon as there is one.
    InstallAccessibility();
    // Errors no handler caught are reported and the program goes on; a
    // logout, kill or Ctrl+C ends it as a close of its window does.
    TQtApplicationObject App(Arguments.Count, Arguments.Values());
    App.EndOnTerminationSignals();
    // The desktop's language when the program has a translation into it,
    // before the first text is shown (the display checks ask in it too).
    // English, the texts' own language, loads no translator.
    SpeakLanguage(ChooseLanguage(WantedLanguages(), HasTranslation));
    // Qt's list of the installed faces needs the application object.
    Ahead.Then(PrepareMainWindowFonts);
    // The product's name (the caption of every message box shown before the
    // start sequence sets the title), version and maker.
    SetApplicationIdentity();
    QApplication::setWindowIcon(ProgramIcon());
    TQtPlatform Platform;
    Platform.BeforeEveryBox([&Ahead] { Ahead.Finish(); });

    TProgramWindows Windows;
    TStartSteps Steps = Windows.Steps([&] {
        Windows.MainWindow->show();
        App.Run();
    });
    Steps.CreateMainWindow = [&Ahead, Make = std::move(Steps.CreateMainWindow)] {
        Ahead.Finish();
        Make();
    };
    const int ExitCode = RunProgram(Steps);
    Ahead.Finish();
    Windows.Destroy();
    return ExitCode;
}
