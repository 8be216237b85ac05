// The window's palette, the instance message, the cursors and the icon.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTest>

#include <algorithm>

#include "AC8Lib.h"
#include "EngineHost.h"
#include "ProgramFixture.h"
#include "QtPlatform.h"
#include "QtProgramFixture.h"
#include "ScreenCursor.h"
#include "World.h"

namespace {
// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return false;
    }
    int Paints = 0;
};
}  // namespace

struct TRealizeCase {
    unsigned SystemChanges;  // what realising reports
    unsigned Returned;       // low 16 bits
    bool Repainted;
};

class RealizeTest : public ProgramTest, public ::testing::WithParamInterface<TRealizeCase> {};

TEST_P(RealizeTest, RealisesTheLibraryPaletteAndRepaintsOnlyWhenColoursChanged) {
    const TRealizeCase& Case = GetParam();
    RunProgramWith([&] {
        QApplication::processEvents();
        TPaintCounter Counter;
        Form().installEventFilter(&Counter);
        Fake.DisplayDouble.RealizeChanges = Case.SystemChanges;
        const HPALETTE Before = Form().Canvas().SelectedPalette();
        EXPECT_EQ(Form().RealizeMainPalette(), Case.Returned);
        // The palette it selected is put back.
        EXPECT_EQ(Form().Canvas().SelectedPalette(), Before);
        QApplication::processEvents();
        EXPECT_EQ(Counter.Paints > 0, Case.Repainted);
        Form().removeEventFilter(&Counter);
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, RealizeTest,
                         ::testing::Values(TRealizeCase{0, 0, false}, TRealizeCase{17, 17, true},
                                           TRealizeCase{0x10000, 0, false}, TRealizeCase{0x20003, 3, true}));

TEST_F(ProgramTest, AnotherWindowsPaletteRemapsTheColoursWithoutARepaint) {
    RunProgramWith([&] {
        QApplication::processEvents();
        TPaintCounter Counter;
        Form().installEventFilter(&Counter);
        TDeviceContext& Canvas = Form().Canvas();

        // Its own realisation is no news to the window.
        Form().WMPaletteChanged(&Form());
        EXPECT_EQ(Canvas.ColourUpdates(), 0u);

        QObject Other;
        Form().WMPaletteChanged(&Other);
        EXPECT_EQ(Canvas.ColourUpdates(), 1u);
        EXPECT_EQ(Canvas.UpdatedPalette(), AC8Library->GetHPal());
        EXPECT_EQ(Canvas.SelectedPalette(), HPALETTE(0));
        QApplication::processEvents();
        EXPECT_EQ(Counter.Paints, 0);
        Form().removeEventFilter(&Counter);
    });
}

TEST_F(ProgramTest, PaletteCallsWithoutALibraryDoNothing) {
    TEngineHost Idle;
    TMainWindow Alone(Idle);
    ASSERT_EQ(AC8Library, nullptr);
    Fake.DisplayDouble.RealizeChanges = 9;
    EXPECT_EQ(Alone.RealizeMainPalette(), 0u);
    Alone.WMQueryNewPalette();
    Alone.WMPaletteChanged(nullptr);
    EXPECT_EQ(Alone.Canvas().ColourUpdates(), 0u);
    EXPECT_EQ(Alone.Canvas().SelectedPalette(), HPALETTE(0));
}

TEST_F(ProgramTest, ClosedLibraryReportsItsErrorWhenTheApplicationIsActivated) {
    TEngineHost Idle;
    TMainWindow Alone(Idle);
    TAC8Library Closed;
    AC8Library = &Closed;
    EXPECT_THROW(Alone.RealizeMainPalette(), AC8Exception);
    EXPECT_TRUE(Fake.Boxes.Shown.empty());
    // What nobody catches reaches the platform's error report.
    Alone.AppActivate();
    AC8Library = nullptr;
    ASSERT_EQ(Fake.Boxes.Shown.size(), 1u);
    EXPECT_EQ(Fake.Boxes.Shown[0].Text, "GetHPal: global palette unavailable");
    EXPECT_EQ(Fake.Boxes.Shown[0].Type, TMsgDlgType::Error);
}

// The window wears its icon in the sizes title bars, task bars and switchers
// show (up to twice the usual on a doubled screen), and in none larger: the
// window system is handed a copy of every size the window carries. The
// desktop's large views take the installed 128 and 256 (the package tests).
TEST_F(ProgramTest, IconCarriesEverySizeAWindowShowsAndNoLarger) {
    RunProgramWith([&] {
        const QList<QSize> Sizes = Form().windowIcon().availableSizes();
        for (int Size : {16, 24, 32, 48, 64}) EXPECT_TRUE(Sizes.contains(QSize(Size, Size))) << Size;
        for (const QSize& Size : Sizes) EXPECT_LE(std::max(Size.width(), Size.height()), 64) << Size.width();
        EXPECT_EQ(Sizes.size(), 5);
    });
}

// With the Qt platform the pointing hands are real cursors, and the About
// link wears the second one.
class ProgramCursors : public QtProgramTest {};

TEST_F(ProgramCursors, HandsComeFromTheResourcesAndTheAboutLinkWearsTheSecond) {
    {
        TProgramWindows Windows;
        Windows.CreateMainWindow();
        Windows.CreateDialogs();
        ASSERT_FALSE(StartupFailed);
        struct THand {
            int16_t Number;
            QPoint HotSpot;
            const char* Resource;
        };
        for (const THand& Hand : {THand{1, {12, 5}, ":/cursors/3000.png"}, THand{2, {13, 7}, ":/cursors/3001.png"}}) {
            const QCursor Cursor = TQtCursorTable::CursorOf(Hand.Number);
            EXPECT_EQ(Cursor.shape(), Qt::BitmapCursor);
            EXPECT_EQ(Cursor.hotSpot(), Hand.HotSpot);
            EXPECT_EQ(Cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                      QImage(Hand.Resource).convertToFormat(QImage::Format_ARGB32));
        }
        // The dialog makes its controls when it is first shown.
        Windows.DlgAbout->show();
        auto* Link = Windows.DlgAbout->findChild<QLabel*>("lblURL");
        ASSERT_NE(Link, nullptr);
        EXPECT_EQ(Link->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(Link->cursor().hotSpot(), QPoint(13, 7));
        // The About picture is the drawn map, not the plain stand-in.
        const QImage Picture = AboutPicture().toImage();
        EXPECT_EQ(Picture.size(), QSize(84, 53));
        EXPECT_EQ(Picture.convertToFormat(QImage::Format_RGB32),
                  QImage(":/pictures/about_map.png").convertToFormat(QImage::Format_RGB32));
        Windows.Destroy();
    }
}
