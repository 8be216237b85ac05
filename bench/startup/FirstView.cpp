// Writes the tutor's first view of the map as a PNG, for the plain-Qt window
// of the start-up benchmark: the map of the shipped library scrolled to its
// bottom-right corner with the states' names on it, in the one-pixel black
// frame of the view, 402 x 302 pixels. Usage: first_view LIBRARY OUT.png
#include <QImage>
#include <cstdio>
#include <exception>

#include "ShippedLibrary.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_view LIBRARY OUT.png\n");
        return 2;
    }
    try {
        const TShippedLibrary Library(argv[1]);
        const TPoint Scroll{MapWidth - ViewWidth, MapHeight - ViewHeight};
        QImage View(ViewWidth + 2, ViewHeight + 2, QImage::Format_RGB32);
        View.fill(Qt::black);
        for (int Y = 0; Y < ViewHeight; ++Y)
            for (int X = 0; X < ViewWidth; ++X) {
                const TPoint M{Scroll.X + X, Scroll.Y + Y};
                const int Label = Library.LabelIndex(M);
                const uint32_t Colour = Label >= 0 ? Library.Colour(uint8_t(Label)) : Library.MapColour(M);
                View.setPixel(X + 1, Y + 1, 0xFF000000u | Colour);
            }
        if (!View.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "first_view: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "first_view: %s\n", Error.what());
        return 1;
    }
    return 0;
}
