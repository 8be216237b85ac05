/*
 * Builds the picture library for the engine tests and the geometry that predicts what the engine
 * should draw. The same silhouette and label rules fill the "nations" and "names" atlases in
 * TestImages. Through MakeOwners and MakeLabelLayer they also say which state or label lies at a
 * map point, so ExpectedView can compute a view without the engine. The library is written once
 * per process to a temporary file, which THarness opens by default. The harness installs it as the
 * global library for AC8Library and THotImage before it builds and loads a world, and undoes these
 * steps in reverse order.
 */
#include "EngineHarness.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "MapTables.h"

using namespace MapTables;

namespace EngineTest {

// Red is the index itself, so no two indices share a colour. Green wraps modulo 256: index 40
// gives 280, stored as 24.
TAC8Colour ColourOf(uint8_t Index) { return {Index, uint8_t(Index * 7), uint8_t(255 - Index)}; }

// Packs the colour as 0xRRGGBB. For example, index 1 gives red 1, green 7 and blue 254, which is
// 0x0107FE.
uint32_t ScreenPixel(uint8_t Index) {
    const TAC8Colour C = ColourOf(Index);
    return uint32_t(C.Red) << 16 | uint32_t(C.Green) << 8 | C.Blue;
}

// For non-negative X and Y the remainder lies in 0..89, so the pixel lies in 10..99. That keeps it
// clear of the key 0 and of the label inks 246..253.
uint8_t MapPixel(int X, int Y) { return uint8_t(10 + ((X * 31 + Y * 17) ^ (X >> 3)) % 90); }

// Points outside the cell are never in the silhouette.
bool InSilhouette(int State, int X, int Y) {
    const TRect& Cell = NationRects[State];
    const int64_t W = RectWidth(Cell);
    const int64_t H = RectHeight(Cell);
    if (X < 0 || Y < 0 || X >= W || Y >= H) return false;
    // The ellipse inscribed in the cell, tested at pixel centres.
    const int64_t DX = 2 * X + 1 - W;
    // Doubled co-ordinates keep pixel centres and half-sizes whole. The test (DX/W)² + (DY/H)² ≤ 1
    // is multiplied through by W²H², so no division is needed. Example: a 10 x 6 cell at pixel (0,
    // 2) gives DX -9 and DY -1, and 81·36 + 1·100 = 3016 ≤ 3600, so the pixel is inside.
    const int64_t DY = 2 * Y + 1 - H;
    return DX * DX * H * H + DY * DY * W * W <= W * W * H * H;
}

namespace {
std::vector<int8_t> MakeOwners() {
    std::vector<int8_t> Owners(size_t(MapWidth) * MapHeight, -1);
    // States are walked from last to first, so where silhouettes overlap the lowest-numbered state
    // writes last and owns the point. Points past the right or bottom map edge are dropped, and
    // points of no state keep -1.
    for (int State = StateCount - 1; State >= 0; --State) {
        const TPoint P = MapPositions[State];
        const TRect Cell = NationRects[State];
        for (int Y = 0; Y < RectHeight(Cell); ++Y)
            for (int X = 0; X < RectWidth(Cell); ++X) {
                const int MX = P.X + X, MY = P.Y + Y;
                if (MX < MapWidth && MY < MapHeight && InSilhouette(State, X, Y))
                    Owners[size_t(MY) * MapWidth + MX] = int8_t(State);
            }
    }
    return Owners;
}

// Used by LabelPixel so a label never draws over another state's silhouette or another label's
// rectangle as placed on the map.
bool CoveredByOther(int State, int MX, int MY) {
    for (int Other = 0; Other < StateCount; ++Other) {
        if (Other == State) continue;
        const TPoint P = MapPositions[Other];
        if (InSilhouette(Other, MX - P.X, MY - P.Y)) return true;
        if (PtInRect(MoveRectTo(NameRects[Other], LabelPositions[Other]), {MX, MY})) return true;
    }
    return false;
}
}  // namespace

int StateAtMap(int X, int Y) {
    // The owner grid is built on the first call only. Points off the map give -1.
    static const std::vector<int8_t> Owners = MakeOwners();
    if (X < 0 || Y < 0 || X >= MapWidth || Y >= MapHeight) return -1;
    return Owners[size_t(Y) * MapWidth + X];
}

uint8_t LabelPixel(int State, int X, int Y) {
    const TPoint L = LabelPositions[State];
    // Labels cover nothing that another state or label draws, so a label
    // redrawn alone looks as it does in a full redraw.
    if (CoveredByOther(State, L.X + X, L.Y + Y)) return 0;
    // The ink depends on the state number modulo 8, giving 246..253; state 10, for example, gets
    // 248.
    return uint8_t(246 + State % 8);
}

std::vector<TAC8SourceImage> TestImages() {
    std::vector<TAC8SourceImage> Images;

    TAC8SourceImage Map{"map", MapWidth, MapHeight, {}, 0, false};
    Map.Pixels.resize(size_t(MapWidth) * MapHeight);
    for (int Y = 0; Y < MapHeight; ++Y)
        for (int X = 0; X < MapWidth; ++X) Map.Pixels[size_t(Y) * MapWidth + X] = MapPixel(X, Y);
    Images.push_back(std::move(Map));

    // Each state's cell in NationRects must lie within 680 x 550. The index is not checked against
    // the vector's size.
    constexpr int NationsWidth = 680, NationsHeight = 550;
    TAC8SourceImage Nations{"nations", NationsWidth, NationsHeight, {}, 0, true};
    // Everything outside the silhouettes stays 0, the atlases' key.
    Nations.Pixels.assign(size_t(NationsWidth) * NationsHeight, 0);
    for (int State = 0; State < StateCount; ++State) {
        const TRect& Cell = NationRects[State];
        for (int Y = Cell.Top; Y < Cell.Bottom; ++Y)
            for (int X = Cell.Left; X < Cell.Right; ++X)
                if (InSilhouette(State, X - Cell.Left, Y - Cell.Top))
                    Nations.Pixels[size_t(Y) * NationsWidth + X] = NationColours[State];
    }
    Images.push_back(std::move(Nations));

    constexpr int NamesWidth = 180, NamesHeight = 120;
    TAC8SourceImage Names{"names", NamesWidth, NamesHeight, {}, 0, true};
    Names.Pixels.assign(size_t(NamesWidth) * NamesHeight, 0);
    for (int State = 0; State < StateCount; ++State) {
        const TRect& Label = NameRects[State];
        for (int Y = Label.Top; Y < Label.Bottom; ++Y)
            for (int X = Label.Left; X < Label.Right; ++X)
                Names.Pixels[size_t(Y) * NamesWidth + X] = LabelPixel(State, X - Label.Left, Y - Label.Top);
    }
    Images.push_back(std::move(Names));

    // Each plain picture is one flat colour; "pic2", for example, is filled with colour 3.
    for (int Number = 0; Number < PlainPictures; ++Number) {
        TAC8SourceImage Picture{"pic" + std::to_string(Number), 400, 300, {}, 0, false};
        Picture.Pixels.assign(size_t(400) * 300, uint8_t(PlainColour + Number));
        Images.push_back(std::move(Picture));
    }
    return Images;
}

namespace {
// The labels as they lie on the map: 0 where none shows.
std::vector<uint8_t> MakeLabelLayer() {
    std::vector<uint8_t> Layer(size_t(MapWidth) * MapHeight, 0);
    for (int State = 0; State < StateCount; ++State) {
        const TPoint L = LabelPositions[State];
        for (int Y = 0; Y < RectHeight(NameRects[State]); ++Y)
            for (int X = 0; X < RectWidth(NameRects[State]); ++X) {
                const int MX = L.X + X, MY = L.Y + Y;
                // Label pixels that would fall past the map's right or bottom edge are skipped.
                if (MX >= MapWidth || MY >= MapHeight) continue;
                // Only non-zero label pixels are written, so a label's transparent parts leave 0
                // and the map shows through in ExpectedView.
                if (uint8_t Label = LabelPixel(State, X, Y)) Layer[size_t(MY) * MapWidth + MX] = Label;
            }
    }
    return Layer;
}
}  // namespace

// Layers in order: the map pixel, then the highlighted state's colour inside its silhouette, then
// any label on top. The scrolled view must lie wholly inside the map, because MX and MY index
// Labels unchecked.
std::vector<uint8_t> ExpectedView(int ScrollX, int ScrollY, int Highlight, bool Names) {
    static const std::vector<uint8_t> Labels = MakeLabelLayer();
    std::vector<uint8_t> Pixels;
    Pixels.reserve(size_t(ViewWidth) * ViewHeight);
    for (int Y = 0; Y < ViewHeight; ++Y)
        for (int X = 0; X < ViewWidth; ++X) {
            const int MX = X + ScrollX, MY = Y + ScrollY;
            uint8_t Pixel = MapPixel(MX, MY);
            if (Highlight >= 0 &&
                InSilhouette(Highlight, MX - MapPositions[Highlight].X, MY - MapPositions[Highlight].Y))
                Pixel = NationColours[Highlight];
            if (Names && Labels[size_t(MY) * MapWidth + MX]) Pixel = Labels[size_t(MY) * MapWidth + MX];
            Pixels.push_back(Pixel);
        }
    return Pixels;
}

namespace {
// Written once per process (the pictures are the same for every test) and
// removed when the process ends.
struct TLibraryFile {
    TLibraryFile() {
        TAC8ColourTable Colours;
        // The palette maps every index through ColourOf, matching ScreenPixel. The process id in
        // the file name keeps test processes that run side by side from sharing one file.
        for (int I = 0; I < 256; ++I) Colours[I] = ColourOf(uint8_t(I));
        Path = (std::filesystem::temp_directory_path() / ("engine_test_" + std::to_string(getpid()) + ".ac8"))
                   .string();
        WriteAC8Library(Path, Colours, TestImages(), {TAC8Coding::Plain});
    }
    // The file is removed when the static object is destroyed at process exit.
    ~TLibraryFile() { std::remove(Path.c_str()); }
    std::string Path;
};

const std::string& LibraryFile() {
    // The file is written on the first call only; later harnesses reuse it.
    static const TLibraryFile File;
    return File.Path;
}
}  // namespace

// An empty path selects the shared test library. The library is opened and published as the global
// AC8Library and THotImage library before the world is made and loaded.
THarness::THarness(const std::string& LibraryPath) : FPath(LibraryPath.empty() ? LibraryFile() : LibraryPath) {
    Library.OpenLibrary(FPath);
    AC8Library = &Library;
    THotImage::SetLibrary(&Library);
    W = std::make_unique<TWorld>(Frame, &Owner);
    World = W.get();
    W->Load();
}

// This reverses the constructor. The world is destroyed while its library is still open and
// installed, and only then are the globals cleared and the library closed.
THarness::~THarness() {
    W.reset();
    World = nullptr;
    THotImage::SetLibrary(nullptr);
    AC8Library = nullptr;
    Library.CloseLibrary();
}

TMapRoom& THarness::AddMapRoom(const std::string& ID) {
    std::unique_ptr<TRoom> Room = TMapRoom::Create(ID);
    // The control box spans the whole map, 780 x 474.
    Room->FBoxes.AddFirst(TControlBox::Create(MapBoxID, Bounds(0, 0, MapWidth, MapHeight)).release());
    // The reference is taken before release() hands the room to the world.
    auto& Made = static_cast<TMapRoom&>(*Room);
    W->AddRoom(Room.release());
    return Made;
}

TRoom& THarness::AddPlainRoom(const std::string& ID, int Number) {
    std::unique_ptr<TRoom> Room = TRoom::Create(ID);
    Room->SetPicName("pic" + std::to_string(Number));
    TRoom& Made = *Room;
    W->AddRoom(Room.release());
    return Made;
}

uint8_t THarness::WorkPixel(int X, int Y) { return W->FWork->GetPixel({X, Y}); }

// Row by row, in the same layout as ExpectedView, so the two vectors can be compared with ==.
std::vector<uint8_t> THarness::WorkPixels() {
    std::vector<uint8_t> Pixels;
    Pixels.reserve(size_t(ViewWidth) * ViewHeight);
    for (int Y = 0; Y < ViewHeight; ++Y)
        for (int X = 0; X < ViewWidth; ++X) Pixels.push_back(WorkPixel(X, Y));
    return Pixels;
}

}  // namespace EngineTest
