#pragma once
// The in-memory stand-in for the platform, for tests: it records message
// boxes and answers them from a script, reports whatever display a test asks
// for, keeps settings in memory, and gives every view a backing image whose
// pixels a test can read.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform.h"

struct TRecordedBox {
    std::string Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

class TFakeMessageBoxes : public IMessageBoxes {
public:
    TModalResult Show(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) override;
    std::vector<TRecordedBox> Shown;
    // Answers given in order; when none is left, OK boxes answer OK and
    // Yes/No boxes answer No.
    std::deque<TModalResult> Answers;
    // Runs while each box is shown, as the events of its own loop would.
    std::function<void()> OnShow;
};

// One in-memory registry shared by every settings object of a fake platform.
struct TFakeRegistry {
    std::set<std::string> Keys;
    std::map<std::string, std::map<std::string, std::string>> Strings;
    std::map<std::string, std::map<std::string, int>> Numbers;
    bool Broken = false;  // every open fails, as with unreadable settings
    // Runs before every value written.
    std::function<void()> OnWrite;
};

class TFakeSettings : public ISettings {
public:
    explicit TFakeSettings(TFakeRegistry& Registry) : FRegistry(Registry) {}
    bool OpenKey(const std::string& Key, bool CanCreate) override;
    void CloseKey() override { FKey.clear(); }
    std::string ReadString(const std::string& Name) override;
    bool ReadBool(const std::string& Name) override;
    void WriteBool(const std::string& Name, bool Value) override;
    void WriteString(const std::string& Name, const std::string& Value) override;

private:
    TFakeRegistry& FRegistry;
    std::string FKey;
};

class TFakeDisplay : public IDisplay {
public:
    int BitsPerPixel() override { return Bits; }
    int Planes() override { return PlaneCount; }
    int FewestDrawnBits() override { return FewestBits; }
    bool PaletteInStaticUse() override { return StaticUse; }
    int NumColors() override { return Colours; }
    void GetSystemPaletteEntries(std::array<TPaletteEntry, 256>& Entries) override;
    HPALETTE CreatePalette(const TLogPalette& Palette) override;
    void DeleteObject(HPALETTE Palette) override { Store.Delete(Palette); }
    const TLogPalette* PaletteOf(HPALETTE Palette) override { return Store.Find(Palette); }
    unsigned RealizePalette(HPALETTE, bool) override { return RealizeChanges; }

    int Bits = 32;
    int PlaneCount = 1;
    // The double draws on any screen.
    int FewestBits = 1;
    bool StaticUse = true;
    int Colours = -1;
    bool FailCreatePalette = false;
    unsigned RealizeChanges = 0;
    int SystemPaletteQueries = 0;
    // The system palette: entry i is (i, i, i) unless a test sets it.
    std::array<TPaletteEntry, 256> System = DefaultSystemPalette();
    TPaletteStore Store;

    static std::array<TPaletteEntry, 256> DefaultSystemPalette();
};

class TFakeScreen : public IScreen {
public:
    void SetCursor(int16_t Cursor) override;
    int16_t Cursor() const override { return Current; }
    bool LoadCursor(int16_t Number, int ResourceId) override;
    TPoint CursorPos() override { return Position; }
    void SetCursorPos(TPoint P) override {
        Position = P;
        ++CursorPosSets;
    }

    int16_t Current = crDefault;
    std::vector<int16_t> CursorHistory;
    std::map<int16_t, int> LoadedCursors;
    bool FailCursorLoad = false;
    TPoint Position{-1000, -1000};
    int CursorPosSets = 0;
};

class TFakePaintBox : public IPaintBox {
public:
    explicit TFakePaintBox(IDisplay& Display) : FCanvas(Display, 0, 0) {}
    void SetBounds(int X, int Y, int Width, int Height) override;
    TRect BoundsRect() const override { return FBounds; }
    TDeviceContext& Canvas() override { return FCanvas; }
    TRect ClipRect() const override { return FClip; }
    void SetCursor(int16_t Cursor) override { FCursor = Cursor; }
    int16_t Cursor() const override { return FCursor; }
    TPoint ScreenToClient(TPoint P) const override { return SubtractPoint(P, ScreenOrigin); }

    // Delivers a paint request with the given clip rectangle.
    void Paint(const TRect& Clip);
    TPoint ScreenOrigin{100, 100};

private:
    TDeviceContext FCanvas;
    TRect FBounds;
    TRect FClip;
    int16_t FCursor = crDefault;
};

class TFakeFrame : public IFrame {
public:
    explicit TFakeFrame(IDisplay& Display) : FDisplay(Display) {}
    std::unique_ptr<IPaintBox> CreatePaintBox() override;
    void SetSize(int Width, int Height) override {
        this->Width = Width;
        this->Height = Height;
    }
    int Width = 0;
    int Height = 0;
    // The last paint box made, for tests to drive.
    TFakePaintBox* Box = nullptr;

private:
    IDisplay& FDisplay;
};

class TFakeApplication : public IApplication {
public:
    void ProcessMessages() override;
    std::string Title() const override { return FTitle; }
    void SetTitle(const std::string& Title) override { FTitle = Title; }
    int PumpCount = 0;
    // Runs inside ProcessMessages, as a message that arrives meanwhile.
    std::function<void()> OnPump;

private:
    std::string FTitle;
};

class TFakeClock : public IClock {
public:
    uint32_t TickCount() override { return Ticks; }
    TTimeOfDay TimeOfDay() override { return Time; }
    uint32_t Ticks = 0;
    TTimeOfDay Time{12, 0, 0, 0};
};

class TFakeKeyboard : public IKeyboard {
public:
    bool CapsLockOn() override { return CapsLock; }
    bool ReportsCapsLockChanges() override { return Reports; }
    // Turns the toggle as a key press would, with the keyboard's report.
    void PressCapsLock() {
        CapsLock = !CapsLock;
        if (Reports && OnCapsLockChange) OnCapsLockChange();
    }
    bool CapsLock = false;
    bool Reports = true;
};

class TFakeInstance : public ISingleInstance {
public:
    uint16_t RegisterWindowMessage(const std::string& Name) override;
    TMutexResult CreateMutex(const std::string& Name) override;
    void BroadcastMessage(uint16_t Message) override { Broadcasts.push_back(Message); }
    void Release() override {
        HeldMutexes.clear();
        ++Releases;
    }
    std::map<std::string, uint16_t> Registered;
    std::set<std::string> HeldMutexes;
    bool FailMutex = false;
    std::vector<uint16_t> Broadcasts;
    int Releases = 0;
};

class TFakeShell : public IShell {
public:
    bool OpenAddress(const std::string& Address) override {
        Opened.push_back(Address);
        return Succeeds;
    }
    std::vector<std::string> Opened;
    bool Succeeds = true;
};

class TFakePlatform : public TPlatform {
public:
    // Installs itself as the platform; the one installed before comes back
    // when it is destroyed.
    TFakePlatform();
    ~TFakePlatform() override;

    IMessageBoxes& MessageBoxes() override { return Boxes; }
    std::unique_ptr<ISettings> CreateSettings() override;
    IDisplay& Display() override { return DisplayDouble; }
    IScreen& Screen() override { return ScreenDouble; }
    IApplication& Application() override { return App; }
    IClock& Clock() override { return ClockDouble; }
    IKeyboard& Keyboard() override { return Keys; }
    ISingleInstance& Instance() override { return InstanceDouble; }
    IShell& Shell() override { return ShellDouble; }

    TFakeMessageBoxes Boxes;
    TFakeRegistry Registry;
    TFakeDisplay DisplayDouble;
    TFakeScreen ScreenDouble;
    TFakeApplication App;
    TFakeClock ClockDouble;
    TFakeKeyboard Keys;
    TFakeInstance InstanceDouble;
    TFakeShell ShellDouble;

private:
    TPlatform* FPrevious;
};
