// The names on the map in the program's language: the real program started
// in Spanish shows the Spanish label set on the map in Explore, started in
// English the English one, as the screen shows them.
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "AC8Lib.h"
#include "HotImage.h"
#include "LabelSet.h"
#include "MapRoom.h"
#include "ProgramFixture.h"
#include "World.h"

using namespace MapTables;

namespace {

class LanguageTest : public ProgramTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FSaved = QLocale();
        ProgramTest::SetUp();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        QLocale::setDefault(FSaved);
    }
    // The view's picture as the screen shows it.
    QImage Screen() {
        Activate();
        Fake.ClockDouble.Ticks += 55;
        Form().tmrTickTimer();
        Settle();
        return ShownView();
    }
    // Of State's label in Set, the ink pixels inside the view: how many, and
    // how many of them the screen shows in the ink's colour.
    struct TShown {
        int Ink = 0;
        int Shown = 0;
    };
    TShown LabelOnScreen(const QImage& Picture, const TLabelSet& Set, int State) {
        std::unique_ptr<THotImage> Atlas = THotImage::CreateNamed(*AC8Library, Set.Image);
        TAC8ImageData& Pixels = *Atlas->Surface();
        const auto& Table = *AC8Library->ColorTable();
        const TRect& R = Set.Rects[size_t(State)];
        TShown Result;
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X) {
                const uint8_t Index = Pixels.GetPixel({X, Y});
                const QRgb Colour = qRgb(Table[Index * 4 + 2], Table[Index * 4 + 1], Table[Index * 4]);
                if (int(Index) == Pixels.GetTransparentColour() || qGray(Colour) > 100) continue;  // not ink
                // The picture lies one pixel inside the view's frame.
                const TPoint P = AddPoint(SubtractPoint(Set.Positions[size_t(State)], R.TopLeft()), {X, Y});
                const int VX = P.X - Map().FScrollX + 1, VY = P.Y - Map().FScrollY + 1;
                if (VX < 1 || VY < 1 || VX > ViewWidth || VY > ViewHeight) continue;
                ++Result.Ink;
                Result.Shown += Picture.pixel(VX, VY) == Colour;
            }
        return Result;
    }

private:
    QLocale FSaved;
};

TEST_P(LanguageTest, ExploreShowsTheStateNamesOfTheProgramsLanguage) {
    const std::string Locale = GetParam();
    const bool Spanish = Locale.rfind("es", 0) == 0;
    QLocale::setDefault(QLocale(QString::fromStdString(Locale)));
    RunProgramWith([&] {
        ASSERT_TRUE(Form().rbExplore->isChecked());
        const TLabelSet Shown = ReadLabelSet(*AC8Library, LabelLanguageOf(Locale));
        const TLabelSet Other = ReadLabelSet(*AC8Library, Spanish ? "" : "es");
        EXPECT_EQ(Shown.Image, Spanish ? "names_es" : "names");
        EXPECT_EQ(Map().FLabels.Image, Shown.Image);
        const QImage Picture = Screen();
        // Every label of the language in view is on the screen, whole.
        int Labels = 0;
        for (int S = 0; S < MapTables::StateCount; ++S) {
            const TShown L = LabelOnScreen(Picture, Shown, S);
            if (L.Ink == 0) continue;
            ++Labels;
            EXPECT_EQ(L.Shown, L.Ink) << StateNames[S];
        }
        EXPECT_GE(Labels, 15);
        // Names that differ between the languages: the other language's
        // label is not there ("LUISIANA" against "LOUISIANA", "MISISIPI",
        // "CAROLINA DEL NORTE", "CAROLINA DEL SUR").
        for (int S : {15, 21, 30, 37}) {
            const TShown L = LabelOnScreen(Picture, Other, S);
            ASSERT_GT(L.Ink, 20) << StateNames[S] << " is out of view";
            EXPECT_LT(L.Shown, L.Ink * 3 / 4) << StateNames[S];
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, testing::Values("es_ES", "es_MX", "en_US", "C", "de_DE"));

}  // namespace
