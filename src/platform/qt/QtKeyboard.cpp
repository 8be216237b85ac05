// The Caps Lock toggle: under X from the server's keyboard-state events (or
// asked of the server), elsewhere from the key events the program's windows
// receive.
#include "QtKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <functional>

#ifdef PELORA_WITH_X11
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
// Xlib's macros clash with Qt names used after this point.
#undef Bool
#undef None
#undef Status
#undef KeyPress
#undef KeyRelease
#endif

namespace {
// The lock modifier's bit in the modifier state a key event carries: X's
// LockMask, and on Wayland the same place, since xkbcommon numbers the eight
// real modifiers as X does.
constexpr quint32 LockBit = 1u << 1;

// Keeps the Caps Lock toggle as the key events the program's windows receive
// carry it. A compositor sends the new modifier state after the key that
// changed it, so a Caps Lock press still carries the state before it (and
// turns it over), and its release may carry either: it is skipped. Every
// other key carries the state as it is.
class TKeyLockWatch : public QObject {
public:
    explicit TKeyLockWatch(std::function<void()> Changed) : FChanged(std::move(Changed)) {}
    bool On() const { return FOn; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            const bool Locked = (Key->nativeModifiers() & LockBit) != 0;
            const bool Was = FOn;
            if (Key->key() != Qt::Key_CapsLock)
                FOn = Locked;
            else if (Event->type() == QEvent::KeyPress && !Key->isAutoRepeat())
                FOn = !Locked;
            if (FOn != Was && FChanged) FChanged();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FChanged;
    bool FOn = false;
};
}  // namespace

TQtKeyboard::TQtKeyboard() {
    // The X server is asked directly (below); everywhere else the keys
    // are all there is to go by.
    if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("xcb")) return;
    FKeyWatch = std::make_unique<TKeyLockWatch>([this] { CapsLockChanged(); });
    qGuiApp->installEventFilter(FKeyWatch.get());
}

TQtKeyboard::~TQtKeyboard() { StopServerReports(); }

void TQtKeyboard::CapsLockChanged() {
    if (OnCapsLockChange) OnCapsLockChange();
}

bool TQtKeyboard::CapsLockFromKeys() const {
    return FKeyWatch && static_cast<const TKeyLockWatch*>(FKeyWatch.get())->On();
}

#ifdef PELORA_WITH_X11
namespace {
// Follows the Caps Lock toggle from the server's keyboard-state events: the
// main loop need not ask the server (nor even look) to follow it, and the
// keyboard that listens hears of each turn as it comes, also while none of
// the program's windows is active.
class TCapsLockWatch : public QAbstractNativeEventFilter {
public:
    // Asks the server for state events and reads the toggle once; false when
    // the keyboard extension is not there (the caller then asks every time).
    bool Start(Display* Connection) {
        int Opcode = 0, Error = 0, Major = XkbMajorVersion, Minor = XkbMinorVersion;
        if (!XkbQueryExtension(Connection, &Opcode, &FEventBase, &Error, &Major, &Minor)) return false;
        if (!XkbSelectEventDetails(Connection, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask,
                                   XkbModifierLockMask))
            return false;
        XkbStateRec State{};
        if (XkbGetState(Connection, XkbUseCoreKbd, &State) != 0) return false;
        FOn = (State.locked_mods & LockMask) != 0;
        XFlush(Connection);
        qGuiApp->installNativeEventFilter(this);
        return true;
    }
    bool On() const { return FOn; }

    // Who hears of each turn: one keyboard at a time.
    void Hook(const void* Owner, std::function<void()> Changed) {
        if (FOwner == Owner) return;
        FOwner = Owner;
        FChanged = std::move(Changed);
    }
    void Unhook(const void* Owner) {
        if (FOwner != Owner) return;
        FOwner = nullptr;
        FChanged = nullptr;
    }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        const auto* Event = static_cast<const uint8_t*>(Message);
        // An extension event: byte 1 is the keyboard event's own type, and a
        // state event carries the locked modifiers at byte 12.
        if ((Event[0] & 0x7F) == FEventBase && Event[1] == XkbStateNotify) {
            const bool On = (Event[12] & LockMask) != 0;
            if (On != FOn) {
                FOn = On;
                if (FChanged) FChanged();
            }
        }
        return false;
    }

private:
    int FEventBase = -1;
    bool FOn = false;
    const void* FOwner = nullptr;
    std::function<void()> FChanged;
};

// The watch of the process's one server connection, started on the first
// question; nil when the server cannot send the events.
TCapsLockWatch* Watching = nullptr;
TCapsLockWatch* StartedWatch(Display* Connection) {
    static TCapsLockWatch Watch;
    static const bool Started = Watch.Start(Connection);
    Watching = Started ? &Watch : nullptr;
    return Watching;
}
}  // namespace
#endif

#ifdef PELORA_WITH_X11
namespace {
// The server connection as the keyboard looks at it, found once: the main
// loop asks every tick, and finding it again each time (the platform's name,
// the native interface by its type name) would cost more than the answer.
struct TKeyboardConnection {
    bool OnXcb = false;
    Display* Xlib = nullptr;
    xcb_connection_t* Xcb = nullptr;
};

const TKeyboardConnection* KeyboardConnection() {
    static TKeyboardConnection Found;
    static const QGuiApplication* FoundFor = nullptr;
    // Before the application exists nothing can be known yet; ask again later.
    if (!qGuiApp) return nullptr;
    if (FoundFor == qGuiApp) return &Found;
    FoundFor = qGuiApp;
    Found = {};
    Found.OnXcb = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!Found.OnXcb) return &Found;
    if (auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        Found.Xlib = X11->display();
        Found.Xcb = X11->connection();
    }
    return &Found;
}
}  // namespace
#endif

bool TQtKeyboard::CapsLockOn() {
#ifdef PELORA_WITH_X11
    const TKeyboardConnection* X = KeyboardConnection();
    if (!X || !X->OnXcb) return CapsLockFromKeys();
    if (Display* Connection = X->Xlib) {
        if (TCapsLockWatch* Watch = StartedWatch(Connection)) {
            Watch->Hook(this, [this] { CapsLockChanged(); });
            return Watch->On();
        }
        // The locked modifiers hold the toggle, whatever the keyboard's lights do.
        XkbStateRec State{};
        if (XkbGetState(Connection, XkbUseCoreKbd, &State) == 0) return (State.locked_mods & LockMask) != 0;
    }
    if (xcb_connection_t* Connection = X->Xcb) {
        // Without Xlib, the pointer query reports the modifier state too.
        const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
        if (!Screen) return false;
        xcb_query_pointer_reply_t* Reply =
            xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Screen->root), nullptr);
        if (!Reply) return false;
        const bool On = (Reply->mask & XCB_MOD_MASK_LOCK) != 0;
        free(Reply);
        return On;
    }
#else
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return CapsLockFromKeys();
#endif
    return false;
}

bool TQtKeyboard::ReportsCapsLockChanges() {
#ifdef PELORA_WITH_X11
    const TKeyboardConnection* X = KeyboardConnection();
    if (!X) return false;
    if (X->OnXcb) {
        if (!X->Xlib) return false;
        // Asking starts the server's reports and hooks this keyboard to them.
        CapsLockOn();
        return Watching != nullptr;
    }
#else
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return false;
#endif
    // The keys the windows receive: each one that turns the toggle over is
    // itself an event.
    return FKeyWatch != nullptr;
}

void TQtKeyboard::StopServerReports() {
#ifdef PELORA_WITH_X11
    if (Watching) Watching->Unhook(this);
#endif
}
