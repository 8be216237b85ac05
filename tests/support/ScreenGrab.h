#pragma once
// What the screen shows of a window, read from its backing store: a read
// does not repaint, so it holds what was last painted and flushed there.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Area of the top-level Window, in the window's co-ordinates.
inline QImage ShownOnScreen(QWidget& Window, const QRect& Area) {
    return Window.screen()
        ->grabWindow(Window.winId(), Area.x(), Area.y(), Area.width(), Area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The whole of Part, a widget inside Window.
inline QImage ShownOnScreen(QWidget& Window, QWidget& Part) {
    return ShownOnScreen(Window, QRect(Part.mapTo(&Window, QPoint(0, 0)), Part.size()));
}
