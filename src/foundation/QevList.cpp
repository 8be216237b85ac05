/*
 * Keeps an intrusive doubly linked chain through FFirst and FLast, whose links live in each
 * TQevNode. The Add methods link a node at either end, the Remove methods unlink it and hand it
 * back, and Clear deletes every node still linked.
 */
#include "QevList.h"

TQevList::~TQevList() { Clear(); }

int16_t TQevList::Count() const {
    int16_t N = 0;
    // Walks the chain through Next, so counting costs one step per node.
    for (TQevNode* Node = Next(nullptr); Node; Node = Next(Node)) ++N;
    return N;
}

void TQevList::AddFirst(TQevNode* Node) {
    if (!Node) return;
    Node->FNext = FFirst;
    Node->FPrev = nullptr;
    if (FFirst) FFirst->FPrev = Node;
    FFirst = Node;
    // A node added to an empty list becomes both ends.
    if (!FLast) FLast = Node;
}

void TQevList::AddLast(TQevNode* Node) {
    if (!Node) return;
    Node->FPrev = FLast;
    Node->FNext = nullptr;
    if (FLast) FLast->FNext = Node;
    FLast = Node;
    if (!FFirst) FFirst = Node;
}

TQevNode* TQevList::RemoveFirst() {
    TQevNode* Node = FFirst;
    if (!Node) return nullptr;
    FFirst = Node->FNext;
    Node->FNext = nullptr;
    // Removing the only node empties the list, so FLast must be reset as well.
    if (FFirst)
        FFirst->FPrev = nullptr;
    else
        FLast = nullptr;
    return Node;
}

TQevNode* TQevList::RemoveLast() {
    TQevNode* Node = FLast;
    if (!Node) return nullptr;
    FLast = Node->FPrev;
    Node->FPrev = nullptr;
    if (FLast)
        FLast->FNext = nullptr;
    else
        FFirst = nullptr;
    return Node;
}

void TQevList::Remove(TQevNode* Node) {
    // End nodes go through RemoveFirst or RemoveLast, which keep FFirst and FLast right. A middle
    // node has neighbours on both sides, so both links are rewritten without null checks.
    if (Node == FFirst) {
        RemoveFirst();
    } else if (Node == FLast) {
        RemoveLast();
    } else if (Node) {
        Node->FPrev->FNext = Node->FNext;
        Node->FNext->FPrev = Node->FPrev;
        Node->FPrev = nullptr;
        Node->FNext = nullptr;
    }
}

bool TQevList::Contains(const TQevNode* Node) const {
    for (TQevNode* N = Next(nullptr); N; N = Next(N))
        if (N == Node) return true;
    return false;
}

// Each node is unlinked before it is deleted.
void TQevList::Clear() {
    while (TQevNode* Node = RemoveFirst()) delete Node;
}
