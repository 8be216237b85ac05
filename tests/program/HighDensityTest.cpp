// On a high-density screen the window keeps its designed size and the map is
// shown scaled up without smoothing: every picture pixel becomes a uniform
// block of screen pixels of exactly its colour.
#include <QImage>
#include <QPixmap>

#include "ProgramFixture.h"
#include "World.h"

TEST_F(ProgramTest, WindowKeepsItsSizeAndTheMapStaysCrisp) {
    RunProgramWith([&] {
        ASSERT_EQ(Form().devicePixelRatio(), 2.0);
        EXPECT_EQ(Form().size(), QSize(592, 408));
        EXPECT_EQ(View().size(), QSize(402, 302));

        const QImage Shown = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Shown.size(), QSize(804, 604));
        TDeviceContext& Canvas = World->View().Canvas();
        int Mismatches = 0;
        int Colours = 0;
        uint32_t Previous = 0;
        for (int Y = 0; Y < Canvas.Height(); ++Y)
            for (int X = 0; X < Canvas.Width(); ++X) {
                const uint32_t Expected = Canvas.Pixel(X, Y) & 0xFFFFFF;
                Colours += Expected != Previous;
                Previous = Expected;
                for (int DY = 0; DY < 2; ++DY)
                    for (int DX = 0; DX < 2; ++DX)
                        Mismatches += (Shown.pixel(2 * X + DX, 2 * Y + DY) & 0xFFFFFF) != Expected;
            }
        EXPECT_EQ(Mismatches, 0);
        // A real picture, not one flat colour.
        EXPECT_GT(Colours, 1000);
    });
}
