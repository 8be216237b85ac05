#include "QtPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "QtPlatform.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState Shift = 0;
    if (Modifiers & Qt::ShiftModifier) Shift |= ssShift;
    if (Modifiers & Qt::AltModifier) Shift |= ssAlt;
    if (Modifiers & Qt::ControlModifier) Shift |= ssCtrl;
    if (Buttons & Qt::LeftButton) Shift |= ssLeft;
    if (Buttons & Qt::RightButton) Shift |= ssRight;
    if (Buttons & Qt::MiddleButton) Shift |= ssMiddle;
    return Shift;
}

namespace {
bool ButtonOf(Qt::MouseButton Qt, TMouseButton& Button) {
    switch (Qt) {
    case Qt::LeftButton: Button = TMouseButton::Left; return true;
    case Qt::RightButton: Button = TMouseButton::Right; return true;
    case Qt::MiddleButton: Button = TMouseButton::Middle; return true;
    default: return false;
    }
}
}  // namespace

TQtPaintBoxWidget::TQtPaintBoxWidget(TQtPaintBox& Box, QWidget* Parent) : QWidget(Parent), FBox(Box) {
    setMouseTracking(true);
    // Every pixel comes from the backing image: no background to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQtPaintBoxWidget::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    FBox.Paint(Event->rect(), Painter);
}

void TQtPaintBoxWidget::mousePressEvent(QMouseEvent* Event) {
    TMouseButton Button;
    if (ButtonOf(Event->button(), Button) && FBox.OnMouseDown) {
        const QPoint P = Event->position().toPoint();
        FBox.OnMouseDown(Button, ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }
}

void TQtPaintBoxWidget::mouseReleaseEvent(QMouseEvent* Event) {
    TMouseButton Button;
    if (ButtonOf(Event->button(), Button) && FBox.OnMouseUp) {
        const QPoint P = Event->position().toPoint();
        FBox.OnMouseUp(Button, ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }
}

void TQtPaintBoxWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (FBox.OnMouseMove) {
        const QPoint P = Event->position().toPoint();
        FBox.OnMouseMove(ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }
}

TQtPaintBox::TQtPaintBox(QWidget* Panel, IDisplay& Display)
    : FWidget(new TQtPaintBoxWidget(*this, Panel)), FCanvas(Display, 0, 0) {
    FCanvas.OnChanged = [this](const TRect& R) {
        // What the paint itself draws is shown by that same paint.
        if (FWidget && !FPainting) FWidget->update(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    };
    FWidget->show();
}

TQtPaintBox::~TQtPaintBox() { delete FWidget.data(); }

void TQtPaintBox::SetBounds(int X, int Y, int Width, int Height) {
    FBounds = Bounds(X, Y, Width, Height);
    FCanvas.Resize(Width, Height);
    if (FWidget) {
        FWidget->setGeometry(X, Y, Width, Height);
        FWidget->update();
    }
}

TRect TQtPaintBox::ClipRect() const {
    if (FPainting) return FClip;
    return Bounds(0, 0, FBounds.Right - FBounds.Left, FBounds.Bottom - FBounds.Top);
}

void TQtPaintBox::Paint(const QRect& Clip, QPainter& Painter) {
    FClip = Bounds(Clip.x(), Clip.y(), Clip.width(), Clip.height());
    FPainting = true;
    try {
        if (OnPaint) OnPaint();
    } catch (...) {
        FPainting = false;
        throw;
    }
    FPainting = false;
    if (FCanvas.Width() <= 0 || FCanvas.Height() <= 0) return;
    // The backing image is 0x00RRGGBB per pixel, which RGB32 reads as opaque.
    const QImage Image(reinterpret_cast<const uchar*>(FCanvas.Pixels().data()), FCanvas.Width(), FCanvas.Height(),
                       FCanvas.Width() * 4, QImage::Format_RGB32);
    // 1:1 in device-independent pixels; on a high-density screen the painter
    // scales it up, and without smoothing the pixels stay sharp.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.drawImage(Clip, Image, Clip);
}

void TQtPaintBox::SetCursor(int16_t Cursor) {
    FCursor = Cursor;
    if (FWidget) FWidget->setCursor(TQtCursorTable::CursorOf(Cursor));
}

TPoint TQtPaintBox::ScreenToClient(TPoint P) const {
    if (!FWidget) return P;
    const QPoint Local = FWidget->mapFromGlobal(QPoint(P.X, P.Y));
    return {Local.x(), Local.y()};
}

std::unique_ptr<IPaintBox> TQtFrame::CreatePaintBox() {
    return std::make_unique<TQtPaintBox>(FPanel.data(), FDisplay);
}

void TQtFrame::SetSize(int Width, int Height) {
    if (FPanel) FPanel->resize(Width, Height);
}
