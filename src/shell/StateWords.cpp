/*
 * Turns the facts a state's look gives into short phrases in the program's language. Place, Size,
 * Compass and Shore each map one enumerator to a translated word. Beyond, Description, Move and
 * WayFrom build sentences from those words and from the map's facts: the look of a state, what
 * lies beyond an edge, its bordering states, how far apart two states are and which way one lies
 * from the other.
 */
#include "StateWords.h"

#include <QStringList>

QString TStateWords::Place(TGridPlace Place) {
    switch (Place) {
    case TGridPlace::NorthWest: return tr("north-west");
    case TGridPlace::North: return tr("north");
    case TGridPlace::NorthEast: return tr("north-east");
    case TGridPlace::West: return tr("west");
    case TGridPlace::Centre: return tr("centre");
    case TGridPlace::East: return tr("east");
    case TGridPlace::SouthWest: return tr("south-west");
    case TGridPlace::South: return tr("south");
    case TGridPlace::SouthEast: return tr("south-east");
    }
    // An enumerator the switch does not name gives an empty string.
    return {};
}

QString TStateWords::Size(TStateSize Size) {
    switch (Size) {
    case TStateSize::Large: return tr("large");
    case TStateSize::Middle: return tr("middle-sized");
    case TStateSize::Small: return tr("small");
    }
    return {};
}

QString TStateWords::Compass(TCompass Way) {
    //: Which way one state lies from another: "Louisiana is south of Arkansas".
    switch (Way) {
    // The "way" disambiguation keeps these apart from Place's "north" and the rest, so a
    // translator can word the two differently.
    case TCompass::North: return tr("north of", "way");
    case TCompass::NorthEast: return tr("north-east of", "way");
    case TCompass::East: return tr("east of", "way");
    case TCompass::SouthEast: return tr("south-east of", "way");
    case TCompass::South: return tr("south of", "way");
    case TCompass::SouthWest: return tr("south-west of", "way");
    case TCompass::West: return tr("west of", "way");
    case TCompass::NorthWest: return tr("north-west of", "way");
    }
    return {};
}

QString TStateWords::Shore(TShore Shore) {
    switch (Shore) {
    case TShore::Pacific: return tr("Pacific coast");
    case TShore::Atlantic: return tr("Atlantic coast");
    case TShore::Gulf: return tr("Gulf coast");
    case TShore::GreatLakes: return tr("Great Lakes");
    case TShore::Canada: return tr("border with Canada");
    case TShore::Mexico: return tr("border with Mexico");
    // None has no words of its own, so it gives an empty string; Beyond checks for it before
    // calling Shore.
    case TShore::None: break;
    }
    return {};
}

QString TStateWords::Beyond(int State, TMapDirection Direction) {
    const TShore Shore = BeyondEdge(State, Direction);
    if (Shore == TShore::None) return tr("No state that way");
    //: An arrow that cannot move: what lies that way, e.g. "Beyond: Pacific coast".
    return tr("Beyond: %1").arg(TStateWords::Shore(Shore));
}

QString TStateWords::Description(int State, const TStateName& StateName) {
    const TStateLook Facts = LookOf(State);
    QStringList Parts;
    Parts << Place(Facts.Place) << Size(Facts.Size);
    QStringList Shores;
    // Shore kinds are tested from value 1 through ShoreKinds, each by its bit in Facts.Shores.
    // Those found are joined with "and", e.g. "Pacific coast and border with Canada".
    for (int K = 1; K <= ShoreKinds; ++K)
        if (Facts.Shores & ShoreBit(TShore(K))) Shores << Shore(TShore(K));
    if (!Shores.isEmpty()) Parts << Shores.join(tr(" and "));
    else Parts << tr("no coast");
    // A count of 1 gives "one neighbour"; 4 gives "4 neighbours", and 0 gives "0 neighbours".
    Parts << (Facts.Neighbours == 1 ? tr("one neighbour") : tr("%1 neighbours").arg(Facts.Neighbours));
    QString Text = Parts.join(QStringLiteral(", "));
    // An empty StateName tests false and leaves the names out. trimmed drops the trailing blanks
    // that some built-in names carry.
    if (StateName) {
        QStringList Names;
        for (int Other : BorderingStates(State)) Names << QString::fromStdString(StateName(Other)).trimmed();
        //: The neighbours of a state by name, after its description.
        Text += tr(": %1").arg(Names.join(QStringLiteral(", ")));
    }
    return Text;
}

QString TStateWords::Move(int State, const QString& Said) {
    // Description is called without StateName here, so a cursor move never names the neighbours.
    return Said + QStringLiteral(", ") + Description(State);
}

QString TStateWords::WayFrom(int Picked, int Asked, const TStateName& StateName) {
    const int Apart = StatesApart(Picked, Asked);
    // With Apart 1 this gives "one state away"; with 3 it gives "3 states away".
    const QString Away = Apart == 1 ? tr("one state away") : tr("%1 states away").arg(Apart);
    //: %1 the asked state, %2 which way ("south of"), %3 the state picked, %4 how far ("one state away").
    return tr("%1 is %2 %3, %4.")
        .arg(QString::fromStdString(StateName(Asked)).trimmed(), Compass(CompassWay(Picked, Asked)),
             QString::fromStdString(StateName(Picked)).trimmed(), Away);
}
