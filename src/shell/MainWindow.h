#pragma once
// The main window: the map's frame panel, the list of states, the three
// modes, the score and instruction lines and the Help button. It lays them
// out, gives them their keys and dialogs, and wires the parts that do the
// work: the engine (TEngineHost), the quiz screen (TQuizScreen), the list
// (TStateListView) and the 55 ms main loop (TMainLoop).
#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "Graphics.h"
#include "ListOrder.h"
#include "ProgramLook.h"
#include "Quiz.h"
#include "StateList.h"
#include "WorldCalls.h"

namespace Ui {
class FormMain;
}
class QTimer;
class QListWidget;
class QLabel;
class QRadioButton;
class QFrame;
class QToolButton;
class IFrame;
class TAC8Library;
class TDlgAbout;
class TDlgHelp;
class TEngineHost;
class TMainLoop;
class TQuizScreen;
class TStateListView;

class TMainWindow : public QWidget {
    Q_OBJECT
public:
    // The program's window: its creation opens the image library, makes the
    // world in the frame panel, reads the init script and enters the first
    // room. Its calls go to that world.
    explicit TMainWindow(QWidget* Parent = nullptr);
    // A window whose calls go to World and that starts no engine, for tests
    // of the window on its own.
    explicit TMainWindow(IWorldCalls& World, QWidget* Parent = nullptr);
    ~TMainWindow() override;

    // What the world reports on behalf of the map room (the quiz screen
    // hears them; these pass them on).
    void ShowStateInList(int32_t Index);
    void StateClicked(int32_t Index);
    bool IsExploring();

    // Event handlers, named after the controls.
    void tmrTickTimer();
    // Starts the main loop again when it sleeps (see TMainLoop::Wake).
    void WakeMainLoop();
    // Whether the main loop went to sleep because a tick had nothing to do.
    bool MainLoopAsleep() const;
    void lbxCountriesClick();
    void rbModeClick(QObject* Sender);
    void cmdHelpClick();
    // Shows the About dialog over the window when it first appears, unless
    // the user switched that off.
    void FormShow();
    // The application became the active one.
    void AppActivate();
    // A message that reached this instance from another start.
    void AppMessage(uint16_t Message);

    // The palette messages. A true-colour screen never sends them, so they
    // are plain calls: the window asked to realise its palette, and another
    // window (ChangedBy) realised its own.
    unsigned RealizeMainPalette();
    void WMQueryNewPalette();
    void WMPaletteChanged(const QObject* ChangedBy);

    // The dialogs made after the window; they must outlive it or be handed
    // in again as nil.
    void SetDialogs(TDlgAbout* About, TDlgHelp* Help);

    // The list speaks state numbers: the name it shows for a state, whether
    // that name is marked, and the state of the selected name (or -1),
    // whichever row the language's order puts it on.
    std::string GetStateName(int Index) const;
    int ItemCount() const;
    bool IsMarked(int Index) const;
    int ListIndex() const;
    // The world's view of the map, the first stop of the keyboard; nil
    // before the engine is started.
    QWidget* MapView() const;
    // Which row shows which state.
    const TListOrder& ListOrder() const;

    // The quiz screen and its rules.
    TQuizScreen& QuizScreen() { return *FQuizScreen; }
    const TQuiz& Quiz() const;
    int32_t QuizPos() const { return Quiz().QuizPos(); }
    int32_t RightCount() const { return Quiz().RightCount(); }
    const std::array<uint8_t, StateCount>& QuizOrder() const { return Quiz().QuizOrder(); }

    // The frame panel as the world sees it.
    IFrame& Frame() { return *FFrame; }
    // The window's own device context: it carries the palette selection.
    TDeviceContext& Canvas() { return FCanvas; }
    // The image library the window opened, or nil.
    TAC8Library* Library() const;

    // Opens the Instructions dialog when no dialog was handed in.
    std::function<void()> OnHelp;

    // Controls, by their layout names.
    QFrame* rectShadow;
    QLabel* lblVersion;
    QLabel* lblInstructions;
    QLabel* lblScore;
    QToolButton* cmdHelp;
    QFrame* pnlFrame;
    QListWidget* lbxCountries;
    QRadioButton* rbExplore;
    QRadioButton* rbFind;
    QRadioButton* rbIdentify;
    // The main loop's timer.
    QTimer* tmrTick;

protected:
    // Whether the window is the active one; the world is ticked only then.
    virtual bool FormActive() const;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TMainWindow(IWorldCalls* World, QWidget* Parent);
    void FormCreate();
    // The version text shows exactly while Caps Lock is on.
    void FollowCapsLock();
    void StartEngine();
    void ApplyPixelFonts();
    void GiveModesRoom();
    // The keys of the window: the focus order, F1 for the Instructions and
    // Alt+1 to Alt+3 for the modes.
    void ArrangeKeyboard();
    // Tab and Shift+Tab enter the mode buttons at the chosen one.
    void FollowChosenMode();
    // An arrow among the mode buttons moves the focus without choosing (a
    // running quiz is not thrown away by one key); Space or Enter chooses.
    bool ModeButtonKey(QRadioButton* Button, QKeyEvent* Event);

    std::unique_ptr<Ui::FormMain> FUi;
    std::unique_ptr<IFrame> FFrame;
    // The engine, when this window started it.
    std::unique_ptr<TEngineHost> FEngine;
    TDeviceContext FCanvas;
    std::unique_ptr<TStateListView> FList;
    // The world's calls go through the loop, which wakes on each command.
    TMainLoop* FLoop = nullptr;
    std::unique_ptr<TQuizScreen> FQuizScreen;
    TDlgAbout* FDlgAbout = nullptr;
    TDlgHelp* FDlgHelp = nullptr;
    bool FShown = false;
};

// The platform's report of an error that no handler caught.
void ReportError(const std::exception& Error);
