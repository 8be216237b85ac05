#pragma once
// The image library the engine draws through. Without one (the main window
// opens it before it makes the world) the engine reports a library error
// rather than touching nothing.
#include "AC8Lib.h"
#include "Exceptions.h"

inline TAC8Library& EngineLibrary() {
    if (!AC8Library) throw AC8Exception("AC8Library: no image library open");
    return *AC8Library;
}
