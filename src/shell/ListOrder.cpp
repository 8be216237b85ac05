/*
 * Keeps two arrays that are inverse permutations of each other: row to state and state to row. The
 * default order is the identity. Collated stable-sorts the state numbers by their collated names,
 * then rebuilds the inverse array from the sorted one.
 */
#include "ListOrder.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <numeric>

TListOrder::TListOrder() {
    std::iota(FStateAt.begin(), FStateAt.end(), 0);
    std::iota(FRowOf.begin(), FRowOf.end(), 0);
}

TListOrder TListOrder::Collated(const std::vector<std::string>& Names, const QCollator& Collator) {
    TListOrder Order;
    // A list of the wrong length gives the identity order instead.
    if (Names.size() != size_t(StateCount)) return Order;
    std::vector<QString> Keys;
    for (const std::string& Name : Names) Keys.push_back(QString::fromStdString(Name));
    std::stable_sort(Order.FStateAt.begin(), Order.FStateAt.end(),
                     [&](int A, int B) { return Collator.compare(Keys[size_t(A)], Keys[size_t(B)]) < 0; });
    // For example, FStateAt {2,0,1} gives FRowOf {1,2,0}.
    for (int Row = 0; Row < StateCount; ++Row) Order.FRowOf[size_t(Order.FStateAt[size_t(Row)])] = Row;
    return Order;
}

int TListOrder::StateAt(int Row) const { return Row >= 0 && Row < StateCount ? FStateAt[size_t(Row)] : -1; }

int TListOrder::RowOf(int State) const { return State >= 0 && State < StateCount ? FRowOf[size_t(State)] : -1; }
