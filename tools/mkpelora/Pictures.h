#pragma once
// The shell's pictures: the two pointing-hand cursors, the window icon and
// the About box's small map.
#include <QImage>

#include "AC8Writer.h"

// A 32 x 32 pointing hand whose fingertip is at (TipX, TipY).
QImage MakeHandCursor(int TipX, int TipY);

// The map squeezed into a Size x Size square on water.
QImage MakeIcon(const QImage& Map, int Size, QRgb Water);

// The map at Width x Height.
QImage MakeSmallMap(const QImage& Map, int Width, int Height);
