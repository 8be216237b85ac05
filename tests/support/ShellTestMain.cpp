// The windows need a running Qt application; without a display of their own
// the tests draw offscreen (also while the test list is being discovered).
#include <gtest/gtest.h>

#include "QtApplicationObject.h"

#ifdef PELORA_TEST_DRAWS_MAIN_WINDOW
// Draws the main window into a file when the environment asks for it (see
// FontPreparationTest); -1 when it does not.
int DrawMainWindowIfAsked();
#endif

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PELORA_TEST_SCALE_FACTOR
    // Every window scaled as on a high-density screen; Qt reads this when
    // the application starts.
    qputenv("QT_SCALE_FACTOR", PELORA_TEST_SCALE_FACTOR);
#endif
    // The program's own application object: an error that leaves a handler
    // is reported as in the program.
    TQtApplicationObject App(argc, argv);
#ifdef PELORA_TEST_DRAWS_MAIN_WINDOW
    if (const int Drawn = DrawMainWindowIfAsked(); Drawn >= 0) return Drawn;
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
