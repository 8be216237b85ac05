// What the tutor says of a state without its name, of an arrow that cannot
// move, and of the way from a wrong answer to the state asked: the words for
// states whose facts anyone can check on a map, in English and in Spanish.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>

#include "MapTables.h"
#include "StateWords.h"

namespace {

int Number(const char* Name) {
    for (int I = 0; I < MapTables::StateCount; ++I)
        if (std::string(MapTables::StateNames[size_t(I)]) == Name) return I;
    return -1;
}

std::string English(int State) { return MapTables::StateNames[size_t(State)]; }

TEST(StateWords, ADescriptionSaysPlaceSizeEdgesAndNeighboursButNeverTheName) {
    struct TCase {
        const char* State;
        const char* Said;
        const char* WithNames;
    };
    const TCase Cases[] = {
        {"Washington", "north-west, middle-sized, Pacific coast and border with Canada, 2 neighbours",
         "north-west, middle-sized, Pacific coast and border with Canada, 2 neighbours: Idaho, Oregon"},
        {"Maine", "north-east, small, Atlantic coast and border with Canada, one neighbour",
         "north-east, small, Atlantic coast and border with Canada, one neighbour: New Hampshire"},
        {"Missouri", "centre, middle-sized, no coast, 8 neighbours",
         "centre, middle-sized, no coast, 8 neighbours: Arkansas, Illinois, Iowa, Kansas, Kentucky, Nebraska, "
         "Oklahoma, Tennessee"},
        {"Texas", "south, large, Gulf coast and border with Mexico, 4 neighbours",
         "south, large, Gulf coast and border with Mexico, 4 neighbours: Arkansas, Louisiana, New Mexico, Oklahoma"},
    };
    for (const TCase& C : Cases) {
        const int State = Number(C.State);
        EXPECT_EQ(TStateWords::Description(State).toStdString(), C.Said);
        EXPECT_EQ(TStateWords::Description(State, English).toStdString(), C.WithNames);
    }
    // No description names its own state: without the neighbours it names
    // none at all, and the neighbours named are others.
    for (int State = 0; State < MapTables::StateCount; ++State) {
        const QString Plain = TStateWords::Description(State);
        for (int Other = 0; Other < MapTables::StateCount; ++Other)
            EXPECT_FALSE(Plain.contains(QString::fromStdString(English(Other)))) << English(State);
        const QString Named = TStateWords::Description(State, English);
        const QStringList Neighbours = Named.mid(Named.indexOf(QStringLiteral(": ")) + 2).split(QStringLiteral(", "));
        EXPECT_FALSE(Neighbours.contains(QString::fromStdString(English(State)))) << English(State);
        EXPECT_EQ(Neighbours.size(), LookOf(State).Neighbours) << English(State);
    }
}

TEST(StateWords, AnArrowThatCannotMoveSaysWhatLiesThatWay) {
    EXPECT_EQ(TStateWords::Beyond(Number("Washington"), TMapDirection::Left).toStdString(), "Beyond: Pacific coast");
    EXPECT_EQ(TStateWords::Beyond(Number("Washington"), TMapDirection::Up).toStdString(),
              "Beyond: border with Canada");
    EXPECT_EQ(TStateWords::Beyond(Number("Michigan"), TMapDirection::Up).toStdString(), "Beyond: Great Lakes");
    EXPECT_EQ(TStateWords::Beyond(Number("Louisiana"), TMapDirection::Down).toStdString(), "Beyond: Gulf coast");
    EXPECT_EQ(TStateWords::Move(Number("Kansas"), "State").toStdString(),
              "State, centre, large, no coast, 4 neighbours");
}

TEST(StateWords, AWrongAnswerIsToldWhichWayAndHowFarTheStateLies) {
    EXPECT_EQ(TStateWords::WayFrom(Number("Arkansas"), Number("Louisiana"), English).toStdString(),
              "Louisiana is south of Arkansas, one state away.");
    EXPECT_EQ(TStateWords::WayFrom(Number("Maine"), Number("New York"), English).toStdString(),
              "New York is south-west of Maine, 3 states away.");
    // Names with the list's trailing blanks are said without them.
    EXPECT_EQ(TStateWords::WayFrom(Number("Kansas"), Number("Missouri"),
                                   [](int State) { return English(State) + "   "; })
                  .toStdString(),
              "Missouri is east of Kansas, one state away.");
}

}  // namespace
