#include "MapKeys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <deque>
#include <tuple>

#include "MapGeography.h"

using namespace MapTables;

TPoint StateCentre2(int State) {
    const TPoint P = MapPositions[size_t(State)];
    const TRect& Cell = NationRects[size_t(State)];
    return {2 * P.X + RectWidth(Cell), 2 * P.Y + RectHeight(Cell)};
}

TPoint LandCentre(int State) { return MapGeography::LandCentres[size_t(State)]; }

namespace {

bool Valid(int State) { return State >= 0 && State < StateCount; }

// How far, in degrees, the way from one state's land to another's lies off
// an arrow's direction.
double AngleOff(int From, int To, TMapDirection Direction) {
    const TPoint A = LandCentre(From), B = LandCentre(To);
    const double VX = B.X - A.X, VY = B.Y - A.Y;
    const double DX = Direction == TMapDirection::Left ? -1 : Direction == TMapDirection::Right ? 1 : 0;
    const double DY = Direction == TMapDirection::Up ? -1 : Direction == TMapDirection::Down ? 1 : 0;
    const double Along = VX * DX + VY * DY;
    const double Across = VX * DY - VY * DX;
    return std::atan2(std::fabs(Across), Along) * 180.0 / 3.14159265358979323846;
}

// Every answer worked out once: 48 states and 4 arrows.
using TMoves = std::array<std::array<uint8_t, MapDirections.size()>, StateCount>;

TMoves WorkOutMoves() {
    struct TCandidate {
        double Angle;
        int From, To;
        TMapDirection Direction;
    };
    std::vector<TCandidate> Candidates, Wide;
    std::array<std::array<int, MapDirections.size()>, StateCount> Choices{};
    for (int From = 0; From < StateCount; ++From)
        for (int To : BorderingStates(From))
            for (TMapDirection Direction : MapDirections) {
                const double Angle = AngleOff(From, To, Direction);
                if (Angle < MoveLimitDegrees) {
                    Candidates.push_back({Angle, From, To, Direction});
                    ++Choices[size_t(From)][size_t(Direction)];
                } else if (Angle < 90) {
                    Wide.push_back({Angle, From, To, Direction});
                }
            }
    auto Closest = [](const TCandidate& A, const TCandidate& B) {
        return std::tie(A.Angle, A.From, A.To) < std::tie(B.Angle, B.From, B.To);
    };
    std::stable_sort(Candidates.begin(), Candidates.end(), Closest);
    std::stable_sort(Wide.begin(), Wide.end(), Closest);
    // Among the wider pairs, those where an arrow has the fewest states to
    // choose from are settled first, so that a choice made elsewhere does not
    // leave it one way.
    std::vector<TCandidate> Pairs = Candidates;
    auto Freedom = [&](const TCandidate& C) {
        return std::min(Choices[size_t(C.From)][size_t(C.Direction)],
                        Choices[size_t(C.To)][size_t(Opposite(C.Direction))]);
    };
    // Moves well within the arrow's way pair up first, the closest first;
    // then the rest, the least free first.
    auto Tier = [](const TCandidate& C) { return C.Angle < 45 ? 0 : 1; };
    std::stable_sort(Pairs.begin(), Pairs.end(), [&](const TCandidate& A, const TCandidate& B) {
        if (Tier(A) != Tier(B)) return Tier(A) < Tier(B);
        return Tier(A) == 1 && Freedom(A) < Freedom(B);
    });
    TMoves Moves;
    std::array<std::array<bool, MapDirections.size()>, StateCount> Taken{};
    for (int S = 0; S < StateCount; ++S) Moves[size_t(S)].fill(uint8_t(S));
    // A move and the opposite arrow's way back take their two places
    // together: the way back from To to From lies exactly as far off the
    // opposite arrow as the move lies off its own.
    for (const TCandidate& C : Pairs) {
        const size_t D = size_t(C.Direction), Back = size_t(Opposite(C.Direction));
        if (Taken[size_t(C.From)][D] || Taken[size_t(C.To)][Back]) continue;
        Taken[size_t(C.From)][D] = Taken[size_t(C.To)][Back] = true;
        Moves[size_t(C.From)][D] = uint8_t(C.To);
        Moves[size_t(C.To)][Back] = uint8_t(C.From);
    }
    // Whatever arrow is still free goes one way to the closest state there.
    for (const TCandidate& C : Candidates) {
        const size_t D = size_t(C.Direction);
        if (Taken[size_t(C.From)][D]) continue;
        Taken[size_t(C.From)][D] = true;
        Moves[size_t(C.From)][D] = uint8_t(C.To);
    }
    // An arrow with neither a state close to its way nor an outer edge that
    // way (a border that bends round) still moves, to a state less than a
    // right angle off.
    for (const TCandidate& C : Wide) {
        const size_t D = size_t(C.Direction);
        if (Taken[size_t(C.From)][D] || BeyondEdge(C.From, C.Direction) != TShore::None) continue;
        Taken[size_t(C.From)][D] = true;
        Moves[size_t(C.From)][D] = uint8_t(C.To);
    }
    return Moves;
}

const TMoves& Moves() {
    static const TMoves Table = WorkOutMoves();
    return Table;
}

using TApart = std::array<std::array<int8_t, StateCount>, StateCount>;

const TApart& Apart() {
    static const TApart Table = [] {
        TApart T;
        for (int From = 0; From < StateCount; ++From) {
            auto& D = T[size_t(From)];
            D.fill(-1);
            D[size_t(From)] = 0;
            std::deque<int> Queue{From};
            while (!Queue.empty()) {
                const int State = Queue.front();
                Queue.pop_front();
                for (int Next : BorderingStates(State))
                    if (D[size_t(Next)] < 0) {
                        D[size_t(Next)] = int8_t(D[size_t(State)] + 1);
                        Queue.push_back(Next);
                    }
            }
        }
        return T;
    }();
    return Table;
}

}  // namespace

bool SharesBorder(int A, int B) {
    return Valid(A) && Valid(B) && ((MapGeography::Borders[size_t(A)] >> B) & 1u) != 0;
}

std::vector<int> BorderingStates(int State) {
    std::vector<int> Result;
    for (int Other = 0; Other < StateCount; ++Other)
        if (SharesBorder(State, Other)) Result.push_back(Other);
    return Result;
}

int NeighbourState(int State, TMapDirection Direction) {
    if (!Valid(State)) return State;
    return Moves()[size_t(State)][size_t(Direction)];
}

TShore BeyondEdge(int State, TMapDirection Direction) {
    if (!Valid(State)) return TShore::None;
    return MapGeography::Beyond[size_t(State)][size_t(Direction)];
}

int StatesApart(int From, int To) {
    if (!Valid(From) || !Valid(To)) return -1;
    return Apart()[size_t(From)][size_t(To)];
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
