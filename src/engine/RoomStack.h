#pragma once
// The rooms visited, most recent last. It keeps at most ten: the oldest entry
// goes when an eleventh arrives. The stack only refers to rooms; the world's
// room list owns them.
#include "QevList.h"

class TRoom;

class TRoomStackNode : public TQevNode {
public:
    explicit TRoomStackNode(TRoom* Room) : FRoom(Room) {}
    TRoom* FRoom;
};

class TRoomStack : public TQevList {
public:
    static constexpr int MaxEntries = 10;
    void Push(TRoom* Room);
    // The room of the last entry, which is freed; nil when empty.
    TRoom* Pop();
};
