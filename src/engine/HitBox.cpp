/*
 * Implements the hit boxes. The base box answers cursor and containment from its bounds and
 * disabled flag, and refuses every pointer event. Go, return and script boxes act through the
 * global World: they change room, go back, or run a script of the current room. Control boxes
 * record where, how and when, then pass each event to the current room's ControlEvent and return
 * its answer. The list finds boxes by point or by ID.
 */
#include "HitBox.h"

#include "Exceptions.h"
#include "MessageTexts.h"
#include "Room.h"
#include "Text.h"
#include "World.h"

THitBox::THitBox(const std::string& ID, const TRect& Bounds) : TIDNode(ID), FBounds(Bounds) {}

std::unique_ptr<THitBox> THitBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<THitBox>(ID, Bounds);
}

int16_t THitBox::GetCursor(int, int) {
    // A disabled box shows the default cursor whatever FCursor holds.
    if (FDisabled) return curDefault;
    // Numbers from 100 up stand for cursors this program never loads.
    return FCursor < curDynamic1 ? FCursor : curDefault;
}

bool THitBox::Contains(int X, int Y) {
    // Bounds are half-open: with Left 10 and Right 20, X from 10 to 19 is inside but 20 is not. A
    // disabled box contains nothing, so hit tests fall through to boxes behind it.
    return !FDisabled && X >= FBounds.Left && X < FBounds.Right && Y >= FBounds.Top && Y < FBounds.Bottom;
}

void THitBox::Activate() {}
// The base box handles no pointer events: each returns false.
bool THitBox::MouseDown(TMouseButton, TShiftState, int, int) { return false; }
bool THitBox::MouseMove(int, int) { return false; }
bool THitBox::MouseHover(int, int) { return false; }
bool THitBox::MouseUp(int, int) { return false; }
void THitBox::CaptureTick(int32_t) {}

// Go and access boxes -------------------------------------------------------

std::unique_ptr<THitBox> TGoBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<TGoBox>(ID, Bounds);
}

void TGoBox::Activate() {
    // Without a World, pressing does nothing.
    if (World) World->GoRoom(GetTarget());
}

std::unique_ptr<THitBox> TAccessBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<TAccessBox>(ID, Bounds);
}

void TAccessBox::Activate() { TGoBox::Activate(); }

std::unique_ptr<THitBox> TReturnBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<TReturnBox>(ID, Bounds);
}

void TReturnBox::Activate() {
    if (World) World->ReturnRoom();
}

// Room-script and control boxes ---------------------------------------------

TRoomScriptBox::TRoomScriptBox(const std::string& ID, const TRect& Bounds) : THitBox(ID, Bounds) {
    // Script boxes start with the action cursor; SetCursor can still change it.
    FCursor = curAction;
}

std::unique_ptr<THitBox> TRoomScriptBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<TRoomScriptBox>(ID, Bounds);
}

// The name is kept upper-cased, whatever case the caller gives.
void TRoomScriptBox::SetScript(const std::string& Name) { FScript = UpperCase(Name); }

void TRoomScriptBox::Activate() {
    // The room gets this box's ID along with the script name.
    if (World && World->CurrentRoom()) World->CurrentRoom()->RunScript(GetScript(), GetID());
}

TControlBox::TControlBox(const std::string& ID, const TRect& Bounds) : TRoomScriptBox(ID, Bounds) {
    FCaptures = true;
}

std::unique_ptr<THitBox> TControlBox::Create(const std::string& ID, const TRect& Bounds) {
    return std::make_unique<TControlBox>(ID, Bounds);
}

bool TControlBox::Tell(TControlEvent Event) {
    // With no World or no current room, the event counts as not handled.
    if (!World || !World->CurrentRoom()) return false;
    return World->CurrentRoom()->ControlEvent(this, Event);
}

bool TControlBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The position is taken before Tell so the room reads it fresh. With Left 10 and Top 20, a
    // press at (15, 25) gives FLocal (5, 5).
    TakePosition(X, Y);
    // Button and shift are stored only on a press; later events keep those of the last press.
    FButton = Button;
    FShift = Shift;
    return Tell(ceDown);
}

bool TControlBox::MouseMove(int X, int Y) {
    TakePosition(X, Y);
    return Tell(ceMove);
}

bool TControlBox::MouseHover(int X, int Y) {
    TakePosition(X, Y);
    return Tell(ceHover);
}

bool TControlBox::MouseUp(int X, int Y) {
    TakePosition(X, Y);
    return Tell(ceUp);
}

void TControlBox::CaptureTick(int32_t Time) {
    // The time is stored before the room is told; the room's answer is dropped.
    FTime = Time;
    Tell(ceTick);
}

// The list ------------------------------------------------------------------

THitBox* THitBoxList::HitTest(int X, int Y) const {
    for (TQevNode* Node = Next(nullptr); Node; Node = Next(Node)) {
        // Nodes of other kinds in the list are skipped.
        auto* Box = dynamic_cast<THitBox*>(Node);
        if (Box && Box->Contains(X, Y)) return Box;
    }
    return nullptr;
}

THitBox* THitBoxList::FindBox(const std::string& ID) const {
    TIDNode* Node = FindID(ID);
    if (!Node) return nullptr;
    auto* Box = dynamic_cast<THitBox*>(Node);
    // An ID that names a node which is no hit box raises rather than giving nil.
    if (!Box) throw EInvalidCast();
    return Box;
}

THitBox* THitBoxList::BoxByID(const std::string& ID) const {
    THitBox* Box = FindBox(ID);
    // The message comes from the program's text table.
    if (!Box) throw QevException(LoadText(Msg::NilPointer));
    return Box;
}
