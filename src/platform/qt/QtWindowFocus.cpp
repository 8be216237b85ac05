// Bringing a window forward, asking the X server directly where Qt's own
// request would be ignored.
#include "QtWindowFocus.h"

#include <QGuiApplication>
#include <QWidget>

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
