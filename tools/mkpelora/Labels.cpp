#include "Labels.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "Colours.h"
#include "PixelFont.h"

namespace {

constexpr int NamesWidth = 172;
constexpr int NamesHeight = 119;

// Breaks for names too long for their rectangle on one line.
struct TBreak {
    int State;
    const char* Lines;
};
constexpr TBreak Breaks[] = {
    {45, "WEST|VIR|GINIA"},
    {42, "VER|MONT"},
};

std::vector<std::string> Split(const std::string& Text, char By) {
    std::vector<std::string> Parts(1);
    for (char C : Text) {
        if (C == By)
            Parts.emplace_back();
        else
            Parts.back() += C;
    }
    return Parts;
}

// Ink of a block of lines, each line centred, one blank row between lines.
TInk RenderBlock(const std::vector<std::string>& Lines) {
    TInk Block;
    std::vector<TInk> Rendered;
    for (const std::string& L : Lines) {
        Rendered.push_back(RenderLine(L));
        Block.Width = std::max(Block.Width, Rendered.back().Width);
    }
    int Y = 0;
    for (const TInk& R : Rendered) {
        int X = (Block.Width - R.Width) / 2;
        for (auto [PX, PY] : R.Pixels) Block.Pixels.emplace_back(X + PX, Y + PY);
        Y += GlyphHeight + 1;
    }
    Block.Height = Y - 1;
    return Block;
}

std::vector<std::vector<std::string>> Candidates(int State) {
    std::string Name = MapTables::StateNames[State];
    for (char& C : Name) C = char(std::toupper(static_cast<unsigned char>(C)));
    std::vector<std::vector<std::string>> Result{{Name}};
    if (Name.find(' ') != std::string::npos) Result.push_back(Split(Name, ' '));
    std::vector<std::string> Stacked;
    for (char C : Name)
        if (C != ' ') Stacked.emplace_back(1, C);
    Result.push_back(Stacked);
    for (const TBreak& B : Breaks)
        if (B.State == State) Result.push_back(Split(B.Lines, '|'));
    return Result;
}

enum class TUnder : uint8_t { Own, Free, Other };

struct TPlacement {
    double Score = -1e300;
    TLabel Label;
};

}  // namespace

std::array<TLabel, MapTables::StateCount> LayOutLabels(const TComposedMap& Map) {
    std::array<TLabel, MapTables::StateCount> Result;
    // Map pixels taken by labels placed so far, with a pixel of clearance:
    // a later label keeps off them as it keeps off other states.
    std::vector<uint8_t> Taken(size_t(MapWidth) * MapHeight, 0);
    for (int S = 0; S < MapTables::StateCount; ++S) {
        const TRect& NR = MapTables::NameRects[S];
        const int W = RectWidth(NR), H = RectHeight(NR);
        const TPoint At = MapTables::LabelPositions[S];
        std::vector<TUnder> Under(size_t(W) * H);
        std::vector<bool> OnLine(size_t(W) * H);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                int MX = At.X + X, MY = At.Y + Y;
                bool OnMap = MX < MapWidth && MY < MapHeight;
                int O = Map.OwnerAt(MX, MY);
                Under[size_t(Y) * W + X] = O == S ? TUnder::Own : O < 0 ? TUnder::Free : TUnder::Other;
                if (OnMap && Taken[size_t(MY) * MapWidth + MX]) Under[size_t(Y) * W + X] = TUnder::Other;
                OnLine[size_t(Y) * W + X] = OnMap && (Map.KindAt(MX, MY) == TPixelKind::StateBorder ||
                                                      Map.KindAt(MX, MY) == TPixelKind::Coast);
            }
        auto UnderAt = [&](int X, int Y) { return Under[size_t(Y) * W + X]; };

        TPlacement Best;
        for (const auto& Lines : Candidates(S)) {
            TInk Ink = RenderBlock(Lines);
            if (Ink.Width > W || Ink.Height > H) continue;
            for (int OY = 0; OY + Ink.Height <= H; ++OY)
                for (int OX = 0; OX + Ink.Width <= W; ++OX) {
                    int Own = 0;
                    bool Clash = false;
                    for (auto [PX, PY] : Ink.Pixels) {
                        TUnder U = UnderAt(OX + PX, OY + PY);
                        Clash |= U == TUnder::Other;
                        Own += U == TUnder::Own;
                    }
                    if (Clash) continue;
                    TLabel L;
                    L.Lines = Lines;
                    L.Pixels.assign(size_t(W) * H, TLabelPixel::None);
                    for (auto [PX, PY] : Ink.Pixels) L.Pixels[size_t(OY + PY) * W + OX + PX] = TLabelPixel::Ink;
                    if (Own == 0) {
                        // Beside a small state: a line from the text's middle
                        // row to the nearest pixel of the state.
                        int Row = OY + Ink.Height / 2;
                        bool Joined = false;
                        for (int Dir : {-1, 1}) {
                            int Start = Dir < 0 ? OX - 2 : OX + Ink.Width + 1;
                            std::vector<int> Run;
                            for (int X = Start; X >= 0 && X < W; X += Dir) {
                                TUnder U = UnderAt(X, Row);
                                if (U == TUnder::Other) break;
                                Run.push_back(X);
                                if (U == TUnder::Own) {
                                    Joined = true;
                                    break;
                                }
                            }
                            if (Joined) {
                                for (int X : Run) L.Pixels[size_t(Row) * W + X] = TLabelPixel::Ink;
                                break;
                            }
                        }
                        if (!Joined) continue;
                        L.Leader = true;
                    }
                    // A light edge where the text crosses lines of the map,
                    // so that the letters stay readable there.
                    for (int Y = 0; Y < H; ++Y)
                        for (int X = 0; X < W; ++X) {
                            size_t K = size_t(Y) * W + X;
                            if (L.Pixels[K] != TLabelPixel::None || Under[K] == TUnder::Other || !OnLine[K]) continue;
                            bool NextToInk = false;
                            for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                                int NX = X + DX, NY = Y + DY;
                                if (NX >= 0 && NY >= 0 && NX < W && NY < H &&
                                    L.Pixels[size_t(NY) * W + NX] == TLabelPixel::Ink)
                                    NextToInk = true;
                            }
                            if (NextToInk) L.Pixels[K] = TLabelPixel::Halo;
                        }
                    double Centre = std::hypot(OX + Ink.Width / 2.0 - W / 2.0, OY + Ink.Height / 2.0 - H / 2.0);
                    double Score = (L.Leader ? 0 : 1000) + 100.0 * Own / double(Ink.Pixels.size()) -
                                   5.0 * (Lines.size() > 1 && Lines[0].size() == 1) - 0.5 * Centre;
                    if (Score > Best.Score) Best = {Score, std::move(L)};
                }
        }
        if (Best.Label.Pixels.empty())
            throw std::runtime_error(std::string("no place for the label of ") + MapTables::StateNames[S]);
        Result[S] = std::move(Best.Label);
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                if (Result[S].Pixels[size_t(Y) * W + X] == TLabelPixel::None) continue;
                for (int DY = -1; DY <= 1; ++DY)
                    for (int DX = -1; DX <= 1; ++DX) {
                        int MX = At.X + X + DX, MY = At.Y + Y + DY;
                        if (MX >= 0 && MY >= 0 && MX < MapWidth && MY < MapHeight) Taken[size_t(MY) * MapWidth + MX] = 1;
                    }
            }
    }
    return Result;
}

TAC8SourceImage MakeNamesImage(const std::array<TLabel, MapTables::StateCount>& Labels) {
    TAC8SourceImage I;
    I.Name = "names";
    I.Width = NamesWidth;
    I.Height = NamesHeight;
    I.Pixels.assign(size_t(NamesWidth) * NamesHeight, PeloraColours::Clear);
    I.TransparentColour = PeloraColours::Clear;
    I.Transparent = true;
    for (int S = 0; S < MapTables::StateCount; ++S) {
        const TRect& R = MapTables::NameRects[S];
        const int W = RectWidth(R);
        for (int Y = 0; Y < RectHeight(R); ++Y)
            for (int X = 0; X < W; ++X) {
                TLabelPixel P = Labels[S].Pixels[size_t(Y) * W + X];
                if (P != TLabelPixel::None)
                    I.Pixels[size_t(R.Top + Y) * NamesWidth + R.Left + X] =
                        P == TLabelPixel::Ink ? PeloraColours::LabelInk : PeloraColours::LabelHalo;
            }
    }
    return I;
}
