#pragma once
// The program's two dialogs as the start-up makes them, on the fake platform.
#include <gtest/gtest.h>

#include <QWidget>

#include "About.h"
#include "FakePlatform.h"
#include "Help.h"

// A named control of Dialog; a missing one fails the test.
template <typename T = QWidget>
T* Control(QWidget& Dialog, const char* Name) {
    T* Found = Dialog.findChild<T*>(Name);
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
}

class TwoDialogs : public ::testing::Test {
protected:
    TFakePlatform Fake;
    bool ShowSplash = true;
    TDlgAbout About{ShowSplash, "Tollivar"};
    TDlgHelp Help{&About};
};
