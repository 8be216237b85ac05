// The state names in the program's language: the map room draws the label
// set the library holds for the world's language, and the English labels
// for a language without one or a library without sets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "EngineHarness.h"
#include "LabelSet.h"
#include "MapTables.h"

using namespace EngineTest;
using namespace MapTables;

namespace {

TEST(LabelLanguage, IsTheLocalesLanguageAndNoneForEnglish) {
    struct TCase {
        const char* Locale;
        const char* Language;
    };
    const TCase Cases[] = {
        {"es_ES", "es"}, {"es-MX", "es"}, {"es_ES.UTF-8", "es"}, {"ES", "es"},  {"es", "es"},
        {"pt_BR", "pt"}, {"en_US", ""},   {"en", ""},            {"C", ""},     {"POSIX", ""},
        {"", ""},        {"C.UTF-8", ""},
    };
    for (const TCase& C : Cases) EXPECT_EQ(LabelLanguageOf(C.Locale), C.Language) << C.Locale;
}

// The Spanish labels of the test library: blocks of one colour, each in a
// cell of a grid in the atlas and drawn a little inside its state's piece,
// so that they lie elsewhere than the English ones.
constexpr uint8_t SpanishInk = 245;  // neither the map's, a state's nor an English label's colour
constexpr int SpanishWidth = 8, SpanishHeight = 5;
TRect SpanishRect(int S) { return Bounds(S % 8 * 10, S / 8 * 6, SpanishWidth, SpanishHeight); }
TPoint SpanishPosition(int S) { return AddPoint(MapPositions[S], {2, 3}); }

TAC8SourceImage SpanishAtlas(const char* Name = "names_es") {
    TAC8SourceImage Atlas{Name, 80, 36, {}, 0, true};
    Atlas.Pixels.assign(size_t(80) * 36, 0);
    for (int S = 0; S < StateCount; ++S)
        for (int Y = SpanishRect(S).Top; Y < SpanishRect(S).Bottom; ++Y)
            for (int X = SpanishRect(S).Left; X < SpanishRect(S).Right; ++X) Atlas.Pixels[size_t(Y) * 80 + X] = SpanishInk;
    return Atlas;
}

TAC8SourceImage PlaceTable(std::array<TRect, StateCount> Rects, const char* Name = "place_es", int Width = 12) {
    std::array<TPoint, StateCount> Positions;
    for (int S = 0; S < StateCount; ++S) Positions[S] = SpanishPosition(S);
    TAC8SourceImage Table{Name, uint16_t(Width), StateCount, EncodePlaceTable(Positions, Rects), 0, false};
    Table.Pixels.resize(size_t(Width) * StateCount);
    return Table;
}

std::array<TRect, StateCount> SpanishRects() {
    std::array<TRect, StateCount> Rects;
    for (int S = 0; S < StateCount; ++S) Rects[S] = SpanishRect(S);
    return Rects;
}

// The test pictures and Extra in a library file of its own.
class TLibraryWith {
public:
    explicit TLibraryWith(std::vector<TAC8SourceImage> Extra) {
        static int Count = 0;
        Path = (std::filesystem::temp_directory_path() /
                ("labels_" + std::to_string(getpid()) + "_" + std::to_string(++Count) + ".ac8"))
                   .string();
        std::vector<TAC8SourceImage> Images = TestImages();
        for (TAC8SourceImage& E : Extra) Images.push_back(std::move(E));
        TAC8ColourTable Colours;
        for (int I = 0; I < 256; ++I) Colours[I] = ColourOf(uint8_t(I));
        WriteAC8Library(Path, Colours, Images, {TAC8Coding::Plain});
    }
    ~TLibraryWith() { std::remove(Path.c_str()); }
    std::string Path;
};

TEST(LabelSets, TheMapRoomDrawsTheSetOfTheWorldsLanguageAndEnglishWhereThereIsNone) {
    std::array<TRect, StateCount> OutsideTheAtlas = SpanishRects();
    OutsideTheAtlas[47].Right = 81;
    std::array<TRect, StateCount> Empty = SpanishRects();
    Empty[0].Right = Empty[0].Left;
    struct TCase {
        const char* What;
        std::vector<TAC8SourceImage> Extra;
        const char* Locale;
        bool Spanish;
    };
    const TCase Cases[] = {
        {"the Spanish set for es_ES", {SpanishAtlas(), PlaceTable(SpanishRects())}, "es_ES", true},
        {"the Spanish set for es", {SpanishAtlas(), PlaceTable(SpanishRects())}, "es", true},
        {"a language without a set", {SpanishAtlas(), PlaceTable(SpanishRects())}, "fr_FR", false},
        {"English", {SpanishAtlas(), PlaceTable(SpanishRects())}, "en_US", false},
        {"no language at all", {SpanishAtlas(), PlaceTable(SpanishRects())}, "", false},
        {"a library without sets", {}, "es_ES", false},
        {"an atlas without its table", {SpanishAtlas()}, "es_ES", false},
        {"a table without its atlas", {PlaceTable(SpanishRects())}, "es_ES", false},
        {"a table of another size", {SpanishAtlas(), PlaceTable(SpanishRects(), "place_es", 16)}, "es_ES", false},
        {"a rectangle outside the atlas", {SpanishAtlas(), PlaceTable(OutsideTheAtlas)}, "es_ES", false},
        {"an empty rectangle", {SpanishAtlas(), PlaceTable(Empty)}, "es_ES", false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TLibraryWith File(C.Extra);
        THarness H(File.Path);
        TMapRoom& Map = H.AddMapRoom();
        H.W->SetLanguage(C.Locale);
        H.W->GoRoom("map");
        ASSERT_TRUE(Map.FNames);
        EXPECT_EQ(Map.FNames->Node()->FName, C.Spanish ? "names_es" : "names");
        EXPECT_EQ(Map.FLabels.Image, Map.FNames->Node()->FName);
        const std::vector<uint8_t> Work = H.WorkPixels();
        if (!C.Spanish) {
            // Exactly the English map, labels and all.
            EXPECT_EQ(Work, ExpectedView(Map.FScrollX, Map.FScrollY, -1, true));
            continue;
        }
        // Each Spanish label in view lies at its own place.
        int Seen = 0;
        for (int S = 0; S < StateCount; ++S) {
            EXPECT_EQ(Map.FLabels.Rects[S], SpanishRect(S));
            EXPECT_EQ(Map.FLabels.Positions[S], SpanishPosition(S));
            const TPoint At = SubtractPoint(SpanishPosition(S), {Map.FScrollX, Map.FScrollY});
            for (int Y = 0; Y < SpanishHeight; ++Y)
                for (int X = 0; X < SpanishWidth; ++X) {
                    const int VX = At.X + X, VY = At.Y + Y;
                    if (VX < 0 || VY < 0 || VX >= ViewWidth || VY >= ViewHeight) continue;
                    ++Seen;
                    ASSERT_EQ(Work[size_t(VY) * ViewWidth + VX], SpanishInk) << StateNames[S];
                }
        }
        EXPECT_GT(Seen, 10 * SpanishWidth * SpanishHeight);
        // And no English label is drawn: where only an English label would
        // be, the map shows.
        const std::vector<uint8_t> English = ExpectedView(Map.FScrollX, Map.FScrollY, -1, true);
        const std::vector<uint8_t> Bare = ExpectedView(Map.FScrollX, Map.FScrollY, -1, false);
        int EnglishOnly = 0;
        for (size_t K = 0; K < Work.size(); ++K)
            if (English[K] != Bare[K] && Work[K] != SpanishInk) {
                ++EnglishOnly;
                ASSERT_EQ(Work[K], Bare[K]) << "an English label pixel at " << K % ViewWidth << "," << K / ViewWidth;
            }
        EXPECT_GT(EnglishOnly, 100);
        // A highlight redraws the state's Spanish label over it.
        Map.RunScript("SELECT_COUNTRY", "15");
        const TPoint L = SubtractPoint(SpanishPosition(15), {Map.FScrollX, Map.FScrollY});
        EXPECT_EQ(H.WorkPixel(L.X, L.Y), SpanishInk);
        EXPECT_EQ(H.WorkPixel(L.X + SpanishWidth - 1, L.Y + SpanishHeight - 1), SpanishInk);
    }
}

}  // namespace
