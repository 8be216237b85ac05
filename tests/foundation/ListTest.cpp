/*
 * Exercises the doubly linked node list and the ID list that holds the same nodes. Walk and
 * WalkBack follow Next and Prev, where a null argument starts at an end and a null result ends the
 * walk, so each test can check both link directions. TCountedNode counts destructor calls to show
 * which nodes the list frees and which stay with the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Exceptions.h"
#include "IDList.h"
#include "QevList.h"

namespace {

// A node that tells when it is freed.
struct TCountedNode : TQevNode {
    // Only a reference is kept, so the counter must outlive every node made with it.
    explicit TCountedNode(int& Freed) : FFreed(Freed) {}
    ~TCountedNode() override { ++FFreed; }
    int& FFreed;
};

std::vector<TQevNode*> Walk(const TQevList& L) {
    std::vector<TQevNode*> Nodes;
    for (TQevNode* N = L.Next(nullptr); N; N = L.Next(N)) Nodes.push_back(N);
    return Nodes;
}

std::vector<TQevNode*> WalkBack(const TQevList& L) {
    std::vector<TQevNode*> Nodes;
    for (TQevNode* N = L.Prev(nullptr); N; N = L.Prev(N)) Nodes.push_back(N);
    return Nodes;
}

TEST(QevList, EmptyListHasNoEnds) {
    TQevList L;
    EXPECT_EQ(L.Count(), 0);
    EXPECT_TRUE(L.IsEmpty());
    EXPECT_EQ(L.Next(nullptr), nullptr);
    EXPECT_EQ(L.Prev(nullptr), nullptr);
    EXPECT_EQ(L.RemoveFirst(), nullptr);
    EXPECT_EQ(L.RemoveLast(), nullptr);
    // Null arguments are ignored: the list is still empty afterwards.
    L.Remove(nullptr);
    L.AddFirst(nullptr);
    L.AddLast(nullptr);
    EXPECT_TRUE(L.IsEmpty());
}

TEST(QevList, AddingIntoEmptyListMakesFirstAndLast) {
    for (bool Front : {true, false}) {
        TQevList L;
        auto* N = new TQevNode;
        Front ? L.AddFirst(N) : L.AddLast(N);
        EXPECT_EQ(L.First(), N);
        EXPECT_EQ(L.Last(), N);
        EXPECT_EQ(L.Count(), 1);
    }
}

TEST(QevList, OrderAndRemovalKeepLinksConsistent) {
    TQevList L;
    auto *A = new TQevNode, *B = new TQevNode, *C = new TQevNode, *D = new TQevNode;
    L.AddLast(B);
    L.AddFirst(A);
    L.AddLast(C);
    L.AddLast(D);
    EXPECT_EQ(Walk(L), (std::vector<TQevNode*>{A, B, C, D}));
    EXPECT_EQ(WalkBack(L), (std::vector<TQevNode*>{D, C, B, A}));

    L.Remove(B);  // inner
    // Removal clears the node's own links as well as its neighbours' links to it.
    EXPECT_EQ(B->NextNode(), nullptr);
    EXPECT_EQ(B->PrevNode(), nullptr);
    EXPECT_FALSE(L.Contains(B));
    delete B;
    L.Remove(A);  // first
    L.Remove(D);  // last
    EXPECT_EQ(Walk(L), (std::vector<TQevNode*>{C}));
    EXPECT_EQ(WalkBack(L), (std::vector<TQevNode*>{C}));
    delete A;
    delete D;
    L.Remove(C);  // only
    EXPECT_EQ(L.First(), nullptr);
    EXPECT_EQ(L.Last(), nullptr);
    delete C;
}

TEST(QevList, ClearFreesLinkedNodesOnly) {
    int Freed = 0;
    auto* Kept = new TCountedNode(Freed);
    {
        TQevList L;
        L.AddLast(Kept);
        L.AddLast(new TCountedNode(Freed));
        L.AddLast(new TCountedNode(Freed));
        EXPECT_EQ(L.RemoveFirst(), Kept);
        // Kept was already taken out, so Clear deletes only the two still linked.
        L.Clear();
        EXPECT_EQ(Freed, 2);
        EXPECT_TRUE(L.IsEmpty());
        L.AddLast(new TCountedNode(Freed));
    }  // the destructor clears
    // The destructor freed the node added after Clear; Kept is still the caller's to delete.
    EXPECT_EQ(Freed, 3);
    delete Kept;
    EXPECT_EQ(Freed, 4);
}

TEST(IDList, FindsWithoutRegardToCaseAndFrontWins) {
    TIDList L;
    auto* First = new TIDNode("Map");
    auto* Second = new TIDNode("MAP");
    L.AddLast(First);
    L.AddLast(Second);
    L.AddLast(new TIDNode("%000000map"));
    // GetID gives the ID in upper case, whatever case the node was made with.
    EXPECT_EQ(First->GetID(), "MAP");
    // Both "Map" and "MAP" match; the node added first is returned.
    EXPECT_EQ(L.FindID("map"), First);
    EXPECT_EQ(L.FindID("%000000MAP")->GetID(), "%000000MAP");
    EXPECT_EQ(L.FindID("nothing"), nullptr);
}

TEST(IDList, NodeOfAnotherClassIsAnInvalidCast) {
    TIDList L;
    L.AddLast(new TQevNode);
    // A plain TQevNode is not skipped: FindID throws on it.
    EXPECT_THROW(L.FindID("X"), EInvalidCast);
}

}  // namespace
