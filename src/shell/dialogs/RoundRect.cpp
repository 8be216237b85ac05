#include "RoundRect.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

TRoundRect::TRoundRect(QWidget* Parent) : QWidget(Parent) {}

void TRoundRect::setBrushColor(const QColor& Colour) {
    if (FBrush == Colour) return;
    FBrush = Colour;
    update();
}

int TRoundRect::CornerSize() const { return std::min(width(), height()) / 4; }

void TRoundRect::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setPen(QPen(Qt::black, 1));
    Painter.setBrush(FBrush);
    // The pen runs along the inside of the widget, so the outline ends on the
    // last pixel row and column rather than past them.
    const qreal Radius = CornerSize() / 2.0;
    Painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), Radius, Radius);
}
