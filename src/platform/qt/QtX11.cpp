#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <functional>

// The parts of the platform that ask the X server directly.
#include "QtPlatform.h"

#ifdef PELORA_WITH_X11
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
// Xlib's macros clash with Qt names used after this point.
#undef Bool
#undef None
#undef Status
#endif

namespace {
#ifdef PELORA_WITH_X11
xcb_connection_t* XConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return X11 ? X11->connection() : nullptr;
}

// Whether a window manager announces itself on the root window.
bool HasWindowManager(xcb_connection_t* Connection, xcb_window_t Root) {
    static const char Name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* Atom =
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 1, sizeof Name - 1, Name), nullptr);
    if (!Atom) return false;
    const xcb_atom_t Check = Atom->atom;
    free(Atom);
    if (Check == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* Property = xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Root, Check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!Property) return false;
    const bool Found = xcb_get_property_value_length(Property) > 0;
    free(Property);
    return Found;
}
#endif
}  // namespace

void BringWindowForward(QWidget* Window) {
    if (!Window) return;
    Window->raise();
    Window->activateWindow();
#ifdef PELORA_WITH_X11
    // Without a window manager Qt asks for the focus with the time of the last
    // event it saw, which the server ignores when another client took the
    // focus since; ask with the current time instead.
    xcb_connection_t* Connection = XConnection();
    if (!Connection) return;
    const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    if (!Screen || HasWindowManager(Connection, Screen->root)) return;
    xcb_set_input_focus(Connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(Window->winId()), XCB_CURRENT_TIME);
    xcb_flush(Connection);
#endif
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
