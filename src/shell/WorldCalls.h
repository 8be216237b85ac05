#pragma once
// The calls the main window makes into the world. The window goes through
// this seam so that it can run before the engine is started (no world: every
// call is skipped) and so that tests can watch the calls.
#include <cstdint>
#include <functional>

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
    // Shows the keys' cursor on the map where the next arrow moves from, as
    // when the keyboard's focus comes to the map (a mode change hides it).
    virtual void ShowKeyCursor() {}
    // The world's flags (wfQuit and the others).
    virtual uint16_t Flags() const = 0;
    // Whether a tick would do anything for the world: damage not yet on
    // the screen, a box that holds the mouse, a cursor to refresh. Without
    // an answer the world is taken to want every tick.
    virtual bool HasWork() const { return true; }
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

// Passes every call on to Inner and tells OnCommand after each command to
// the map (SelectState, SetMode, ShowKeyCursor): a command may leave the
// world work for
// the next tick.
class TCommandWatch : public IWorldCalls {
public:
    explicit TCommandWatch(IWorldCalls& Inner) : FInner(Inner) {}
    bool Exists() const override { return FInner.Exists(); }
    void Tick(int32_t Elapsed) override { FInner.Tick(Elapsed); }
    void SetActive(bool Active) override { FInner.SetActive(Active); }
    void SelectState(int32_t Index) override {
        TTellAfter Tell{OnCommand};
        FInner.SelectState(Index);
    }
    void SetMode(uint32_t Mode) override {
        TTellAfter Tell{OnCommand};
        FInner.SetMode(Mode);
    }
    void ShowKeyCursor() override {
        TTellAfter Tell{OnCommand};
        FInner.ShowKeyCursor();
    }
    uint16_t Flags() const override { return FInner.Flags(); }
    bool HasWork() const override { return FInner.HasWork(); }
    bool StateBounds(int32_t Index, TRect& R) const override { return FInner.StateBounds(Index, R); }
    TRect PictureArea() const override { return FInner.PictureArea(); }
    int32_t LitState() const override { return FInner.LitState(); }

    std::function<void()> OnCommand;

private:
    // Tells also when the command raised: what it drew before stays.
    struct TTellAfter {
        const std::function<void()>& Call;
        ~TTellAfter() {
            if (Call) Call();
        }
    };
    IWorldCalls& FInner;
};

// The flag by which the world asks the window to close.
constexpr uint16_t WorldQuitFlag = 0x0001;
