#pragma once
// The platform services the program calls, under names that say what they
// do. The program reaches them through Platform(); the shell installs the Qt
// implementation at start and tests install the in-memory double.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Exceptions.h"
#include "Geometry.h"
#include "Graphics.h"

// Message boxes -------------------------------------------------------------

enum class TMsgDlgType { Plain, Error, Warning, Information, Confirmation };
enum class TMsgDlgButtons { OK, YesNo };
enum class TModalResult { None, OK, Yes, No, Cancel };

class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Shows Text with the application title as caption and waits for the
    // answer; a box closed without a button answers None.
    virtual TModalResult Show(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) = 0;
};

// Settings: the per-user registry of the program -----------------------------

// A value that is missing or of another kind where a read expected one.
class ESettingsError : public Exception {
public:
    using Exception::Exception;
};

// Keys are paths with backslashes below the per-user root, as the program
// names them ("Software\Qev Software\Pelora").
class ISettings {
public:
    virtual ~ISettings() = default;
    // Opens Key, creating it when CanCreate; false when it cannot be opened.
    virtual bool OpenKey(const std::string& Key, bool CanCreate) = 0;
    virtual void CloseKey() = 0;
    // A missing value reads as the empty string; a value of another kind
    // raises ESettingsError.
    virtual std::string ReadString(const std::string& Name) = 0;
    // Raises ESettingsError when the value is missing or not a number.
    virtual bool ReadBool(const std::string& Name) = 0;
    // Raises ESettingsError when the value cannot be written.
    virtual void WriteBool(const std::string& Name, bool Value) = 0;
    virtual void WriteString(const std::string& Name, const std::string& Value) = 0;
};

// The display ---------------------------------------------------------------

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual int BitsPerPixel() = 0;
    virtual int Planes() = 0;
    // The fewest bits a pixel (all planes) the window system draws the
    // program's windows with; on a screen with fewer they come out wrong.
    virtual int FewestDrawnBits() = 0;
    // Whether the system palette keeps static colours (SYSPAL_STATIC).
    virtual bool PaletteInStaticUse() = 0;
    // The number of static colours (NUMCOLORS); -1 on a true-colour screen.
    virtual int NumColors() = 0;
    virtual void GetSystemPaletteEntries(std::array<TPaletteEntry, 256>& Entries) = 0;
    // 0 when the system makes no palette.
    virtual HPALETTE CreatePalette(const TLogPalette& Palette) = 0;
    virtual void DeleteObject(HPALETTE Palette) = 0;
    // The entries of a palette this display made, or nil.
    virtual const TLogPalette* PaletteOf(HPALETTE Palette) = 0;
    // Entries that realising Palette as foreground would change.
    virtual unsigned RealizePalette(HPALETTE Palette, bool Background) = 0;
};

// Cursors and the screen -----------------------------------------------------

constexpr int16_t crNone = -1;
constexpr int16_t crDefault = 0;
constexpr int16_t crHourGlass = -11;

class IScreen {
public:
    virtual ~IScreen() = default;
    // The cursor shown over the whole application (crHourGlass or crDefault).
    virtual void SetCursor(int16_t Cursor) = 0;
    virtual int16_t Cursor() const = 0;
    // Installs cursor resource ResourceId as screen cursor Number; false when
    // the resource cannot be loaded.
    virtual bool LoadCursor(int16_t Number, int ResourceId) = 0;
    // The mouse position in screen pixels.
    virtual TPoint CursorPos() = 0;
    virtual void SetCursorPos(TPoint P) = 0;
};

// The view: a paint box inside a frame panel ---------------------------------

enum class TMouseButton { Left, Right, Middle };
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10,
                      ssMiddle = 0x20;

// What a key on the view asks of the room shown: a move of the keyboard's
// cursor by an arrow, a press on the cursor's place (Enter or Space), or,
// with Arrive, that the keyboard focus came to the view by the keys.
enum class TViewKey { Left, Right, Up, Down, Press, Arrive };

class IPaintBox {
public:
    virtual ~IPaintBox() = default;
    virtual void SetBounds(int X, int Y, int Width, int Height) = 0;
    virtual TRect BoundsRect() const = 0;
    // The backing image the transfers write into; the window shows exactly it.
    virtual TDeviceContext& Canvas() = 0;
    // The clip rectangle of the paint in progress (client co-ordinates), or
    // the whole client area outside a paint.
    virtual TRect ClipRect() const = 0;
    // Cursor number shown over the view: -1 none, 0 arrow, 1 and 2 the hands,
    // 100 and above the arrow.
    virtual void SetCursor(int16_t Cursor) = 0;
    virtual int16_t Cursor() const = 0;
    virtual TPoint ScreenToClient(TPoint P) const = 0;

    std::function<void(TMouseButton, TShiftState, int X, int Y)> OnMouseDown;
    std::function<void(TMouseButton, TShiftState, int X, int Y)> OnMouseUp;
    std::function<void(TShiftState, int X, int Y)> OnMouseMove;
    // A key on the view; true when the world used it.
    std::function<bool(TViewKey)> OnKey;
    std::function<void()> OnPaint;
};

class IFrame {
public:
    virtual ~IFrame() = default;
    virtual std::unique_ptr<IPaintBox> CreatePaintBox() = 0;
    virtual void SetSize(int Width, int Height) = 0;
};

// The application, clock and keyboard ----------------------------------------

class IApplication {
public:
    virtual ~IApplication() = default;
    // Handles the window messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& Title) = 0;
};

struct TTimeOfDay {
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since some start; 32 bits, wrapping.
    virtual uint32_t TickCount() = 0;
    virtual TTimeOfDay TimeOfDay() = 0;
};

class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    virtual bool CapsLockOn() = 0;
    // Whether OnCapsLockChange is called whenever the toggle turns over, so
    // that nobody has to look at it again and again to follow it.
    virtual bool ReportsCapsLockChanges() { return false; }
    // Called when the toggle turns over, where the keyboard reports it.
    std::function<void()> OnCapsLockChange;
};

// The single running instance -------------------------------------------------

enum class TMutexResult { Created, AlreadyExists, Failed };

class ISingleInstance {
public:
    virtual ~ISingleInstance() = default;
    // The number of the named message; registered numbers lie in 0xC000..0xFFFF.
    virtual uint16_t RegisterWindowMessage(const std::string& Name) = 0;
    // The named per-user lock; it is held until the process ends.
    virtual TMutexResult CreateMutex(const std::string& Name) = 0;
    // Sends Message to the running instance(s).
    virtual void BroadcastMessage(uint16_t Message) = 0;
    // Lets the locks go and stops taking messages: a start from now on is
    // the first. For an instance on its way out, before anything that may
    // take a while.
    virtual void Release() = 0;
    // Called with every message that reaches this instance.
    std::function<void(uint16_t Message)> OnMessage;
};

// The desktop shell -------------------------------------------------------------

class IShell {
public:
    virtual ~IShell() = default;
    // Asks the desktop to open a web address; false when it could not.
    virtual bool OpenAddress(const std::string& Address) = 0;
};

// All of them -----------------------------------------------------------------

class TPlatform {
public:
    virtual ~TPlatform() = default;
    virtual IMessageBoxes& MessageBoxes() = 0;
    virtual std::unique_ptr<ISettings> CreateSettings() = 0;
    virtual IDisplay& Display() = 0;
    virtual IScreen& Screen() = 0;
    virtual IApplication& Application() = 0;
    virtual IClock& Clock() = 0;
    virtual IKeyboard& Keyboard() = 0;
    virtual ISingleInstance& Instance() = 0;
    virtual IShell& Shell() = 0;
};

// The installed platform; raises when none is.
TPlatform& Platform();
void SetPlatform(TPlatform* Instance);
// The installed platform, or nil: asked at every start, where an exception
// would bring the unwinder's pages in for nothing.
TPlatform* InstalledPlatform();

// Shorthands for the calls the program makes most.
inline TModalResult MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return Platform().MessageBoxes().Show(Text, Type, Buttons);
}
inline void ShowMessage(const std::string& Text) {
    Platform().MessageBoxes().Show(Text, TMsgDlgType::Plain, TMsgDlgButtons::OK);
}
inline void ProcessMessages() { Platform().Application().ProcessMessages(); }
