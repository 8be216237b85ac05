/*
 * Maps screen cursor numbers to Qt cursors: an installed lookup answers first, and standard shapes
 * stand in when none is installed or it returns no cursor.
 */
#include "ScreenCursor.h"

#include <utility>

namespace {
// A function-local static is built on first use, so installing or asking never depends on the
// order of static initialization.
TScreenCursorLookup& Lookup() {
    static TScreenCursorLookup Installed;
    return Installed;
}
}  // namespace

void SetScreenCursorLookup(TScreenCursorLookup NewLookup) { Lookup() = std::move(NewLookup); }

QCursor ScreenCursor(int16_t Number) {
    if (Lookup()) {
        if (std::optional<QCursor> Found = Lookup()(Number)) return *Found;
    }
    switch (Number) {
        case -1:
            return QCursor(Qt::BlankCursor);
        case 1:
        case 2:
            return QCursor(Qt::PointingHandCursor);
        default:
            return QCursor(Qt::ArrowCursor);
    }
}
