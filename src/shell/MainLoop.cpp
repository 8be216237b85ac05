#include "MainLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "Exceptions.h"
#include "Platform.h"
#include "QtApplicationObject.h"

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
    explicit TWakeWatch(TMainLoop& Loop) : FLoop(Loop) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (FLoop.Asleep() && WakesTheLoop(Event->type())) FLoop.Wake();
        return QObject::eventFilter(Watched, Event);
    }

private:
    TMainLoop& FLoop;
};

}  // namespace

TMainLoop::TMainLoop(IWorldCalls& World, QObject* Parent) : QObject(Parent), FCommands(World) {
    FTimer = new QTimer(this);
    FTimer->setObjectName("tmrTick");
    FTimer->setInterval(TickInterval);
    // Every firing one whole period: a coarse timer may move each firing by
    // up to a twentieth of the interval to share wake-ups, which wakes the
    // program more often than every 55 ms and hands the world a 0 now and then.
    FTimer->setTimerType(Qt::PreciseTimer);
    connect(FTimer, &QTimer::timeout, this, Guarded([this] { Tick(); }));
}

TMainLoop::~TMainLoop() { Stop(); }

void TMainLoop::Start() {
    FCommands.OnCommand = [this] { Wake(); };
    IKeyboard& Keyboard = Platform().Keyboard();
    Keyboard.OnCapsLockChange = [this] {
        if (!FCommands.Exists()) return;
        if (OnCapsLock) OnCapsLock();
        Wake();
    };
    // Asked now, so that the keyboard's reports begin before the first tick.
    FCapsLockReported = Keyboard.ReportsCapsLockChanges();
    if (QCoreApplication* App = QCoreApplication::instance()) {
        FWakeWatch = std::make_unique<TWakeWatch>(*this);
        App->installEventFilter(FWakeWatch.get());
    }
    FAsleep = false;
    FTimer->start();
}

void TMainLoop::Stop() {
    FTimer->stop();
    FAsleep = false;
    FWakeWatch.reset();
    FCommands.OnCommand = nullptr;
    try {
        Platform().Keyboard().OnCapsLockChange = nullptr;
    } catch (const Exception&) {
        // The platform went first; nobody can call us any more.
    }
}

void TMainLoop::Wake() {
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
    FTimer->start(Delay);
}

void TMainLoop::Tick() {
    // A wake-up's first tick may have come early; from here on, every period.
    if (FTimer->interval() != TickInterval) FTimer->setInterval(TickInterval);
    if (!FCommands.Exists()) {
        SleepUnlessWorking();
        return;
    }

    if (OnCapsLock) OnCapsLock();

    const uint32_t Now = Platform().Clock().TickCount();
    FLastTickAt = Now;
    FTicked = true;
    if (FTickBase == 0) FTickBase = Now;
    // Rounded to the nearest whole period; the remainder stays in the base.
    // The difference is taken modulo 2^32, so the tick count may wrap.
    const int32_t Periods = int32_t(Now + uint32_t(TickInterval / 2) - FTickBase) / TickInterval;
    FTickBase += uint32_t(Periods) * uint32_t(TickInterval);

    const bool IsNowActive = Active();
    if (IsNowActive != FLastActive) {
        FCommands.SetActive(IsNowActive);
        FLastActive = IsNowActive;
    }
    if (IsNowActive) FCommands.Tick(Periods);
    if ((FCommands.Flags() & WorldQuitFlag) && OnQuit) OnQuit();
    SleepUnlessWorking();
}

void TMainLoop::SleepUnlessWorking() {
    // A timer stopped from outside (the tests drive the ticks by hand) stays
    // stopped.
    if (!FTimer->isActive()) return;
    bool Work = false;
    if (FCommands.Exists()) {
        const bool IsNowActive = Active();
        // Without the keyboard's reports only the ticks follow Caps Lock.
        // An inactive window's ticks give the world nothing, so its damage
        // waits for the activation, which wakes the loop.
        Work = !FCapsLockReported || IsNowActive != FLastActive || (IsNowActive && FCommands.HasWork());
    }
    if (Work) return;
    FTimer->stop();
    FAsleep = true;
}
