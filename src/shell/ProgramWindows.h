#pragma once
// The program's three windows, made in the order the start sequence asks for
// them: the main window, then the About and Instructions dialogs.
#include <functional>
#include <memory>

#include "About.h"
#include "Help.h"
#include "MainWindow.h"
#include "Startup.h"

class TProgramWindows {
public:
    TProgramWindows() = default;
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    // The main window; its creation starts the engine and may set
    // StartupFailed.
    void CreateMainWindow();
    // Both dialogs, also after a failed main window; the About link gets
    // the shell's pointing hand (screen cursor 2).
    void CreateDialogs();
    // The steps of the start sequence; RunMessageLoop runs once the windows
    // exist and the start went well.
    TStartSteps Steps(std::function<void()> RunMessageLoop);
    // The dialogs go before the window they belong to.
    void Destroy();

    std::unique_ptr<TMainWindow> MainWindow;
    std::unique_ptr<TDlgAbout> DlgAbout;
    std::unique_ptr<TDlgHelp> DlgHelp;
};
