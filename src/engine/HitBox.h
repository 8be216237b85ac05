#pragma once
// Hit boxes: rectangles of the view that choose the cursor shown over them
// and act when pressed. Go and access boxes change rooms, a return box goes
// back, a room-script box runs one of the room's scripts, and a control box
// hands every pointer event to its room.
#include <cstdint>
#include <memory>
#include <string>

#include "Geometry.h"
#include "IDList.h"
#include "Platform.h"

// Cursor numbers of the init script keywords.
constexpr int16_t curNone = -1;
constexpr int16_t curDefault = 0;
constexpr int16_t curAction = 1;
constexpr int16_t curURL = 2;
constexpr int16_t curDynamic1 = 100;
constexpr int16_t curDynamic2 = 101;

class THitBox : public TIDNode {
public:
    THitBox(const std::string& ID, const TRect& Bounds);
    // The virtual constructor: the init script reader makes boxes through
    // the class it picked, by a pointer to this kind of function.
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);

    virtual int16_t GetCursor(int X, int Y);
    virtual bool Contains(int X, int Y);
    virtual void Activate();
    virtual bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool MouseMove(int X, int Y);
    virtual bool MouseHover(int X, int Y);
    virtual bool MouseUp(int X, int Y);
    virtual void CaptureTick(int32_t Time);

    void SetEnabled(bool Enabled) { FDisabled = !Enabled; }
    bool Enabled() const { return !FDisabled; }
    void SetCursor(int16_t Cursor) { FCursor = Cursor; }
    int16_t Cursor() const { return FCursor; }

    int16_t FCursor = curDefault;
    bool FDisabled = false;
    TRect FBounds;
    bool FCaptures = false;
    bool FTracksHover = false;
};

class TGoBox : public THitBox {
public:
    TGoBox(const std::string& ID, const TRect& Bounds) : THitBox(ID, Bounds) {}
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);
    void Activate() override;

    const std::string& GetTarget() const { return FTarget; }
    // Stored as given: the init script upper-cases it first.
    void SetTarget(const std::string& ID) { FTarget = ID; }

    std::string FTarget;
};

class TAccessBox : public TGoBox {
public:
    using TGoBox::TGoBox;
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);
    void Activate() override;
};

class TReturnBox : public THitBox {
public:
    using THitBox::THitBox;
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);
    void Activate() override;
};

class TRoomScriptBox : public THitBox {
public:
    TRoomScriptBox(const std::string& ID, const TRect& Bounds);
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);
    void Activate() override;

    const std::string& GetScript() const { return FScript; }
    void SetScript(const std::string& Name);

    std::string FScript;
};

// Pointer events a control box passes to its room's ControlEvent.
enum TControlEvent : int { ceDown = 0, ceMove = 1, ceUp = 2, ceTick = 3, ceHover = 4 };

class TControlBox : public TRoomScriptBox {
public:
    TControlBox(const std::string& ID, const TRect& Bounds);
    static std::unique_ptr<THitBox> Create(const std::string& ID, const TRect& Bounds);

    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool MouseMove(int X, int Y) override;
    bool MouseHover(int X, int Y) override;
    bool MouseUp(int X, int Y) override;
    void CaptureTick(int32_t Time) override;

    // The last pointer position relative to the box's top-left corner.
    TPoint FLocal;
    TShiftState FShift = 0;
    TMouseButton FButton = TMouseButton::Left;
    int32_t FTime = 0;

private:
    bool Tell(TControlEvent Event);
    void TakePosition(int X, int Y) { FLocal = {X - FBounds.Left, Y - FBounds.Top}; }
};

class THitBoxList : public TGameIDList {
public:
    // The first box from the front that contains the point. The init script
    // adds boxes at the front, so the box declared last wins.
    THitBox* HitTest(int X, int Y) const;
    THitBox* HitTest(TPoint P) const { return HitTest(P.X, P.Y); }
    // The box with that ID (any case); raises QevException when none has it.
    THitBox* BoxByID(const std::string& ID) const;
    // The same, nil when none has it.
    THitBox* FindBox(const std::string& ID) const;
};
