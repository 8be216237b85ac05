#pragma once
// A world in the fake platform over an image library made for the engine's
// tests and benchmark: a "map" 780 x 474, a "nations" atlas with an ellipse
// of each state's colour in its cell (touching the cell's edges), a "names"
// atlas whose labels cover no other state's silhouette and no other label,
// and three small pictures for plain rooms. The geometry that made the
// pictures also answers, independently of the engine, which state covers a
// map point.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AC8Lib.h"
#include "AC8Writer.h"
#include "FakePlatform.h"
#include "HotImage.h"
#include "MapRoom.h"
#include "Room.h"
#include "World.h"

namespace EngineTest {

constexpr int MapWidth = 780;
constexpr int MapHeight = 474;
// Pictures of plain rooms: each is one colour, PlainColour + its number.
constexpr uint8_t PlainColour = 1;
constexpr int PlainPictures = 3;

// Colour i of the library: red i, so every index has its own colour.
TAC8Colour ColourOf(uint8_t Index);
// The device context's pixel for index i under the library palette.
uint32_t ScreenPixel(uint8_t Index);
// The map's pixel at (X, Y): never 0 (the atlases' key) and never a state's colour.
uint8_t MapPixel(int X, int Y);
// The state whose silhouette covers map point (X, Y), the first in number
// order; -1 over no state.
int StateAtMap(int X, int Y);
// Whether cell-local point (X, Y) lies in State's silhouette.
bool InSilhouette(int State, int X, int Y);
// The label pixel of State at label-local (X, Y): 0 where it is transparent.
uint8_t LabelPixel(int State, int X, int Y);

std::vector<TAC8SourceImage> TestImages();

// What the view shows with the map scrolled to (ScrollX, ScrollY), state
// Highlight highlighted (-1: none) and the labels drawn or not, row by row.
std::vector<uint8_t> ExpectedView(int ScrollX, int ScrollY, int Highlight, bool Names);

// The world's owner, recording what the map told it.
class TRecordingOwner : public IWorldOwner {
public:
    void ShowStateInList(int32_t Index) override { Shown.push_back(Index); }
    void StateClicked(int32_t Index) override { Clicked.push_back(Index); }
    bool IsExploring() override { return Exploring; }
    void ArrowBlocked(int32_t Index, uint8_t Direction) override { Blocked.push_back({Index, Direction}); }
    std::vector<int32_t> Shown;
    std::vector<std::pair<int32_t, uint8_t>> Blocked;
    std::vector<int32_t> Clicked;
    bool Exploring = true;
};

class THarness {
public:
    // Over the test pictures, or over the library file LibraryPath.
    explicit THarness(const std::string& LibraryPath = {});
    ~THarness();
    THarness(const THarness&) = delete;
    THarness& operator=(const THarness&) = delete;

    // A map room "MAP" with its control box over the whole map, added to
    // the world.
    TMapRoom& AddMapRoom(const std::string& ID = "MAP");
    // A plain room showing picture "pic<Number>".
    TRoom& AddPlainRoom(const std::string& ID, int Number);

    TFakePaintBox& View() { return *Frame.Box; }
    // Pointer events on the view, in view co-ordinates.
    void Move(int X, int Y) { View().OnMouseMove(0, X, Y); }
    void Press(int X, int Y, TMouseButton Button = TMouseButton::Left) { View().OnMouseDown(Button, ssLeft, X, Y); }
    void Release(int X, int Y) { View().OnMouseUp(TMouseButton::Left, 0, X, Y); }

    // The work surface, row by row from the top.
    std::vector<uint8_t> WorkPixels();
    uint8_t WorkPixel(int X, int Y);

    TFakePlatform Fake;
    TAC8Library Library;
    TFakeFrame Frame{Fake.DisplayDouble};
    TRecordingOwner Owner;
    std::unique_ptr<TWorld> W;

private:
    std::string FPath;
};

}  // namespace EngineTest
