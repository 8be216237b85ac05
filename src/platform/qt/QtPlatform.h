#pragma once
// The platform services on Qt. TQtPlatform installs itself as the platform
// when made; a QApplication must exist before it.
#include <QElapsedTimer>
#include <QObject>
#include <QSettings>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"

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

// Registry keys as QSettings files: "Software\<organisation>" is the
// organisation's own file, "Software\<organisation>\<application>" the
// application's; deeper keys are groups inside the application's file.
class TQtSettings : public ISettings {
public:
    bool OpenKey(const std::string& Key, bool CanCreate) override;
    void CloseKey() override;
    std::string ReadString(const std::string& Name) override;
    bool ReadBool(const std::string& Name) override;
    void WriteBool(const std::string& Name, bool Value) override;
    void WriteString(const std::string& Name, const std::string& Value) override;

    // The file that stands for Key, or empty when Key is not below Software.
    static std::string FileOfKey(const std::string& Key);

private:
    void Write(const std::string& Name, const QVariant& Value);
    std::unique_ptr<QSettings> FSettings;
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

class TQtKeyboard : public IKeyboard {
public:
    TQtKeyboard();
    ~TQtKeyboard() override;
    // The Caps Lock toggle: under X as the server keeps it; elsewhere
    // (Wayland, offscreen) as the last key event a window of the program
    // received carried it, off until the first one.
    bool CapsLockOn() override;
    // Under X when the server sends its keyboard-state events (nearly
    // always); elsewhere always, as the key events themselves tell.
    bool ReportsCapsLockChanges() override;

private:
    bool CapsLockFromKeys() const;
    // Tells OnCapsLockChange, if anybody listens.
    void CapsLockChanged();
    // The server's reports stop reaching this keyboard (it goes).
    void StopServerReports();
    std::unique_ptr<QObject> FKeyWatch;
};

// One lock file per user for each named lock, and one listening Unix-domain
// socket per registered message name beside it, so that a second start can
// reach the first. A plain socket watched by the event loop is all this
// needs; a networking library would load far more than it uses here.
//
// Both live in a folder nobody else can reach: the session's runtime folder
// when it is the user's alone, otherwise "pelora-<uid>" in the temporary
// folder, made for it (mode 0700; owner and mode checked before use). A
// folder other users can write would let any of them hold the lock or take
// the socket's name and so stop every start. Without such a folder the
// program runs without the check and says so on the error stream.
//
// A connection carries one message of two bytes and is closed after it, or
// after two seconds without it; no more than that is ever read from it.
struct sockaddr_un;
class TQtInstance : public QObject, public ISingleInstance {
    Q_OBJECT
public:
    TQtInstance();
    ~TQtInstance() override;
    uint16_t RegisterWindowMessage(const std::string& Name) override;
    TMutexResult CreateMutex(const std::string& Name) override;
    void BroadcastMessage(uint16_t Message) override;
    void Release() override;

    // Where the locks and the sockets live (empty when there is no private
    // folder to be had; the temporary one is made when missing), and the
    // names the sockets take.
    static QString LockFolder();
    static QString ServerName(const std::string& MessageName);
    static QString SocketPath(const std::string& MessageName);
    // The number a name registers as: the same in every process.
    static uint16_t MessageNumber(const std::string& Name);

private:
    struct THeldLock;
    struct TListener;
    struct TConnection;
    // The private folder, opened once; false when there is none.
    bool OpenFolder();
    // The address of a message's socket in the folder; false when it does not fit.
    bool AddressOf(const std::string& MessageName, sockaddr_un& Address) const;
    void Listen();
    void Accept(TListener& Listener);
    void Receive(TConnection& Connection);
    void Drop(TConnection& Connection);

    std::map<std::string, uint16_t> FRegistered;
    std::vector<std::unique_ptr<THeldLock>> FLocks;
    std::vector<std::unique_ptr<TListener>> FListeners;
    std::vector<std::unique_ptr<TConnection>> FConnections;
    bool FOwner = false;
    int FFolder = -1;
    QString FFolderPath;
    bool FNoFolder = false;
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

class QWidget;
// Raises Window and gives it the keyboard focus.
void BringWindowForward(QWidget* Window);

// The Qt platform the tutor asks for in this session: with an X display the
// X server's (Wayland should it not answer), otherwise Wayland; empty when
// the user chose one (QT_QPA_PLATFORM or Qt's -platform option).
std::string SessionPlatform(const std::string& Requested, const std::string& XDisplay,
                            const std::vector<std::string>& Arguments);

// The program's arguments as QApplication takes them, with the session's
// platform added from the environment. Must outlive the application.
class TQtArguments {
public:
    TQtArguments(int Argc, char* Argv[]);
    TQtArguments(const TQtArguments&) = delete;
    TQtArguments& operator=(const TQtArguments&) = delete;
    char** Values() { return FPointers.data(); }
    const std::vector<std::string>& Strings() const { return FStrings; }
    int Count = 0;

private:
    std::vector<std::string> FStrings;
    std::vector<char*> FPointers;
};

// Text conversions between the program's 8-bit strings and Qt's.
QString ToQString(const std::string& Text);
std::string FromQString(const QString& Text);
