#include "Labels.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "Colours.h"
#include "LabelSet.h"
#include "PixelFont.h"

namespace {

constexpr int NamesWidth = 172;
constexpr int NamesHeight = 119;
// How far beyond its state and its English label a label of another
// language may go looking for room.
constexpr int SearchMargin = 24;

// Breaks for names too long for their rectangle on one line.
struct TBreak {
    int State;
    const char32_t* Lines;
};
constexpr TBreak Breaks[] = {
    {45, U"WEST|VIR|GINIA"},
    {42, U"VER|MONT"},
};

std::vector<std::u32string> Split(const std::u32string& Text, char32_t By) {
    std::vector<std::u32string> Parts(1);
    for (char32_t C : Text) {
        if (C == By)
            Parts.emplace_back();
        else
            Parts.back() += C;
    }
    return Parts;
}

std::u32string Capitals(const std::string& Utf8) {
    return ToCodePoints(QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())).toUpper().toStdString());
}

// Ink of a block of lines, each line centred, one blank row between lines.
TInk RenderBlock(const std::vector<std::u32string>& Lines) {
    TInk Block;
    std::vector<TInk> Rendered;
    for (const std::u32string& L : Lines) {
        Rendered.push_back(RenderLine(L));
        Block.Width = std::max(Block.Width, Rendered.back().Width);
    }
    int Y = 0;
    for (const TInk& R : Rendered) {
        int X = (Block.Width - R.Width) / 2;
        for (auto [PX, PY] : R.Pixels) Block.Pixels.emplace_back(X + PX, Y + PY);
        Y += R.Height + 1;
    }
    Block.Height = Y - 1;
    return Block;
}

// A way to set a name: its lines, and what it costs beside the others.
struct TCandidate {
    std::vector<std::u32string> Lines;
    double Cost = 0;
};

// The English name in one line, a word a line, a letter a line, and the
// breaks made for it.
std::vector<TCandidate> EnglishCandidates(int State) {
    const std::u32string Name = Capitals(MapTables::StateNames[State]);
    std::vector<TCandidate> Result{{{Name}}};
    if (Name.find(U' ') != std::u32string::npos) Result.push_back({Split(Name, U' ')});
    std::vector<std::u32string> Stacked;
    for (char32_t C : Name)
        if (C != U' ') Stacked.emplace_back(1, C);
    Result.push_back({Stacked});
    for (const TBreak& B : Breaks)
        if (B.State == State) Result.push_back({Split(B.Lines, U'|')});
    return Result;
}

// A name of another language broken only at blanks, in every way, and a
// letter a line. A name the English one also has keeps the English breaks.
std::vector<TCandidate> WholeWordCandidates(int State, const std::u32string& Name) {
    if (Name == Capitals(MapTables::StateNames[State])) return EnglishCandidates(State);
    const std::vector<std::u32string> Words = Split(Name, U' ');
    std::vector<TCandidate> Result;
    const size_t Gaps = Words.size() - 1;
    for (size_t Mask = 0; Mask < (size_t(1) << Gaps); ++Mask) {
        TCandidate C;
        C.Lines.push_back(Words[0]);
        for (size_t W = 1; W < Words.size(); ++W) {
            if (Mask >> (W - 1) & 1)
                C.Lines.push_back(Words[W]);
            else
                C.Lines.back() += U' ' + Words[W];
        }
        Result.push_back(std::move(C));
    }
    std::vector<std::u32string> Stacked;
    for (char32_t C : Name)
        if (C != U' ') Stacked.emplace_back(1, C);
    if (Stacked.size() > 1) Result.push_back({Stacked});
    return Result;
}

// The name filled into lines no wider than a limit, words broken where one
// alone is wider, for every limit that gives other lines; each break within
// a word costs.
std::vector<TCandidate> BrokenWordCandidates(const std::u32string& Name) {
    std::vector<TCandidate> Result;
    const int Full = RenderLine(Name).Width;
    for (int Limit = 1; Limit < Full; ++Limit) {
        std::vector<std::u32string> Pieces;  // words and parts of words
        int WordBreaks = 0;
        bool Fits = true;
        for (const std::u32string& Word : Split(Name, U' ')) {
            std::u32string Piece;
            for (char32_t C : Word) {
                if (!Piece.empty() && RenderLine(Piece + C).Width > Limit) {
                    Pieces.push_back(Piece + U'\u00AD');  // a soft break: joined to what follows
                    Piece.clear();
                    ++WordBreaks;
                }
                Piece += C;
            }
            Fits &= RenderLine(Piece).Width <= Limit;
            Pieces.push_back(Piece);
        }
        if (!Fits) continue;
        TCandidate C;
        C.Cost = 10.0 * WordBreaks;
        bool Joined = false;  // the last line ends in a broken word
        for (std::u32string P : Pieces) {
            const bool Soft = P.back() == U'\u00AD';
            if (Soft) P.pop_back();
            if (!C.Lines.empty() && !Joined && RenderLine(C.Lines.back() + U' ' + P).Width <= Limit)
                C.Lines.back() += U' ' + P;
            else
                C.Lines.push_back(P);
            Joined = Soft;
        }
        if (Result.empty() || Result.back().Lines != C.Lines) Result.push_back(std::move(C));
    }
    return Result;
}

enum class TUnder : uint8_t { Own, Free, Other };

// What lies under each pixel of an area of the map for State's label: the
// state itself, free water, or what the label must keep off (another
// state, a label placed before, the map's end).
struct TWindow {
    TPoint At;
    int W = 0, H = 0;
    std::vector<TUnder> Under;
    std::vector<bool> OnLine;
    TUnder UnderAt(int X, int Y) const { return Under[size_t(Y) * W + X]; }
};

TWindow LookAt(const TComposedMap& Map, const std::vector<uint8_t>& Taken, int S, const TRect& Area) {
    TWindow Win;
    Win.At = Area.TopLeft();
    Win.W = RectWidth(Area);
    Win.H = RectHeight(Area);
    Win.Under.resize(size_t(Win.W) * Win.H);
    Win.OnLine.resize(size_t(Win.W) * Win.H);
    for (int Y = 0; Y < Win.H; ++Y)
        for (int X = 0; X < Win.W; ++X) {
            int MX = Win.At.X + X, MY = Win.At.Y + Y;
            bool OnMap = MX >= 0 && MY >= 0 && MX < MapWidth && MY < MapHeight;
            int O = Map.OwnerAt(MX, MY);
            TUnder& U = Win.Under[size_t(Y) * Win.W + X];
            U = O == S ? TUnder::Own : O < 0 ? TUnder::Free : TUnder::Other;
            if (OnMap && Taken[size_t(MY) * MapWidth + MX]) U = TUnder::Other;
            Win.OnLine[size_t(Y) * Win.W + X] = OnMap && (Map.KindAt(MX, MY) == TPixelKind::StateBorder ||
                                                          Map.KindAt(MX, MY) == TPixelKind::Coast);
        }
    return Win;
}

// The best place in the window for one of the candidates: over the state
// as much as may be, else beside it with a line from the text's middle row
// to the nearest pixel of the state (no longer than MaxLeader), near
// Target (window co-ordinates). The label covers the window; nothing when
// no candidate finds a place.
std::optional<TLabel> PlaceIn(const TWindow& Win, const std::vector<TCandidate>& Candidates, double TargetX,
                              double TargetY, int MaxLeader) {
    const int W = Win.W, H = Win.H;
    double BestScore = -1e300;
    std::optional<TLabel> Best;
    for (const TCandidate& Candidate : Candidates) {
        const std::vector<std::u32string>& Lines = Candidate.Lines;
        TInk Ink = RenderBlock(Lines);
        if (Ink.Width > W || Ink.Height > H) continue;
        for (int OY = 0; OY + Ink.Height <= H; ++OY)
            for (int OX = 0; OX + Ink.Width <= W; ++OX) {
                int Own = 0;
                bool Clash = false;
                for (auto [PX, PY] : Ink.Pixels) {
                    TUnder U = Win.UnderAt(OX + PX, OY + PY);
                    if (U == TUnder::Other) {
                        Clash = true;
                        break;
                    }
                    Own += U == TUnder::Own;
                }
                if (Clash) continue;
                const int Row = OY + Ink.Height / 2;
                std::vector<int> Run;
                if (Own == 0) {
                    // Beside a small state: a line from the text's middle
                    // row to the nearest pixel of the state.
                    bool Joined = false;
                    for (int Dir : {-1, 1}) {
                        Run.clear();
                        int Start = Dir < 0 ? OX - 2 : OX + Ink.Width + 1;
                        for (int X = Start; X >= 0 && X < W && int(Run.size()) < MaxLeader; X += Dir) {
                            TUnder U = Win.UnderAt(X, Row);
                            if (U == TUnder::Other) break;
                            Run.push_back(X);
                            if (U == TUnder::Own) {
                                Joined = true;
                                break;
                            }
                        }
                        if (Joined) break;
                    }
                    if (!Joined) continue;
                }
                const bool Leader = Own == 0;
                double Centre = std::hypot(OX + Ink.Width / 2.0 - TargetX, OY + Ink.Height / 2.0 - TargetY);
                double Score = (Leader ? 0 : 1000) + 100.0 * Own / double(Ink.Pixels.size()) -
                               5.0 * (Lines.size() > 1 && Lines[0].size() == 1) - 0.5 * Centre - Candidate.Cost;
                if (!(Score > BestScore)) continue;
                BestScore = Score;
                TLabel L;
                L.Lines = Lines;
                L.Leader = Leader;
                L.Pixels.assign(size_t(W) * H, TLabelPixel::None);
                for (auto [PX, PY] : Ink.Pixels) L.Pixels[size_t(OY + PY) * W + OX + PX] = TLabelPixel::Ink;
                for (int X : Run) L.Pixels[size_t(Row) * W + X] = TLabelPixel::Ink;
                Best = std::move(L);
            }
    }
    if (!Best) return Best;
    // A light edge where the text crosses lines of the map, so that the
    // letters stay readable there.
    TLabel& L = *Best;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            size_t K = size_t(Y) * W + X;
            if (L.Pixels[K] != TLabelPixel::None || Win.Under[K] == TUnder::Other || !Win.OnLine[K]) continue;
            bool NextToInk = false;
            for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int NX = X + DX, NY = Y + DY;
                if (NX >= 0 && NY >= 0 && NX < W && NY < H && L.Pixels[size_t(NY) * W + NX] == TLabelPixel::Ink)
                    NextToInk = true;
            }
            if (NextToInk) L.Pixels[K] = TLabelPixel::Halo;
        }
    return Best;
}

// Marks the label's pixels, with a pixel of clearance, as taken: a later
// label keeps off them as it keeps off other states.
void Take(std::vector<uint8_t>& Taken, const TLabel& Label, TPoint At, int W, int H) {
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            if (Label.Pixels[size_t(Y) * W + X] == TLabelPixel::None) continue;
            for (int DY = -1; DY <= 1; ++DY)
                for (int DX = -1; DX <= 1; ++DX) {
                    int MX = At.X + X + DX, MY = At.Y + Y + DY;
                    if (MX >= 0 && MY >= 0 && MX < MapWidth && MY < MapHeight) Taken[size_t(MY) * MapWidth + MX] = 1;
                }
        }
}

// The label cut to its drawn pixels; Area is where it lay on the map and
// becomes where the cut lies.
TLabel CutToInk(const TLabel& Label, int W, int H, TRect& Area) {
    int Left = W, Top = H, Right = 0, Bottom = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            if (Label.Pixels[size_t(Y) * W + X] != TLabelPixel::None) {
                Left = std::min(Left, X);
                Top = std::min(Top, Y);
                Right = std::max(Right, X + 1);
                Bottom = std::max(Bottom, Y + 1);
            }
    TLabel Cut;
    Cut.Lines = Label.Lines;
    Cut.Leader = Label.Leader;
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X) Cut.Pixels.push_back(Label.Pixels[size_t(Y) * W + X]);
    Area = {Area.Left + Left, Area.Top + Top, Area.Left + Right, Area.Top + Bottom};
    return Cut;
}

TAC8SourceImage BlankAtlas(const std::string& Name, int Width, int Height) {
    TAC8SourceImage I;
    I.Name = Name;
    I.Width = uint16_t(Width);
    I.Height = uint16_t(Height);
    I.Pixels.assign(size_t(Width) * Height, PeloraColours::Clear);
    I.TransparentColour = PeloraColours::Clear;
    I.Transparent = true;
    return I;
}

void DrawLabel(TAC8SourceImage& Atlas, const TLabel& Label, const TRect& R) {
    const int W = RectWidth(R);
    for (int Y = 0; Y < RectHeight(R); ++Y)
        for (int X = 0; X < W; ++X) {
            TLabelPixel P = Label.Pixels[size_t(Y) * W + X];
            if (P != TLabelPixel::None)
                Atlas.Pixels[size_t(R.Top + Y) * Atlas.Width + R.Left + X] =
                    P == TLabelPixel::Ink ? PeloraColours::LabelInk : PeloraColours::LabelHalo;
        }
}

}  // namespace

std::array<TLabel, MapTables::StateCount> LayOutLabels(const TComposedMap& Map) {
    std::array<TLabel, MapTables::StateCount> Result;
    std::vector<uint8_t> Taken(size_t(MapWidth) * MapHeight, 0);
    for (int S = 0; S < MapTables::StateCount; ++S) {
        const TRect& NR = MapTables::NameRects[S];
        const int W = RectWidth(NR), H = RectHeight(NR);
        const TPoint At = MapTables::LabelPositions[S];
        const TWindow Win = LookAt(Map, Taken, S, Bounds(At.X, At.Y, W, H));
        std::optional<TLabel> Best = PlaceIn(Win, EnglishCandidates(S), W / 2.0, H / 2.0, W);
        if (!Best) throw std::runtime_error(std::string("no place for the label of ") + MapTables::StateNames[S]);
        Result[S] = std::move(*Best);
        Take(Taken, Result[S], At, W, H);
    }
    return Result;
}

TAC8SourceImage MakeNamesImage(const std::array<TLabel, MapTables::StateCount>& Labels) {
    TAC8SourceImage I = BlankAtlas(EnglishNamesImage, NamesWidth, NamesHeight);
    for (int S = 0; S < MapTables::StateCount; ++S) DrawLabel(I, Labels[S], MapTables::NameRects[S]);
    return I;
}

TLabelLayout LayOutLabelSet(const TComposedMap& Map, const std::array<std::string, MapTables::StateCount>& Names) {
    TLabelLayout Layout;
    std::vector<uint8_t> Taken(size_t(MapWidth) * MapHeight, 0);
    const TRect WholeMap{0, 0, MapWidth, MapHeight};
    for (int S = 0; S < MapTables::StateCount; ++S) {
        const std::string Context =
            std::string("the label of ") + MapTables::StateNames[S] + " (\"" + Names[S] + "\")";
        std::u32string Name;
        try {
            Name = Capitals(Names[S]);
            if (Name.empty() || Name.find_first_not_of(U' ') == std::u32string::npos)
                throw std::invalid_argument("the name is blank");
            RenderLine(Name);  // every letter must have a glyph
        } catch (const std::invalid_argument& E) {
            throw std::runtime_error(Context + ": " + E.what());
        }
        // First where the English label lies, then around the state and
        // that place; words are broken only where nothing else fits.
        const TRect English = MoveRectTo(MapTables::NameRects[S], MapTables::LabelPositions[S]);
        TRect Around{std::min(English.Left, PieceRect(S).Left) - SearchMargin,
                     std::min(English.Top, PieceRect(S).Top) - SearchMargin,
                     std::max(English.Right, PieceRect(S).Right) + SearchMargin,
                     std::max(English.Bottom, PieceRect(S).Bottom) + SearchMargin};
        IntersectRect(Around, Around, WholeMap);
        const double TargetX = (English.Left + English.Right) / 2.0, TargetY = (English.Top + English.Bottom) / 2.0;
        struct TTry {
            TRect Area;
            std::vector<TCandidate> Candidates;
        };
        const std::vector<TCandidate> Whole = WholeWordCandidates(S, Name);
        const TTry Tries[] = {{English, Whole}, {Around, Whole}, {Around, BrokenWordCandidates(Name)}};
        std::optional<TLabel> Best;
        TRect Area;
        for (const TTry& T : Tries) {
            const TWindow Win = LookAt(Map, Taken, S, T.Area);
            Best = PlaceIn(Win, T.Candidates, TargetX - T.Area.Left, TargetY - T.Area.Top, SearchMargin);
            Area = T.Area;
            if (Best) break;
        }
        if (!Best) throw std::runtime_error("no place for " + Context + " near its state");
        Take(Taken, *Best, Area.TopLeft(), RectWidth(Area), RectHeight(Area));
        Layout.Labels[S] = CutToInk(*Best, RectWidth(Area), RectHeight(Area), Area);
        Layout.Positions[S] = Area.TopLeft();
        Layout.Rects[S] = Bounds(0, 0, RectWidth(Area), RectHeight(Area));
    }
    // Into the atlas in shelves, the tallest labels first.
    std::array<int, MapTables::StateCount> Order;
    for (int S = 0; S < MapTables::StateCount; ++S) Order[S] = S;
    std::stable_sort(Order.begin(), Order.end(),
                     [&](int A, int B) { return RectHeight(Layout.Rects[A]) > RectHeight(Layout.Rects[B]); });
    Layout.AtlasWidth = NamesWidth;
    for (const TRect& R : Layout.Rects) Layout.AtlasWidth = std::max(Layout.AtlasWidth, int(RectWidth(R)));
    int X = 0, Y = 0, ShelfHeight = 0;
    for (int S : Order) {
        TRect& R = Layout.Rects[S];
        if (X + RectWidth(R) > Layout.AtlasWidth) {
            X = 0;
            Y += ShelfHeight;
            ShelfHeight = 0;
        }
        R = MoveRectTo(R, {X, Y});
        X += RectWidth(R);
        ShelfHeight = std::max(ShelfHeight, int(RectHeight(R)));
    }
    Layout.AtlasHeight = Y + ShelfHeight;
    return Layout;
}

TAC8SourceImage MakeNamesImage(const TLabelLayout& Layout, const std::string& ImageName) {
    TAC8SourceImage I = BlankAtlas(ImageName, Layout.AtlasWidth, Layout.AtlasHeight);
    for (int S = 0; S < MapTables::StateCount; ++S) DrawLabel(I, Layout.Labels[S], Layout.Rects[S]);
    return I;
}

TAC8SourceImage MakePlaceTable(const TLabelLayout& Layout, const std::string& TableName) {
    TAC8SourceImage I;
    I.Name = TableName;
    I.Width = PlaceTableWidth;
    I.Height = MapTables::StateCount;
    I.Pixels = EncodePlaceTable(Layout.Positions, Layout.Rects);
    return I;
}
