// Prints where each arrow leads from each state by the map's own rule, as
// JSON: {"Left": [state reached from state 0, from 1, ...], "Right": ...}.
// The screen reader test plans its ways across the map with it, and checks
// every step against what the program says.
#include <cstdio>

#include "MapKeys.h"
#include "MapTables.h"

int main() {
    const char* const Names[] = {"Left", "Right", "Up", "Down"};
    std::printf("{");
    for (size_t D = 0; D < MapDirections.size(); ++D) {
        std::printf("%s\"%s\": [", D ? ", " : "", Names[size_t(MapDirections[D])]);
        for (int State = 0; State < MapTables::StateCount; ++State)
            std::printf("%s%d", State ? ", " : "", NeighbourState(State, MapDirections[D]));
        std::printf("]");
    }
    std::printf("}\n");
    return 0;
}
