#include "QuizSettings.h"

#include "Startup.h"

namespace {
const char* const ClockValue = "Clock";
const char* const ResultsValue = "Results";

// Runs Use on the program's open key; settings that cannot be opened or
// written only cost the user's choice.
template <typename TUse>
void WithProgramKey(TUse Use) {
    if (!Settings || !Settings->OpenKey(ProgramKey, true)) return;
    try {
        Use(*Settings);
    } catch (const Exception&) {
    }
    Settings->CloseKey();
}

bool ReadSwitch(const char* Name) {
    bool On = false;
    WithProgramKey([&](ISettings& Key) {
        // A missing value raises too: off.
        On = Key.ReadBool(Name);
    });
    return On;
}

void WriteSwitch(const char* Name, bool On) {
    WithProgramKey([&](ISettings& Key) { Key.WriteBool(Name, On); });
}
}  // namespace

bool ReadClockSetting() { return ReadSwitch(ClockValue); }
void WriteClockSetting(bool On) { WriteSwitch(ClockValue, On); }
bool ReadResultsSetting() { return ReadSwitch(ResultsValue); }
void WriteResultsSetting(bool On) { WriteSwitch(ResultsValue, On); }

void ReadBestSettings(TQuizBests& Bests, const TQuizBests::TWarn& Warn) {
    WithProgramKey([&](ISettings& Key) { Bests.Read(Key, Warn); });
}

void WriteBestSetting(const TQuizBests& Bests, const TBestKey& Key) {
    WithProgramKey([&](ISettings& Open) { Bests.Write(Open, Key); });
}
