/*
 * Holds the rooms, the stack of rooms left and the work surface that rooms draw on, and ties the
 * platform view to the current room. Presses, moves and keys pass through ReportingErrors to the
 * current room's hit boxes or KeyEvent, and a box that takes the mouse keeps it until it lets go.
 * A room change runs in stages under the busy flag: find, leave and push, enter, display. Damage
 * on the work surface is merged and painted to the view on Tick or on a paint. Commands from the
 * main window reach the room as scripts, and hover, click and blocked-arrow reports go to the
 * owner as list indexes.
 */
#include "World.h"

#include <vector>

#include "AC8Image.h"
#include "EngineLibrary.h"
#include "Exceptions.h"
#include "HitBox.h"
#include "MessageTexts.h"
#include "Room.h"
#include "RoomStack.h"
#include "StatePlaces.h"
#include "Text.h"

TWorld* World = nullptr;
uint16_t ViewWidth = 400;
uint16_t ViewHeight = 300;
uint16_t RequestedViewWidth = 400;
uint16_t RequestedViewHeight = 300;
// Set while Tick runs, so a Tick entered again from within returns at once.
bool InTick = false;

namespace {
// The work surface's top-left pixel lands here in the view, inside the
// one-pixel frame.
constexpr TPoint ViewOrigin{1, 1};
constexpr uint32_t FrameColour = 0x000000;

// Runs Body; errors of the program's own family are shown with the quit
// question, other errors of the platform get Context appended and go on.
// The silent abort passes unchanged where KeepAbort says so.
template <class TBody>
void ReportingErrors(TWorld& Self, const char* Context, bool KeepAbort, TBody&& Body) {
    try {
        Body();
    } catch (const QevException& E) {
        Self.ShowScriptException(E.Message());
    } catch (Exception& E) {
        // Only the view's key and press handlers pass KeepAbort, so an EAbort from them travels on
        // without context.
        if (!(KeepAbort && dynamic_cast<EAbort*>(&E))) E.AppendContext(Context);
        throw;
    }
}

// Adds to Parts, which do not overlap, the pieces of R none of them covers.
// Pieces is room to work in.
void AddUncovered(std::vector<TRect>& Parts, const TRect& R, std::vector<TRect>& Pieces) {
    // Example: Parts {0,0,10,10} and R {5,0,15,10} overlap in {5,0,10,10}. Nothing of R lies
    // above, below or left of that overlap, so only {10,0,15,10} is added.
    if (IsRectEmpty(R)) return;
    Pieces.assign(1, R);
    // Only the parts present on entry are tested; the pieces cut from R never overlap each other,
    // so Parts stays free of overlaps.
    const size_t Count = Parts.size();
    for (size_t I = 0; I < Count && !Pieces.empty(); ++I) {
        const TRect E = Parts[I];
        // Each piece that meets E gives way to what lies above, below, left
        // and right of the overlap; new ones go to the end and are already
        // clear of E.
        const size_t Now = Pieces.size();
        for (size_t J = 0; J < Now; ++J) {
            const TRect P = Pieces[J];
            TRect O;
            if (!IntersectRect(O, P, E)) continue;
            if (P.Top < O.Top) Pieces.push_back({P.Left, P.Top, P.Right, O.Top});
            if (O.Bottom < P.Bottom) Pieces.push_back({P.Left, O.Bottom, P.Right, P.Bottom});
            if (P.Left < O.Left) Pieces.push_back({P.Left, O.Top, O.Left, O.Bottom});
            if (O.Right < P.Right) Pieces.push_back({O.Right, O.Top, P.Right, O.Bottom});
            // The cut piece is emptied rather than erased, so the indexes of this pass stay valid;
            // erase_if removes it after the pass.
            Pieces[J] = TRect{};
        }
        std::erase_if(Pieces, [](const TRect& P) { return IsRectEmpty(P); });
    }
    Parts.insert(Parts.end(), Pieces.begin(), Pieces.end());
}
}  // namespace

// Life ------------------------------------------------------------------------------

TWorld::TWorld(IFrame& Frame, IWorldOwner* Owner)
    : FOwner(Owner), FRooms(std::make_unique<TIDList>()), FStack(std::make_unique<TRoomStack>()) {
    // The view never exceeds the default picture size. The paint box and the frame are two pixels
    // larger, for the one-pixel frame on each side.
    ViewWidth = uint16_t(Min(780, RequestedViewWidth));
    ViewHeight = uint16_t(Min(474, RequestedViewHeight));
    FView = Frame.CreatePaintBox();
    FDefaultCursor = 0;
    FView->SetBounds(0, 0, ViewWidth + 2, ViewHeight + 2);
    Frame.SetSize(ViewWidth + 2, ViewHeight + 2);
    FView->OnMouseMove = [this](TShiftState Shift, int X, int Y) { ViewMouseMove(Shift, X, Y); };
    FView->OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        ViewMouseDown(Button, Shift, X, Y);
    };
    FView->OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        ViewMouseUp(Button, Shift, X, Y);
    };
    FView->OnKey = [this](TViewKey Key) { return ViewKey(Key); };
    FView->OnPaint = [this] { ViewPaint(); };
}

TWorld::~TWorld() {
    // The handlers point at this world, so they are cleared before anything else goes.
    FView->OnMouseMove = nullptr;
    FView->OnMouseDown = nullptr;
    FView->OnMouseUp = nullptr;
    FView->OnKey = nullptr;
    FView->OnPaint = nullptr;
    if (FRoom) {
        // Nobody is left to tell of an error while the world goes.
        try {
            FRoom->Leave();
        } catch (...) {
        }
        FRoom = nullptr;
    }
    FCaptured = nullptr;
    // The stack only refers to rooms the list owns, so it goes first.
    FStack.reset();
    FRooms.reset();
    if (FWorkEntry && AC8Library) AC8Library->ReleaseImage(FWorkEntry);
    FWorkEntry = nullptr;
    FWork = nullptr;
    // The global is cleared only when it still names this world.
    if (World == this) World = nullptr;
}

void TWorld::MakeWorkSurface(uint16_t Width, uint16_t Height) {
    TAC8Library& Library = EngineLibrary();
    // FWork is attached to the old entry, so it is dropped before that entry is released.
    if (FWorkEntry) {
        FWork = nullptr;
        Library.ReleaseImage(FWorkEntry);
        FWorkEntry = nullptr;
    }
    FWorkEntry = Library.NewImage("WORK", Width, Height);
    FWork = Library.AttachImageData(FWorkEntry);
}

void TWorld::Load() {
    MakeWorkSurface(ViewWidth, ViewHeight);
    // The work surface is made at the view's size before the script reader runs.
    if (ScriptReader) ScriptReader();
}

void TWorld::Start() { GoRoom(GetFirstRoomID()); }

void TWorld::AddRoom(TRoom* Room) { FRooms->AddLast(Room); }

void TWorld::SetFirstRoomID(const std::string& ID) { FFirstRoomID = UpperCase(ID); }

TRoom* TWorld::FindRoom(const std::string& ID) const {
    TIDNode* Node = FRooms->FindID(ID);
    if (!Node) return nullptr;
    auto* Room = dynamic_cast<TRoom*>(Node);
    // A node with this ID that is not a room is an error, not a missing room.
    if (!Room) throw EInvalidCast();
    return Room;
}

int TWorld::StackCount() const { return FStack->Count(); }

// Changing rooms --------------------------------------------------------------------

void TWorld::GoRoom(const std::string& ID) {
    try {
        GoRoomStages(ID);
    } catch (const QevException& E) {
        ShowScriptException(E.Message());
    } catch (Exception& E) {
        E.AppendContext(" (GoRoom.F)");
        throw;
    }
}

void TWorld::GoRoomStages(const std::string& ID) {
    SetBusy(true);
    try {
        TRoom* NewRoom = nullptr;
        // Counter tags a platform error with the step reached: A0 from FindRoom, A1 after it
        // returned no room, A5 from ProcessMessages.
        int Counter = 0;
        try {
            NewRoom = FindRoom(ID);
            Counter = 1;
            if (!NewRoom) throw SMException(LoadText(Msg::NilPointer));
            Counter = 5;
            ProcessMessages();
        } catch (const QevException& E) {
            ShowScriptException(E.Message());
        } catch (Exception& E) {
            E.AppendContext(Format(" (GoRoom.A%d)", {int64_t(Counter)}));
            throw;
        }
        // After a shown script error NewRoom can still be null, so this check is needed as well as
        // the throw above.
        if (!NewRoom) {
            // No such room: the current one stays, and is not left.
            SetBusy(false);
            return;
        }

        std::string PreviousID;
        bool Pushed = false;
        try {
            // ReportingErrors shows a script error and lets the next stage run; only other errors
            // end the change here.
            ReportingErrors(*this, " (GoRoom.B)", false, [&] {
                if (FRoom) {
                    FCaptured = nullptr;
                    FRoom->Leave();
                    FStack->Push(FRoom);
                    Pushed = true;
                    PreviousID = FRoom->GetID();
                }
            });
            // PreviousID is empty when there was no current room.
            ReportingErrors(*this, " (GoRoom.C)", false, [&] { NewRoom->Enter(PreviousID); });
            ReportingErrors(*this, " (GoRoom.D)", false, [&] {
                NewRoom->Display(FWork);
                // The cursor shape is chosen for where the pointer is now, in view co-ordinates.
                const TPoint P = FView->ScreenToClient(Platform().Screen().CursorPos());
                SetViewCursor(NewRoom->FBoxes.HitTest(P), P.X, P.Y);
            });
        } catch (...) {
            // The change did not happen: the room that stays current does not
            // belong on the stack of rooms left.
            if (Pushed) delete FStack->RemoveLast();
            throw;
        }
        // FRoom changes only once leave, enter and display have passed without an uncaught error.
        FRoom = NewRoom;
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
}

void TWorld::ReturnRoom() {
    TRoom* Previous = FRoom;
    TRoom* Target = FStack->Pop();
    if (!Target) return;
    try {
        GoRoom(Target->GetID());
    } catch (...) {
        // An error leaves the target back on the stack.
        FStack->Push(Target);
        throw;
    }
    // GoRoom pushes the room it leaves. Example: with stack [A, B] and C current, B is popped and
    // GoRoom(B) pushes C; popping C again leaves [A]. If the room did not change, B goes back.
    if (FRoom == Previous)
        FStack->Push(Target);
    else
        FStack->Pop();  // the room just left: going back never grows the stack
}

// Ticks and commands ----------------------------------------------------------------

void TWorld::Tick(int32_t Elapsed) {
    if (InTick) return;
    InTick = true;
    struct TClearInTick {
        // The destructor clears the guard on every exit, including an error.
        ~TClearInTick() { InTick = false; }
    } ClearInTick;
    try {
        if (FFlags & wfCursorRefresh) {
            IScreen& Screen = Platform().Screen();
            // The flag is cleared here, so each request moves the pointer onto its own position
            // once.
            Screen.SetCursorPos(Screen.CursorPos());
            FFlags &= ~wfCursorRefresh;
        }
        // The captured box is given the time since it was captured, before FTime advances.
        if (FRoom && FCaptured) FCaptured->CaptureTick(FTime - FCaptureTime);
        if (FWork && FWork->HasDamage()) UpdateView();
        FTime += Elapsed;
    } catch (const QevException& E) {
        ShowScriptException(E.Message());
    }
}

bool TWorld::HasWork() const {
    // True exactly when Tick would do more than advance the time.
    return (FFlags & wfCursorRefresh) || (FRoom && FCaptured) || (FWork && FWork->HasDamage());
}

// A command the current room does not know is reported like any engine
// error, so that a plain room given a command never takes the program down.
void TWorld::SetActive(bool Active) {
    // The flag changes only when the room's FOCUS script ran without a script error. A plain room
    // knows only "NIL", so it reports one and the flag stays.
    if (Active == ((FFlags & wfActive) != 0)) return;
    try {
        if (FRoom) FRoom->RunScript("FOCUS", Active ? "T" : "F");
    } catch (const QevException& E) {
        ShowScriptException(E.Message());
        return;
    }
    if (Active)
        FFlags |= wfActive;
    else
        FFlags &= ~wfActive;
}

void TWorld::SelectState(int32_t ListIndex) {
    // The room gets the state number, not the list index, as decimal text in Sender.
    const uint8_t State = ListIndexToState(ListIndex);
    try {
        if (FRoom) FRoom->RunScript("SELECT_COUNTRY", std::to_string(State));
    } catch (const QevException& E) {
        ShowScriptException(E.Message());
    }
}

void TWorld::SetMode(uint32_t Mode) {
    // Only modes 0 to 2 are passed on.
    if (Mode >= 3 || !FRoom) return;
    try {
        FRoom->RunScript("SET_MODE", std::to_string(Mode));
    } catch (const QevException& E) {
        ShowScriptException(E.Message());
    }
}

void TWorld::StateHovered(uint8_t State, bool Found) {
    // -1 tells the owner that no state is under the pointer.
    if (FOwner) FOwner->ShowStateInList(Found ? StateToListIndex(State) : -1);
}

void TWorld::ArrowBlocked(uint8_t State, TMapDirection Direction) {
    if (FOwner) FOwner->ArrowBlocked(StateToListIndex(State), uint8_t(Direction));
}

void TWorld::StateClicked(uint8_t State) {
    if (FOwner) FOwner->StateClicked(StateToListIndex(State));
}

bool TWorld::IsExploring() { return FOwner && FOwner->IsExploring(); }

// Reporting and state -----------------------------------------------------------------

bool TWorld::StateBounds(int32_t Index, TRect& R) const {
    const auto* Places = dynamic_cast<const IStatePlaces*>(FRoom);
    // Rooms that cannot place states, and indexes beyond one byte, give false.
    if (!Places || Index < 0 || Index > 0xFF) return false;
    // The place is moved from surface to view co-ordinates; an empty place also gives false.
    R = AddPointToRect(Places->StatePlace(ListIndexToState(Index)), ViewOrigin);
    return !IsRectEmpty(R);
}

int32_t TWorld::LitState() const {
    const auto* Places = dynamic_cast<const IStatePlaces*>(FRoom);
    const int32_t State = Places ? Places->LitState() : -1;
    // "No lit state" stays -1 rather than being mapped to a list index.
    return State < 0 ? -1 : StateToListIndex(uint8_t(State));
}

TRect TWorld::PictureArea() { return Bounds(ViewOrigin.X, ViewOrigin.Y, ViewWidth, ViewHeight); }

void TWorld::ShowScriptException(const std::string& Message) {
    // Answering Yes only sets wfQuit.
    if (MessageDlg(Message + "\r\n\r\n" + TranslateText("TWorld", QT_TRANSLATE_NOOP("TWorld", "Quit game?")),
                   TMsgDlgType::Error, TMsgDlgButtons::YesNo) ==
        TModalResult::Yes)
        FFlags |= wfQuit;
}

void TWorld::SetBusy(bool Busy) {
    // Messages are processed on every call, even when the busy state does not change.
    ProcessMessages();
    if (Busy == ((FFlags & wfBusy) != 0)) return;
    if (Busy) {
        FFlags |= wfBusy;
        Platform().Screen().SetCursor(crHourGlass);
    } else {
        FFlags &= ~wfBusy;
        Platform().Screen().SetCursor(crDefault);
    }
}

// While busy, no press, move or key reaches the room.
bool TWorld::IgnoresInput() const { return !World || !FRoom || (FFlags & wfBusy); }

void TWorld::SetViewCursor(THitBox* Box, int X, int Y) {
    FView->SetCursor(Box ? Box->GetCursor(X, Y) : FDefaultCursor);
}

// Drawing -----------------------------------------------------------------------------

void TWorld::UpdateView() {
    if (!FWork) return;
    TDeviceContext& DC = FView->Canvas();
    // The engine palette is selected here, and the old one is restored on both the error and the
    // normal path.
    const HPALETTE Old = DC.SelectPalette(EngineLibrary().GetHPal(), false);
    // The view repaints once for all the rectangles sent.
    DC.BeginChanges();
    try {
        // Damage rectangles often overlap (neighbouring states' cells, a
        // label on its state): each pixel is sent once.
        FPaintParts.clear();
        for (const TQevNode* Node = FWork->Damage().Next(nullptr); Node; Node = FWork->Damage().Next(Node))
            AddUncovered(FPaintParts, static_cast<const TDamageNode*>(Node)->FRect, FPieces);
        // Each part is painted from its surface position to the same place offset by the frame.
        for (const TRect& R : FPaintParts) FWork->PaintRect(DC, AddPoint(ViewOrigin, R.TopLeft()), R);
        FWork->ClearDamage();
        // The frame is drawn again after every update.
        DC.FrameRect(Bounds(0, 0, ViewWidth + 2, ViewHeight + 2), FrameColour);
    } catch (...) {
        DC.EndChanges();
        DC.SelectPalette(Old, false);
        throw;
    }
    DC.EndChanges();
    DC.SelectPalette(Old, false);
}

void TWorld::ScrollView(const TRect& R, TPoint Delta) {
    FView->Canvas().ScrollRect(AddPointToRect(R, ViewOrigin), Delta);
}

void TWorld::ViewPaint() {
    if (!FWork) return;
    // Only the picture area inside the platform's clip becomes damage, turned back into surface
    // co-ordinates.
    TRect R = Intersection(Bounds(ViewOrigin.X, ViewOrigin.Y, ViewWidth, ViewHeight), FView->ClipRect());
    // A paint of the frame alone leaves the surface as it is.
    if (!IsRectEmpty(R)) FWork->AddDamage(SubtractPointFromRect(R, ViewOrigin));
    UpdateView();
}

// The mouse -----------------------------------------------------------------------------

void TWorld::ViewMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    ReportingErrors(*this, " (ViewMouseDown)", true, [&] {
        if (IgnoresInput()) return;
        TRoom* Room = FRoom;
        THitBox* Box = Room->FBoxes.HitTest(X, Y);
        // Any press first drops the previous capture.
        FCaptured = nullptr;
        if (!Box) return;
        // A box that does not capture acts on the press itself.
        if (!Box->FCaptures) {
            Box->Activate();
        } else if (Box->MouseDown(Button, Shift, X, Y) && FRoom == Room) {
            // A press that changed rooms leaves nothing of the old room
            // holding the mouse.
            FCaptured = Box;
            FCaptureTime = FTime;
            FView->SetCursor(Box->GetCursor(X, Y));
        }
        RequestCursorRefresh();
    });
}

void TWorld::ViewMouseUp(TMouseButton, TShiftState, int X, int Y) {
    ReportingErrors(*this, " (ViewMouseUp)", false, [&] {
        THitBox* Box = FCaptured;
        if (!Box) return;
        // A false result from MouseUp ends the capture, but the cursor is still set from that box.
        if (!Box->MouseUp(X, Y)) FCaptured = nullptr;
        FView->SetCursor(Box->GetCursor(X, Y));
    });
}

void TWorld::ViewMouseMove(TShiftState, int X, int Y) {
    ReportingErrors(*this, " (ViewMouseMove)", false, [&] {
        if (IgnoresInput()) return;
        if (THitBox* Box = FCaptured) {
            // While a box holds the mouse, moves go only to it.
            if (!Box->MouseMove(X, Y)) FCaptured = nullptr;
            FView->SetCursor(Box->GetCursor(X, Y));
            return;
        }
        TRoom* Room = FRoom;
        THitBox* Box = Room->FBoxes.HitTest(X, Y);
        // A box that tracks hover takes the capture when MouseHover accepts and the room did not
        // change in the meantime.
        if (Box && Box->FTracksHover && !FCaptured && Box->MouseHover(X, Y) && FRoom == Room) FCaptured = Box;
        // While busy the hourglass stays.
        if (!(FFlags & wfBusy)) {
            Platform().Screen().SetCursor(crDefault);
            SetViewCursor(Box, X, Y);
        }
    });
}

// The keys ------------------------------------------------------------------------------

bool TWorld::ViewKey(TViewKey Key) {
    bool Used = false;
    ReportingErrors(*this, " (ViewKey)", true, [&] {
        // Held back like the pointer while the world is busy.
        if (IgnoresInput()) return;
        // Used stays false when input is ignored or an error is shown.
        Used = FRoom->KeyEvent(Key);
    });
    return Used;
}
