#pragma once
// The calls the main window makes into the world. The window goes through
// this seam so that it can run before the engine is started (no world: every
// call is skipped) and so that tests can watch the calls.
#include <cstdint>

#include "Geometry.h"

class IWorldCalls {
public:
    virtual ~IWorldCalls() = default;
    // Whether a world exists; no other call is made while it does not.
    virtual bool Exists() const = 0;
    virtual void Tick(int32_t Elapsed) = 0;
    virtual void SetActive(bool Active) = 0;
    virtual void SelectState(int32_t Index) = 0;
    virtual void SetMode(uint32_t Mode) = 0;
    // The world's flags (wfQuit and the others).
    virtual uint16_t Flags() const = 0;
    // Where the state of list index Index lies in the view (its paint box's
    // co-ordinates), when the map shows the states.
    virtual bool StateBounds(int32_t Index, TRect& R) const {
        (void)Index;
        (void)R;
        return false;
    }
    // The part of the view the map fills.
    virtual TRect PictureArea() const { return TRect{}; }
    // The list index of the state lit on the map, or -1.
    virtual int32_t LitState() const { return -1; }
};

// The calls made to the process-wide World, while there is one.
IWorldCalls& ProcessWorld();

// The flag by which the world asks the window to close.
constexpr uint16_t WorldQuitFlag = 0x0001;
