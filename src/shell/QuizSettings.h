#pragma once
// The quiz's own settings in the program's key: whether quizzes are timed,
// and the best result of each kind of timed quiz. Read when the window is
// made; each is written the moment it changes, so neither is lost to a
// signal or a crash.
#include <string>

#include "Quiz.h"

// The per-user settings' "Clock" value; off when missing or of another kind.
bool ReadClockSetting();
void WriteClockSetting(bool On);
// "Results": the results view comes up by itself when a quiz ends; off when
// missing or of another kind.
bool ReadResultsSetting();
void WriteResultsSetting(bool On);

// Every kind's best; a stored value that is no best is ignored and reported
// to Warn.
void ReadBestSettings(TQuizBests& Bests, const TQuizBests::TWarn& Warn);
// Key's best as Bests holds it.
void WriteBestSetting(const TQuizBests& Bests, const TBestKey& Key);
