#include "MapKeys.h"

#include <cstddef>

using namespace MapTables;

TPoint StateCentre2(int State) {
    const TPoint P = MapPositions[size_t(State)];
    const TRect& Cell = NationRects[size_t(State)];
    return {2 * P.X + RectWidth(Cell), 2 * P.Y + RectHeight(Cell)};
}

namespace {
// Every answer worked out once: 48 states and 4 arrows.
using TNeighbours = std::array<std::array<uint8_t, MapDirections.size()>, StateCount>;

int Reached(int State, TMapDirection Direction) {
    const TPoint From = StateCentre2(State);
    // The direction as a unit step on the screen (y grows downwards).
    const int DX = Direction == TMapDirection::Left ? -1 : Direction == TMapDirection::Right ? 1 : 0;
    const int DY = Direction == TMapDirection::Up ? -1 : Direction == TMapDirection::Down ? 1 : 0;
    int Best = State;
    int64_t BestDistance = 0;
    for (int Other = 0; Other < StateCount; ++Other) {
        if (Other == State) continue;
        const TPoint To = StateCentre2(Other);
        const int64_t VX = To.X - From.X, VY = To.Y - From.Y;
        const int64_t Along = VX * DX + VY * DY;
        const int64_t Across = VX * DY - VY * DX;
        // Within 45 degrees: at least as far along as across, and ahead.
        if (Along <= 0 || Across * Across > Along * Along) continue;
        const int64_t Distance = Along * Along + 4 * Across * Across;
        if (Best == State || Distance < BestDistance) {
            Best = Other;
            BestDistance = Distance;
        }
    }
    return Best;
}

const TNeighbours& Neighbours() {
    static const TNeighbours Table = [] {
        TNeighbours T{};
        for (int State = 0; State < StateCount; ++State)
            for (size_t D = 0; D < MapDirections.size(); ++D)
                T[size_t(State)][D] = uint8_t(Reached(State, MapDirections[D]));
        return T;
    }();
    return Table;
}
}  // namespace

int NeighbourState(int State, TMapDirection Direction) {
    if (State < 0 || State >= StateCount) return State;
    return Neighbours()[size_t(State)][size_t(Direction)];
}

int NearestState(TPoint P) {
    int Best = 0;
    int64_t BestDistance = -1;
    for (int State = 0; State < StateCount; ++State) {
        const TPoint C = StateCentre2(State);
        const int64_t DX = C.X - 2 * int64_t(P.X), DY = C.Y - 2 * int64_t(P.Y);
        const int64_t Distance = DX * DX + DY * DY;
        if (BestDistance < 0 || Distance < BestDistance) {
            Best = State;
            BestDistance = Distance;
        }
    }
    return Best;
}
