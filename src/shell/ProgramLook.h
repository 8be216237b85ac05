#pragma once
// How the program looks before any of its windows is made: its icon, the
// Help button's glyph, and Qt's list of fonts read ahead of the main window.
#include <QIcon>

// The sizes the program's windows wear its icon in; the larger drawings
// (128 and 256) are installed for the desktop only.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};

// The program's icon in every size a window wears it in.
QIcon ProgramIcon();

// The round yellow question mark, and its grey form for a disabled button.
QIcon HelpGlyph();

// Has Qt's font database read the installed faces before the main window is
// made, so that making it finds them ready. On any thread, once the
// application object exists; the window's fonts are the same either way.
void PrepareMainWindowFonts();

// Makes the pictures compiled into the shell's resources reachable.
void InitShellResources();
