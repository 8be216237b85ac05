#include "ProgramWindows.h"

#include <optional>

#include "QtPlatform.h"
#include "ScreenCursor.h"

TProgramWindows::~TProgramWindows() { Destroy(); }

void TProgramWindows::CreateMainWindow() { MainWindow = std::make_unique<TMainWindow>(); }

void TProgramWindows::CreateDialogs() {
    // The dialogs ask for screen cursors by number, as the hit boxes do.
    SetScreenCursorLookup([](int16_t Number) { return std::optional<QCursor>(TQtCursorTable::CursorOf(Number)); });
    // Made now and kept for the whole run, but their controls are made when
    // they are first shown: many runs never show either.
    DlgAbout = std::make_unique<TDlgAbout>(ShowSplash, Platform().Application().Title(), MainWindow.get(),
                                           TBuild::OnFirstShow);
    DlgHelp = std::make_unique<TDlgHelp>(DlgAbout.get(), MainWindow.get(), TBuild::OnFirstShow);
    if (MainWindow) MainWindow->SetDialogs(DlgAbout.get(), DlgHelp.get());
}

TStartSteps TProgramWindows::Steps(std::function<void()> RunMessageLoop) {
    TStartSteps Result;
    Result.CreateMainWindow = [this] { CreateMainWindow(); };
    Result.CreateDialogs = [this] { CreateDialogs(); };
    Result.RunMessageLoop = std::move(RunMessageLoop);
    return Result;
}

void TProgramWindows::Destroy() {
    if (MainWindow) MainWindow->SetDialogs(nullptr, nullptr);
    DlgHelp.reset();
    DlgAbout.reset();
    SetScreenCursorLookup(nullptr);
    MainWindow.reset();
}
