#pragma once
// The intrusive doubly linked list behind every collection of the engine.
// The links live in the nodes; a list owns the nodes linked into it and frees
// them in Clear and in its destructor. Unlinking hands a node back without
// freeing it.
#include <cstdint>

class TQevList;

class TQevNode {
public:
    TQevNode() = default;
    virtual ~TQevNode() = default;
    TQevNode(const TQevNode&) = delete;
    TQevNode& operator=(const TQevNode&) = delete;

    TQevNode* NextNode() const { return FNext; }
    TQevNode* PrevNode() const { return FPrev; }

private:
    friend class TQevList;
    TQevNode* FNext = nullptr;
    TQevNode* FPrev = nullptr;
};

class TQevList {
public:
    TQevList() = default;
    virtual ~TQevList();
    TQevList(const TQevList&) = delete;
    TQevList& operator=(const TQevList&) = delete;

    int16_t Count() const;
    void AddFirst(TQevNode* Node);
    void AddLast(TQevNode* Node);
    TQevNode* RemoveFirst();
    TQevNode* RemoveLast();
    void Remove(TQevNode* Node);
    TQevNode* Next(const TQevNode* Node) const { return Node ? Node->FNext : FFirst; }
    TQevNode* Prev(const TQevNode* Node) const { return Node ? Node->FPrev : FLast; }
    bool Contains(const TQevNode* Node) const;
    bool IsEmpty() const { return FFirst == nullptr; }
    void Clear();

    TQevNode* First() const { return FFirst; }
    TQevNode* Last() const { return FLast; }

private:
    TQevNode* FFirst = nullptr;
    TQevNode* FLast = nullptr;
};
