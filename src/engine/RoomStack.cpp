/*
 * Push appends and frees the oldest node past ten; Pop frees the last node and returns its room.
 */
#include "RoomStack.h"

void TRoomStack::Push(TRoom* Room) {
    AddLast(new TRoomStackNode(Room));
    if (Count() > MaxEntries) delete RemoveFirst();
}

TRoom* TRoomStack::Pop() {
    TQevNode* Node = RemoveLast();
    if (!Node) return nullptr;
    TRoom* Room = static_cast<TRoomStackNode*>(Node)->FRoom;
    delete Node;
    return Room;
}
