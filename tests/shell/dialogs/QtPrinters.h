#pragma once
// Readable failure messages for the Qt values the dialog tests compare.
#include <QColor>
#include <QRect>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
inline void PrintTo(const QColor& Colour, std::ostream* Out) {
    *Out << "rgb(" << Colour.red() << ", " << Colour.green() << ", " << Colour.blue() << ")";
}
inline void PrintTo(const QRect& R, std::ostream* Out) {
    *Out << "(" << R.x() << ", " << R.y() << "; " << R.width() << " x " << R.height() << ")";
}
