// The whole program where things go off the usual path: an error from the
// engine that is not of its own family, and the cursor chosen again at the
// tick after a press, with the pointer resting.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "HitBox.h"
#include "ProgramFixture.h"
#include "QtPaintBox.h"
#include "QtPlatform.h"
#include "QtProgramFixture.h"
#include "Room.h"
#include "World.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File << Bytes;
}

// The map with a way out over it (declared last, so found first) that leads
// to a room with a box anchored at "ZZZ", which is no number: entering that
// room fails with a conversion error.
const char* const BrokenWayOut =
    "BEGIN START\n"
    "MAPROOM START A map with a way out\n"
    "PIC map\n"
    "CONTROLBOX %000000map 0 0 780 474 MAP\n"
    "GOBOX WAYOUT 0 0 400 300 BROKEN ACTION\n"
    "ROOM BROKEN A room whose box has no place\n"
    "PIC map\n"
    "GOBOX #ZZZ 0 0 10 10 START\n";

TEST_F(ProgramTest, ErrorOutsideTheProgramsFamilyIsReportedAndTheProgramGoesOn) {
    fs::remove(DataPath() + "dat/zub_init.dat");
    WriteFile(DataPath() + "dat/zub_init.txt", BrokenWayOut);
    RunProgramWith([&] {
        ASSERT_NE(World, nullptr);
        TRoom* Start = World->CurrentRoom();
        ASSERT_NE(Start, nullptr);
        ASSERT_EQ(Start->GetID(), "START");
        ASSERT_TRUE(Fake.Boxes.Shown.empty());

        // A real press on the view: the go box changes rooms, and the new
        // room fails while it is entered.
        PressPointer({200, 150});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Fake.Boxes.Shown.empty(); }, 5000));
        EXPECT_EQ(Fake.Boxes.Shown[0].Text,
                  "'ZZZ' is not a valid integer value (GoRoom.C) (GoRoom.F) (ViewMouseDown)");
        EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Error);
        EXPECT_EQ(Fake.Boxes.Shown[0].Buttons, TMsgDlgButtons::OK);

        // The program goes on: the room stays, the hourglass is gone, the
        // window is there and the next press is handled (and fails the same
        // way).
        EXPECT_EQ(World->CurrentRoom(), Start);
        EXPECT_EQ(World->Flags() & wfBusy, 0);
        EXPECT_EQ(Fake.ScreenDouble.Current, crDefault);
        EXPECT_TRUE(Form().isVisible());
        PressPointer({100, 100});
        ASSERT_TRUE(QTest::qWaitFor([&] { return Fake.Boxes.Shown.size() == 2; }, 5000));
        EXPECT_EQ(Fake.Boxes.Shown[1].Text, Fake.Boxes.Shown[0].Text);
        EXPECT_EQ(World->Flags() & wfQuit, 0);
    });
    EXPECT_FALSE(StartupFailed);
}

// Sends a press and a release of the left button at P of the view, without
// moving the pointer.
void PressAt(QWidget& View, QPoint P) {
    for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool Down = Type == QEvent::MouseButtonPress;
        QMouseEvent Event(Type, QPointF(P), View.mapToGlobal(QPointF(P)), Qt::LeftButton,
                          Down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&View, &Event);
    }
}

bool ShowsHand(const QWidget& Widget, QPoint HotSpot) {
    return Widget.cursor().shape() == Qt::BitmapCursor && Widget.cursor().hotSpot() == HotSpot;
}

// With the Qt platform: after a press, the next tick has the view choose its
// cursor again for the resting pointer, so a box that now asks for another
// cursor shows it without the pointer moving.
class ProgramCursorRefresh : public QtProgramTest {};

TEST_F(ProgramCursorRefresh, TickAfterAPressChoosesTheCursorAgainForTheRestingPointer) {
    {
        TProgramWindows Windows;
        Windows.CreateMainWindow();
        ASSERT_FALSE(StartupFailed);
        TMainWindow& Form = *Windows.MainWindow;
        Form.tmrTick->stop();
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        ASSERT_NE(World, nullptr);
        auto* Box = dynamic_cast<TQtPaintBox*>(&World->View());
        ASSERT_TRUE(Box && Box->Widget());
        QWidget& View = *Box->Widget();

        // The pointer comes to rest over the map: the first hand.
        const QPoint Resting(200, 150);
        QCursor::setPos(View.mapToGlobal(Resting));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsHand(View, {12, 5}); }, 5000));

        // The map's box asks for the second hand from now on; a press where
        // the pointer rests leaves the cursor as it was.
        THitBox* MapBox = World->CurrentRoom()->FBoxes.FindBox("%000000map");
        ASSERT_NE(MapBox, nullptr);
        MapBox->SetCursor(curURL);
        PressAt(View, Resting);
        QTest::qWait(0);
        ASSERT_TRUE(ShowsHand(View, {12, 5}));
        ASSERT_EQ(QCursor::pos(), View.mapToGlobal(Resting));

        // The next tick: the second hand, and the pointer has not moved.
        World->Tick(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsHand(View, {13, 7}); }, 5000));
        EXPECT_EQ(QCursor::pos(), View.mapToGlobal(Resting));
        Windows.Destroy();
    }
    QCursor::setPos(0, 0);
}

}  // namespace
