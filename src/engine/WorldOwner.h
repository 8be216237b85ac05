#pragma once
// What the world asks of the window that owns it. The main window implements
// it and hands itself to the world at creation, so that the engine needs
// nothing from the shell.
#include <cstdint>

class IWorldOwner {
public:
    virtual ~IWorldOwner() = default;
    // Index is a state number, or -1 when the pointer left every state.
    virtual void ShowStateInList(int32_t Index) = 0;
    // A state was pressed on the map.
    virtual void StateClicked(int32_t Index) = 0;
    // An arrow found no state that way from the state of list index Index;
    // Direction is a TMapDirection. Nothing to say by default.
    virtual void ArrowBlocked(int32_t Index, uint8_t Direction) {
        (void)Index;
        (void)Direction;
    }
    // True while exploring or after a finished quiz.
    virtual bool IsExploring() = 0;
};
