#pragma once
// The world's view on Qt: a widget inside the frame panel that shows a
// TDeviceContext's backing image and reports the mouse.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "Platform.h"

class TQtPaintBox;

// The region the rectangles cover together (they may overlap).
QRegion RegionOf(const std::vector<QRect>& Rects);

class TQtPaintBoxWidget : public QWidget {
    Q_OBJECT
public:
    TQtPaintBoxWidget(TQtPaintBox& Box, QWidget* Parent);
    // During a paint event: the image Qt is painting the widget into, and
    // the widget's place in it, when a copy straight into it shows what a
    // painter drawing the backing image would; nil otherwise.
    QImage* PaintTarget(QPoint& Offset) const;
    // Whether the focus ring is drawn: the view has the keyboard focus and
    // the keys brought it there or have been used on it since.
    bool ShowsFocusRing() const { return FKeyboardFocus && hasFocus(); }
    // The pixels the focus ring covers: a band FocusRingWidth wide round the
    // picture, the black frame's pixel included.
    QRegion FocusRingRegion() const;
    static constexpr int FocusRingWidth = 4;

signals:
    // The keyboard moved the view's current item, or brought the focus to
    // the view: what assistive technology follows (QtAccessible).
    void CurrentItemMoved();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void SetKeyboardFocus(bool On);
    void PaintFocusRing(const QRegion& Region);

    TQtPaintBox& FBox;
    bool FKeyboardFocus = false;
};

class TQtPaintBox : public IPaintBox {
public:
    TQtPaintBox(QWidget* Panel, IDisplay& Display);
    ~TQtPaintBox() override;

    void SetBounds(int X, int Y, int Width, int Height) override;
    TRect BoundsRect() const override { return FBounds; }
    TDeviceContext& Canvas() override { return FCanvas; }
    TRect ClipRect() const override;
    void SetCursor(int16_t Cursor) override;
    int16_t Cursor() const override { return FCursor; }
    TPoint ScreenToClient(TPoint P) const override;

    // The widget, while the panel still holds it.
    QWidget* Widget() const { return FWidget; }

    // The part of the widget whose new pixels are in the backing image and
    // wait for Qt's next paint to reach the screen.
    const QRegion& PendingRegion() const { return FPending; }

private:
    friend class TQtPaintBoxWidget;
    // Asks the world for what Region needs and shows it; an error of the
    // world's paint goes to the default error report, after the region was
    // shown as the backing image holds it.
    void Paint(const QRegion& Region);
    // Shows Region from the backing image, and sends on what the world
    // drew elsewhere meanwhile.
    void Show(const QRegion& Region);
    // Copies Part of the backing image into Target at Offset, opaque.
    void CopyInto(QImage& Target, QPoint Offset, const QRect& Part) const;
    void CanvasChanged(const TRect& R);
    void CanvasChangesDone();
    void CanvasScrolled(const TRect& Source, TPoint Delta);

    QPointer<TQtPaintBoxWidget> FWidget;
    TDeviceContext FCanvas;
    TRect FBounds;
    TRect FClip;
    bool FPainting = false;
    // What the canvas reported changed, and what it was sent, while a paint
    // asked the world for pixels.
    QRegion FChangedInPaint;
    QRegion FWrittenInPaint;
    // Reported and not yet handed to Qt, and handed to Qt and not yet painted.
    std::vector<QRect> FQueued;
    QRegion FPending;
    int16_t FCursor = crDefault;
};

// The frame panel the world makes its view in.
class TQtFrame : public IFrame {
public:
    TQtFrame(QWidget* Panel, IDisplay& Display) : FPanel(Panel), FDisplay(Display) {}
    std::unique_ptr<IPaintBox> CreatePaintBox() override;
    void SetSize(int Width, int Height) override;
    QWidget* Panel() const { return FPanel; }

private:
    QPointer<QWidget> FPanel;
    IDisplay& FDisplay;
};

// Button and keyboard state of a Qt mouse event as the program's shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
