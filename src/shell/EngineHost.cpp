/*
 * Owns the image library and the world. Open makes the library, then the world, and sets the
 * process-wide pointers AC8Library, World and THotImage's library. Close tears them down in
 * reverse order, clearing each pointer only while it still points at this host's object. Every
 * forwarding call checks FWorld first, so calls made before Open or after Close do nothing or
 * return a neutral value.
 */
#include "EngineHost.h"

#include <QCoreApplication>

#include "AC8Lib.h"
#include "Exceptions.h"
#include "HotImage.h"
#include "InitScript.h"
#include "QtPaintBox.h"
#include "Platform.h"
#include "QtPlatform.h"
#include "World.h"

static_assert(WorldQuitFlag == wfQuit);

namespace {
void LoadCursors() {
    // Without them the hit boxes and the About link show the default cursor.
    try {
        // Cursor numbers 1 and 2 load resources 3000 and 3001. The first failed load stops the
        // rest, and exceptions are swallowed.
        for (int16_t Number : {int16_t(1), int16_t(2)})
            if (!Platform().Screen().LoadCursor(Number, 2999 + Number)) return;
    } catch (const std::exception&) {
    }
}
}  // namespace

TEngineHost::TEngineHost() = default;

TEngineHost::~TEngineHost() { Close(); }

void TEngineHost::Open(IFrame& Frame, IWorldOwner& Owner, const std::string& DataFolder,
                       const std::string& ScriptFolder, const std::string& LocaleName) {
    FLibrary = std::make_unique<TAC8Library>();
    // The global is set before opening, so Close, on failure, finds it equal to FLibrary and
    // clears it.
    AC8Library = FLibrary.get();
    const std::string LibraryFile = DataFolder + "pelora.ac8";
    try {
        FLibrary->OpenLibrary(LibraryFile);
    } catch (const std::exception& Error) {
        // Nothing of a library that did not open stays to be asked later.
        Close();
        //: %1 is the image library's file, %2 what was wrong with it.
        throw Exception(FromQString(QCoreApplication::translate("TEngineHost", "the image library \"%1\" cannot be read: %2")
                                        .arg(ToQString(LibraryFile), QString::fromUtf8(Error.what()))));
    }
    THotImage::SetLibrary(FLibrary.get());
    RequestedViewWidth = DesignedViewWidth;
    RequestedViewHeight = DesignedViewHeight;
    // The view size is set just above because the world is made with those requested values.
    FWorld = std::make_unique<TWorld>(Frame, &Owner);
    World = FWorld.get();
    // The map's names follow the language the program speaks.
    FWorld->SetLanguage(LocaleName);
    InstallScriptReader(*FWorld, ScriptFolder);
    // An error from Load passes out with the world and library still set until Close.
    FWorld->Load();
    LoadCursors();
}

void TEngineHost::Start() {
    if (FWorld) FWorld->Start();
}

void TEngineHost::Close() {
    if (FWorld) {
        // A world set in its place elsewhere is left alone.
        if (World == FWorld.get()) World = nullptr;
        FWorld.reset();
    }
    if (FLibrary) {
        if (THotImage::Library() == FLibrary.get()) THotImage::SetLibrary(nullptr);
        if (AC8Library == FLibrary.get()) AC8Library = nullptr;
        FLibrary.reset();
    }
}

// The window of a test may run on a library set in its place.
TAC8Library* TEngineHost::Library() const { return FLibrary ? FLibrary.get() : AC8Library; }

QWidget* TEngineHost::View() const {
    if (!FWorld) return nullptr;
    // Null is returned when the world's view is not a TQtPaintBox.
    auto* PaintBox = dynamic_cast<TQtPaintBox*>(&FWorld->View());
    return PaintBox ? PaintBox->Widget() : nullptr;
}

bool TEngineHost::Exists() const { return FWorld != nullptr; }

void TEngineHost::Tick(int32_t Elapsed) {
    if (FWorld) FWorld->Tick(Elapsed);
}

void TEngineHost::SetActive(bool Active) {
    if (FWorld) FWorld->SetActive(Active);
}

void TEngineHost::SelectState(int32_t Index) {
    if (FWorld) FWorld->SelectState(Index);
}

void TEngineHost::SetMode(uint32_t Mode) {
    if (FWorld) FWorld->SetMode(Mode);
}

void TEngineHost::ShowKeyCursor() {
    if (FWorld) FWorld->ViewKey(TViewKey::Arrive);
}

uint16_t TEngineHost::Flags() const { return FWorld ? FWorld->Flags() : 0; }

bool TEngineHost::HasWork() const { return FWorld && FWorld->HasWork(); }

bool TEngineHost::StateBounds(int32_t Index, TRect& R) const { return FWorld && FWorld->StateBounds(Index, R); }

// PictureArea is static on TWorld, but it is still answered only while a world exists.
TRect TEngineHost::PictureArea() const { return FWorld ? TWorld::PictureArea() : TRect{}; }

int32_t TEngineHost::LitState() const { return FWorld ? FWorld->LitState() : -1; }
