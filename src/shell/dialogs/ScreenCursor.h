#pragma once
// The numbered screen cursors as Qt cursors. The shell loads the two pointing
// hands at start-up and hands their lookup to the dialogs here; until it does,
// or for a number it does not know, the standard shapes stand in.
#include <QCursor>
#include <cstdint>
#include <functional>
#include <optional>

using TScreenCursorLookup = std::function<std::optional<QCursor>(int16_t Number)>;

// Installs the shell's lookup; an empty function removes it.
void SetScreenCursorLookup(TScreenCursorLookup Lookup);

// Screen cursor Number: the shell's cursor when it has one; otherwise -1 is
// the blank cursor, 1 and 2 the pointing hand, anything else the arrow.
QCursor ScreenCursor(int16_t Number);
