#include "ProgramWindows.h"

#include <optional>

#include "QtPlatform.h"
#include "ScreenCursor.h"

TProgramWindows::~TProgramWindows() { Destroy(); }

void TProgramWindows::CreateMainWindow() { FormMain = std::make_unique<TFormMain>(); }

void TProgramWindows::CreateDialogs() {
    // The dialogs ask for screen cursors by number, as the hit boxes do.
    SetScreenCursorLookup([](int16_t Number) { return std::optional<QCursor>(TQtCursorTable::CursorOf(Number)); });
    // Made now and kept for the whole run, but their controls are made when
    // they are first shown: many runs never show either.
    DlgAbout = std::make_unique<TDlgAbout>(ShowSplash, Platform().Application().Title(), FormMain.get(),
                                           TBuild::OnFirstShow);
    DlgHelp = std::make_unique<TDlgHelp>(DlgAbout.get(), FormMain.get(), TBuild::OnFirstShow);
    if (FormMain) FormMain->SetDialogs(DlgAbout.get(), DlgHelp.get());
}

TStartSteps TProgramWindows::Steps(std::function<void()> RunMessageLoop) {
    TStartSteps Result;
    Result.CreateMainWindow = [this] { CreateMainWindow(); };
    Result.CreateDialogs = [this] { CreateDialogs(); };
    Result.RunMessageLoop = std::move(RunMessageLoop);
    return Result;
}

void TProgramWindows::Destroy() {
    if (FormMain) FormMain->SetDialogs(nullptr, nullptr);
    DlgHelp.reset();
    DlgAbout.reset();
    SetScreenCursorLookup(nullptr);
    FormMain.reset();
}
