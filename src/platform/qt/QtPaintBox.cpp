#include "QtPaintBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <exception>

#include "PixelRows.h"
#include "QtApplicationObject.h"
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

QRegion RegionOf(const std::vector<QRect>& Rects) {
    // Qt keeps a region as bands of rows, each band's rectangles in x order,
    // neither touching nor overlapping, and neighbouring bands of the same
    // rectangles joined. Building that band by band at once costs a fraction
    // of uniting the rectangles one after another, each union copying all
    // that came before.
    // Working space kept from call to call: the view builds a region per
    // tick, and the allocations would cost about as much as the building.
    struct TScratch {
        std::vector<int> Edges;
        std::vector<QRect> Bands;                          // the result, band after band
        std::vector<std::pair<int, int>> Spans, Previous;  // a band's columns, right end exclusive
    };
    thread_local TScratch Scratch;
    std::vector<int>& Edges = Scratch.Edges;
    std::vector<QRect>& Bands = Scratch.Bands;
    std::vector<std::pair<int, int>>& Spans = Scratch.Spans;
    std::vector<std::pair<int, int>>& Previous = Scratch.Previous;
    Edges.clear();
    Bands.clear();
    Previous.clear();
    for (const QRect& R : Rects)
        if (!R.isEmpty()) {
            Edges.push_back(R.top());
            Edges.push_back(R.top() + R.height());
        }
    if (Edges.empty()) return QRegion();
    std::sort(Edges.begin(), Edges.end());
    Edges.erase(std::unique(Edges.begin(), Edges.end()), Edges.end());
    size_t PreviousFirst = 0;       // where the previous band starts in Bands
    int PreviousBottom = INT_MIN;   // and the row below it
    for (size_t I = 0; I + 1 < Edges.size(); ++I) {
        const int Top = Edges[I], Bottom = Edges[I + 1];
        Spans.clear();
        for (const QRect& R : Rects)
            if (!R.isEmpty() && R.top() <= Top && R.top() + R.height() >= Bottom)
                Spans.emplace_back(R.left(), R.left() + R.width());
        if (Spans.empty()) continue;
        std::sort(Spans.begin(), Spans.end());
        size_t Kept = 0;
        for (size_t J = 1; J < Spans.size(); ++J)
            if (Spans[J].first <= Spans[Kept].second)
                Spans[Kept].second = std::max(Spans[Kept].second, Spans[J].second);
            else
                Spans[++Kept] = Spans[J];
        Spans.resize(Kept + 1);
        if (Top == PreviousBottom && Spans == Previous) {
            // The same columns as the band just above: it grows.
            for (size_t J = PreviousFirst; J < Bands.size(); ++J) Bands[J].setBottom(Bottom - 1);
        } else {
            PreviousFirst = Bands.size();
            for (const auto& [Left, Right] : Spans) Bands.emplace_back(Left, Top, Right - Left, Bottom - Top);
            Previous.swap(Spans);
        }
        PreviousBottom = Bottom;
    }
    QRegion Region;
    Region.setRects(Bands.data(), int(Bands.size()));
    return Region;
}

TQtPaintBoxWidget::TQtPaintBoxWidget(TQtPaintBox& Box, QWidget* Parent) : QWidget(Parent), FBox(Box) {
    setMouseTracking(true);
    // Every pixel comes from the backing image: no background to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached with Tab, not with a click: a press on the map stays what it
    // always was, and the focus stays where the mouse user left it.
    setFocusPolicy(Qt::TabFocus);
}

void TQtPaintBoxWidget::paintEvent(QPaintEvent* Event) {
    Guarded([&] { FBox.Paint(Event->region()); })();
    if (ShowsFocusRing()) PaintFocusRing(Event->region());
}

QRegion TQtPaintBoxWidget::FocusRingRegion() const {
    const QRect All = rect();
    return QRegion(All) - QRegion(All.adjusted(FocusRingWidth, FocusRingWidth, -FocusRingWidth, -FocusRingWidth));
}

void TQtPaintBoxWidget::PaintFocusRing(const QRegion& Region) {
    const QRegion Band = Region & FocusRingRegion();
    if (Band.isEmpty()) return;
    // Black, two pixels of white, black: one of the two shows against any
    // colour of the map, and the band is as plain at its corners as along
    // its sides. It lies over the frame and the picture's edge, which is
    // all the view has of its own to draw on.
    QPainter Painter(this);
    Painter.setClipRegion(Band);
    const QRect All = rect();
    const int Inner = FocusRingWidth - 1;
    Painter.fillRect(All, Qt::black);
    Painter.fillRect(All.adjusted(1, 1, -1, -1), Qt::white);
    Painter.fillRect(All.adjusted(Inner, Inner, -Inner, -Inner), Qt::black);
}

void TQtPaintBoxWidget::mousePressEvent(QMouseEvent* Event) {
    TMouseButton Button;
    if (ButtonOf(Event->button(), Button) && FBox.OnMouseDown) {
        const QPoint P = Event->position().toPoint();
        Guarded([&] { FBox.OnMouseDown(Button, ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y()); })();
    }
}

void TQtPaintBoxWidget::mouseReleaseEvent(QMouseEvent* Event) {
    TMouseButton Button;
    if (ButtonOf(Event->button(), Button) && FBox.OnMouseUp) {
        const QPoint P = Event->position().toPoint();
        Guarded([&] { FBox.OnMouseUp(Button, ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y()); })();
    }
}

namespace {
// The keys the map takes, with no modifier but Shift or the keypad's.
bool ViewKeyOf(const QKeyEvent& Event, TViewKey& Key) {
    if (Event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (Event.key()) {
    case Qt::Key_Left: Key = TViewKey::Left; return true;
    case Qt::Key_Right: Key = TViewKey::Right; return true;
    case Qt::Key_Up: Key = TViewKey::Up; return true;
    case Qt::Key_Down: Key = TViewKey::Down; return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select: Key = TViewKey::Press; return true;
    default: return false;
    }
}

// The focus came with the keys (or was handed over by the program, as
// assistive technology asks it to be), rather than back with the window.
bool ByTheKeys(Qt::FocusReason Reason) {
    return Reason == Qt::TabFocusReason || Reason == Qt::BacktabFocusReason || Reason == Qt::ShortcutFocusReason ||
           Reason == Qt::OtherFocusReason;
}
}  // namespace

void TQtPaintBoxWidget::keyPressEvent(QKeyEvent* Event) {
    TViewKey Key;
    if (!ViewKeyOf(*Event, Key)) {
        QWidget::keyPressEvent(Event);
        return;
    }
    Event->accept();
    SetKeyboardFocus(true);
    // A press held down is one press: a turn of a quiz is one key.
    if (Key == TViewKey::Press && Event->isAutoRepeat()) return;
    if (FBox.OnKey) Guarded([&] { FBox.OnKey(Key); })();
    // A screen reader speaks the state the arrow led to (or, at the map's
    // edge, the one the cursor stayed on).
    if (Key != TViewKey::Press) emit CurrentItemMoved();
}

void TQtPaintBoxWidget::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    if (!ByTheKeys(Event->reason())) {
        // Back with the window: the ring as it was when the window was left.
        if (FKeyboardFocus) update(FocusRingRegion());
        return;
    }
    SetKeyboardFocus(true);
    if (FBox.OnKey) Guarded([&] { FBox.OnKey(TViewKey::Arrive); })();
    // After Qt has told that the view took the focus: the state the cursor
    // stands on.
    QMetaObject::invokeMethod(
        this, [this] { emit CurrentItemMoved(); }, Qt::QueuedConnection);
}

void TQtPaintBoxWidget::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    // To another window the ring goes with the focus, and comes back with it.
    if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
        update(FocusRingRegion());
    else
        SetKeyboardFocus(false);
}

void TQtPaintBoxWidget::SetKeyboardFocus(bool On) {
    if (FKeyboardFocus == On) return;
    FKeyboardFocus = On;
    update(FocusRingRegion());
}

void TQtPaintBoxWidget::mouseMoveEvent(QMouseEvent* Event) {
    if (FBox.OnMouseMove) {
        const QPoint P = Event->position().toPoint();
        Guarded([&] { FBox.OnMouseMove(ShiftStateOf(Event->modifiers(), Event->buttons()), P.x(), P.y()); })();
    }
}

namespace {
// Parts of fewer pixels than this are copied straight into the picture
// being painted.
constexpr int64_t SmallCopy = 32 * 1024;
QRect QRectOf(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
}  // namespace

TQtPaintBox::TQtPaintBox(QWidget* Panel, IDisplay& Display)
    : FWidget(new TQtPaintBoxWidget(*this, Panel)), FCanvas(Display, 0, 0) {
    FCanvas.OnChanged = [this](const TRect& R) { CanvasChanged(R); };
    FCanvas.OnChangesDone = [this] { CanvasChangesDone(); };
    FCanvas.OnWritten = [this](const TRect& R) {
        if (FPainting) FWrittenInPaint += QRectOf(R);
    };
    FCanvas.OnScrolled = [this](const TRect& Source, TPoint Delta) { CanvasScrolled(Source, Delta); };
    FWidget->show();
}

void TQtPaintBox::CanvasChanged(const TRect& R) {
    if (IsRectEmpty(R)) return;
    if (FPainting) {
        // The paint that asked for it shows what lies in its own region and
        // sends the rest on afterwards.
        FChangedInPaint += QRectOf(R);
        return;
    }
    // The backing image already holds these pixels: the paint that follows
    // only has to show them.
    FQueued.push_back(QRectOf(R));
}

void TQtPaintBox::CanvasChangesDone() {
    if (FPainting || FQueued.empty()) return;
    const QRegion Queued = RegionOf(FQueued);
    FQueued.clear();
    // A hidden widget gets no paint until it is shown, and then a whole one.
    if (!FWidget || !FWidget->isVisible() || !FWidget->updatesEnabled()) return;
    FPending += Queued;
    // Shown at once, as a transfer to a window reaches the screen at once:
    // no round through the event loop, whose wake-up costs more than the
    // paint of a small piece.
    FWidget->repaint(Queued);
}

void TQtPaintBox::CanvasScrolled(const TRect& Source, TPoint Delta) {
    const QRect From = QRectOf(Source);
    const QRect To = From.translated(Delta.X, Delta.Y);
    // Qt scrolls a rectangle within itself: what it moves lands inside it,
    // and the rest of it is painted anew. Within the box around both ends
    // that is exactly this move when one end reaches each of its sides,
    // as the view's scrolls do.
    const QRect Area = From | To;
    const bool Movable = (Area.translated(Delta.X, Delta.Y) & Area) == To;
    // Qt would move the focus ring with the picture: with the ring up the
    // moved part is shown anew instead.
    if (!Movable || FPainting || !FWidget || !FWidget->isVisible() || !FWidget->updatesEnabled() ||
        FWidget->ShowsFocusRing()) {
        CanvasChanged(AddPointToRect(Source, Delta));
        CanvasChangesDone();
        return;
    }
    // What waits to be shown goes first, so that it moves with the rest.
    CanvasChangesDone();
    // Pixels still waiting to be shown move with the picture, as Qt moves
    // its own record of what is left to paint.
    const QRegion Moving = FPending & Area;
    FPending -= Area;
    FPending += Moving.translated(Delta.X, Delta.Y) & To;
    // The widget's picture on the screen moves in one go; the part of Area
    // that nothing moved into comes back as a paint of its own, which asks
    // the world for it like any uncovered part of the window.
    FWidget->scroll(Delta.X, Delta.Y, Area);
}

TQtPaintBox::~TQtPaintBox() { delete FWidget.data(); }

void TQtPaintBox::SetBounds(int X, int Y, int Width, int Height) {
    FBounds = Bounds(X, Y, Width, Height);
    FCanvas.Resize(Width, Height);
    // A new, empty backing image: nothing in it is waiting to be shown.
    FPending = QRegion();
    FQueued.clear();
    if (FWidget) {
        FWidget->setGeometry(X, Y, Width, Height);
        FWidget->update();
    }
}

TRect TQtPaintBox::ClipRect() const {
    if (FPainting) return FClip;
    return Bounds(0, 0, FBounds.Right - FBounds.Left, FBounds.Bottom - FBounds.Top);
}

void TQtPaintBox::Paint(const QRegion& Region) {
    // What the backing image already holds for this paint is shown as it is;
    // the rest was uncovered by the window system (or is shown for the first
    // time) and is asked of the world, one rectangle at a time, each added
    // to its damage as the paint's clip rectangle.
    const QRegion Exposed = Region - FPending;
    FPending -= Region;
    FChangedInPaint = QRegion();
    FWrittenInPaint = QRegion();
    FPainting = true;
    std::exception_ptr Error;
    try {
        if (OnPaint)
            for (const QRect& Part : Exposed) {
                // The world sends all its damage at once; a part it has just
                // sent for an earlier one is up to date already.
                if ((QRegion(Part) - FWrittenInPaint).isEmpty()) continue;
                FClip = Bounds(Part.x(), Part.y(), Part.width(), Part.height());
                OnPaint();
            }
    } catch (...) {
        // Reported once the paint is done: whatever the world managed to
        // send before the error is shown, here and where it sent it for
        // other places, rather than stale pixels that stay until something
        // else repaints them.
        Error = std::current_exception();
    }
    FPainting = false;
    Show(Region);
    if (Error) ReportLater(Error);
}

void TQtPaintBox::Show(const QRegion& Region) {
    // Pixels the world sent outside this paint's region (damage recorded
    // since the last tick) still have to reach the screen.
    const QRegion Later = FChangedInPaint - Region;
    FChangedInPaint = QRegion();
    FWrittenInPaint = QRegion();
    if (!Later.isEmpty() && FWidget) {
        FPending += Later;
        FWidget->update(Later);
    }
    if (FCanvas.Width() <= 0 || FCanvas.Height() <= 0) return;
    const QRect Canvas(0, 0, FCanvas.Width(), FCanvas.Height());
    // A small part is copied straight into the picture the widget is being
    // painted into (the window's backing store): setting a painter up (its
    // state, the clip of a region of many rectangles, the choice of a
    // copying routine, Qt's thread pool for tall parts whatever their
    // width) costs more than the copy itself. A big one goes through a
    // painter, which shares it out among threads.
    QPoint Offset;
    QImage* Target = FWidget ? FWidget->PaintTarget(Offset) : nullptr;
    QRegion Big;
    for (const QRect& Part : Region) {
        const QRect Inside = Part & Canvas;
        if (Target && int64_t(Inside.width()) * Inside.height() < SmallCopy)
            CopyInto(*Target, Offset, Inside);
        else
            Big += Part;
    }
    if (Big.isEmpty() || !FWidget) return;
    QPainter Painter(FWidget);
    // The backing image is 0x00RRGGBB per pixel, which RGB32 reads as opaque.
    const QImage Image(reinterpret_cast<const uchar*>(FCanvas.Pixels().data()), FCanvas.Width(), FCanvas.Height(),
                       FCanvas.Width() * 4, QImage::Format_RGB32);
    // 1:1 in device-independent pixels; on a high-density screen the painter
    // scales it up, and without smoothing the pixels stay sharp.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& Part : Big) Painter.drawImage(Part, Image, Part);
}

QImage* TQtPaintBoxWidget::PaintTarget(QPoint& Offset) const {
    // Only while Qt paints the widget into an image of 32-bit pixels, one
    // image pixel to a widget pixel, where a painter would put each pixel
    // there unchanged.
    if (sharedPainter()) return nullptr;
    QPoint Redirection;
    QPaintDevice* Device = redirected(&Redirection);
    if (!Device || Device->devType() != QInternal::Image) return nullptr;
    auto* Target = static_cast<QImage*>(Device);
    const QImage::Format Format = Target->format();
    if (Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32 &&
        Format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (Target->devicePixelRatio() != 1.0 || devicePixelRatio() != 1.0) return nullptr;
    // Writing into a shared image would make Qt copy it first.
    if (!Target->isDetached()) return nullptr;
    // A painter on the widget paints at widget point P into P minus the
    // redirection's offset.
    Offset = -Redirection;
    return Target;
}

void TQtPaintBox::CopyInto(QImage& Target, QPoint Offset, const QRect& Part) const {
    const QRect To = Part.translated(Offset) & Target.rect();
    if (To.isEmpty()) return;
    const QRect From = To.translated(-Offset);
    const uint32_t* Source = FCanvas.Pixels().data() + size_t(From.top()) * FCanvas.Width() + From.left();
    // A 32-bit image's rows are whole pixels apart.
    const size_t DestStride = size_t(Target.bytesPerLine()) / 4;
    uint32_t* Dest = reinterpret_cast<uint32_t*>(Target.bits()) + To.top() * DestStride + To.left();
    PixelRows::CopyOpaque(Dest, DestStride, Source, size_t(FCanvas.Width()), To.width(), To.height());
}

void TQtPaintBox::SetCursor(int16_t Cursor) {
    FCursor = Cursor;
    if (!FWidget) return;
    // The world sets the cursor on every pointer move; the window system is
    // asked only when the shape changes.
    const QCursor Wanted = TQtCursorTable::CursorOf(Cursor);
    if (FWidget->testAttribute(Qt::WA_SetCursor) && FWidget->cursor() == Wanted) return;
    FWidget->setCursor(Wanted);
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
