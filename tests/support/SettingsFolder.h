#pragma once
// Tests of the settings files: QSettings keeps them in a fresh folder of the
// test's own, and goes back to the user's when the test ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <string>

#include "QtText.h"
#include "TempFolder.h"

class QtSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(Temp.Path() + "config"); }
    void TearDown() override { UseFolder(QDir::homePath().toStdString() + "/.config"); }
    static void UseFolder(const std::string& Folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ToQString(Folder));
    }
    std::string Config() const { return Temp.Path() + "config/"; }

    TTempFolder Temp;
};
