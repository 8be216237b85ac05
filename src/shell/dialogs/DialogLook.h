#pragma once
// What both dialogs share in their look: fonts sized in pixels as designed,
// and a fixed window centred on the screen.
#include <QStringList>

class QFont;
class QWidget;

// The layouts name the fonts they were designed with, Arial and Times New
// Roman. Each is asked for first, with its metric-compatible Liberation face
// behind it, which the program installs: where the designed font is missing,
// text still measures as designed. Other families are kept as they are.
QStringList LayoutFamilies(const QStringList& Families);
// A font of the layout's Family at a size in pixels.
QFont LayoutFont(const QString& Family, int Pixels);

// The layouts give each font's size in pixels through the dynamic property
// "pixelSize" (Designer only stores point sizes, which would vary with the
// screen's resolution); this applies them to Root and every widget below it,
// and gives every font the layout names its stand-in (LayoutFamilies).
void ApplyPixelSizes(QWidget* Root);

// Word-wrapped labels grow downwards where their text needs more lines
// than the layout gave them: the substitute fonts may measure a pixel wider
// than the fonts the layout was made with, and a cut-off line helps no one.
// Labels that fit keep their size.
void GrowWrappedLabels(QWidget* Root);

// Window flags of a fixed dialog with a system menu, plus the minimise box
// when asked for, and its present size made fixed.
void MakeFixedDialog(QWidget* Dialog, bool MinimiseBox);
// The window flags alone.
void SetFixedDialogFlags(QWidget* Dialog, bool MinimiseBox);

// When a dialog makes its controls: at once, or the first time it is shown.
// The program makes its dialogs at start-up and keeps them for the whole
// run, but may never show them; their controls, fonts and pictures then
// need not hold up the main window.
enum class TBuild { Now, OnFirstShow };

// Moves the window so that it stands in the middle of its screen.
void CentreOnScreen(QWidget* Window);
