#pragma once
// Which state each row of the list shows. The quiz, the world and the map
// speak state numbers (alphabetical in English, Alabama 0 to Wyoming 47);
// the list shows the names in the order of the language spoken, so its rows
// are turned into states, and back, here and nowhere else. In English the
// row is the state.
#include <array>
#include <string>
#include <vector>

#include "StateList.h"

class QCollator;

class TListOrder {
public:
    // Row N shows state N.
    TListOrder();
    // The rows in the order Collator gives Names (state numbers' order);
    // equal names keep their states' order.
    static TListOrder Collated(const std::vector<std::string>& Names, const QCollator& Collator);

    // The state row Row shows, or -1 for no row.
    int StateAt(int Row) const;
    // The row that shows State, or -1 for no state.
    int RowOf(int State) const;

private:
    std::array<int, StateCount> FStateAt{};
    std::array<int, StateCount> FRowOf{};
};
