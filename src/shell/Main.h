#pragma once
// The main window: the map's frame panel, the list of states, the three
// modes, the score and instruction lines, and the 55 ms main loop. It runs
// both quizzes and hands the world what the user asks of the map.
#include <QIcon>
#include <QWidget>
#include <exception>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Graphics.h"
#include "ListOrder.h"
#include "Quiz.h"
#include "StateList.h"
#include "WorldCalls.h"
#include "WorldOwner.h"

namespace Ui {
class FormMain;
}
class QTimer;
class QListWidget;
class QListWidgetItem;
class QLabel;
class QRadioButton;
class QFrame;
class QToolButton;
class IFrame;
class TAC8Library;
class TWorld;
class TDlgAbout;
class TDlgHelp;
class TMapItems;
class TQtAnnouncer;

class TFormMain : public QWidget, public IWorldOwner {
    Q_OBJECT
public:
    // The program's window: its creation opens the image library, makes the
    // world in the frame panel, reads the init script and enters the first
    // room. Its calls go to that world.
    explicit TFormMain(QWidget* Parent = nullptr);
    // A window whose calls go to World and that starts no engine, for tests
    // of the window on its own.
    explicit TFormMain(IWorldCalls& World, QWidget* Parent = nullptr);
    ~TFormMain() override;

    // What the world reports on behalf of the map room.
    void ShowStateInList(int32_t Index) override;
    void StateClicked(int32_t Index) override;
    bool IsExploring() override;

    // Event handlers, named after the controls.
    void tmrTickTimer();
    // Starts the main loop again when it sleeps: something happened that
    // may give the world work (input, a change of activation, a command to
    // the map, Caps Lock). The first tick comes at once, or a whole period
    // after the last one; it counts no periods.
    void WakeMainLoop();
    // Whether the main loop went to sleep because a tick had nothing to do.
    bool MainLoopAsleep() const { return FAsleep; }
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
    const TListOrder& ListOrder() const { return FOrder; }

    // The rules of the quizzes, which the window asks and shows.
    const TQuiz& Quiz() const { return FQuiz; }
    int32_t QuizPos() const { return FQuiz.QuizPos(); }
    int32_t RightCount() const { return FQuiz.RightCount(); }
    const std::array<uint8_t, StateCount>& QuizOrder() const { return FQuiz.QuizOrder(); }

    // The frame panel as the world sees it.
    IFrame& Frame() { return *FFrame; }
    // The window's own device context: it carries the palette selection.
    TDeviceContext& Canvas() { return FCanvas; }
    // The image library the window opened, or nil.
    TAC8Library* Library() const { return FLibrary.get(); }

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
    QTimer* tmrTick;

    static constexpr int TickInterval = 55;
    static constexpr int ItemHeight = 14;
    static constexpr uint16_t DesignedViewWidth = 400;
    static constexpr uint16_t DesignedViewHeight = 300;

protected:
    // Whether the window is the active one; the world is ticked only then.
    virtual bool FormActive() const;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TFormMain(IWorldCalls& World, bool StartEngine, QWidget* Parent);
    void FormCreate();
    // Starts the tick timer and hooks up what wakes it (MainLoop.cpp).
    void StartMainLoop();
    void StopMainLoop();
    // The version text shows exactly while Caps Lock is on.
    void FollowCapsLock();
    // After a tick: sleeps when the next tick would do nothing.
    void SleepUnlessWorking();
    void FormDestroy();
    void StartEngine();
    void SetViewSize();
    void LoadCursors();
    void ApplyPixelFonts();
    void GiveModesRoom();
    void LoadStateList();
    void UpdateScore();
    void PromptFind(const std::string& Feedback);
    void PromptIdentify(const std::string& Feedback);
    // Shows the quiz's marks in the list: every item, or the one state a
    // turn may have marked.
    void ShowMarks();
    void ShowMark(int State);
    void SetInstructionLine(const std::string& Feedback, const std::string& Prompt);
    // Selects the name of state Index, or none for -1.
    void SetListIndex(int Index);
    // The prompt, feedback or score changed: a screen reader hears the lines
    // once the turn is over, and the map's items take the names the screen
    // now shows.
    void LinesChanged();
    void AnnounceLines();
    // The keys of the window: the focus order, F1 for the Instructions and
    // Alt+1 to Alt+3 for the modes.
    void ArrangeKeyboard();
    // Browsing keys in the list while a pick there is an Identify answer.
    void UpdateListKeys();
    // The list item that shows State, or nil.
    QListWidgetItem* ItemOf(int State) const;

    std::unique_ptr<Ui::FormMain> FUi;
    std::unique_ptr<IFrame> FFrame;
    // The world's calls, watched for commands that wake the main loop.
    TCommandWatch FCommands;
    IWorldCalls& FWorld;
    const bool FStartEngine;
    TDeviceContext FCanvas;
    // Owned here, reached everywhere through AC8Library and World. The world
    // goes first: its rooms and hot images give their images back to the
    // library.
    std::unique_ptr<TAC8Library> FLibrary;
    std::unique_ptr<TWorld> FWorldObject;
    TDlgAbout* FDlgAbout = nullptr;
    TDlgHelp* FDlgHelp = nullptr;
    bool FShown = false;
    TQuiz FQuiz;
    std::unique_ptr<TMapItems> FMapItems;
    TQtAnnouncer* FAnnouncer = nullptr;
    bool FAnnouncePending = false;
    TListOrder FOrder;
    // The main loop's memory between ticks: the tick base (0: none taken)
    // and the activity last passed to the world.
    uint32_t FTickBase = 0;
    bool FLastActive = false;
    // When the last tick ran (clock reading), so that a wake-up keeps the
    // ticks a period apart; whether the loop sleeps; whether the keyboard
    // reports Caps Lock (if not, the ticks look at it and never stop).
    uint32_t FLastTickAt = 0;
    bool FTicked = false;
    bool FAsleep = false;
    bool FCapsLockReported = false;
    std::unique_ptr<QObject> FWakeWatch;
};

// The sizes the program's windows wear its icon in; the larger drawings
// (128 and 256) are installed for the desktop only.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};

// The program's icon in every size a window wears it in.
QIcon ProgramIcon();

// Has Qt's font database read the installed faces before the main window is
// made, so that making it finds them ready. On any thread, once the
// application object exists; the window's fonts are the same either way.
void PrepareMainWindowFonts();

// The platform's report of an error that no handler caught.
void ReportError(const std::exception& Error);
