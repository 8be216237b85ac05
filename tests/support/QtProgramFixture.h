#pragma once
// The program's windows over the real Qt platform instead of the double, with
// the data where the build puts them: for what only real Qt does (cursors
// made from the resources, the pointer's place on the screen). The test makes
// the windows itself; the cursors and the start-up state are cleared before
// and after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform.h"
#include "QtPlatform.h"
#include "Startup.h"

class QtProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStartupState();
        TQtCursorTable::Clear();
        RealPlatform.emplace();
        DataFolder = std::string(PELORA_APP_DIR) + "/";
        ScriptFolder = DataFolder + "dat/";
        Platform().Application().SetTitle("Tollivar");
    }
    void TearDown() override {
        TQtCursorTable::Clear();
        ResetStartupState();
        RealPlatform.reset();
    }

    std::optional<TQtPlatform> RealPlatform;
};
