/*
 * Implements the test doubles: each call notes what it was asked in public fields a test reads,
 * and answers from fields a test sets. Settings objects share one registry but each keeps its own
 * open key; every write erases the name from the other value map. Constructing a TFakePlatform
 * installs it and destroying it restores the one before, so fake platforms nest like a stack.
 */
#include "FakePlatform.h"

#include "Text.h"

namespace {
TPlatform* Current = nullptr;
}

TModalResult TFakeMessageBoxes::Show(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    Shown.push_back({Text, Type, Buttons});
    // While the box is "up": what else happens then.
    if (OnShow) OnShow();
    // Answers are taken one per box after OnShow has run, so OnShow can still queue the answer for
    // its own box.
    if (!Answers.empty()) {
        TModalResult Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }
    return Buttons == TMsgDlgButtons::OK ? TModalResult::OK : TModalResult::No;
}

bool TFakeSettings::OpenKey(const std::string& Key, bool CanCreate) {
    if (FRegistry.Broken) return false;
    // A missing key is created only when CanCreate allows it, and a failed open leaves the
    // previously opened key in FKey.
    if (!FRegistry.Keys.count(Key)) {
        if (!CanCreate) return false;
        FRegistry.Keys.insert(Key);
    }
    FKey = Key;
    return true;
}

std::string TFakeSettings::ReadString(const std::string& Name) {
    // A name stored as a number makes a string read fail, while a name in neither map reads as
    // empty; operator[] adds an empty map for FKey if none exists.
    if (FRegistry.Numbers[FKey].count(Name)) throw ESettingsError("Invalid data type for '" + Name + "'");
    auto& Values = FRegistry.Strings[FKey];
    auto It = Values.find(Name);
    return It == Values.end() ? std::string() : It->second;
}

bool TFakeSettings::ReadBool(const std::string& Name) {
    auto& Values = FRegistry.Numbers[FKey];
    auto It = Values.find(Name);
    // Unlike a string, a missing bool is an error.
    if (It == Values.end()) throw ESettingsError("Invalid data type for '" + Name + "'");
    return It->second != 0;
}

void TFakeSettings::WriteBool(const std::string& Name, bool Value) {
    // An empty FKey means no key is open (never opened, or closed by CloseKey), so writes fail.
    if (FKey.empty()) throw ESettingsError("Failed to set data for '" + Name + "'");
    // The hook runs before anything changes, so an exception from it leaves the registry as it
    // was.
    if (FRegistry.OnWrite) FRegistry.OnWrite();
    // Erasing the string keeps the name in one map, so a later ReadString raises instead of
    // returning an old string.
    FRegistry.Strings[FKey].erase(Name);
    FRegistry.Numbers[FKey][Name] = Value ? 1 : 0;
}

void TFakeSettings::WriteString(const std::string& Name, const std::string& Value) {
    if (FKey.empty()) throw ESettingsError("Failed to set data for '" + Name + "'");
    FRegistry.Numbers[FKey].erase(Name);
    FRegistry.Strings[FKey][Name] = Value;
}

std::array<TPaletteEntry, 256> TFakeDisplay::DefaultSystemPalette() {
    std::array<TPaletteEntry, 256> Entries{};
    for (int I = 0; I < 256; ++I) Entries[I] = {uint8_t(I), uint8_t(I), uint8_t(I), 0};
    return Entries;
}

void TFakeDisplay::GetSystemPaletteEntries(std::array<TPaletteEntry, 256>& Entries) {
    ++SystemPaletteQueries;
    Entries = System;
}

HPALETTE TFakeDisplay::CreatePalette(const TLogPalette& Palette) {
    // 0 is the no-palette handle; handles from the store start at 1.
    if (FailCreatePalette) return 0;
    return Store.Create(Palette);
}

void TFakeScreen::SetCursor(int16_t Cursor) {
    Current = Cursor;
    CursorHistory.push_back(Cursor);
}

bool TFakeScreen::LoadCursor(int16_t Number, int ResourceId) {
    if (FailCursorLoad) return false;
    LoadedCursors[Number] = ResourceId;
    return true;
}

void TFakePaintBox::SetBounds(int X, int Y, int Width, int Height) {
    FBounds = Bounds(X, Y, Width, Height);
    // Outside a paint the clip is the whole client area, starting at 0,0 in client co-ordinates.
    FClip = Bounds(0, 0, Width, Height);
    FCanvas.Resize(Width, Height);
}

void TFakePaintBox::Paint(const TRect& Clip) {
    // The given clip holds only while OnPaint runs; afterwards it goes back to the whole client
    // area, computed from the bounds.
    FClip = Clip;
    if (OnPaint) OnPaint();
    FClip = Bounds(0, 0, FBounds.Right - FBounds.Left, FBounds.Bottom - FBounds.Top);
}

std::unique_ptr<IPaintBox> TFakeFrame::CreatePaintBox() {
    auto Made = std::make_unique<TFakePaintBox>(FDisplay);
    // Box does not own the box; it points at the newest one while the caller keeps it.
    Box = Made.get();
    return Made;
}

void TFakeApplication::ProcessMessages() {
    ++PumpCount;
    if (OnPump) OnPump();
}

uint16_t TFakeInstance::RegisterWindowMessage(const std::string& Name) {
    auto It = Registered.find(Name);
    if (It != Registered.end()) return It->second;
    // Numbers go up from 0xC000 in order of first registration: the first name gets 0xC000, the
    // third 0xC002, and a repeated name gets its earlier number.
    uint16_t Number = uint16_t(0xC000 + Registered.size());
    Registered[Name] = Number;
    return Number;
}

TMutexResult TFakeInstance::CreateMutex(const std::string& Name) {
    if (FailMutex) return TMutexResult::Failed;
    // A name already held answers AlreadyExists, as a second instance would see, until Release
    // clears the held set.
    if (!HeldMutexes.insert(Name).second) return TMutexResult::AlreadyExists;
    return TMutexResult::Created;
}

// The previous platform is saved before this one is installed, so the destructor can put it back.
TFakePlatform::TFakePlatform() : FPrevious(Current) {
    Current = this;
    SetPlatform(this);
}

TFakePlatform::~TFakePlatform() {
    Current = FPrevious;
    SetPlatform(FPrevious);
}

std::unique_ptr<ISettings> TFakePlatform::CreateSettings() { return std::make_unique<TFakeSettings>(Registry); }
