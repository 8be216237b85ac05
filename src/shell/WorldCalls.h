#pragma once
// The calls the main window makes into the world. The window goes through
// this seam so that it can run before the engine is started (no world: every
// call is skipped) and so that tests can watch the calls.
#include <cstdint>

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
};

// The calls made to the process-wide World, while there is one.
IWorldCalls& ProcessWorld();

// The flag by which the world asks the window to close.
constexpr uint16_t WorldQuitFlag = 0x0001;
