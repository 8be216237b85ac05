/*
 * Out-of-line helpers of the program fixture. SetUp copies the shipped library and init script
 * into a temporary developer folder and primes the fake registry and clock. RunProgramWith shows
 * the main form before running the test's loop. The pointer helpers turn picture points into mouse
 * events on the view widget. Aims is computed once per fixture: it combines the map room's scroll
 * rule with a distance transform of each state's silhouette in the nations atlas to find a deep
 * point that can be pressed while the map holds still.
 */
#include "ProgramFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <stdexcept>

#include "AC8Lib.h"
#include "HotImage.h"
#include "MapRoom.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "ScreenGrab.h"
#include "ShellTestSupport.h"
#include "World.h"

namespace fs = std::filesystem;
using namespace MapTables;

void ProgramTest::SetUp() {
    // Start-up state is reset both before and after each test, so no test sees what an earlier one
    // left behind.
    ResetStartupState();
    const fs::path App = PELORA_APP_DIR;
    fs::create_directories(DataPath() + "dat");
    fs::copy_file(App / "pelora.ac8", DataPath() + "pelora.ac8");
    fs::copy_file(App / "dat" / "zub_init.dat", DataPath() + "dat/zub_init.dat");
    // The data come from the developer folder; the About box stays away
    // unless a test asks for it.
    Fake.Registry.Keys.insert(CompanyKey);
    // Home.Path() ends with a separator, since DataPath appends "pelora/" to it directly. Dropping
    // its last character gives DevHome the folder without that separator.
    Fake.Registry.Strings[CompanyKey]["DevHome"] = Home.Path().substr(0, Home.Path().size() - 1);
    Fake.Registry.Keys.insert(ProgramKey);
    Fake.Registry.Numbers[ProgramKey]["SplashScreen"] = 0;
    Fake.ClockDouble.Ticks = 1000;
}

void ProgramTest::TearDown() {
    // The windows are destroyed before the start-up state is reset.
    Windows.Destroy();
    ResetStartupState();
}

void ProgramTest::RunProgramWith(std::function<void()> Loop) {
    RunProgram(Windows.Steps([&] {
        Form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
        Loop();
    }));
}

void ProgramTest::Activate() {
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
}

void ProgramTest::Settle() {
    // A single pass may post new events while handling earlier ones. Repeating the pass lets those
    // run too.
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
}

QImage ProgramTest::ShownView() { return ShownOnScreen(Form(), View()); }

bool ProgramTest::InView(int State) {
    const TMapRoom& Room = Map();
    // The state's cell is moved to its place on the map and must lie within the scrolled window,
    // whose top-left corner is (FScrollX, FScrollY) and whose size is ViewWidth x ViewHeight.
    const TRect R = MoveRectTo(NationRects[size_t(State)], MapPositions[size_t(State)]);
    return R.Left >= Room.FScrollX && R.Top >= Room.FScrollY && R.Right <= Room.FScrollX + ViewWidth &&
           R.Bottom <= Room.FScrollY + ViewHeight;
}

TMapRoom& ProgramTest::Map() {
    // This throws when there is no world, or when the current room is not a TMapRoom.
    auto* Room = World ? dynamic_cast<TMapRoom*>(World->CurrentRoom()) : nullptr;
    if (!Room) throw std::runtime_error("the map room is not the current room");
    return *Room;
}

QWidget& ProgramTest::View() {
    auto* Box = dynamic_cast<TQtPaintBox*>(&World->View());
    if (!Box || !Box->Widget()) throw std::runtime_error("the world has no view on the screen");
    return *Box->Widget();
}

namespace {
// The picture lies one pixel inside the view's black frame.
constexpr TPoint PictureOrigin{1, 1};

void SendMouse(QWidget& Widget, QEvent::Type Type, TPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
    // Picture co-ordinates are shifted by the frame, so picture point (10, 20) reaches the widget
    // at (11, 21).
    const QPointF Local(P.X + PictureOrigin.X, P.Y + PictureOrigin.Y);
    QMouseEvent Event(Type, Local, Widget.mapToGlobal(Local), Button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(&Widget, &Event);
}
}  // namespace

void ProgramTest::MovePointer(TPoint P) { SendMouse(View(), QEvent::MouseMove, P, Qt::NoButton, Qt::NoButton); }

void ProgramTest::PressPointer(TPoint P) {
    SendMouse(View(), QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
    // The press and release at the same point make one left click.
    SendMouse(View(), QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton);
}

void ProgramTest::PointAtState(int State) {
    const TPoint V = Aims()[size_t(State)].ViewPoint;
    // The first move scrolls the map for this place of the pointer; the
    // second finds it still and looks at what is under the pointer now.
    MovePointer(V);
    MovePointer(V);
}

void ProgramTest::PressOnState(int State) {
    PointAtState(State);
    PressPointer(Aims()[size_t(State)].ViewPoint);
}

void ProgramTest::ClickListItem(int Index) { ClickListRow(Form().lbxCountries, Index); }

namespace {
// Where the map scrolls for the pointer at Pos of the view (the map room's
// rule: margins scroll fully to their side, the middle in proportion).
int ScrollFor(int Pos, int Margin, int ViewSize, int MapSize) {
    // For example, with ViewSize 400, Margin 40 and MapSize 780: Pos 20 scrolls to 0, Pos 370
    // scrolls to 380, and Pos 200 scrolls to 160 * 380 / 320 = 190.
    if (Pos < Margin) return 0;
    if (Pos >= ViewSize - Margin) return MapSize - ViewSize;
    return (Pos - Margin) * (MapSize - ViewSize) / (ViewSize - 2 * Margin);
}

// For every map co-ordinate the view co-ordinate that shows it with the map
// still, or -1 where no place of the pointer does.
std::vector<int> StillPlaces(int ViewSize, int Margin, int MapSize) {
    std::vector<int> Place(size_t(MapSize), -1);
    for (int V = 0; V < ViewSize; ++V) {
        // Several view positions inside a margin show the same map column. The first one found in
        // this loop is kept.
        const int M = V + ScrollFor(V, Margin, ViewSize, MapSize);
        if (M >= 0 && M < MapSize && Place[size_t(M)] < 0) Place[size_t(M)] = V;
    }
    return Place;
}
}  // namespace

const std::array<TMapAim, MapTables::StateCount>& ProgramTest::Aims() {
    // The result depends only on the atlas and the tables, so it is computed on the first call and
    // cached.
    if (FAimsFound) return FAims;
    const int MapWidth = 780, MapHeight = 474;
    const std::vector<int> PlaceX = StillPlaces(ViewWidth, 40, MapWidth);
    const std::vector<int> PlaceY = StillPlaces(ViewHeight, 30, MapHeight);
    std::unique_ptr<THotImage> Nations = THotImage::CreateNamed(*AC8Library, "nations");
    TAC8ImageData& Atlas = *Nations->Surface();
    for (int State = 0; State < MapTables::StateCount; ++State) {
        const TRect Cell = NationRects[size_t(State)];
        const int W = RectWidth(Cell), H = RectHeight(Cell);
        // Distance of each silhouette pixel to the nearest pixel outside it,
        // counted in steps to the eight neighbours (two passes).
        std::vector<int> Depth(size_t(W) * H, 0);
        auto At = [&](int X, int Y) -> int {
            return X < 0 || Y < 0 || X >= W || Y >= H ? 0 : Depth[size_t(Y) * W + X];
        };
        // The forward pass looks at the left, upper, upper-left and upper-right neighbours. At()
        // treats anything outside the cell as depth 0, so the cell's edge counts as outside the
        // silhouette.
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                if (Atlas.GetPixel({Cell.Left + X, Cell.Top + Y}) == NationColours[size_t(State)])
                    Depth[size_t(Y) * W + X] =
                        1 + std::min({At(X - 1, Y), At(X, Y - 1), At(X - 1, Y - 1), At(X + 1, Y - 1)});
        // The backward pass completes the eight-neighbour distance from the right and lower side.
        // Pixels outside the silhouette stay 0.
        for (int Y = H - 1; Y >= 0; --Y)
            for (int X = W - 1; X >= 0; --X) {
                int& D = Depth[size_t(Y) * W + X];
                if (D) D = std::min({D, 1 + At(X + 1, Y), 1 + At(X, Y + 1), 1 + At(X + 1, Y + 1), 1 + At(X - 1, Y + 1)});
            }
        int Best = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const TPoint M = AddPoint(MapPositions[size_t(State)], TPoint{X, Y});
                // Silhouette pixels lying beyond the map's edge cannot be shown and are skipped.
                if (M.X >= MapWidth || M.Y >= MapHeight) continue;
                const int VX = PlaceX[size_t(M.X)], VY = PlaceY[size_t(M.Y)];
                // The strict comparison keeps the first deepest pixel in scan order. Pixels that
                // no still pointer position reaches are passed over.
                if (VX < 0 || VY < 0 || At(X, Y) <= Best) continue;
                Best = At(X, Y);
                FAims[size_t(State)] = {M, {VX, VY}};
            }
        // Best stays 0 only when no pixel of the state can be reached with the map still.
        if (Best == 0) throw std::runtime_error(std::string("no place to press ") + StateNames[size_t(State)]);
    }
    FAimsFound = true;
    return FAims;
}

std::string ProgramTest::Instructions() const {
    return FromQString(Windows.MainWindow->lblInstructions->text());
}

std::string ProgramTest::Score() const { return FromQString(Windows.MainWindow->lblScore->text()); }

std::vector<int> ProgramTest::MarkedItems() {
    std::vector<int> Marked;
    for (int I = 0; I < Form().ItemCount(); ++I)
        if (Form().IsMarked(I)) Marked.push_back(I);
    return Marked;
}
