// Checks over the shipped image library, read back through the program's own
// library code: the map room must find, highlight and label every state
// exactly where the map draws it, in English and in every language the
// library holds labels for.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AC8Lib.h"
#include "AC8Writer.h"
#include "FakePlatform.h"
#include "HotImage.h"
#include "LabelSet.h"
#include "MapTables.h"

using namespace MapTables;

namespace {

// One image of the library as plain rows of indices.
struct TPicture {
    int Width = 0;
    int Height = 0;
    int Key = -1;  // colour key, -1 when off
    std::vector<uint8_t> Pixels;
    uint8_t At(int X, int Y) const { return Pixels[size_t(Y) * Width + X]; }
};

// Fixture whose members are all static: SetUpTestSuite builds the pictures, colour table, label
// sets and hit lists once, and every TEST_F below only reads them. They are shared by every test
// in the suite, so no test may change them.
class ShippedLibrary : public ::testing::Test {
protected:
    // Order matters. The platform exists before the library, and the library is opened before any
    // Read. Pictures are pushed as map, nations, names, which is what indices 0, 1 and 2 in Map(),
    // Nations() and Names() rely on. The English set needs Names(), so it comes after the
    // pictures. Hits comes last because InSilhouette reads Nations() and the map's size.
    static void SetUpTestSuite() {
        Platform = std::make_unique<TFakePlatform>();
        Library = std::make_unique<TAC8Library>();
        // The result is not checked here. If the library cannot be read, Read returns zero-sized
        // pictures, and the size checks of the first test report it.
        Library->OpenLibrary(PELORA_LIBRARY_FILE);
        for (const char* Name : {"map", "nations", "names"}) Pictures.push_back(Read(Name));
        // Copies 1024 bytes, four per palette index. ColourOf reads them blue, green, red, with
        // the fourth byte unused.
        Colours = *Library->ColorTable();
        // The English labels and those of each translation.
        Sets.push_back({"English", EnglishLabelSet(), Names()});
        // Only "es" is loaded. Sets[0] is English and Sets[1] Spanish, and
        // ASpanishLabelSetLiesBesideTheEnglishOne depends on that order. Each set's atlas is the
        // library image its label set names.
        for (const char* Language : {"es"}) {
            TLabelSet Set = ReadLabelSet(*Library, Language);
            Sets.push_back({Language, Set, Read(Set.Image)});
        }
        // Which silhouettes hold each map pixel, worked out once.
        Hits.assign(size_t(Map().Width) * Map().Height, {});
        // States are visited in ascending order, so each pixel's list is sorted by state index.
        // HitsAt(...)[0] is therefore the lowest-numbered silhouette there, the same state
        // FindStateAt would return.
        for (int I = 0; I < StateCount; ++I) {
            // The state's cell moved to where the map draws it. Its rows and columns are clamped
            // to the map, so a piece reaching past an edge never indexes outside Hits.
            const TRect Piece = MoveRectTo(NationRects[I], MapPositions[I]);
            for (int Y = std::max(0, Piece.Top); Y < std::min(Map().Height, Piece.Bottom); ++Y)
                for (int X = std::max(0, Piece.Left); X < std::min(Map().Width, Piece.Right); ++X)
                    if (InSilhouette(I, {X, Y})) Hits[size_t(Y) * Map().Width + X].push_back(int8_t(I));
        }
    }
    // Releases in the reverse order of creation: label sets, then the library, then the platform.
    static void TearDownTestSuite() {
        Sets.clear();
        Library.reset();
        Platform.reset();
    }

    // Copies one library image pixel by pixel into a TPicture. If no data can be attached, the
    // result has width 0, height 0 and no pixels. DetachImageData runs only after a successful
    // attach; ReleaseImage always runs.
    static TPicture Read(const std::string& Name) {
        TImageNode* Node = Library->GetImage(Name);
        TAC8ImageData* Data = Library->AttachImageData(Node);
        TPicture P;
        if (Data) {
            P.Width = Data->Width();
            P.Height = Data->Height();
            // -1 when the image has no colour key, as TPicture::Key documents.
            P.Key = Data->GetTransparentColour();
            for (int Y = 0; Y < P.Height; ++Y)
                for (int X = 0; X < P.Width; ++X) P.Pixels.push_back(Data->GetPixel({X, Y}));
            Library->DetachImageData(Node);
        }
        Library->ReleaseImage(Node);
        return P;
    }

    static const TPicture& Map() { return Pictures[0]; }
    static const TPicture& Nations() { return Pictures[1]; }
    static const TPicture& Names() { return Pictures[2]; }

    // The map room's hit test: the first state whose cell holds its own
    // colour at the point, or -1.
    static int FindStateAt(TPoint P) {
        // Returns at the first match, so if silhouettes overlapped, the lower index would win.
        for (int I = 0; I < StateCount; ++I)
            if (InSilhouette(I, P)) return I;
        return -1;
    }
    // Maps a map point into the nations atlas: L = P - MapPositions[I] + cell top-left. For
    // example, with a cell whose top-left is (100,50) drawn at map position (300,200), the point
    // (310,205) becomes (110,55). The point hits only if L is inside the cell and that atlas pixel
    // has the state's own colour.
    static bool InSilhouette(int I, TPoint P) {
        const TRect& Cell = NationRects[I];
        TPoint L = AddPoint(SubtractPoint(P, MapPositions[I]), Cell.TopLeft());
        return L.X >= Cell.Left && L.X < Cell.Right && L.Y >= Cell.Top && L.Y < Cell.Bottom &&
               Nations().At(L.X, L.Y) == NationColours[I];
    }

    struct TRgb {
        int R, G, B;
    };
    // Index 3 reads red from byte 14, green from 13 and blue from 12.
    static TRgb ColourOf(uint8_t Index) {
        const auto& T = Colours;
        return {T[Index * 4 + 2], T[Index * 4 + 1], T[Index * 4]};
    }
    // Euclidean distance in RGB. It runs from 0 for identical colours up to about 441.7, for black
    // against white.
    static double Distance(TRgb A, TRgb B) {
        return std::sqrt(double((A.R - B.R) * (A.R - B.R) + (A.G - B.G) * (A.G - B.G) + (A.B - B.B) * (A.B - B.B)));
    }

    // The map's colour outside every state: the one at the map's corner.
    static uint8_t WaterIndex() { return Map().At(0, 0); }
    // Fills are the colours that make solid areas; lines, one pixel wide,
    // never fill a 3 x 3 block many times over.
    static std::set<uint8_t> FillIndices() {
        // Counts, per index, the pixels whose whole 3 x 3 neighbourhood has that same index. The
        // outermost rows and columns are skipped so every neighbourhood lies inside the map.
        std::map<uint8_t, long> Solid;
        const TPicture& M = Map();
        for (int Y = 1; Y + 1 < M.Height; ++Y)
            for (int X = 1; X + 1 < M.Width; ++X) {
                bool Same = true;
                for (int DY = -1; DY <= 1; ++DY)
                    for (int DX = -1; DX <= 1; ++DX) Same &= M.At(X + DX, Y + DY) == M.At(X, Y);
                if (Same) ++Solid[M.At(X, Y)];
            }
        std::set<uint8_t> Fills;
        for (auto [Index, Count] : Solid)
            if (Count > 1000 && Index != WaterIndex()) Fills.insert(Index);
        return Fills;
    }

    // The silhouettes over a map pixel, in state order.
    static const std::vector<int8_t>& HitsAt(int X, int Y) { return Hits[size_t(Y) * Map().Width + X]; }

    // A set of labels with its atlas.
    struct TSet {
        std::string Language;
        TLabelSet Labels;
        TPicture Atlas;
        // The map point under pixel (X, Y) of state I's label rectangle.
        TPoint OnMap(int I, int X, int Y) const {
            return AddPoint(SubtractPoint({X, Y}, Labels.Rects[I].TopLeft()), Labels.Positions[I]);
        }
        // Key is an int compared against a byte, so a Key of -1 matches no pixel and every pixel
        // of an unkeyed atlas counts as drawn.
        bool Drawn(int X, int Y) const { return Atlas.At(X, Y) != Atlas.Key; }
    };

    static std::unique_ptr<TFakePlatform> Platform;
    static std::unique_ptr<TAC8Library> Library;
    static std::vector<TSet> Sets;
    static std::vector<std::vector<int8_t>> Hits;
    static std::vector<TPicture> Pictures;
    static std::array<uint8_t, 1024> Colours;
};

// The static members are declared in the class and need these definitions outside it.
std::unique_ptr<TFakePlatform> ShippedLibrary::Platform;
std::unique_ptr<TAC8Library> ShippedLibrary::Library;
std::vector<ShippedLibrary::TSet> ShippedLibrary::Sets;
std::vector<TPicture> ShippedLibrary::Pictures;
std::vector<std::vector<int8_t>> ShippedLibrary::Hits;
std::array<uint8_t, 1024> ShippedLibrary::Colours;

TEST_F(ShippedLibrary, EveryImageIsPresentWithItsSizeAndColourKey) {
    struct TCase {
        const TPicture* Picture;
        const char* Name;
        int MinWidth, MinHeight;
        bool Keyed;
    };
    // Widths and heights are minimums. The last field says whether the picture must carry a colour
    // key.
    const TCase Cases[] = {
        {&Map(), "map", 780, 474, false},
        {&Nations(), "nations", 667, 545, true},
        {&Names(), "names", 172, 119, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_GE(C.Picture->Width, C.MinWidth);
        EXPECT_GE(C.Picture->Height, C.MinHeight);
        // Also catches a picture Read could not attach, which has zero size and so fails the width
        // and height checks above.
        EXPECT_EQ(C.Picture->Pixels.size(), size_t(C.Picture->Width) * C.Picture->Height) << "did not decode";
        // Passes when the key is on exactly for the keyed pictures: Key >= 0 must equal Keyed.
        EXPECT_EQ(C.Picture->Key >= 0, C.Keyed);
    }
    // A state colour as a key would hide that state's silhouette.
    for (uint8_t C : NationColours) EXPECT_NE(Nations().Key, C);
}

TEST_F(ShippedLibrary, ColourTableKeepsBlackAndWhiteAtTheEnds) {
    // A distance of 0 means the palette entry is exactly that colour.
    EXPECT_EQ(Distance(ColourOf(0), {0, 0, 0}), 0);
    EXPECT_EQ(Distance(ColourOf(255), {255, 255, 255}), 0);
}

TEST_F(ShippedLibrary, MapColoursStayVisibleUnderAReservedPaletteAndApartFromStateColours) {
    // Every index the map uses, plus every drawn index of the English labels. Key pixels of the
    // names image are left out.
    std::set<uint8_t> Used(Map().Pixels.begin(), Map().Pixels.end());
    for (uint8_t C : Names().Pixels)
        if (C != Names().Key) Used.insert(C);
    ASSERT_GE(Used.size(), 5u);
    for (uint8_t C : Used) {
        // Each used index must lie in 10..245 and must not be any state's colour.
        EXPECT_GE(C, 10) << int(C);
        EXPECT_LE(C, 245) << int(C);
        EXPECT_EQ(std::count(NationColours.begin(), NationColours.end(), C), 0) << int(C);
    }
    // Restoring a state copies the map through the nations key: a map pixel
    // of that index would not come back.
    EXPECT_EQ(Used.count(uint8_t(Nations().Key)), 0u);
}

// Passes only when every cell pixel is the state's colour or the key, and the colour reaches each
// of the cell's four borders. Together these mean NationRects[I] is the tight bounding box of one
// silhouette.
TEST_F(ShippedLibrary, EachCellHoldsOnlyItsStateTouchingAllFourEdges) {
    for (int I = 0; I < StateCount; ++I) {
        SCOPED_TRACE(StateNames[I]);
        const TRect& R = NationRects[I];
        bool Left = false, Right = false, Top = false, Bottom = false, Foreign = false;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                uint8_t V = Nations().At(X, Y);
                if (V == NationColours[I]) {
                    Left |= X == R.Left;
                    Right |= X == R.Right - 1;
                    Top |= Y == R.Top;
                    Bottom |= Y == R.Bottom - 1;
                } else if (int(V) != Nations().Key) {
                    Foreign = true;
                }
            }
        EXPECT_FALSE(Foreign);
        EXPECT_TRUE(Left && Right && Top && Bottom) << Left << Right << Top << Bottom;
    }
}

TEST_F(ShippedLibrary, TheDeepestPointOfEveryStateAnswersThatState) {
    int Answered = 0;
    for (int I = 0; I < StateCount; ++I) {
        // Distance of each silhouette pixel from the outside, by layers.
        const TRect& R = NationRects[I];
        // Breadth-first distance transform inside the cell. Depth is -1 for pixels not reached.
        // Every silhouette pixel that touches a foreign pixel, or the cell border, starts at depth
        // 0.
        const int W = RectWidth(R), H = RectHeight(R);
        std::vector<int> Depth(size_t(W) * H, -1);
        std::deque<std::pair<int, int>> Queue;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                bool In = Nations().At(R.Left + X, R.Top + Y) == NationColours[I];
                // Edge starts true for outside pixels, but only pixels that are both In and Edge
                // are queued, so that value is never used.
                bool Edge = !In;
                if (In)
                    for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        int NX = X + DX, NY = Y + DY;
                        Edge |= NX < 0 || NY < 0 || NX >= W || NY >= H ||
                                Nations().At(R.Left + NX, R.Top + NY) != NationColours[I];
                    }
                if (In && Edge) {
                    Depth[size_t(Y) * W + X] = 0;
                    Queue.emplace_back(X, Y);
                }
            }
        std::pair<int, int> Deepest{-1, -1};
        int Most = -1;
        // The queue hands out pixels in non-decreasing depth. The strict > keeps the first pixel
        // found at the greatest depth.
        while (!Queue.empty()) {
            auto [X, Y] = Queue.front();
            Queue.pop_front();
            int D = Depth[size_t(Y) * W + X];
            if (D > Most) Most = D, Deepest = {X, Y};
            for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int NX = X + DX, NY = Y + DY;
                if (NX < 0 || NY < 0 || NX >= W || NY >= H || Depth[size_t(NY) * W + NX] >= 0) continue;
                // Stops the walk at any pixel outside the silhouette, so depths count steps
                // through the state's own colour only.
                if (Nations().At(R.Left + NX, R.Top + NY) != NationColours[I]) continue;
                Depth[size_t(NY) * W + NX] = D + 1;
                Queue.emplace_back(NX, NY);
            }
        }
        // Most stays -1 only when the cell holds no pixel of its colour. ASSERT ends the whole
        // test there.
        ASSERT_GE(Most, 0) << StateNames[I] << " has no pixel";
        // Turns the cell-relative deepest pixel into map coordinates by adding where the map draws
        // the cell.
        TPoint P{MapPositions[I].X + Deepest.first, MapPositions[I].Y + Deepest.second};
        EXPECT_EQ(FindStateAt(P), I) << StateNames[I] << " at " << P.X << "," << P.Y;
        Answered += FindStateAt(P) == I;
    }
    EXPECT_EQ(Answered, StateCount);
}

// Land is every map pixel whose index is a fill. At least 99.5% of land must lie under exactly one
// silhouette, and no land pixel may lie under two.
TEST_F(ShippedLibrary, SilhouettesCoverTheLandOnceAndOnlyTheirOwnLand) {
    const std::set<uint8_t> Fills = FillIndices();
    ASSERT_GE(Fills.size(), 4u);
    long Land = 0, Once = 0, Twice = 0;
    for (int Y = 0; Y < Map().Height; ++Y)
        for (int X = 0; X < Map().Width; ++X) {
            uint8_t V = Map().At(X, Y);
            if (!Fills.count(V)) continue;  // water or a line
            ++Land;
            size_t Count = HitsAt(X, Y).size();
            Once += Count == 1;
            Twice += Count > 1;
        }
    ASSERT_GT(Land, 100000);
    EXPECT_GE(double(Once) / Land, 0.995) << Once << " of " << Land;
    EXPECT_EQ(Twice, 0);

    // Under each silhouette: land only, and one fill (that state's).
    std::array<uint8_t, StateCount> Fill{};
    for (int I = 0; I < StateCount; ++I) {
        SCOPED_TRACE(StateNames[I]);
        std::map<uint8_t, int> Under;
        long OnWater = 0;
        const TRect Piece = MoveRectTo(NationRects[I], MapPositions[I]);
        // Uses the piece without clamping, unlike SetUpTestSuite, so every piece must lie inside
        // the map here.
        for (int Y = Piece.Top; Y < Piece.Bottom; ++Y)
            for (int X = Piece.Left; X < Piece.Right; ++X) {
                if (!InSilhouette(I, {X, Y})) continue;
                uint8_t V = Map().At(X, Y);
                if (V == WaterIndex())
                    ++OnWater;
                else if (Fills.count(V))
                    ++Under[V];
            }
        EXPECT_EQ(OnWater, 0);
        // ASSERT_FALSE stops the test before begin() could be read from an empty map.
        ASSERT_FALSE(Under.empty());
        EXPECT_EQ(Under.size(), 1u) << "a silhouette lies over another state's fill";
        // With exactly one entry in Under, this is the state's fill.
        Fill[I] = Under.begin()->first;
    }
    // Neighbours (silhouettes that touch on the map) never share a fill.
    for (int Y = 0; Y + 1 < Map().Height; ++Y)
        for (int X = 0; X + 1 < Map().Width; ++X) {
            // Compares each pixel with its right and lower neighbours through the first silhouette
            // at each. Two different states meeting across a pixel edge must have different fills.
            // The loop bounds keep both neighbours inside the map.
            int A = HitsAt(X, Y).empty() ? -1 : HitsAt(X, Y)[0];
            for (TPoint N : {TPoint{X + 1, Y}, TPoint{X, Y + 1}}) {
                int B = HitsAt(N.X, N.Y).empty() ? -1 : HitsAt(N.X, N.Y)[0];
                if (A >= 0 && B >= 0 && A != B) {
                    ASSERT_NE(Fill[A], Fill[B]) << StateNames[A] << " and " << StateNames[B];
                }
            }
        }
}

TEST_F(ShippedLibrary, NoWaterSliversRunBetweenNeighbours) {
    // Water one or two pixels wide with a different state on each side is a
    // seam left between two neighbours' pieces, not a river or a bay.
    auto First = [&](int X, int Y) {
        // Returns -1 outside the map or where no silhouette lies, so edge pixels never count as a
        // state.
        return X < 0 || Y < 0 || X >= Map().Width || Y >= Map().Height || HitsAt(X, Y).empty() ? -1 : HitsAt(X, Y)[0];
    };
    long Slivers = 0;
    for (int Y = 0; Y < Map().Height; ++Y)
        for (int X = 0; X < Map().Width; ++X) {
            if (Map().At(X, Y) != WaterIndex()) continue;
            for (auto [DX, DY] : {std::pair{1, 0}, {0, 1}}) {
                // For a water pixel at X, Width 1 compares the states at X-1 and X+1. Width 2
                // compares X-1 and X+2, but only if X+1 is also water. For example, water at x 50
                // and 51 with Ohio-like state A at 49 and state B at 52 counts as one sliver,
                // found when the loop is at x 50.
                int Before = First(X - DX, Y - DY);
                for (int Width = 1; Width <= 2; ++Width) {
                    int After = First(X + Width * DX, Y + Width * DY);
                    bool Between = Width == 1 || Map().At(X + DX, Y + DY) == WaterIndex();
                    if (Between && Before >= 0 && After >= 0 && Before != After) {
                        ++Slivers;
                        ADD_FAILURE() << "water between " << StateNames[Before] << " and " << StateNames[After] << " at "
                                      << X << "," << Y;
                    }
                }
            }
            // Ends the test after more than five slivers so output stays short. The failures
            // already added still fail it.
            if (Slivers > 5) return;
        }
    EXPECT_EQ(Slivers, 0);
}

TEST_F(ShippedLibrary, HighlightStandsOutFromTheStateAndItsNeighbours) {
    // The state's colour is compared with every map index in its piece's box, widened by two
    // pixels on each side and clamped to the map. Each must be more than 100 apart in RGB
    // distance.
    for (int I = 0; I < StateCount; ++I) {
        SCOPED_TRACE(StateNames[I]);
        const TRect Piece = MoveRectTo(NationRects[I], MapPositions[I]);
        // Every map colour under or around the piece: the state's own fill,
        // its lines and its neighbours.
        std::set<uint8_t> Around;
        for (int Y = std::max(0, Piece.Top - 2); Y < std::min(Map().Height, Piece.Bottom + 2); ++Y)
            for (int X = std::max(0, Piece.Left - 2); X < std::min(Map().Width, Piece.Right + 2); ++X)
                Around.insert(Map().At(X, Y));
        for (uint8_t C : Around)
            EXPECT_GT(Distance(ColourOf(NationColours[I]), ColourOf(C)), 100.0) << int(C);
    }
}

// For each label set, three checks. Each label needs at least 10 drawn pixels. None of those
// pixels may land on another state's silhouette. Every atlas pixel outside all label rectangles
// must be the key.
TEST_F(ShippedLibrary, LabelsStayInTheirRectanglesAndOffOtherStates) {
    for (const TSet& Set : Sets) {
        SCOPED_TRACE(Set.Language);
        const TPicture& Atlas = Set.Atlas;
        // Marks atlas pixels that fall in any label rectangle, for the stray-pixel check after the
        // loop.
        std::vector<bool> InSomeRect(size_t(Atlas.Width) * Atlas.Height, false);
        for (int I = 0; I < StateCount; ++I) {
            SCOPED_TRACE(StateNames[I]);
            const TRect& R = Set.Labels.Rects[I];
            long Pixels = 0;
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left; X < R.Right; ++X) {
                    InSomeRect[size_t(Y) * Atlas.Width + X] = true;
                    if (!Set.Drawn(X, Y)) continue;
                    ++Pixels;
                    TPoint OnMap = Set.OnMap(I, X, Y);
                    for (int J = 0; J < StateCount; ++J) {
                        if (J != I) {
                            EXPECT_FALSE(InSilhouette(J, OnMap)) << "over " << StateNames[J];
                        }
                    }
                }
            EXPECT_GE(Pixels, 10) << "label is empty";
        }
        for (int Y = 0; Y < Atlas.Height; ++Y)
            for (int X = 0; X < Atlas.Width; ++X)
                if (!InSomeRect[size_t(Y) * Atlas.Width + X]) {
                    ASSERT_EQ(Atlas.At(X, Y), Atlas.Key) << "stray label pixel at " << X << "," << Y;
                }
    }
}

TEST_F(ShippedLibrary, LabelInkIsDarkerThanEverythingAroundItOnTheMap) {
    // Luma weights 0.299, 0.587 and 0.114. Black gives 0 and white 255.
    auto Brightness = [](TRgb C) { return 0.299 * C.R + 0.587 * C.G + 0.114 * C.B; };
    for (const TSet& Set : Sets) {
        SCOPED_TRACE(Set.Language);
        // The map with every label drawn, as the Explore mode shows it.
        TPicture Shown = Map();
        std::vector<bool> Ink(Shown.Pixels.size(), false);
        for (int I = 0; I < StateCount; ++I) {
            const TRect& R = Set.Labels.Rects[I];
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left; X < R.Right; ++X) {
                    if (!Set.Drawn(X, Y)) continue;
                    const uint8_t V = Set.Atlas.At(X, Y);
                    TPoint P = Set.OnMap(I, X, Y);
                    size_t K = size_t(P.Y) * Shown.Width + P.X;
                    Shown.Pixels[K] = V;
                    // Ink is a pasted pixel darker than 100. Lighter label pixels are pasted too,
                    // and count as surroundings.
                    Ink[K] = Brightness(ColourOf(V)) < 100;
                }
        }
        long Checked = 0;
        // Skips the outer border, so every four-neighbour below stays inside the map. Each ink
        // pixel must be more than 60 darker than every non-ink neighbour.
        for (int Y = 1; Y + 1 < Shown.Height; ++Y)
            for (int X = 1; X + 1 < Shown.Width; ++X) {
                size_t K = size_t(Y) * Shown.Width + X;
                if (!Ink[K]) continue;
                for (auto [DX, DY] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    size_t N = size_t(Y + DY) * Shown.Width + X + DX;
                    if (Ink[N]) continue;
                    ++Checked;
                    ASSERT_GT(Brightness(ColourOf(Shown.Pixels[N])) - Brightness(ColourOf(Shown.Pixels[K])), 60)
                        << "at " << X << "," << Y;
                }
            }
        // Guards against a pass with next to nothing checked.
        EXPECT_GT(Checked, 1000);
    }
}

TEST_F(ShippedLibrary, ASpanishLabelSetLiesBesideTheEnglishOne) {
    ASSERT_EQ(Sets.size(), 2u);
    const TSet& Spanish = Sets[1];
    EXPECT_EQ(Spanish.Labels.Image, "names_es");
    EXPECT_EQ(Spanish.Atlas.Key, Names().Key);
    EXPECT_EQ(Spanish.Atlas.Pixels.size(), size_t(Spanish.Atlas.Width) * Spanish.Atlas.Height) << "did not decode";
    // Its own places: the labels whose names differ from English moved or
    // changed size somewhere.
    int Own = 0;
    // Counts labels whose map position, width or height differs from the English tables. More than
    // 10 must differ.
    for (int I = 0; I < StateCount; ++I)
        Own += !(Spanish.Labels.Positions[I] == LabelPositions[I]) ||
               RectWidth(Spanish.Labels.Rects[I]) != RectWidth(NameRects[I]) ||
               RectHeight(Spanish.Labels.Rects[I]) != RectHeight(NameRects[I]);
    EXPECT_GT(Own, 10);
    // A language the library has no labels for is drawn in English.
    EXPECT_EQ(ReadLabelSet(*Library, "xx").Image, "names");
}

TEST_F(ShippedLibrary, LabelsLieWithinTheMapAndApartFromEachOther) {
    for (const TSet& Set : Sets) {
        SCOPED_TRACE(Set.Language);
        // Which label draws each map pixel.
        std::vector<int8_t> Owner(Map().Pixels.size(), -1);
        for (int I = 0; I < StateCount; ++I) {
            SCOPED_TRACE(StateNames[I]);
            // The label rectangle moved to its map position. Asserting it lies inside the map
            // keeps every Owner index below in range.
            const TRect OnMap = MoveRectTo(Set.Labels.Rects[I], Set.Labels.Positions[I]);
            ASSERT_TRUE(OnMap.Left >= 0 && OnMap.Top >= 0 && OnMap.Right <= Map().Width && OnMap.Bottom <= Map().Height)
                << "outside the map: " << OnMap.Left << "," << OnMap.Top << "," << OnMap.Right << "," << OnMap.Bottom;
            for (int Y = Set.Labels.Rects[I].Top; Y < Set.Labels.Rects[I].Bottom; ++Y)
                for (int X = Set.Labels.Rects[I].Left; X < Set.Labels.Rects[I].Right; ++X)
                    if (Set.Drawn(X, Y)) {
                        const TPoint P = Set.OnMap(I, X, Y);
                        // Where labels share a pixel, the later state's index overwrites the
                        // earlier one.
                        Owner[size_t(P.Y) * Map().Width + P.X] = int8_t(I);
                    }
        }
        // Two labels never meet: not on one pixel, not on neighbouring ones.
        int Meetings = 0;
        for (int Y = 0; Y < Map().Height; ++Y)
            for (int X = 0; X < Map().Width; ++X) {
                const int A = Owner[size_t(Y) * Map().Width + X];
                if (A < 0) continue;
                for (int DY = -1; DY <= 1; ++DY)
                    for (int DX = -1; DX <= 1; ++DX) {
                        const int NX = X + DX, NY = Y + DY;
                        if (NX < 0 || NY < 0 || NX >= Map().Width || NY >= Map().Height) continue;
                        const int B = Owner[size_t(NY) * Map().Width + NX];
                        // Checks all eight neighbours. Only the first five meetings are reported,
                        // but every one is counted for the final check.
                        if (B >= 0 && B != A && Meetings++ < 5)
                            ADD_FAILURE() << StateNames[A] << " meets " << StateNames[B] << " at " << X << "," << Y;
                    }
            }
        // Each label drawn on its own covers the others' places wholly or
        // not at all: what lies under one is never part of another.
        for (int I = 0; I < StateCount; ++I)
            for (int J = 0; J < StateCount; ++J) {
                if (I == J) continue;
                // Owner keeps one label per pixel, so a shared pixel shows under the later state.
                // Because every ordered pair (I, J) is visited, an overlap is still caught with
                // the roles swapped. For example, if labels 2 and 7 share a pixel, Owner holds 7,
                // and the pair I=2, J=7 finds 2's own atlas pixel there drawn.
                const TRect A = MoveRectTo(Set.Labels.Rects[I], Set.Labels.Positions[I]);
                for (int Y = A.Top; Y < A.Bottom; ++Y)
                    for (int X = A.Left; X < A.Right; ++X)
                        if (Owner[size_t(Y) * Map().Width + X] == J) {
                            const TPoint In = AddPoint(SubtractPoint({X, Y}, A.TopLeft()), Set.Labels.Rects[I].TopLeft());
                            EXPECT_FALSE(Set.Drawn(In.X, In.Y)) << StateNames[I] << " over " << StateNames[J];
                        }
            }
        EXPECT_EQ(Meetings, 0);
    }
}

TEST_F(ShippedLibrary, EveryLabelReachesItsStateAndStaysNearIt) {
    // How far a label's pixels reach beyond its state's piece.
    auto Reach = [&](const TSet& Set, int I) {
        const TRect Piece = MoveRectTo(NationRects[I], MapPositions[I]);
        const TRect& R = Set.Labels.Rects[I];
        int Farthest = 0;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                if (!Set.Drawn(X, Y)) continue;
                const TPoint P = Set.OnMap(I, X, Y);
                Farthest = std::max({Farthest, Piece.Left - P.X, P.X - (Piece.Right - 1), Piece.Top - P.Y,
                                     P.Y - (Piece.Bottom - 1)});
            }
        return Farthest;
    };
    // The English labels beside the small states of the north-east reach
    // farthest; no label of another language may go farther.
    int EnglishReach = 0;
    // The largest reach among the English labels, set by Sets[0]. Every set, English included,
    // must stay within it.
    for (int I = 0; I < StateCount; ++I) EnglishReach = std::max(EnglishReach, Reach(Sets[0], I));
    ASSERT_GT(EnglishReach, 10);
    for (const TSet& Set : Sets) {
        SCOPED_TRACE(Set.Language);
        for (int I = 0; I < StateCount; ++I) {
            SCOPED_TRACE(StateNames[I]);
            // Inside the state, or joined to it by a line: either way some
            // of the label's ink lies on the state.
            long OnState = 0;
            const TRect& R = Set.Labels.Rects[I];
            for (int Y = R.Top; Y < R.Bottom; ++Y)
                for (int X = R.Left; X < R.Right; ++X)
                    if (Set.Drawn(X, Y)) OnState += InSilhouette(I, Set.OnMap(I, X, Y));
            EXPECT_GT(OnState, 0) << "the label does not reach its state";
            EXPECT_LE(Reach(Set, I), EnglishReach) << "the label strays from its state";
        }
    }
}

// FNV-1a, for telling that bytes stayed the same.
uint64_t Fingerprint(const uint8_t* Bytes, size_t Size, uint64_t Hash = 14695981039346656037ull) {
    // 64-bit FNV-1a. The default Hash is the standard offset basis, and passing a previous result
    // chains several buffers into one fingerprint.
    for (size_t K = 0; K < Size; ++K) Hash = (Hash ^ Bytes[K]) * 1099511628211ull;
    return Hash;
}

TEST(ShippedEnglishLabels, AreTheOnesTheEnglishMapAlwaysHad) {
    // Other languages' labels come beside the English ones and change
    // nothing of them: the "names" record of the library and the tables
    // that place its labels keep the bytes they had before there were any.
    std::ifstream In(PELORA_LIBRARY_FILE, std::ios::binary);
    // Reads the whole library file as raw bytes.
    const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), {}};
    const TAC8LibraryInfo Info = ReadAC8LibraryInfo(Bytes);
    const TAC8RecordInfo* Names = nullptr;
    for (const TAC8RecordInfo& R : Info.Records)
        if (R.Name == "names") Names = &R;
    ASSERT_NE(Names, nullptr);
    EXPECT_EQ(Names->Width, 172);
    EXPECT_EQ(Names->Height, 119);
    EXPECT_EQ(Fingerprint(Bytes.data() + Names->Offset, Names->Size), 0xe7cddc092ea4941eull) << std::hex << "record";
    // With Size 0 the loop never runs, so this simply returns the offset basis without reading the
    // null pointer.
    uint64_t Tables = Fingerprint(nullptr, 0);
    for (int I = 0; I < StateCount; ++I) {
        // Six 32-bit numbers per state, hashed in memory order. The fingerprint therefore depends
        // on the host's byte order as well as on the values.
        const int32_t Numbers[] = {LabelPositions[I].X, LabelPositions[I].Y, NameRects[I].Left,
                                   NameRects[I].Top,    NameRects[I].Right,  NameRects[I].Bottom};
        Tables = Fingerprint(reinterpret_cast<const uint8_t*>(Numbers), sizeof Numbers, Tables);
    }
    EXPECT_EQ(Tables, 0xb709a1def976aedcull) << std::hex << "tables";
}

TEST(ShippedFit, GlobalErrorIsBelowFourPixels) {
    // Scans the report word by word. The word after "rms-error" is read as the error. Every
    // "state" word counts as one state line.
    std::ifstream In(PELORA_FIT_REPORT);
    ASSERT_TRUE(In) << PELORA_FIT_REPORT;
    std::string Word;
    // -1 marks a missing error line, since a real root-mean-square error is never negative.
    double Rms = -1;
    int StateLines = 0;
    while (In >> Word) {
        if (Word == "rms-error") In >> Rms;
        if (Word == "state") ++StateLines;
    }
    ASSERT_GE(Rms, 0) << "no rms-error line";
    EXPECT_LT(Rms, 4.0);
    EXPECT_EQ(StateLines, StateCount) << "every state's adjustment is reported";
}

TEST(ShippedBuild, SameSourcesGiveTheSameBytes) {
    namespace fs = std::filesystem;
    // A directory per process id, so separate runs of this test don't share output.
    fs::path Dir = fs::temp_directory_path() / ("mkpelora_again_" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    // Leak detection is turned off so a leak report cannot change the builder's exit status.
    // Output goes to /dev/null, a POSIX shell path.
    std::string Command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + MKPELORA_EXE + "\" --geo \"" +
                          PELORA_GEO_FILE + "\" --translations \"" + PELORA_TRANSLATIONS_DIR + "\" --library \"" +
                          (Dir / "pelora.ac8").string() + "\" > /dev/null";
    ASSERT_EQ(std::system(Command.c_str()), 0);
    auto Bytes = [](const fs::path& P) {
        std::ifstream In(P, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    };
    std::string Again = Bytes(Dir / "pelora.ac8");
    fs::remove_all(Dir);
    ASSERT_FALSE(Again.empty());
    // The rebuilt library must match the shipped library byte for byte.
    EXPECT_TRUE(Again == Bytes(PELORA_LIBRARY_FILE));
}

TEST(ShippedBuild, ANameThePixelFontCannotDrawStopsTheBuild) {
    namespace fs = std::filesystem;
    const fs::path Dir = fs::temp_directory_path() / ("mkpelora_letter_" + std::to_string(::getpid()));
    // A translations directory holding one file, for language "xx". It translates one state name
    // using a letter from outside plain ASCII.
    fs::create_directories(Dir / "translations");
    {
        std::ofstream Ts(Dir / "translations" / "pelora_xx.ts", std::ios::binary);
        Ts << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"xx\"><context>"
              "<name>States</name><message><source>New York</source><translation>Nueva Y\u00f8rk</translation>"
              "</message></context></TS>\n";
    }
    // Stderr goes to errors.txt so the message can be read after the run.
    const std::string Command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + MKPELORA_EXE + "\" --geo \"" +
                                PELORA_GEO_FILE + "\" --translations \"" + (Dir / "translations").string() +
                                "\" --library \"" + (Dir / "pelora.ac8").string() + "\" > /dev/null 2> \"" +
                                (Dir / "errors.txt").string() + "\"";
    const int Status = std::system(Command.c_str());
    // Everything is read from the directory before it is removed.
    std::ifstream In(Dir / "errors.txt");
    const std::string Errors{std::istreambuf_iterator<char>(In), {}};
    const bool Written = fs::exists(Dir / "pelora.ac8");
    fs::remove_all(Dir);
    EXPECT_NE(Status, 0);
    EXPECT_FALSE(Written) << "a library without the names";
    // The error text must name the file, the source name, the translation and the code point
    // "U+00D8".
    for (const char* Said : {"pelora_xx.ts", "New York", "Nueva Y\u00f8rk", "U+00D8"})
        EXPECT_NE(Errors.find(Said), std::string::npos) << Said << " in: " << Errors;
}

TEST(ShippedPictures, EveryPictureHasItsSize) {
    struct TCase {
        const char* File;
        int Width, Height;
    };
    const TCase Cases[] = {
        {"cursor_action.png", 32, 32}, {"cursor_url.png", 32, 32}, {"about_map.png", 84, 53},
        {"icon_16.png", 16, 16},       {"icon_24.png", 24, 24},    {"icon_32.png", 32, 32},
        {"icon_48.png", 48, 48},       {"icon_64.png", 64, 64},    {"icon_128.png", 128, 128},
        {"icon_256.png", 256, 256},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.File);
        // A QImage built from a path is null when the file is missing or cannot be decoded.
        QImage Image(QString(PELORA_PICTURES_DIR) + "/" + C.File);
        ASSERT_FALSE(Image.isNull());
        EXPECT_EQ(Image.width(), C.Width);
        EXPECT_EQ(Image.height(), C.Height);
    }
}

TEST(ShippedPictures, CursorsPointWithTheirFingertipAtTheHotSpot) {
    struct TCase {
        const char* File;
        int X, Y;
    };
    // Each case gives the hot spot in image pixels.
    for (TCase C : {TCase{"cursor_action.png", 12, 5}, TCase{"cursor_url.png", 13, 7}}) {
        SCOPED_TRACE(C.File);
        QImage Image = QImage(QString(PELORA_PICTURES_DIR) + "/" + C.File).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(Image.isNull());
        ASSERT_TRUE(Image.hasAlphaChannel());
        // The tip: drawn, black outline, and nothing above it.
        EXPECT_EQ(qAlpha(Image.pixel(C.X, C.Y)), 255);
        EXPECT_EQ(qRed(Image.pixel(C.X, C.Y)), 0);
        // The loops assume 32 x 32 cursors. EveryPictureHasItsSize checks that size, but this test
        // does not. 32 is also the value meaning no drawn row was found.
        int TopmostDrawn = 32;
        long White = 0, Clear = 0;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                QRgb P = Image.pixel(X, Y);
                if (qAlpha(P) == 0) {
                    ++Clear;
                    continue;
                }
                TopmostDrawn = std::min(TopmostDrawn, Y);
                White += qRed(P) == 255 && qGreen(P) == 255 && qBlue(P) == 255;
            }
        // The first row with any drawn pixel must be the hot spot's row.
        EXPECT_EQ(TopmostDrawn, C.Y);
        EXPECT_GT(White, 100) << "the hand is filled white";
        // A 32 x 32 cursor has 1024 pixels. More than 100 must be pure white and more than 400
        // fully transparent.
        EXPECT_GT(Clear, 400) << "the rest is transparent";
    }
}

TEST(ShippedScript, DeclaresTheMapRoomWithItsControlBoxOverTheWholeMap) {
    std::ifstream In(PELORA_SCRIPT_FILE);
    ASSERT_TRUE(In) << PELORA_SCRIPT_FILE;
    std::string Line, Begin, MapRoom, Pic;
    bool InMapRoom = false, Box = false;
    // Reads the script a line at a time. Blank lines and lines whose first word starts with '#'
    // are skipped, and the first word is upper-cased.
    while (std::getline(In, Line)) {
        std::istringstream Words(Line);
        std::string Key;
        if (!(Words >> Key) || Key[0] == '#') continue;
        for (char& C : Key) C = char(std::toupper(static_cast<unsigned char>(C)));
        // Only a BEGIN met before any MAPROOM line is kept.
        if (Key == "BEGIN" && MapRoom.empty()) Words >> Begin;
        // Any key ending in ROOM starts a new room, and only MAPROOM turns on the PIC and
        // CONTROLBOX checks that follow.
        if (Key.size() >= 4 && Key.substr(Key.size() - 4) == "ROOM") {
            InMapRoom = Key == "MAPROOM";
            if (InMapRoom) Words >> MapRoom;
        }
        if (InMapRoom && Key == "PIC") Words >> Pic;
        if (InMapRoom && Key == "CONTROLBOX") {
            std::string Id;
            int X = -1, Y = -1, W = -1, H = -1;
            Words >> Id >> X >> Y >> W >> H;
            for (char& C : Id) C = char(std::toupper(static_cast<unsigned char>(C)));
            // At least one control box in the map room must have this id, start at (0,0) and be
            // 780 x 474, the map size the first test expects.
            Box |= Id == "%000000MAP" && X == 0 && Y == 0 && W == 780 && H == 474;
        }
    }
    EXPECT_FALSE(MapRoom.empty()) << "no MAPROOM";
    EXPECT_EQ(Begin, MapRoom) << "BEGIN names the map room";
    EXPECT_EQ(Pic, "map");
    EXPECT_TRUE(Box);
}

}  // namespace
