#pragma once
// The main loop: the 55 ms tick that drives the world, and what lets it sleep.
//
// At rest a tick has nothing to do: the map follows the pointer from its
// events, not from ticks; damage, a box holding the mouse and a cursor to
// refresh come only from input, from a change of activation or from a
// command to the map; Caps Lock comes as an event of the keyboard's own. So
// the tick timer stops after a tick that leaves nothing for the next one,
// and each of those starts it again. A sleep is no time the world sees: the
// tick base is taken afresh, so the first tick after it counts no periods.
//
// The loop knows the world and the hooks it is given, nothing of the window.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "WorldCalls.h"

class QTimer;

class TMainLoop : public QObject {
public:
    // Commands to World are watched through Calls(): each wakes the loop.
    explicit TMainLoop(IWorldCalls& World, QObject* Parent = nullptr);
    ~TMainLoop() override;

    static constexpr int TickInterval = 55;

    // Whether the window is the active one; the world is ticked only then.
    std::function<bool()> IsActive;
    // The world asked to quit.
    std::function<void()> OnQuit;
    // Caps Lock may have changed: shown by the window on each tick and on
    // each of the keyboard's reports.
    std::function<void()> OnCapsLock;

    // The world's calls, through which everyone commands it.
    IWorldCalls& Calls() { return FCommands; }

    // Starts the tick timer and hooks up what wakes it; Stop undoes both.
    void Start();
    void Stop();
    // One tick (the timer's).
    void Tick();
    // Starts the loop again when it sleeps: something happened that may
    // give the world work (input, a change of activation, a command to the
    // map, Caps Lock). The first tick comes at once, or a whole period after
    // the last one; it counts no periods.
    void Wake();
    // Whether the loop went to sleep because a tick had nothing to do.
    bool Asleep() const { return FAsleep; }
    QTimer* Timer() const { return FTimer; }

private:
    // After a tick: sleeps when the next tick would do nothing.
    void SleepUnlessWorking();
    bool Active() const { return IsActive && IsActive(); }

    TCommandWatch FCommands;
    QTimer* FTimer;
    // The tick base (0: none taken) and the activity last passed to the world.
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
