#pragma once
// A test that meets the tutor as a person does: a private X server, fresh
// settings that skip the About box, and the program started on demand with
// the shipped data.
#include <gtest/gtest.h>

#include "Tutor.h"

class TutorTest : public ::testing::Test {
protected:
    void SetUp() override { Tutor.SetShowSplash(false); }

    // Started with the shipped data, main window painted.
    void StartReady() {
        Tutor.FillData();
        Pelora = Tutor.Start();
        ASSERT_NE(Tutor.WaitForMainWindow(), 0u) << "no painted main window on " << X.Display();
    }

    TXSession X;
    TTutor Tutor{X};
    TChild Pelora;
};
