#pragma once
// A rounded rectangle drawn with a one-pixel black pen and a solid fill, as the
// notes and the link frame of the About box. It has no behaviour of its own;
// the dialog decides what the pointer over it means.
#include <QColor>
#include <QWidget>

class TRoundRect : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    explicit TRoundRect(QWidget* Parent = nullptr);

    QColor brushColor() const { return FBrush; }
    void setBrushColor(const QColor& Colour);

    // The width and height of the ellipse that rounds each corner: a quarter
    // of the shorter side.
    int CornerSize() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QColor FBrush{Qt::white};
};
