#pragma once
// A main window made offscreen over the platform double, with a recorded
// world, and helpers that act on it the way a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "FakePlatform.h"
#include "MainWindow.h"
#include "QtPlatform.h"
#include "ShellTestSupport.h"
#include "Startup.h"

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStartupState();
        DataFolder = Data.Path();
        Fake.ClockDouble.Ticks = 5000;
    }
    void TearDown() override {
        Form.reset();
        ResetStartupState();
    }

    TMainWindow& MakeForm() {
        Form = std::make_unique<TMainWindow>(WorldDouble);
        // Ticks are driven by the tests, not by the clock on the wall.
        Form->tmrTick->stop();
        return *Form;
    }
    // Makes the form, shows it and waits until the window system has it.
    TMainWindow& ShowForm() {
        MakeForm();
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return *Form;
    }

    std::string Instructions() const { return FromQString(Form->lblInstructions->text()); }
    std::string Score() const { return FromQString(Form->lblScore->text()); }

    // A real mouse click on list item Index.
    void ClickItem(int Index) { ClickListRow(Form->lbxCountries, Index); }

    // The items drawn bold.
    std::vector<int> MarkedItems() const {
        std::vector<int> Marked;
        for (int I = 0; I < Form->ItemCount(); ++I)
            if (Form->IsMarked(I)) Marked.push_back(I);
        return Marked;
    }

    TFakePlatform Fake;
    TTempFolder Data;
    TRecordingWorld WorldDouble;
    std::unique_ptr<TMainWindow> Form;
};
