#pragma once
// A room: one scene of the world. A picture larger than the view, scrolled so
// that a view-sized part of it shows, the hit boxes over it, its flags and
// the texts the init script gave it. The virtual operations are where the
// kinds of room differ.
#include <cstdint>
#include <memory>
#include <string>

#include "Geometry.h"
#include "HitBox.h"
#include "IDList.h"

class TImageNode;
class TAC8ImageData;

// Room flags.
using TRoomFlags = uint16_t;
constexpr TRoomFlags rfMark1 = 0x0001;
constexpr TRoomFlags rfMark2 = 0x0002;
constexpr TRoomFlags rfFlipVertical = 0x0004;
constexpr TRoomFlags rfMirror = 0x0008;
constexpr TRoomFlags rfDisplayed = 0x0020;

class TRoom : public TIDNode {
public:
    explicit TRoom(const std::string& ID);
    ~TRoom() override;
    // The virtual constructor: the init script reader makes each room
    // through the class its keyword picked, by a pointer to this kind of
    // function.
    static std::unique_ptr<TRoom> Create(const std::string& ID);

    virtual void Hook1(int32_t Value);
    virtual void Hook2(int32_t Value);
    virtual void Enter(const std::string& PreviousID);
    virtual void Leave();
    virtual void RunScript(const std::string& ScriptName, const std::string& Sender);
    virtual bool ControlEvent(TControlBox* Box, int Event);
    // A key on the view (Platform.h); true when the room used it. A plain
    // room uses none.
    virtual bool KeyEvent(TViewKey Key);
    virtual void Display(TAC8ImageData* ImageData);
    virtual void DisplayOverlays(TAC8ImageData* ImageData);
    virtual void ReleaseImages(bool Destroying);
    virtual std::string GetDescription();
    virtual std::string GetPicName();
    virtual std::string GetInformOnEntry();
    virtual TImageNode* GetPicture();
    virtual void SetPicture(TImageNode* Entry);
    virtual void RoomInit(const std::string& Args);
    virtual void SetScrollX(int32_t X);
    virtual void SetScrollY(int32_t Y);
    virtual int16_t HookQuery(int32_t A, int32_t B, int32_t C);

    // Display limited to Rect of ImageData.
    void DisplayRect(TAC8ImageData* ImageData, const TRect& Rect);
    // Keeps the boxes whose ID begins with '#', '$' or '%' over the same part
    // of the picture as it scrolls.
    void PlaceAnchoredBoxes();
    void SetPicName(const std::string& Name) { FPicName = Name; }
    void SetDescription(const std::string& Text) { FDescription = Text; }
    void SetInformOnEntry(const std::string& Text) { FInformOnEntry = Text; }
    THitBox* FindBox(const std::string& ID) const { return FBoxes.FindBox(ID); }

    bool HasFlag(TRoomFlags Flag) const { return (FFlags & Flag) != 0; }
    void AddFlag(TRoomFlags Flag) { FFlags |= Flag; }

    std::string FPicName;
    std::string FDescription;
    std::string FInformOnEntry;
    TImageNode* FPicture = nullptr;
    uint8_t FHome = 0;
    int32_t FScrollX = 0;
    int32_t FScrollY = 0;
    uint16_t FPicWidth = 780;
    uint16_t FPicHeight = 474;
    THitBoxList FBoxes;
    TRoomFlags FFlags = 0;

protected:
    // Brings the scroll position back inside the picture before drawing.
    void ClampScroll();
};

// The classes the init script can name. A room keyword is its kind followed
// by "ROOM" ("" plain, "MAP" the map room); a hit box type is the word of a
// HITBOX line (GO, RETURN, ROOMSCRIPT, CONTROL, ACCESS). Unknown names give
// nil. Names are compared exactly; the script hands them over upper-cased.
using TRoomClass = std::unique_ptr<TRoom> (*)(const std::string& ID);
using THitBoxClass = std::unique_ptr<THitBox> (*)(const std::string& ID, const TRect& Bounds);
TRoomClass FindRoomClass(const std::string& Kind);
THitBoxClass FindHitBoxClass(const std::string& Type);
