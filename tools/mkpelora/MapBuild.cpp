#include "MapBuild.h"

#include <algorithm>
#include <bit>
#include <deque>

namespace {

constexpr int FillColourCount = 5;

TMask RasteriseState(const TProjectedState& S, const TMapFit& Fit, int State) {
    const TStateFit& SF = Fit.States[State];
    const TRect Piece = PieceRect(State);
    const int W = RectWidth(Piece), H = RectHeight(Piece);
    // Widen a side a little at a time until a pixel centre falls inside
    // there: thin points and capes otherwise leave the edge column empty.
    double Grow[4] = {0, 0, 0, 0};  // left, top, right, bottom
    TMask Mask;
    for (int Round = 0; Round < 12; ++Round) {
        TBox Target{SF.Target.Left - Grow[0], SF.Target.Top - Grow[1], SF.Target.Right + Grow[2],
                    SF.Target.Bottom + Grow[3]};
        TAxisAdjust A;
        A.ScaleX = (Target.Right - Target.Left) / (SF.Projected.Right - SF.Projected.Left);
        A.ShiftX = Target.Left - A.ScaleX * SF.Projected.Left - Piece.Left;
        A.ScaleY = (Target.Bottom - Target.Top) / (SF.Projected.Bottom - SF.Projected.Top);
        A.ShiftY = Target.Top - A.ScaleY * SF.Projected.Top - Piece.Top;
        Mask = TMask(W, H);
        FillPolygons(Mask, S.Polygons, [&](TXY P) { return A.Apply(Fit.ToMap(P)); });
        TRect E = Mask.Extent();
        if (E == TRect{0, 0, W, H}) break;
        if (E.Left > 0) Grow[0] += 0.1;
        if (E.Top > 0) Grow[1] += 0.1;
        if (E.Right < W) Grow[2] += 0.1;
        if (E.Bottom < H) Grow[3] += 0.1;
    }
    // Whatever is still short is bridged by a run of pixels from the
    // outermost pixel to the edge.
    TRect E = Mask.Extent();
    for (int Y = 0; Y < H && E.Left > 0; ++Y)
        if (Mask.At(E.Left, Y)) {
            for (int X = 0; X < E.Left; ++X) Mask.Set(X, Y);
            break;
        }
    for (int Y = 0; Y < H && E.Right < W; ++Y)
        if (Mask.At(E.Right - 1, Y)) {
            for (int X = E.Right; X < W; ++X) Mask.Set(X, Y);
            break;
        }
    for (int X = 0; X < W && E.Top > 0; ++X)
        if (Mask.At(X, E.Top)) {
            for (int Y = 0; Y < E.Top; ++Y) Mask.Set(X, Y);
            break;
        }
    for (int X = 0; X < W && E.Bottom < H; ++X)
        if (Mask.At(X, E.Bottom - 1)) {
            for (int Y = E.Bottom; Y < H; ++Y) Mask.Set(X, Y);
            break;
        }
    return Mask;
}

bool InPiece(int State, int X, int Y) {
    TRect R = PieceRect(State);
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// Colours the states so that no two neighbours share a fill: largest
// saturation first (DSatur), ties to the lower state number.
std::array<int, MapTables::StateCount> ColourStates(
    const std::vector<std::array<bool, MapTables::StateCount>>& Adjacent) {
    constexpr int N = MapTables::StateCount;
    std::array<int, N> Slot;
    Slot.fill(-1);
    for (int Done = 0; Done < N; ++Done) {
        int Pick = -1, PickSat = -1, PickDeg = -1;
        for (int I = 0; I < N; ++I) {
            if (Slot[I] >= 0) continue;
            unsigned Used = 0;
            int Degree = 0;
            for (int J = 0; J < N; ++J)
                if (Adjacent[I][J]) {
                    ++Degree;
                    if (Slot[J] >= 0) Used |= 1u << Slot[J];
                }
            int Sat = std::popcount(Used);
            if (Sat > PickSat || (Sat == PickSat && Degree > PickDeg)) Pick = I, PickSat = Sat, PickDeg = Degree;
        }
        unsigned Used = 0;
        for (int J = 0; J < N; ++J)
            if (Adjacent[Pick][J] && Slot[J] >= 0) Used |= 1u << Slot[J];
        // Spread the colours: among the free ones take the least used so far.
        int Best = -1, BestUse = N + 1;
        for (int C = 0; C < FillColourCount; ++C) {
            if (Used & (1u << C)) continue;
            int Use = int(std::count(Slot.begin(), Slot.end(), C));
            if (Use < BestUse) Best = C, BestUse = Use;
        }
        Slot[Pick] = Best < 0 ? 0 : Best;
    }
    return Slot;
}

}  // namespace

TRect PieceRect(int State) {
    const TPoint P = MapTables::MapPositions[State];
    return MoveRectTo(MapTables::NationRects[State], P);
}

std::vector<std::array<bool, MapTables::StateCount>> Neighbours(const TComposedMap& Map) {
    std::vector<std::array<bool, MapTables::StateCount>> Adjacent(MapTables::StateCount);
    for (auto& Row : Adjacent) Row.fill(false);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            int A = Map.OwnerAt(X, Y);
            if (A < 0) continue;
            for (auto [DX, DY] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
                int B = Map.OwnerAt(X + DX, Y + DY);
                if (B >= 0 && B != A) Adjacent[A][B] = Adjacent[B][A] = true;
            }
        }
    return Adjacent;
}

TComposedMap ComposeMap(const std::vector<TGeoState>& States) {
    constexpr int N = MapTables::StateCount;
    const TConicParams Params = ChosenConicParams();
    std::vector<TProjectedState> Projected = ProjectStates(States, Params);
    TrimOutlyingIslands(Projected);

    TComposedMap Map;
    Map.Fit = FitMap(Projected, Params);
    const size_t Pixels = size_t(MapWidth) * MapHeight;

    // The common placement without per-state adjustment: the states share
    // their borders there exactly, so it tells land from water and settles
    // pixels that two adjusted silhouettes claim.
    std::vector<int8_t> Common(Pixels, -1);
    for (int I = 0; I < N; ++I) {
        TMask M(MapWidth, MapHeight);
        FillPolygons(M, Projected[I].Polygons, [&](TXY P) { return Map.Fit.ToMap(P); });
        for (size_t K = 0; K < Pixels; ++K)
            if (M.Bits[K] && Common[K] < 0) Common[K] = int8_t(I);
    }

    std::vector<uint64_t> Claims(Pixels, 0);
    for (int I = 0; I < N; ++I) {
        Map.Silhouettes[I] = RasteriseState(Projected[I], Map.Fit, I);
        const TRect R = PieceRect(I);
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (Map.Silhouettes[I].At(X - R.Left, Y - R.Top) && X < MapWidth && Y < MapHeight)
                    Claims[size_t(Y) * MapWidth + X] |= uint64_t(1) << I;
    }

    Map.Owner.assign(Pixels, -1);
    auto ClaimAt = [&](int X, int Y) -> uint64_t {
        return X >= 0 && Y >= 0 && X < MapWidth && Y < MapHeight ? Claims[size_t(Y) * MapWidth + X] : 0;
    };
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            size_t K = size_t(Y) * MapWidth + X;
            uint64_t C = Claims[K];
            if (C == 0) continue;
            if (std::has_single_bit(C)) {
                Map.Owner[K] = int8_t(std::countr_zero(C));
                continue;
            }
            ++Map.OverlapPixels;
            if (Common[K] >= 0 && (C >> Common[K] & 1)) {
                Map.Owner[K] = Common[K];
                continue;
            }
            // Otherwise the state whose silhouette surrounds the pixel most.
            int Best = -1, BestCount = -1;
            for (int I = 0; I < N; ++I) {
                if (!(C >> I & 1)) continue;
                int Count = 0;
                for (int DY = -1; DY <= 1; ++DY)
                    for (int DX = -1; DX <= 1; ++DX) Count += int(ClaimAt(X + DX, Y + DY) >> I & 1);
                if (Count > BestCount) Best = I, BestCount = Count;
            }
            Map.Owner[K] = int8_t(Best);
        }

    // Close the gaps between neighbours: land of the common placement that
    // no silhouette holds goes to the nearest state whose piece covers it.
    std::deque<std::pair<int, int>> Queue;
    std::vector<uint8_t> Distance(Pixels, 255);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            size_t K = size_t(Y) * MapWidth + X;
            if (Map.Owner[K] >= 0) {
                Distance[K] = 0;
                Queue.emplace_back(X, Y);
            } else if (Common[K] >= 0) {
                ++Map.GapPixels;
            }
        }
    while (!Queue.empty()) {
        auto [X, Y] = Queue.front();
        Queue.pop_front();
        size_t K = size_t(Y) * MapWidth + X;
        if (Distance[K] >= 6) continue;
        for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int NX = X + DX, NY = Y + DY;
            if (NX < 0 || NY < 0 || NX >= MapWidth || NY >= MapHeight) continue;
            size_t NK = size_t(NY) * MapWidth + NX;
            if (Map.Owner[NK] >= 0 || Common[NK] < 0 || !InPiece(Map.Owner[K], NX, NY)) continue;
            Map.Owner[NK] = Map.Owner[K];
            Distance[NK] = uint8_t(Distance[K] + 1);
            Queue.emplace_back(NX, NY);
        }
    }

    // Land that lies in no state's piece (a row between two pieces that
    // the tables leave out) is drawn as the line between the states.
    std::vector<uint8_t> GapLand(Pixels, 0);
    // Only a line between two states counts: where a state's piece cuts
    // off some of its coast, that land is water.
    auto Nearest = [&](int X, int Y, int DX, int DY) {
        for (int Step = 1; Step <= 3; ++Step) {
            int O = Map.OwnerAt(X + Step * DX, Y + Step * DY);
            if (O >= 0) return O;
        }
        return -1;
    };
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            size_t K = size_t(Y) * MapWidth + X;
            if (Map.Owner[K] >= 0 || Common[K] < 0) continue;
            int L = Nearest(X, Y, -1, 0), R = Nearest(X, Y, 1, 0), U = Nearest(X, Y, 0, -1), D = Nearest(X, Y, 0, 1);
            GapLand[K] = (L >= 0 && R >= 0 && L != R) || (U >= 0 && D >= 0 && U != D);
        }

    // Pinholes of water inside one state (slivers of a few pixels) are land.
    std::vector<uint8_t> Seen(Pixels, 0);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            size_t K = size_t(Y) * MapWidth + X;
            if (Map.Owner[K] >= 0 || GapLand[K] || Seen[K]) continue;
            std::vector<std::pair<int, int>> Component{{X, Y}};
            Seen[K] = 1;
            bool Open = false;
            std::array<int, N> Around{};
            for (size_t Q = 0; Q < Component.size() && Component.size() <= 6; ++Q) {
                auto [CX, CY] = Component[Q];
                for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int NX = CX + DX, NY = CY + DY;
                    if (NX < 0 || NY < 0 || NX >= MapWidth || NY >= MapHeight) {
                        Open = true;
                        continue;
                    }
                    size_t NK = size_t(NY) * MapWidth + NX;
                    if (GapLand[NK]) {
                        Open = true;
                    } else if (Map.Owner[NK] >= 0) {
                        ++Around[Map.Owner[NK]];
                    } else if (!Seen[NK]) {
                        Seen[NK] = 1;
                        Component.emplace_back(NX, NY);
                    }
                }
            }
            if (Open || Component.size() > 6) continue;
            int Best = int(std::max_element(Around.begin(), Around.end()) - Around.begin());
            bool Fits = std::all_of(Component.begin(), Component.end(),
                                    [&](auto P) { return InPiece(Best, P.first, P.second); });
            if (!Fits) continue;
            for (auto [CX, CY] : Component) Map.Owner[size_t(CY) * MapWidth + CX] = int8_t(Best);
        }

    // Each silhouette must still reach the four edges of its piece; where
    // settling overlaps took an edge pixel away, it is given back.
    for (int I = 0; I < N; ++I) {
        const TRect R = PieceRect(I);
        auto Reach = [&](bool Vertical, int Fixed, int From, int To) {
            for (int V = From; V < To; ++V) {
                int X = Vertical ? Fixed : V, Y = Vertical ? V : Fixed;
                if (Map.OwnerAt(X, Y) == I) return;
            }
            for (int V = From; V < To; ++V) {
                int X = Vertical ? Fixed : V, Y = Vertical ? V : Fixed;
                if (Map.Silhouettes[I].At(X - R.Left, Y - R.Top)) {
                    Map.Owner[size_t(Y) * MapWidth + X] = int8_t(I);
                    return;
                }
            }
        };
        Reach(true, R.Left, R.Top, R.Bottom);
        Reach(true, R.Right - 1, R.Top, R.Bottom);
        Reach(false, R.Top, R.Left, R.Right);
        Reach(false, R.Bottom - 1, R.Left, R.Right);
    }

    // The silhouettes are now exactly what each state owns on the map.
    for (int I = 0; I < N; ++I) {
        const TRect R = PieceRect(I);
        TMask M(RectWidth(R), RectHeight(R));
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (Map.OwnerAt(X, Y) == I) M.Set(X - R.Left, Y - R.Top);
        Map.Silhouettes[I] = std::move(M);
    }

    // Water one or two pixels wide between two different states (a lake
    // on the line, a strait) would read as a seam between the pieces; at
    // this scale it is drawn as the line between them.
    std::vector<size_t> Seams;
    auto IsOpenWater = [&](int X, int Y) {
        size_t K = size_t(Y) * MapWidth + X;
        return Map.Owner[K] < 0 && !GapLand[K];
    };
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            if (!IsOpenWater(X, Y)) continue;
            for (auto [DX, DY] : {std::pair{1, 0}, {0, 1}}) {
                int Before = Map.OwnerAt(X - DX, Y - DY);
                int After1 = Map.OwnerAt(X + DX, Y + DY);
                bool Wide = X + DX < MapWidth && Y + DY < MapHeight && IsOpenWater(X + DX, Y + DY);
                int After2 = Wide ? Map.OwnerAt(X + 2 * DX, Y + 2 * DY) : -1;
                if (Before < 0) continue;
                if ((After1 >= 0 && After1 != Before) || (After2 >= 0 && After2 != Before)) {
                    Seams.push_back(size_t(Y) * MapWidth + X);
                    if (After2 >= 0 && After2 != Before) Seams.push_back(size_t(Y + DY) * MapWidth + X + DX);
                }
            }
        }
    for (size_t K : Seams) GapLand[K] = 1;

    // One-pixel lines: toward water on the land side, between two states on
    // the pixel whose right or lower neighbour is the other state.
    Map.Kind.assign(Pixels, TPixelKind::Water);
    auto IsWater = [&](int X, int Y) {
        size_t K = size_t(Y) * MapWidth + X;
        return Map.Owner[K] < 0 && !GapLand[K];
    };
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) {
            if (IsWater(X, Y)) continue;
            int O = Map.OwnerAt(X, Y);
            TPixelKind K = O < 0 ? TPixelKind::StateBorder : TPixelKind::Fill;
            for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int NX = X + DX, NY = Y + DY;
                if (NX < 0 || NY < 0 || NX >= MapWidth || NY >= MapHeight) continue;
                if (IsWater(NX, NY)) K = TPixelKind::Coast;
            }
            if (K == TPixelKind::Fill) {
                int Right = Map.OwnerAt(X + 1, Y), Below = Map.OwnerAt(X, Y + 1);
                if ((Right >= 0 && Right != O) || (Below >= 0 && Below != O)) K = TPixelKind::StateBorder;
            }
            Map.Kind[size_t(Y) * MapWidth + X] = K;
        }

    Map.FillSlot = ColourStates(Neighbours(Map));
    return Map;
}
