/*
 * Gives a screen reader the map's states as items, taking their bounds, the lit state and the
 * picture area from the world. Order sorts the states by the centres of their bounds once every
 * state has bounds, and keeps that order. Items hands out either the whole order or only the
 * cursor's state, as NamesShown says, and the item calls turn item numbers into states through it.
 */
#include "MapItems.h"

#include <algorithm>
#include <array>

#include "QtPlatform.h"
#include "StateList.h"
#include "StateWords.h"
#include "Text.h"

namespace {
QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
}  // namespace

TMapItems::TMapItems(const IWorldCalls& World, TStateName StateName, TFlag NamesShown, TState CursorState)
    : FWorld(World),
      FStateName(std::move(StateName)),
      FNamesShown(std::move(NamesShown)),
      FCursorState(std::move(CursorState)) {}

const std::vector<int>& TMapItems::Order() const {
    // An empty order is not kept: while the world is missing or any state has no bounds, each call
    // tries again.
    if (!FOrder.empty() || !FWorld.Exists()) return FOrder;
    // The states' places move together as the map scrolls, so the order
    // taken once holds for good.
    std::array<TRect, StateCount> Places{};
    for (int State = 0; State < StateCount; ++State)
        if (!FWorld.StateBounds(State, Places[size_t(State)])) return FOrder;
    std::vector<int> Order(StateCount);
    for (int State = 0; State < StateCount; ++State) Order[size_t(State)] = State;
    // Sums stand for doubled centres, so nothing is halved or rounded; comparing the pairs puts
    // rows first, then columns within a row.
    const auto Centre = [&](int State) {
        const TRect& R = Places[size_t(State)];
        return std::pair{R.Top + R.Bottom, R.Left + R.Right};
    };
    // Being stable, states with equal centres keep their state-number order.
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Centre(A) < Centre(B); });
    FOrder = std::move(Order);
    return FOrder;
}

const std::vector<int>& TMapItems::Items() const {
    if (FNamesShown()) return Order();
    // FLit is rebuilt on each call, so a reference to it changes with the next call.
    FLit.clear();
    // The single item shows only once the order exists, so it appears no sooner than the full list
    // would.
    if (const int Lit = FCursorState(); Lit >= 0 && !Order().empty()) FLit.push_back(Lit);
    return FLit;
}

int TMapItems::ItemCount() const { return int(Items().size()); }

int TMapItems::StateOf(int Item) const {
    const std::vector<int>& States = Items();
    return Item >= 0 && size_t(Item) < States.size() ? States[size_t(Item)] : -1;
}

int TMapItems::ItemOf(int State) const {
    const std::vector<int>& States = Items();
    const auto Found = std::find(States.begin(), States.end(), State);
    return Found == States.end() ? -1 : int(Found - States.begin());
}

QString TMapItems::ItemName(int Item) const {
    const int State = StateOf(Item);
    if (State < 0) return {};
    // While a quiz runs the screen names no state, and neither may the map's
    // items: the name would be the answer.
    if (!FNamesShown()) return tr("State");
    return ToQString(Trim(FStateName(State)));
}

QString TMapItems::ItemDescription(int Item) const {
    const int State = StateOf(Item);
    return State < 0 ? QString() : TStateWords::Description(State);
}

QRect TMapItems::ItemRect(int Item) const {
    TRect R{};
    const int State = StateOf(Item);
    if (State < 0 || !FWorld.StateBounds(State, R)) return {};
    return ToQRect(R);
}

QRect TMapItems::SeenArea() const { return ToQRect(FWorld.PictureArea()); }

int TMapItems::CurrentItem() const { return ItemOf(FCursorState()); }

bool TMapItems::ItemLit(int Item) const {
    const int State = StateOf(Item);
    return State >= 0 && FWorld.LitState() == State;
}
