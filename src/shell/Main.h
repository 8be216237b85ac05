#pragma once
// The main window: the map's frame panel, the list of states, the three
// modes, the score and instruction lines, and the 55 ms main loop. It runs
// both quizzes and hands the world what the user asks of the map.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "StateList.h"
#include "WorldCalls.h"
#include "WorldOwner.h"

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

class TFormMain : public QWidget, public IWorldOwner {
    Q_OBJECT
public:
    // World receives the calls into the world; the process-wide world unless
    // a test watches them.
    explicit TFormMain(IWorldCalls& World = ProcessWorld(), QWidget* Parent = nullptr);
    ~TFormMain() override;

    // What the world reports on behalf of the map room.
    void ShowStateInList(int32_t Index) override;
    void StateClicked(int32_t Index) override;
    bool IsExploring() override;

    // Event handlers, named after the controls.
    void tmrTickTimer();
    void lbxCountriesClick();
    void rbModeClick(QObject* Sender);
    void cmdHelpClick();
    // A message that reached this instance from another start.
    void AppMessage(uint16_t Message);

    std::string GetStateName(int Index) const;
    int ItemCount() const;
    bool IsMarked(int Index) const;
    // The selected list item, or -1.
    int ListIndex() const;

    int32_t QuizPos() const { return FQuizPos; }
    int32_t RightCount() const { return FRightCount; }
    const std::array<uint8_t, StateCount>& QuizOrder() const { return FQuizOrder; }

    // The frame panel as the world sees it.
    IFrame& Frame() { return *FFrame; }

    // Opens the Instructions dialog once the dialogs exist.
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

protected:
    // Whether the window is the active one; the world is ticked only then.
    virtual bool FormActive() const;

private:
    void FormCreate();
    void ApplyPixelFonts();
    void LoadStateList();
    void ShuffleStates();
    void UpdateScore();
    void PromptFind(const std::string& Feedback);
    void PromptIdentify(const std::string& Feedback);
    // Counts one answer, marks the asked state when it was wrong, and gives
    // the feedback that goes with it.
    std::string TakeTurn(bool Right, const std::string& RightFeedback, const std::string& WrongFeedback);
    void SetInstructionLine(const std::string& Feedback, const std::string& Prompt);
    void SetListIndex(int Index);
    void SetMark(int Index, bool Marked);
    bool QuizFinished() const { return FQuizPos >= ItemCount(); }

    std::unique_ptr<Ui::FormMain> FUi;
    std::unique_ptr<IFrame> FFrame;
    IWorldCalls& FWorld;
    int32_t FQuizPos = 0;
    int32_t FRightCount = 0;
    std::array<uint8_t, StateCount> FQuizOrder{};
    // The main loop's memory between ticks: the tick base (0: none taken)
    // and the activity last passed to the world.
    uint32_t FTickBase = 0;
    bool FLastActive = false;
    // Set while the program itself moves the list's selection.
    bool FSettingSelection = false;
};

// Text of the score line.
std::string ScoreText(int32_t Right, int32_t Turns, int32_t Total);
