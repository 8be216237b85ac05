#pragma once
// Text conversions between the program's 8-bit strings (UTF-8) and Qt's.
#include <QString>
#include <string>

inline QString ToQString(const std::string& Text) {
    return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}
inline std::string FromQString(const QString& Text) { return Text.toUtf8().toStdString(); }
