/*
 * Keeps the one installed platform in a file-local pointer; Platform() raises while it is null.
 */
#include "Platform.h"

namespace {
TPlatform* Installed = nullptr;
}

TPlatform& Platform() {
    if (!Installed) throw Exception("No platform installed");
    return *Installed;
}

void SetPlatform(TPlatform* Instance) { Installed = Instance; }

TPlatform* InstalledPlatform() { return Installed; }
