#pragma once
// Fontconfig's configuration, read ahead on a thread of its own.
#include <thread>

// Fontconfig reads its whole configuration (on a Debian desktop some sixty
// XML files) the first time anybody asks it for a font; for this program that
// is while the main window is made, when Qt measures its first label. Started
// first thing in the program, the reading runs beside everything the main
// thread does before that (connecting to the display, the platform plugin,
// the settings, the single-instance check), and the fonts are ready when the
// window needs them. Wait() before the first window is made: Qt would
// otherwise read the configuration a second time beside this one (safely,
// but for nothing).
class TFontWarmUp {
public:
    TFontWarmUp();
    ~TFontWarmUp();
    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    void Wait();

private:
    std::thread FThread;
};
