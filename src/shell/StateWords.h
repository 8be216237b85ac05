#pragma once
// What the tutor says of a state to someone who does not see the map, in the
// language of the program: where it lies (a coarse grid), how large it looks,
// its coasts and foreign borders, how many states border it, and, where the
// map shows them, its neighbours by name; what lies beyond an edge the arrow
// cannot cross; and which way and how far one state lies from another. Short,
// the most important first, and never the name of a state that is asked.
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <string>

#include "MapKeys.h"
#include "StateLook.h"

class TStateWords {
    Q_DECLARE_TR_FUNCTIONS(TStateWords)
public:
    using TStateName = std::function<std::string(int State)>;

    static QString Place(TGridPlace Place);
    static QString Size(TStateSize Size);
    static QString Compass(TCompass Way);
    // One kind of outer edge ("Pacific coast", "border with Canada").
    static QString Shore(TShore Shore);
    // What an arrow that cannot move finds that way.
    static QString Beyond(int State, TMapDirection Direction);

    // Place, size, coasts and foreign borders, number of neighbours; with
    // StateName, the neighbours by name too. Never the state's own name.
    static QString Description(int State, const TStateName& StateName = nullptr);

    // What a move of the cursor says: the state (its name, or "State" where
    // the screen shows none), then its description.
    static QString Move(int State, const QString& Said);

    // Which way and how far the asked state lies from the one picked:
    // "Louisiana is south of Arkansas, one state away".
    static QString WayFrom(int Picked, int Asked, const TStateName& StateName);
};
