#pragma once
// The real program over the platform double: the shipped data copied into a
// developer folder of its own, the start sequence with the real windows and
// engine, and the ways a user acts on them (the pointer on the map, clicks in
// the list).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "FakePlatform.h"
#include "Geometry.h"
#include "MapTables.h"
#include "ProgramWindows.h"
#include "ShellTestSupport.h"

class TMapRoom;

// Where to put the pointer in the view so that the map stays still under
// it: the map scrolls with the pointer's place in the view, so a map point
// can be pressed only from the view point that scrolls it there.
struct TMapAim {
    TPoint MapPoint;   // the point pressed
    TPoint ViewPoint;  // where the pointer goes, in picture co-ordinates
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder of this test (DevHome/pelora/), with the shipped
    // library and compiled init script.
    std::string DataPath() const { return Home.Path() + "pelora/"; }
    // Runs the whole start; Loop runs in place of the message loop, with
    // the main window shown.
    void RunProgramWith(std::function<void()> Loop);

    TMainWindow& Form() { return *Windows.MainWindow; }
    TMapRoom& Map();
    QWidget& View();

    // The pointer moved to P of the picture (inside the view's frame).
    void MovePointer(TPoint P);
    void PressPointer(TPoint P);
    // Moves until the map holds still under the pointer, then presses.
    void PressOnState(int State);
    void PointAtState(int State);
    void ClickListItem(int Index);

    // The main window made active, as a person finds it.
    void Activate();
    // Lets Qt paint and flush everything it has been asked to.
    void Settle();
    // The view as the screen shows it, read from the window's backing store
    // (which a read does not repaint).
    QImage ShownView();
    // Whether State's piece of the map lies wholly inside the view.
    bool InView(int State);

    // A deep interior point of every state, reachable with a still map.
    const std::array<TMapAim, MapTables::StateCount>& Aims();

    std::string Instructions() const;
    std::string Score() const;
    std::vector<int> MarkedItems();

    TFakePlatform Fake;
    TTempFolder Home;
    TProgramWindows Windows;

private:
    std::array<TMapAim, MapTables::StateCount> FAims{};
    bool FAimsFound = false;
};
