#pragma once
// Tests of the view widget: a shown panel with the view of a frame in it,
// over the test double's display.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "FakePlatform.h"
#include "QtPaintBox.h"

class QtPaintBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Panel.resize(420, 320);
        Panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
        Box = Frame.CreatePaintBox();
        Box->SetBounds(1, 1, 400, 300);
    }
    QWidget* View() { return static_cast<TQtPaintBox&>(*Box).Widget(); }

    TFakeDisplay Display;
    QWidget Panel;
    TQtFrame Frame{&Panel, Display};
    std::unique_ptr<IPaintBox> Box;
};
