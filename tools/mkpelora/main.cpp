// mkpelora: builds the shipped image library from the state outlines.
//   mkpelora --geo states-10m.json --library pelora.ac8 --previews DIR
//            --pictures DIR --report fit.txt --translations DIR
//   mkpelora --geo states-10m.json --search   (re-derives the projection)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <string>

#include <QDir>
#include <QImage>

#include "Borders.h"
#include "Colours.h"
#include "Contrast.h"
#include "Geo.h"
#include "Images.h"
#include "Labels.h"
#include "MapBuild.h"
#include "Pictures.h"
#include "Projection.h"
#include "Translations.h"
#include "LabelSet.h"

namespace {

void MakeFolder(const std::string& Path) {
    if (!QDir().mkpath(QString::fromStdString(Path))) throw std::runtime_error("cannot make the folder " + Path);
}

void Save(const QImage& Image, const std::string& Path) {
    if (!Image.save(QString::fromStdString(Path), "PNG")) throw std::runtime_error("cannot write " + Path);
}

// The same picture as ready pixels, for what the program shows at start:
// read without a decoder (see ReadPicture). The magic "PX32", the width and
// the height as 32-bit little-endian numbers, then the rows top to bottom,
// each pixel a 32-bit little-endian 0xAARRGGBB (alpha not premultiplied).
void SaveReadyPixels(const QImage& Image, const std::string& Path) {
    const QImage Pixels = Image.convertToFormat(QImage::Format_ARGB32);
    std::string Bytes = "PX32";
    auto Put = [&](uint32_t Value) {
        for (int Shift = 0; Shift < 32; Shift += 8) Bytes += char((Value >> Shift) & 0xFF);
    };
    Put(uint32_t(Pixels.width()));
    Put(uint32_t(Pixels.height()));
    for (int Y = 0; Y < Pixels.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
        for (int X = 0; X < Pixels.width(); ++X) Put(Row[X]);
    }
    std::ofstream Out(Path, std::ios::binary);
    Out << Bytes;
    if (!Out) throw std::runtime_error("cannot write " + Path);
}

// Both forms: the PNG for the desktop and the tests, the ready pixels for the
// program.
void SaveBoth(const QImage& Image, const std::string& PathWithoutSuffix) {
    Save(Image, PathWithoutSuffix + ".png");
    SaveReadyPixels(Image, PathWithoutSuffix + ".argb");
}

TAC8SourceImage WithAllStates(TAC8SourceImage Base, const TAC8SourceImage& Atlas,
                              const std::array<TRect, MapTables::StateCount>& Rects,
                              const std::array<TPoint, MapTables::StateCount>& At) {
    for (int S = 0; S < MapTables::StateCount; ++S) DrawKeyed(Base, Atlas, Rects[S], At[S].X, At[S].Y);
    return Base;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: mkpelora --geo FILE [--search] [--library FILE] [--previews DIR] [--pictures DIR] "
                 "[--report FILE] [--translations DIR] [--geography FILE] [--write-geography FILE]\n");
    return 2;
}

}  // namespace

int main(int Argc, char** Argv) {
    std::map<std::string, std::string> Args;
    bool Search = false;
    for (int I = 1; I < Argc; ++I) {
        std::string A = Argv[I];
        if (A == "--search") {
            Search = true;
        } else if (A.rfind("--", 0) == 0 && I + 1 < Argc) {
            Args[A.substr(2)] = Argv[++I];
        } else {
            return Usage();
        }
    }
    if (!Args.count("geo")) return Usage();
    try {
        std::vector<TGeoState> States = LoadContiguousStates(Args["geo"]);
        if (Search) {
            std::printf("%s", DescribeFit(SearchConicParams(States)).c_str());
            return 0;
        }
        TComposedMap Map = ComposeMap(States);
        // The engine's table of borders, shores and land centres: written on
        // request, and otherwise checked against the outlines.
        if (Args.count("geography") || Args.count("write-geography")) {
            const std::string Header =
                GeographyHeader(MakeMapGeography(ReadStateArcs(ReadGeoFile(Args["geo"])), Map));
            if (Args.count("write-geography")) {
                std::ofstream Out(Args["write-geography"], std::ios::binary);
                Out << Header;
                if (!Out) throw std::runtime_error("cannot write " + Args["write-geography"]);
            }
            if (Args.count("geography")) {
                std::ifstream In(Args["geography"], std::ios::binary);
                const std::string Kept((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
                if (Kept != Header)
                    throw std::runtime_error(Args["geography"] +
                                             " no longer matches the outlines; mkpelora --write-geography FILE "
                                             "writes it afresh");
            }
        }
        auto Labels = LayOutLabels(Map);
        const TAC8ColourTable Colours = PeloraColours::ColourTable();
        // A lit state that some cannot see is a build error.
        if (const std::vector<std::string> Faint = ContrastShortfalls(Map, Colours); !Faint.empty()) {
            std::string Lines;
            for (const std::string& L : Faint) Lines += "\n  " + L;
            throw std::runtime_error("colours below " + std::to_string(int(LeastContrast)) + ":1:" + Lines);
        }
        const TAC8SourceImage MapImage = MakeMapImage(Map);
        const TAC8SourceImage Nations = MakeNationsImage(Map);
        const TAC8SourceImage Names = MakeNamesImage(Labels);

        // A label set for each translation that names the states its own
        // way, beside the English one.
        std::vector<TAC8SourceImage> Images{MapImage, Nations, Names};
        std::vector<std::pair<std::string, TLabelLayout>> Sets;
        if (Args.count("translations"))
            for (const TTranslationFile& T : FindTranslations(Args["translations"])) {
                const std::array<std::string, MapTables::StateCount> StateNames = ReadStateNames(T.Path);
                if (std::equal(StateNames.begin(), StateNames.end(), MapTables::StateNames.begin())) continue;
                try {
                    Sets.emplace_back(T.Language, LayOutLabelSet(Map, StateNames));
                } catch (const std::exception& E) {
                    throw std::runtime_error(T.Path + ": " + E.what());
                }
                Images.push_back(MakeNamesImage(Sets.back().second, NamesImageOf(T.Language)));
                Images.push_back(MakePlaceTable(Sets.back().second, PlaceTableOf(T.Language)));
            }

        std::string Report = DescribeFit(Map.Fit);
        {
            char Line[64];
            std::snprintf(Line, sizeof Line, "least-highlight-contrast %.2f\n", LeastHighlightContrast(Map, Colours));
            Report += Line;
        }
        Report += "gap-pixels " + std::to_string(Map.GapPixels) + "\noverlap-pixels " +
                  std::to_string(Map.OverlapPixels) + "\n";
        for (const auto& [Language, Layout] : Sets) Report += "label-set " + Language + "\n";
        std::printf("%s", Report.c_str());
        if (Args.count("report")) {
            std::ofstream Out(Args["report"], std::ios::binary);
            Out << Report;
            if (!Out) throw std::runtime_error("cannot write " + Args["report"]);
        }
        if (Args.count("library")) WriteAC8Library(Args["library"], Colours, Images);
        if (Args.count("previews")) {
            MakeFolder(Args["previews"]);
            const std::string Dir = Args["previews"] + "/";
            Save(ToQImage(WithAllStates(MapImage, Names, MapTables::NameRects, MapTables::LabelPositions), Colours),
                 Dir + "preview_names.png");
            Save(ToQImage(WithAllStates(MapImage, Nations, MapTables::NationRects, MapTables::MapPositions), Colours),
                 Dir + "preview_highlight.png");
            for (const auto& [Language, Layout] : Sets)
                Save(ToQImage(WithAllStates(MapImage, MakeNamesImage(Layout, NamesImageOf(Language)), Layout.Rects,
                                            Layout.Positions),
                              Colours),
                     Dir + "preview_names_" + Language + ".png");
        }
        if (Args.count("pictures")) {
            MakeFolder(Args["pictures"]);
            const std::string Dir = Args["pictures"] + "/";
            SaveBoth(MakeHandCursor(12, 5), Dir + "cursor_action");
            SaveBoth(MakeHandCursor(13, 7), Dir + "cursor_url");
            // Shrunk this far the pastel fills fade into the water; the small
            // pictures take stronger versions of them.
            const QImage Strong = ToQImage(MapImage, PeloraColours::StrongColourTable());
            const TAC8Colour W = Colours[PeloraColours::Water];
            // The program's windows wear the sizes up to 64 and read them as
            // ready pixels; the larger ones are for the desktop's launchers,
            // which are handed the PNGs.
            for (int Size : {16, 24, 32, 48, 64, 128, 256}) {
                const QImage Icon = MakeIcon(Strong, Size, qRgb(W.Red, W.Green, W.Blue));
                const std::string Path = Dir + "icon_" + std::to_string(Size);
                if (Size <= 64) SaveBoth(Icon, Path);
                else Save(Icon, Path + ".png");
            }
            Save(MakeSmallMap(Strong, 84, 53), Dir + "about_map.png");
        }
    } catch (const std::exception& E) {
        std::fprintf(stderr, "mkpelora: %s\n", E.what());
        return 1;
    }
    return 0;
}
