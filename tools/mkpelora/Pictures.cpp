/*
 * Draws the shell's small pictures with Qt. The hand cursor is one path of rounded rectangles
 * united into a single outline, drawn hard-edged in black and white on a transparent 32 x 32
 * image, with three crease lines added afterwards. The icon and the small map are both smooth
 * reductions of a map image already drawn. The icon keeps the map's shape and centres it on water,
 * while the small map is stretched to the size asked for.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

QImage MakeHandCursor(int TipX, int TipY) {
    QImage Image(32, 32, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    // One outline: the raised index finger, three folded fingers, the palm
    // and the thumb, all joined before they are drawn.
    auto Rounded = [](double X, double Y, double W, double H, double R) {
        QPainterPath P;
        P.addRoundedRect(QRectF(X, Y, W, H), R, R);
        return P;
    };
    // X is the finger's left edge. The finger is 5 wide, so its middle column falls on TipX and
    // its rounded top on TipY.
    const double X = TipX - 2.5, Y = TipY;
    QPainterPath Hand = Rounded(X, Y, 5, 16, 2.5);
    Hand = Hand.united(Rounded(X + 4, Y + 7, 5, 9, 2.5));
    Hand = Hand.united(Rounded(X + 8, Y + 8, 5, 8, 2.5));
    Hand = Hand.united(Rounded(X + 12, Y + 9, 5, 8, 2.5));
    Hand = Hand.united(Rounded(X, Y + 12, 17, 10, 3));
    Hand = Hand.united(Rounded(X - 6, Y + 10, 8, 5, 2.5));
    Hand = Hand.united(Rounded(X - 3, Y + 12, 6, 6, 2));
    QPainter Painter(&Image);
    // With antialiasing off, every outline pixel is fully black and every inside pixel fully
    // white. The rest stays transparent.
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(Qt::black, 1));
    Painter.setBrush(Qt::white);
    Painter.drawPath(Hand);
    // The creases between the folded fingers.
    Painter.drawLine(QPointF(X + 4, Y + 12), QPointF(X + 4, Y + 15));
    Painter.drawLine(QPointF(X + 8, Y + 12), QPointF(X + 8, Y + 15));
    Painter.drawLine(QPointF(X + 12, Y + 12), QPointF(X + 12, Y + 15));
    Painter.end();
    return Image;
}

QImage MakeIcon(const QImage& Map, int Size, QRgb Water) {
    QImage Icon(Size, Size, QImage::Format_ARGB32);
    Icon.fill(Water);
    // H keeps the map's proportions at the square's width, and integer division rounds it down.
    // For a 780 x 474 map and Size 32, H = 15168 / 780 = 19, drawn from row (32 - 19) / 2 = 6,
    // with water left above and below.
    int W = Size, H = Size * Map.height() / Map.width();
    QImage Small = Map.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter Painter(&Icon);
    Painter.drawImage((Size - W) / 2, (Size - H) / 2, Small);
    Painter.end();
    return Icon;
}

QImage MakeSmallMap(const QImage& Map, int Width, int Height) {
    // The map is stretched to exactly Width x Height whatever its shape, then made opaque RGB32.
    return Map.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}
