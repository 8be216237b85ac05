#pragma once
// The platform services on Qt: message boxes, the display, the screen and
// its cursors, the application, the clock, the shell, and TQtPlatform that
// holds them with the keyboard (QtKeyboard.h), the single-instance lock
// (QtInstance.h) and makes settings (QtSettings.h). TQtPlatform installs
// itself as the platform when made; a QApplication must exist before it.
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "Platform.h"
#include "QtInstance.h"
#include "QtKeyboard.h"
// What the platform's users call beside it.
#include "QtSession.h"
#include "QtText.h"
#include "QtWindowFocus.h"

class QCursor;

class TQtApplication;

class TQtMessageBoxes : public IMessageBoxes {
public:
    explicit TQtMessageBoxes(IApplication& App) : FApp(App) {}
    TModalResult Show(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) override;

    // Runs before every box is made (the start finishes its warm-up there).
    std::function<void()> BeforeShow;

private:
    IApplication& FApp;
};

class TQtDisplay : public IDisplay {
public:
    // The fewest bits a pixel of a screen Qt can paint on, and whether the
    // main screen has them.
    static constexpr int LowestPaintedDepth = 15;
    static bool CanBePainted();
    int BitsPerPixel() override;
    int Planes() override { return 1; }
    int FewestDrawnBits() override { return LowestPaintedDepth; }
    bool PaletteInStaticUse() override;
    int NumColors() override;
    void GetSystemPaletteEntries(std::array<TPaletteEntry, 256>& Entries) override;
    HPALETTE CreatePalette(const TLogPalette& Palette) override { return FStore.Create(Palette); }
    void DeleteObject(HPALETTE Palette) override { FStore.Delete(Palette); }
    const TLogPalette* PaletteOf(HPALETTE Palette) override { return FStore.Find(Palette); }
    // A true-colour screen has no system palette to change.
    unsigned RealizePalette(HPALETTE, bool) override { return 0; }

private:
    TPaletteStore FStore;
};

// The screen cursors by number, shared by every view of the process.
class TQtCursorTable {
public:
    // -1 blank, 0 and 100 or more the arrow, other numbers the cursor
    // installed under them (the arrow while none is).
    static QCursor CursorOf(int16_t Number);
    static void Install(int16_t Number, const QCursor& Cursor);
    static void Clear();
};

class TQtScreen : public IScreen {
public:
    void SetCursor(int16_t Cursor) override;
    int16_t Cursor() const override { return FCursor; }
    // Loads ":/cursors/<ResourceId>.argb" (or .png, .xpm) with the hot spot that
    // resource was drawn for.
    bool LoadCursor(int16_t Number, int ResourceId) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint P) override;

private:
    int16_t FCursor = crDefault;
    bool FOverridden = false;
};

class TQtApplication : public IApplication {
public:
    void ProcessMessages() override;
    // Until a title is set, the Qt application's name stands in for it.
    std::string Title() const override;
    // Kept for the captions of message boxes; window titles stay as set.
    void SetTitle(const std::string& Title) override { FTitle = Title; }

private:
    std::string FTitle;
};

class TQtClock : public IClock {
public:
    uint32_t TickCount() override;
    TTimeOfDay TimeOfDay() override;
};

class TQtShell : public IShell {
public:
    bool OpenAddress(const std::string& Address) override;
};

class TQtPlatform : public TPlatform {
public:
    // Installs itself; the platform installed before comes back on destruction.
    TQtPlatform();
    ~TQtPlatform() override;

    IMessageBoxes& MessageBoxes() override { return FBoxes; }
    std::unique_ptr<ISettings> CreateSettings() override;
    IDisplay& Display() override { return FDisplay; }
    IScreen& Screen() override { return FScreen; }
    IApplication& Application() override { return FApp; }
    IClock& Clock() override { return FClock; }
    IKeyboard& Keyboard() override { return FKeyboard; }
    ISingleInstance& Instance() override { return FInstance; }
    IShell& Shell() override { return FShell; }

    // Step runs before every message box, before anything of the box is made.
    void BeforeEveryBox(std::function<void()> Step) { FBoxes.BeforeShow = std::move(Step); }

private:
    TQtApplication FApp;
    TQtMessageBoxes FBoxes{FApp};
    TQtDisplay FDisplay;
    TQtScreen FScreen;
    TQtClock FClock;
    TQtKeyboard FKeyboard;
    TQtInstance FInstance;
    TQtShell FShell;
    TPlatform* FPrevious;
};

// A picture of the program's own, decoded by the format its name ends in
// (".png", ".xpm"). Qt's own guessing would first load every image plugin
// of the system to ask each whether it knows the format; these pictures
// never need one. ".argb" is the program's ready pixels: the magic "PX32",
// width and height as 32-bit little-endian numbers, then the pixels row by
// row as 32-bit 0xAARRGGBB (Format_ARGB32). They need no decoder at all (no
// image reader is even asked for the format, which would also go through
// the plugins' list): an uncompressed resource is pointed at where it lies,
// without a copy. A null image when the file is missing or unreadable.
class QImage;
QImage ReadPicture(const QString& Path);
