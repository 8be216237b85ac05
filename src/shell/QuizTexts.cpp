#include "QuizTexts.h"

#include <QCoreApplication>

namespace {
// A text with a count comes in the running language's plural forms; without
// a translation the English source's "(s)" follows English: no "s" for one.
QString EnglishPlural(QString Text, int32_t Count) {
    return Text.replace(QLatin1String("(s)"), Count == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

std::string CountedText(const char* Source, int32_t Count) {
    return EnglishPlural(QCoreApplication::translate("TQuiz", Source, nullptr, Count), Count).toStdString();
}

std::string ScoreText(int32_t Right, int32_t Turns, int32_t Total) {
    const int32_t ToGo = Total - Turns;
    const QString Taken = EnglishPlural(QCoreApplication::translate("TQuiz", "%n turn(s)", nullptr, Turns), Turns);
    const QString Left = EnglishPlural(QCoreApplication::translate("TQuiz", "%n turn(s) to go", nullptr, ToGo), ToGo);
    //: The score line: %n right answers out of %1 (the turns taken, "%n turn(s)"), %2 (the turns to go).
    const QString Line = QCoreApplication::translate("TQuiz", "%n right out of %1, %2", nullptr, Right);
    return Line.arg(Taken, Left).toStdString();
}
