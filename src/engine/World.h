#pragma once
// The engine's top object: the view inside the main window's frame panel, the
// work surface rooms draw into, the rooms and the stack of rooms visited.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"
#include "IDList.h"
#include "MapKeys.h"
#include "Platform.h"
#include "WorldOwner.h"

class TRoom;
class THitBox;
class TImageNode;
class TAC8ImageData;
class TRoomStack;

// World flags.
constexpr uint16_t wfQuit = 0x0001;
constexpr uint16_t wfBusy = 0x0002;
constexpr uint16_t wfCursorRefresh = 0x0004;
constexpr uint16_t wfActive = 0x0200;

class TWorld {
public:
    // Makes the view inside Frame. Owner receives the state callbacks; it may
    // be nil (nobody listens).
    TWorld(IFrame& Frame, IWorldOwner* Owner);
    ~TWorld();
    TWorld(const TWorld&) = delete;
    TWorld& operator=(const TWorld&) = delete;

    void Load();
    void Start();
    void GoRoom(const std::string& ID);
    void ReturnRoom();
    void Tick(int32_t Elapsed);
    void SetActive(bool Active);
    void SelectState(int32_t ListIndex);
    void SetMode(uint32_t Mode);

    void StateHovered(uint8_t State, bool Found);
    void StateClicked(uint8_t State);
    // An arrow found no state that way from State.
    void ArrowBlocked(uint8_t State, TMapDirection Direction);
    bool IsExploring();
    // Where the state of list index Index lies in the view (the paint box's
    // client co-ordinates; outside the picture area when scrolled away), when
    // the current room shows the states.
    bool StateBounds(int32_t Index, TRect& R) const;
    // The list index of the state lit on the map, or -1.
    int32_t LitState() const;
    // The part of the view the picture fills (paint box co-ordinates).
    static TRect PictureArea();
    static uint8_t ListIndexToState(int32_t Index) { return uint8_t(Index & 0xFF); }
    static int32_t StateToListIndex(uint8_t State) { return State; }

    void ShowScriptException(const std::string& Message);
    void SetBusy(bool Busy);
    void UpdateView();
    // Moves the part R of the picture on the screen by Delta, as R of the
    // work surface was just moved; the screen must have shown the whole
    // surface before. A scroll then transfers only what it uncovered.
    void ScrollView(const TRect& R, TPoint Delta);
    bool IgnoresInput() const;
    void SetDefaultCursor(int16_t Cursor) { FDefaultCursor = Cursor; }
    void RequestCursorRefresh() { FFlags |= wfCursorRefresh; }
    void MakeWorkSurface(uint16_t Width, uint16_t Height);
    void AddRoom(TRoom* Room);
    const std::string& GetFirstRoomID() const { return FFirstRoomID; }
    void SetFirstRoomID(const std::string& ID);

    void ViewMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ViewMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ViewMouseMove(TShiftState Shift, int X, int Y);
    // A key on the view, handed to the current room like the pointer's
    // events; true when the room used it.
    bool ViewKey(TViewKey Key);
    void ViewPaint();

    uint16_t Flags() const { return FFlags; }
    // Whether the next Tick has anything to do: a cursor to refresh, a box
    // that holds the mouse, damage to transfer. Between ticks that do
    // nothing the main loop may sleep.
    bool HasWork() const;
    TRoom* CurrentRoom() const { return FRoom; }
    IPaintBox& View() { return *FView; }
    int32_t Time() const { return FTime; }
    // The room of that ID (any case), the first declared; nil when none has it.
    TRoom* FindRoom(const std::string& ID) const;
    // Number of rooms on the stack of rooms visited.
    int StackCount() const;
    // The box that holds the mouse, or nil.
    THitBox* Captured() const { return FCaptured; }

    // Reads the init script. Load calls it after making the work surface;
    // the layer that owns the script reader installs it (the engine cannot
    // include that layer). Until one is installed, Load reads no script.
    std::function<void()> ScriptReader;

    // The desktop's language as a locale name ("es_ES"); the map room
    // writes the state names in it where the library has them.
    void SetLanguage(const std::string& LocaleName) { FLanguage = LocaleName; }
    const std::string& Language() const { return FLanguage; }

    // The work surface every room draws into.
    TAC8ImageData* FWork = nullptr;

private:
    std::unique_ptr<IPaintBox> FView;
    IWorldOwner* FOwner;
    TImageNode* FWorkEntry = nullptr;
    TRoom* FRoom = nullptr;
    int32_t FTime = 0;
    std::unique_ptr<TIDList> FRooms;
    std::unique_ptr<TRoomStack> FStack;
    std::string FFirstRoomID;
    std::string FLanguage;
    THitBox* FCaptured = nullptr;
    int32_t FCaptureTime = 0;
    int16_t FDefaultCursor = 0;
    uint16_t FFlags = 0;
    // The damage split into rectangles that do not overlap, and room to
    // work in, kept from one update to the next.
    std::vector<TRect> FPaintParts;
    std::vector<TRect> FPieces;

    void GoRoomStages(const std::string& ID);
    // The view's cursor over P: the cursor of the box there, or the default.
    void SetViewCursor(THitBox* Box, int X, int Y);
};

// The one world; set by the main window right after creating it.
extern TWorld* World;
// The view's picture area, fixed when the world is created.
extern uint16_t ViewWidth;
extern uint16_t ViewHeight;
// The view size the main window asks for before creating the world.
extern uint16_t RequestedViewWidth;
extern uint16_t RequestedViewHeight;
// Keeps Tick from running inside itself.
extern bool InTick;
