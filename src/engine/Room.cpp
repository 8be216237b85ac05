/*
 * Gives every room its base behaviour. Enter re-places the anchored boxes, and Leave resets the
 * world's cursor, clears rfDisplayed and drops the picture. Display fetches the picture by name
 * when none is held, copies the view-sized part at the scroll position onto the target with the
 * room's flip flags, then calls DisplayOverlays. The scroll setters clamp to the picture and move
 * the anchored boxes with it. The two lookups turn init script words into factory functions.
 */
#include "Room.h"

#include "AC8Image.h"
#include "EngineLibrary.h"
#include "Exceptions.h"
#include "MapRoom.h"
#include "MessageTexts.h"
#include "Text.h"
#include "World.h"

TRoom::TRoom(const std::string& ID) : TIDNode(ID) {}

TRoom::~TRoom() {
    // Only the base part is left here; a kind that holds more releases it in
    // its own destructor.
    try {
        // Any exception is swallowed here, since one leaving a destructor would end the program.
        TRoom::ReleaseImages(true);
    } catch (...) {
    }
}

std::unique_ptr<TRoom> TRoom::Create(const std::string& ID) { return std::make_unique<TRoom>(ID); }

void TRoom::Hook1(int32_t) {}
void TRoom::Hook2(int32_t) {}
int16_t TRoom::HookQuery(int32_t, int32_t, int32_t) { return 0; }

void TRoom::Enter(const std::string&) { PlaceAnchoredBoxes(); }

void TRoom::Leave() {
    if (World) World->SetDefaultCursor(0);
    // With the flag cleared and the picture dropped, the next Display fetches the picture again by
    // name.
    FFlags &= ~rfDisplayed;
    ReleaseImages(false);
}

void TRoom::RunScript(const std::string& ScriptName, const std::string& Sender) {
    // A plain room knows no script but the empty one.
    if (ScriptName == "NIL") return;
    throw QevException(Format(LoadText(Msg::UnknownScript), {ScriptName, Sender}));
}

bool TRoom::ControlEvent(TControlBox*, int) { return false; }

bool TRoom::KeyEvent(TViewKey) { return false; }

void TRoom::ClampScroll() {
    // The setters run only when the position lies outside the picture, so the anchored boxes are
    // re-placed only then. With the 780-wide picture and a 400-wide view, FScrollX 500 (500 + 400
    // = 900 > 780) becomes 380.
    if (FScrollX < 0 || int64_t(FScrollX) + ViewWidth > FPicWidth) SetScrollX(FScrollX);
    if (FScrollY < 0 || int64_t(FScrollY) + ViewHeight > FPicHeight) SetScrollY(FScrollY);
}

void TRoom::Display(TAC8ImageData* ImageData) {
    if (!ImageData) throw QevException(LoadText(Msg::InvalidImageData));
    TAC8Library& Library = EngineLibrary();
    if (!GetPicture()) SetPicture(Library.GetImage(GetPicName()));
    // Source may be null; then no picture is drawn but the overlays still are. The attach is
    // matched by a detach on both the error and the normal path.
    TAC8ImageData* Source = Library.AttachImageData(GetPicture());
    try {
        ClampScroll();
        FFlags |= rfDisplayed;
        if (Source) {
            Source->FFlipY = HasFlag(rfFlipVertical);
            Source->FFlipX = HasFlag(rfMirror);
            // The flip flags are set before every draw, so they follow this room's flags.
            ImageData->Draw({0, 0}, *Source, Bounds(FScrollX, FScrollY, ViewWidth, ViewHeight));
        }
        DisplayOverlays(ImageData);
    } catch (...) {
        Library.DetachImageData(GetPicture());
        throw;
    }
    Library.DetachImageData(GetPicture());
}

void TRoom::DisplayOverlays(TAC8ImageData*) {}

void TRoom::ReleaseImages(bool) { SetPicture(nullptr); }

std::string TRoom::GetDescription() { return FDescription; }
std::string TRoom::GetPicName() { return FPicName; }
std::string TRoom::GetInformOnEntry() { return FInformOnEntry; }
TImageNode* TRoom::GetPicture() { return FPicture; }

void TRoom::SetPicture(TImageNode* Entry) {
    // The old picture goes back to the library before the new one is kept; SetPicture(nullptr)
    // only releases.
    if (FPicture && AC8Library) AC8Library->ReleaseImage(FPicture);
    FPicture = Entry;
}

// A kind of room that takes init arguments has to override this; the base rejects any call.
void TRoom::RoomInit(const std::string&) { throw EAbstractError(); }

// The lower bound goes first, so a view wider than the picture ends at a
// negative position. Sums are taken in 64 bits: any 32-bit X is accepted.
void TRoom::SetScrollX(int32_t X) {
    if (X < 0) X = 0;
    // Example: a picture 300 wide and a view 400 wide give X = 300 - 400 = -100, whatever X came
    // in.
    if (int64_t(X) + ViewWidth > FPicWidth) X = int32_t(FPicWidth) - int32_t(ViewWidth);
    FScrollX = X;
    PlaceAnchoredBoxes();
}

void TRoom::SetScrollY(int32_t Y) {
    if (Y < 0) Y = 0;
    if (int64_t(Y) + ViewHeight > FPicHeight) Y = int32_t(FPicHeight) - int32_t(ViewHeight);
    FScrollY = Y;
    PlaceAnchoredBoxes();
}

void TRoom::DisplayRect(TAC8ImageData* ImageData, const TRect& Rect) {
    if (!ImageData) throw QevException(LoadText(Msg::InvalidImageData));
    const TRect Kept = ImageData->FClipRect;
    ImageData->SetClipRect(Rect);
    try {
        Display(ImageData);
    } catch (...) {
        // The caller's clip is restored on both the error and the normal path.
        ImageData->SetClipRect(Kept);
        throw;
    }
    ImageData->SetClipRect(Kept);
}

namespace {
// Characters 2 to 4 (or 5 to 7) of an anchored ID; a shorter ID gives what
// it has. StrToInt turns anything but a number into EConvertError.
int32_t AnchorNumber(const std::string& ID, size_t First) {
    // Example: "%120045map" gives 120 from First 1 and 45 from First 4.
    return First < ID.size() ? StrToInt(ID.substr(First, 3)) : StrToInt("");
}
}  // namespace

void TRoom::PlaceAnchoredBoxes() {
    for (TQevNode* Node = FBoxes.Next(nullptr); Node; Node = FBoxes.Next(Node)) {
        auto* Box = dynamic_cast<THitBox*>(Node);
        // The ID must not be empty, because its first character picks the anchoring.
        if (!Box || Box->GetID().empty()) continue;
        const std::string& ID = Box->GetID();
        TRect& R = Box->FBounds;
        switch (ID[0]) {
        case '#':
            // With FScrollX 100, a box "#250..." gets its left edge at 150; its top is left alone.
            PlaceRect(R, AnchorNumber(ID, 1) - FScrollX, R.Top);
            break;
        case '$':
            PlaceRect(R, R.Left, AnchorNumber(ID, 1) - FScrollY);
            break;
        case '%': {
            const int32_t X = AnchorNumber(ID, 1);
            const int32_t Y = AnchorNumber(ID, 4);
            PlaceRect(R, X - FScrollX, Y - FScrollY);
            break;
        }
        default:
            break;
        }
    }
}

// Classes by name ---------------------------------------------------------------

TRoomClass FindRoomClass(const std::string& Kind) {
    if (Kind.empty()) return &TRoom::Create;
    if (Kind == "MAP") return &TMapRoom::Create;
    return nullptr;
}

THitBoxClass FindHitBoxClass(const std::string& Type) {
    struct TEntry {
        const char* Name;
        THitBoxClass Class;
    };
    static const TEntry Classes[] = {
        {"GO", &TGoBox::Create},           {"RETURN", &TReturnBox::Create}, {"ROOMSCRIPT", &TRoomScriptBox::Create},
        {"CONTROL", &TControlBox::Create}, {"ACCESS", &TAccessBox::Create},
    };
    for (const TEntry& Entry : Classes)
        if (Type == Entry.Name) return Entry.Class;
    return nullptr;
}
