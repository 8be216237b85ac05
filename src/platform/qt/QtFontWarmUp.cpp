#include "QtFontWarmUp.h"

#include <fontconfig/fontconfig.h>

TFontWarmUp::TFontWarmUp() {
    try {
        FThread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when needed.
    }
}

TFontWarmUp::~TFontWarmUp() { Wait(); }

void TFontWarmUp::Wait() {
    if (FThread.joinable()) FThread.join();
}
