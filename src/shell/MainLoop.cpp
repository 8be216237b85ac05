// The main loop: the 55 ms tick that drives the world, and what lets it sleep.
//
// At rest a tick has nothing to do: the map follows the pointer from its
// events, not from ticks; damage, a box holding the mouse and a cursor to
// refresh come only from input, from a change of activation or from a
// command to the map; Caps Lock comes as an event of the keyboard's own. So
// the tick timer stops after a tick that leaves nothing for the next one,
// and each of those starts it again. A sleep is no time the world sees: the
// tick base is taken afresh, so the first tick after it counts no periods.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include "Main.h"
#include "Platform.h"

namespace {

// Whether an event of this kind can give the world work: what the user does
// with the mouse, the keys or a touch screen, and the window becoming active
// or inactive (which the world is told on the next tick).
bool WakesTheLoop(QEvent::Type Type) {
    switch (Type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
        case QEvent::ApplicationStateChange:
            return true;
        default:
            return false;
    }
}

// Watches every event of the application for those that wake the loop. It
// only looks: each event goes on as it came.
class TWakeWatch : public QObject {
public:
    explicit TWakeWatch(TFormMain& Form) : FForm(Form) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (FForm.MainLoopAsleep() && WakesTheLoop(Event->type())) FForm.WakeMainLoop();
        return QObject::eventFilter(Watched, Event);
    }

private:
    TFormMain& FForm;
};

}  // namespace

void TFormMain::StartMainLoop() {
    FCommands.OnCommand = [this] { WakeMainLoop(); };
    IKeyboard& Keyboard = Platform().Keyboard();
    Keyboard.OnCapsLockChange = [this] {
        if (!FWorld.Exists()) return;
        FollowCapsLock();
        WakeMainLoop();
    };
    // Asked now, so that the keyboard's reports begin before the first tick.
    FCapsLockReported = Keyboard.ReportsCapsLockChanges();
    if (QCoreApplication* App = QCoreApplication::instance()) {
        FWakeWatch = std::make_unique<TWakeWatch>(*this);
        App->installEventFilter(FWakeWatch.get());
    }
    FAsleep = false;
    tmrTick->start();
}

void TFormMain::StopMainLoop() {
    tmrTick->stop();
    FAsleep = false;
    FWakeWatch.reset();
    FCommands.OnCommand = nullptr;
    try {
        Platform().Keyboard().OnCapsLockChange = nullptr;
    } catch (const Exception&) {
        // The platform went first; nobody can call us any more.
    }
}

void TFormMain::FollowCapsLock() {
    if (Platform().Keyboard().CapsLockOn() != !lblVersion->isHidden()) lblVersion->setVisible(lblVersion->isHidden());
}

void TFormMain::WakeMainLoop() {
    if (!FAsleep) return;
    FAsleep = false;
    // What the sleep lasted is no time the world sees.
    FTickBase = 0;
    // Ticks stay at least a period apart, as the timer keeps them while it
    // runs; after a longer sleep the tick comes at once, so that what the
    // input drew reaches the screen without waiting for a period.
    int Delay = 0;
    if (FTicked) {
        const int32_t Since = int32_t(Platform().Clock().TickCount() - FLastTickAt);
        if (Since >= 0 && Since < TickInterval) Delay = TickInterval - Since;
    }
    tmrTick->start(Delay);
}

void TFormMain::tmrTickTimer() {
    // A wake-up's first tick may have come early; from here on, every period.
    if (tmrTick->interval() != TickInterval) tmrTick->setInterval(TickInterval);
    if (!FWorld.Exists()) {
        SleepUnlessWorking();
        return;
    }

    FollowCapsLock();

    const uint32_t Now = Platform().Clock().TickCount();
    FLastTickAt = Now;
    FTicked = true;
    if (FTickBase == 0) FTickBase = Now;
    // Rounded to the nearest whole period; the remainder stays in the base.
    // The difference is taken modulo 2^32, so the tick count may wrap.
    const int32_t Periods = int32_t(Now + uint32_t(TickInterval / 2) - FTickBase) / TickInterval;
    FTickBase += uint32_t(Periods) * uint32_t(TickInterval);

    const bool Active = FormActive();
    if (Active != FLastActive) {
        FWorld.SetActive(Active);
        FLastActive = Active;
    }
    if (Active) FWorld.Tick(Periods);
    if (FWorld.Flags() & WorldQuitFlag) close();
    SleepUnlessWorking();
}

void TFormMain::SleepUnlessWorking() {
    // A timer stopped from outside (the tests drive the ticks by hand) stays
    // stopped.
    if (!tmrTick->isActive()) return;
    bool Work = false;
    if (FWorld.Exists()) {
        const bool Active = FormActive();
        // Without the keyboard's reports only the ticks follow Caps Lock.
        // An inactive window's ticks give the world nothing, so its damage
        // waits for the activation, which wakes the loop.
        Work = !FCapsLockReported || Active != FLastActive || (Active && FWorld.HasWork());
    }
    if (Work) return;
    tmrTick->stop();
    FAsleep = true;
}
