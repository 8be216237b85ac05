#pragma once
// The map's states as a screen reader meets them: one item each, in the
// order they lie on the map (top to bottom, then left to right, so that an
// item's place in the list tells nothing of its name), named as the screen
// names them: in Explore and after a quiz the list shows the name of the
// state under the pointer, while a quiz runs no name is shown.
#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "QtAccessible.h"
#include "WorldCalls.h"

class TMapItems : public IViewItems {
    Q_DECLARE_TR_FUNCTIONS(TMapItems)
public:
    using TStateName = std::function<std::string(int State)>;
    using TFlag = std::function<bool()>;
    using TState = std::function<int()>;

    // World tells where the states lie; StateName names a state as the list
    // does; NamesShown says whether the screen names the states now;
    // CursorState is the state the keyboard stands on (-1: none).
    TMapItems(const IWorldCalls& World, TStateName StateName, TFlag NamesShown, TState CursorState);

    int ItemCount() const override;
    QString ItemName(int Item) const override;
    // What a sighted pupil sees of the state without its name: its place,
    // size, coasts and foreign borders, and number of neighbours.
    QString ItemDescription(int Item) const override;
    QRect ItemRect(int Item) const override;
    QRect SeenArea() const override;
    int CurrentItem() const override;
    bool ItemLit(int Item) const override;

    // The state an item stands for, and the item of a state; -1 for none.
    int StateOf(int Item) const;
    int ItemOf(int State) const;

private:
    // The states in item order, once the map has shown where they lie.
    const std::vector<int>& Order() const;
    // The states the items stand for now: every state while the screen
    // names them; while a quiz runs only the state the map lights, so that
    // neither an item's place nor the number of items tells which it is.
    const std::vector<int>& Items() const;

    const IWorldCalls& FWorld;
    TStateName FStateName;
    TFlag FNamesShown;
    TState FCursorState;
    mutable std::vector<int> FOrder;
    mutable std::vector<int> FLit;
};
