// The data builder's parts: the TopoJSON reader, the projection fit, the
// scan conversion, the pixel font, the translations' state names, the
// borders and shores the keys rest on, and the contrast of the highlight.
#include <gtest/gtest.h>

#include <cmath>
#include <QDir>
#include <QString>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Borders.h"
#include "Colours.h"
#include "Contrast.h"
#include "Geo.h"
#include "Labels.h"
#include "MapBuild.h"
#include "PixelFont.h"
#include "Projection.h"
#include "Raster.h"
#include "Translations.h"

namespace {

// Two quantized arcs: arc 0 runs (0,0)->(4,0)->(4,4), arc 1 runs
// (4,4)->(0,4)->(0,0), both delta-encoded; scale 0.5, translate (10, 20).
// The square is built from both arcs; the second polygon walks arc 0
// backwards and closes with arc 1 backwards.
const char* QuantizedTopology = R"({
  "type": "Topology",
  "transform": {"scale": [0.5, 0.5], "translate": [10, 20]},
  "objects": {"shapes": {"type": "GeometryCollection", "geometries": [
    {"type": "Polygon", "properties": {"name": "Square"}, "arcs": [[0, 1]]},
    {"type": "MultiPolygon", "properties": {"name": "Twice"}, "arcs": [[[0, 1]], [[-2, -1]]]}
  ]}},
  "arcs": [[[0, 0], [4, 0], [0, 4]], [[4, 4], [-4, 0], [0, -4]]]
})";

TEST(TopoJson, DecodesQuantizedDeltaArcsAndReversedArcs) {
    auto Shapes = DecodeTopoJson(QuantizedTopology, "shapes");
    ASSERT_EQ(Shapes.size(), 2u);
    EXPECT_EQ(Shapes[0].Name, "Square");
    ASSERT_EQ(Shapes[0].Polygons.size(), 1u);
    ASSERT_EQ(Shapes[0].Polygons[0].size(), 1u);
    const TRing& Ring = Shapes[0].Polygons[0][0];
    // Shared joints are kept once: 3 + 3 - 1 points.
    struct TExpect {
        double Lon, Lat;
    };
    const TExpect Expected[] = {{10, 20}, {12, 20}, {12, 22}, {10, 22}, {10, 20}};
    ASSERT_EQ(Ring.size(), std::size(Expected));
    for (size_t I = 0; I < Ring.size(); ++I) {
        EXPECT_DOUBLE_EQ(Ring[I].Lon, Expected[I].Lon) << I;
        EXPECT_DOUBLE_EQ(Ring[I].Lat, Expected[I].Lat) << I;
    }
    // ~1 is arc 1 backwards, ~0 arc 0 backwards: the same square, reversed.
    ASSERT_EQ(Shapes[1].Polygons.size(), 2u);
    const TRing& Back = Shapes[1].Polygons[1][0];
    ASSERT_EQ(Back.size(), Ring.size());
    for (size_t I = 0; I < Ring.size(); ++I) {
        EXPECT_DOUBLE_EQ(Back[I].Lon, Ring[Ring.size() - 1 - I].Lon) << I;
        EXPECT_DOUBLE_EQ(Back[I].Lat, Ring[Ring.size() - 1 - I].Lat) << I;
    }
}

TEST(TopoJson, ReadsUnquantizedFilesAndHoles) {
    const char* Text = R"({"type": "Topology", "objects": {"s": {"type": "Polygon", "arcs": [[0], [1]]}},
      "arcs": [[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]], [[4, 4], [4, 6], [6, 6], [6, 4], [4, 4]]]})";
    auto Shapes = DecodeTopoJson(Text, "s");
    ASSERT_EQ(Shapes.size(), 1u);
    ASSERT_EQ(Shapes[0].Polygons.size(), 1u);
    ASSERT_EQ(Shapes[0].Polygons[0].size(), 2u) << "outline and hole";
    EXPECT_DOUBLE_EQ(Shapes[0].Polygons[0][0][2].Lon, 10);
    EXPECT_DOUBLE_EQ(Shapes[0].Polygons[0][1][1].Lat, 6);
}

TEST(TopoJson, RejectsWhatIsNotTheExpectedTopology) {
    struct TCase {
        const char* What;
        const char* Text;
        const char* Object;
    };
    const TCase Cases[] = {
        {"not JSON", "{oops", "s"},
        {"not a topology", R"({"type": "FeatureCollection"})", "s"},
        {"missing object", R"({"type": "Topology", "objects": {}, "arcs": []})", "s"},
        {"arc out of range", R"({"type": "Topology", "objects": {"s": {"type": "Polygon", "arcs": [[3]]}}, "arcs": []})",
         "s"},
        {"reversed arc out of range",
         R"({"type": "Topology", "objects": {"s": {"type": "Polygon", "arcs": [[-2]]}}, "arcs": [[[0,0],[1,1]]]})", "s"},
        {"unknown geometry", R"({"type": "Topology", "objects": {"s": {"type": "Blob"}}, "arcs": []})", "s"},
    };
    for (const TCase& C : Cases) EXPECT_THROW(DecodeTopoJson(C.Text, C.Object), EGeoError) << C.What;
}

TEST(TopoJson, ContiguousStatesMergeTheDistrictIntoMarylandAndNeedAll48) {
    std::vector<TGeoState> All;
    TGeoPolygon Unit{{{0, 0}, {1, 0}, {1, 1}, {0, 0}}};
    for (const char* Name : MapTables::StateNames) All.push_back({Name, {Unit}});
    All.push_back({"Alaska", {Unit}});
    All.push_back({"District of Columbia", {Unit, Unit}});
    auto States = ContiguousStates(All);
    ASSERT_EQ(States.size(), size_t(MapTables::StateCount));
    EXPECT_EQ(States[17].Name, "Maryland");
    EXPECT_EQ(States[17].Polygons.size(), 3u);
    EXPECT_EQ(States[0].Polygons.size(), 1u);

    All.erase(All.begin() + 40);  // Texas
    EXPECT_THROW(ContiguousStates(All), EGeoError);
}

TEST(Raster, FillsPixelCentresInsideAndLeavesHolesClear) {
    // A 6 x 6 square from (1, 1) with a 2 x 2 hole from (3, 3).
    std::vector<std::vector<std::vector<TXY>>> Polygons{
        {{{1, 1}, {7, 1}, {7, 7}, {1, 7}}, {{3, 3}, {5, 3}, {5, 5}, {3, 5}}}};
    TMask M(10, 10);
    FillPolygons(M, Polygons, [](TXY P) { return P; });
    EXPECT_EQ(M.Count(), 36 - 4);
    EXPECT_EQ(M.Extent(), (TRect{1, 1, 7, 7}));
    EXPECT_TRUE(M.At(1, 1));
    EXPECT_FALSE(M.At(3, 3));
    EXPECT_FALSE(M.At(0, 0));
    EXPECT_FALSE(M.At(7, 7));
    // Outlines beyond the mask are clipped, not written out of bounds.
    TMask Small(3, 3);
    FillPolygons(Small, Polygons, [](TXY P) { return TXY{P.X - 2, P.Y - 2}; });
    // The square now covers the whole 3 x 3 mask, the hole its lower right 2 x 2.
    EXPECT_EQ(Small.Count(), 9 - 4);
    EXPECT_FALSE(Small.At(2, 2));
    // Outlines far away or without points set nothing.
    TMask Far(4, 4);
    FillPolygons(Far, {{{{1e12, 1e12}, {2e12, 1e12}, {2e12, 2e12}}}, {}, {{}}}, [](TXY P) { return P; });
    FillPolygons(Far, {{{{-1e12, -5}, {-1e12, 5}, {-2e12, 0}}}}, [](TXY P) { return P; });
    EXPECT_EQ(Far.Count(), 0);
}

TEST(Projection, LambertConicIsSymmetricAboutItsMeridianAndGrowsNorthward) {
    TLambertConic C({-100, 33, 45});
    TXY OnMeridian = C.Project({-100, 40});
    EXPECT_NEAR(OnMeridian.X, 0, 1e-12);
    TXY East = C.Project({-90, 40}), West = C.Project({-110, 40});
    EXPECT_NEAR(East.X, -West.X, 1e-12);
    EXPECT_NEAR(East.Y, West.Y, 1e-12);
    EXPECT_GT(C.Project({-100, 45}).Y, OnMeridian.Y);
    // A parallel is an arc around the pole: its ends lie north of its middle.
    EXPECT_GT(East.Y, OnMeridian.Y);
}

TEST(Projection, FitRecoversAKnownPlacement) {
    // Outlines whose boxes are the tables' pieces under a known placement
    // must come back with that placement and no error.
    const double Scale = 800, OffsetX = 390, OffsetY = -250;
    std::vector<TProjectedState> States;
    for (int I = 0; I < MapTables::StateCount; ++I) {
        TRect Piece = MoveRectTo(MapTables::NationRects[I], MapTables::MapPositions[I]);
        auto Back = [&](double X, double Y) { return TXY{(X - OffsetX) / Scale, (OffsetY - Y) / Scale}; };
        States.push_back({{{{Back(Piece.Left, Piece.Top), Back(Piece.Right, Piece.Top),
                             Back(Piece.Right, Piece.Bottom), Back(Piece.Left, Piece.Bottom)}}}});
    }
    TMapFit Fit = FitMap(States, {});
    EXPECT_NEAR(Fit.Scale, Scale, 1e-6);
    EXPECT_NEAR(Fit.OffsetX, OffsetX, 1e-6);
    EXPECT_NEAR(Fit.OffsetY, OffsetY, 1e-6);
    EXPECT_LT(Fit.RmsError, 1e-6);
    for (const TStateFit& S : Fit.States) {
        EXPECT_NEAR(S.Adjust.ScaleX, 1, 1e-9);
        EXPECT_NEAR(S.Adjust.ShiftY, 0, 1e-6);
    }

    // Moving one state by 8 pixels shows up in the error and its adjustment.
    for (TXY& P : States[40].Polygons[0][0]) P.X += 8 / Scale;
    TMapFit Off = FitMap(States, {});
    EXPECT_GT(Off.RmsError, 0.5);
    EXPECT_LT(Off.States[40].Adjust.ShiftX, -6);
}

TEST(PixelFont, LettersAreFiveRowsAndThreeOrFourWideWithOneColumnBetween) {
    for (char C = 'A'; C <= 'Z'; ++C) {
        const TGlyph& G = GlyphOf(C);
        EXPECT_TRUE((G.Width >= 3 && G.Width <= 4) || C == 'I') << C;
        for (const char* Row : G.Rows) EXPECT_EQ(int(std::strlen(Row)), G.Width) << C;
    }
    struct TCase {
        const char* Text;
        int Width;
    };
    for (TCase C : {TCase{"OHIO", 3 + 1 + 3 + 1 + 1 + 1 + 3}, TCase{"NEW YORK", 4 + 3 + 4 + 2 + 3 + 3 + 3 + 3 + 7},
                    TCase{"", 0}}) {
        TInk Ink = RenderLine(C.Text);
        EXPECT_EQ(Ink.Width, C.Width) << C.Text;
        for (auto [X, Y] : Ink.Pixels) {
            EXPECT_LT(X, Ink.Width);
            EXPECT_LT(Y, GlyphHeight);
        }
    }
    EXPECT_THROW(GlyphOf('a'), std::invalid_argument);
    EXPECT_THROW(RenderLine("NO-WAY"), std::invalid_argument);
}

TEST(PixelFont, AccentedCapitalsAreTheirLettersUnderAMarkThreeRowsUp) {
    struct TCase {
        const char* Letter;  // UTF-8
        char Base;
    };
    const TCase Cases[] = {{"\u00C1", 'A'}, {"\u00C9", 'E'}, {"\u00CD", 'I'}, {"\u00D3", 'O'},
                           {"\u00DA", 'U'}, {"\u00D1", 'N'}, {"\u00DC", 'U'}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Letter);
        const TInk Accented = RenderLine(C.Letter);
        const TInk Plain = RenderLine(std::string(1, C.Base));
        EXPECT_EQ(Accented.Height, MarkRows + GlyphHeight);
        // The letter itself, moved down.
        std::vector<std::pair<int, int>> Body, Mark;
        for (auto [X, Y] : Accented.Pixels) (Y >= MarkRows ? Body : Mark).emplace_back(X, Y - MarkRows);
        EXPECT_EQ(Body, Plain.Pixels);
        // A mark in the two top rows, a blank row under it.
        EXPECT_GE(Mark.size(), 2u);
        for (auto [X, Y] : Mark) {
            EXPECT_LT(Y, -1) << "the row above the letter stays blank";
            EXPECT_LE(X, Plain.Width) << "at most one column into the gap";
        }
    }
    // The acute over I reaches into the gap without widening the word.
    EXPECT_EQ(RenderLine("M\u00CDCHIGAN").Width, RenderLine("MICHIGAN").Width);
    EXPECT_EQ(RenderLine("\u00CD").Width, 2);
    // A line without accents keeps its five rows; one accent makes all eight.
    EXPECT_EQ(RenderLine("NUEVO").Height, GlyphHeight);
    const TInk Mexico = RenderLine("NUEVO M\u00C9XICO");
    EXPECT_EQ(Mexico.Height, MarkRows + GlyphHeight);
    for (auto [X, Y] : RenderLine("NUEVO").Pixels)
        EXPECT_NE(std::find(Mexico.Pixels.begin(), Mexico.Pixels.end(), std::pair{X, Y + MarkRows}), Mexico.Pixels.end());
}

TEST(PixelFont, ACharacterWithoutAGlyphIsNamedInTheError) {
    struct TCase {
        const char* Text;
        const char* Named;
    };
    for (TCase C : {TCase{"QU\u00C9BEC \u00C7A", "U+00C7"}, TCase{"NUEVA Y\u00D8RK", "U+00D8"}, TCase{"Texas", "U+0065"},
                    TCase{"NO-WAY", "U+002D"}}) {
        SCOPED_TRACE(C.Text);
        try {
            RenderLine(C.Text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& E) {
            EXPECT_NE(std::string(E.what()).find(C.Named), std::string::npos) << E.what();
        }
    }
}

// A translation file written for the test.
std::string WriteFile(const QTemporaryDir& Dir, const char* Name, const std::string& Text) {
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text.data(), qint64(Text.size()));
    return Path.toStdString();
}

TEST(Translations, StateNamesComeFromTheStatesContextAsQtShowsThem) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const std::string Ts = WriteFile(Dir, "pelora_es.ts", R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FormMain</name>
    <message><source>Texas</source><translation>Not a state name here</translation></message>
</context>
<context>
    <name>States</name>
    <message><source>Michigan</source><translation>M&#xed;chigan</translation></message>
    <message><source>New Mexico</source><translation type="unfinished">Nuevo México</translation></message>
    <message><source>Oregon</source><translation type="vanished">Ore</translation></message>
    <message><source>Ohio</source><translation type="obsolete">Oh</translation></message>
    <message><source>Utah</source><translation></translation></message>
    <message><source>Atlantis</source><translation>Atlántida</translation></message>
</context>
</TS>
)");
    const auto Names = ReadStateNames(Ts);
    struct TCase {
        int State;
        const char* Name;
    };
    const TCase Cases[] = {
        {19, "M\u00EDchigan"},      // translated (a character reference is a character)
        {28, "Nuevo M\u00E9xico"},  // unfinished, which lrelease keeps
        {34, "Oregon"},             // vanished: English
        {32, "Ohio"},               // obsolete: English
        {41, "Utah"},               // empty: English
        {40, "Texas"},              // only in another context: English
        {0, "Alabama"},             // missing: English
    };
    for (const TCase& C : Cases) EXPECT_EQ(Names[C.State], C.Name) << MapTables::StateNames[C.State];

    const std::string Broken = WriteFile(Dir, "pelora_xx.ts", "<TS><context><name>States</name></TS>");
    EXPECT_THROW(ReadStateNames(Broken), std::runtime_error);
    EXPECT_THROW(ReadStateNames(Dir.filePath("none.ts").toStdString()), std::runtime_error);
}

TEST(Translations, EachFileOfAFolderIsALanguageOfTwoLetters) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const char* Name : {"pelora_es.ts", "pelora_pt_BR.ts", "pelora_en.ts", "other_fr.ts", "pelora_de.qm"})
        WriteFile(Dir, Name, "<TS/>");
    const auto Files = FindTranslations(Dir.path().toStdString());
    ASSERT_EQ(Files.size(), 2u);
    EXPECT_EQ(Files[0].Language, "es");
    EXPECT_EQ(Files[0].Path, Dir.filePath("pelora_es.ts").toStdString());
    EXPECT_EQ(Files[1].Language, "pt");
    EXPECT_TRUE(FindTranslations(Dir.filePath("missing").toStdString()).empty());

    // Two files of one language, and a language too long for the images' names.
    WriteFile(Dir, "pelora_pt_PT.ts", "<TS/>");
    EXPECT_THROW(FindTranslations(Dir.path().toStdString()), std::runtime_error);
    QTemporaryDir Long;
    WriteFile(Long, "pelora_haw.ts", "<TS/>");
    EXPECT_THROW(FindTranslations(Long.path().toStdString()), std::runtime_error);
}

TEST(LabelSet, SpanishLabelsSpellTheTranslationsNamesInAtlasRectanglesOfTheirOwn) {
    const TComposedMap Map = ComposeMap(LoadContiguousStates(PELORA_GEO_FILE));
    std::array<std::string, MapTables::StateCount> Names = ReadStateNames(PELORA_SPANISH_FILE);
    ASSERT_EQ(Names[45], "Virginia Occidental");
    const TLabelLayout Layout = LayOutLabelSet(Map, Names);
    auto Letters = [](const std::u32string& Text) {
        std::u32string Kept;
        for (char32_t C : Text)
            if (C != U' ') Kept += C;
        return Kept;
    };
    for (int S = 0; S < MapTables::StateCount; ++S) {
        SCOPED_TRACE(Names[S]);
        // The lines read the name in capitals, broken where they may be.
        std::u32string Read;
        for (const std::u32string& Line : Layout.Labels[S].Lines) Read += Line;
        EXPECT_EQ(Letters(Read), Letters(ToCodePoints(QString::fromStdString(Names[S]).toUpper().toStdString())));
        const TRect& R = Layout.Rects[S];
        EXPECT_EQ(Layout.Labels[S].Pixels.size(), size_t(RectWidth(R)) * RectHeight(R));
        EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= Layout.AtlasWidth && R.Bottom <= Layout.AtlasHeight);
        for (int T = 0; T < S; ++T) {
            TRect Both;
            EXPECT_FALSE(IntersectRect(Both, R, Layout.Rects[T])) << "shares atlas pixels with " << Names[T];
        }
    }
    // The accents are drawn: the label is taller than a line without.
    EXPECT_GE(RectHeight(Layout.Rects[19]), MarkRows + GlyphHeight);

    // A letter the font lacks, or no name at all, stops the build naming
    // the state.
    struct TCase {
        const char* Name;
        const char* Said;
    };
    for (TCase C : {TCase{"Nueva Y\u00F8rk", "U+00D8"}, TCase{"  ", "blank"}}) {
        std::array<std::string, MapTables::StateCount> Wrong = Names;
        Wrong[29] = C.Name;
        try {
            LayOutLabelSet(Map, Wrong);
            ADD_FAILURE() << C.Name << ": no error";
        } catch (const std::runtime_error& E) {
            EXPECT_NE(std::string(E.what()).find("New York"), std::string::npos) << E.what();
            EXPECT_NE(std::string(E.what()).find(C.Said), std::string::npos) << E.what();
        }
    }
}



// The map as the build composes it, once for the checks below.
const TComposedMap& ShippedMap() {
    static const TComposedMap Map = ComposeMap(LoadContiguousStates(PELORA_GEO_FILE));
    return Map;
}

TEST(Contrast, RatioRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({120, 40, 200}, {120, 40, 200}), 1.0, 1e-9);
    // Mid grey against white, as the guidelines' examples give it.
    EXPECT_NEAR(ContrastRatio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
}

// Every one of the 48 states, lit, stands out from its own fill and from
// each neighbour's by at least 3:1, and the focus ring from every map colour.
TEST(Contrast, TheShippedHighlightAndFocusRingReachThreeToOneEverywhere) {
    const TAC8ColourTable Colours = PeloraColours::ColourTable();
    for (uint8_t C : MapTables::NationColours) {
        EXPECT_EQ(Colours[C].Red, PeloraColours::Highlight.Red);
        EXPECT_EQ(Colours[C].Green, PeloraColours::Highlight.Green);
        EXPECT_EQ(Colours[C].Blue, PeloraColours::Highlight.Blue);
    }
    const std::vector<std::string> Faint = ContrastShortfalls(ShippedMap(), Colours);
    for (const std::string& Line : Faint) ADD_FAILURE() << Line;
    EXPECT_GE(LeastHighlightContrast(ShippedMap(), Colours), 3.0);
}

// The check fails below 3:1: the old light vermilion is too faint on most
// fills, and a ring as light as the fills on all of them.
TEST(Contrast, AFaintHighlightOrRingIsReportedStateByState) {
    TAC8ColourTable Colours = PeloraColours::ColourTable();
    for (uint8_t C : MapTables::NationColours) Colours[C] = {226, 64, 26};
    const std::vector<std::string> Faint = ContrastShortfalls(ShippedMap(), Colours);
    std::set<std::string> States;
    for (const std::string& Line : Faint) States.insert(Line.substr(0, Line.find(':')));
    EXPECT_GE(States.size(), 30u);
    EXPECT_LT(LeastHighlightContrast(ShippedMap(), Colours), 3.0);
    // A ring of two light greys is lost on the light fills; black and white
    // together stand out from any colour.
    bool Ring = false;
    for (const std::string& Line : ContrastShortfalls(ShippedMap(), Colours, {{{200, 200, 200}, {255, 255, 255}}}))
        Ring |= Line.rfind("focus ring", 0) == 0;
    EXPECT_TRUE(Ring);
}

// What lies along an outer edge, at points whose kind any map shows.
TEST(Geography, OuterEdgesAreToldApartByWhereTheyLie) {
    auto Number = [](const char* Name) {
        for (int I = 0; I < MapTables::StateCount; ++I)
            if (std::string(MapTables::StateNames[size_t(I)]) == Name) return I;
        return -1;
    };
    struct TCase {
        const char* State;
        TLonLat Point;
        TShore Kind;
    };
    const TCase Cases[] = {
        {"Washington", {-124.6, 47.9}, TShore::Pacific},   {"Washington", {-118.0, 49.0}, TShore::Canada},
        {"California", {-121.9, 36.6}, TShore::Pacific},   {"California", {-115.5, 32.7}, TShore::Mexico},
        {"Texas", {-106.4, 31.7}, TShore::Mexico},         {"Texas", {-94.8, 29.3}, TShore::Gulf},
        {"Florida", {-80.1, 26.7}, TShore::Atlantic},      {"Florida", {-82.8, 27.9}, TShore::Gulf},
        {"Minnesota", {-95.2, 49.0}, TShore::Canada},      {"Minnesota", {-91.5, 47.0}, TShore::GreatLakes},
        {"New York", {-73.5, 40.6}, TShore::Atlantic},     {"New York", {-78.0, 43.4}, TShore::GreatLakes},
        {"New York", {-74.5, 45.0}, TShore::Canada},       {"Maine", {-70.2, 43.6}, TShore::Atlantic},
        {"Maine", {-69.0, 47.3}, TShore::Canada},          {"Michigan", {-86.5, 44.5}, TShore::GreatLakes},
        {"Arizona", {-111.0, 31.3}, TShore::Mexico},       {"Louisiana", {-90.0, 29.1}, TShore::Gulf},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(int(ShoreAt(Number(C.State), C.Point)), int(C.Kind)) << C.State << " " << C.Point.Lon << ", "
                                                                      << C.Point.Lat;
    // A landlocked state has no outer edge to tell.
    EXPECT_THROW(ShoreAt(Number("Kansas"), {-98.0, 38.5}), EGeoError);
}

// The engine's table is exactly what the outlines give; any change to it
// (or to the outlines) is caught by the build.
TEST(Geography, TheEnginesTableIsWhatTheOutlinesGive) {
    const std::string Made =
        GeographyHeader(MakeMapGeography(ReadStateArcs(ReadGeoFile(PELORA_GEO_FILE)), ShippedMap()));
    QFile File(PELORA_GEOGRAPHY_HEADER);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(Made, File.readAll().toStdString());
}

}  // namespace
