/*
 * Checks the point and rectangle helpers: moves that keep a rectangle's size, per-coordinate point
 * sums and differences, negative sizes for reversed rectangles, and intersections, where
 * rectangles that do not overlap give the default TRect.
 */
#include <gtest/gtest.h>

#include "Geometry.h"

namespace {

TEST(Geometry, MoveAndPlace) {
    TRect R{10, 10, 30, 20};
    EXPECT_EQ(MoveRectTo(R, {0, 5}), (TRect{0, 5, 20, 15}));
    PlaceRect(R, 0, 5);
    EXPECT_EQ(R, (TRect{0, 5, 20, 15}));
    // The 20 by 10 size survives each move: placed at {1, 1}, the rectangle ends at {21, 11}.
    PlaceRectAt(R, {1, 1});
    EXPECT_EQ(R, (TRect{1, 1, 21, 11}));
}

TEST(Geometry, PointArithmeticAndReversedRectangles) {
    EXPECT_EQ(AddPoint({1, 2}, {3, 4}), (TPoint{4, 6}));
    EXPECT_EQ(SubtractPoint({1, 2}, {3, 4}), (TPoint{-2, -2}));
    EXPECT_EQ(AddPointToRect({0, 0, 5, 5}, {1, 2}), (TRect{1, 2, 6, 7}));
    EXPECT_EQ(SubtractPointFromRect({1, 2, 6, 7}, {1, 2}), (TRect{0, 0, 5, 5}));
    TRect Reversed{10, 10, 0, 0};
    EXPECT_EQ(RectWidth(Reversed), -10);
    EXPECT_EQ(RectHeight(Reversed), -10);
    EXPECT_EQ(Min(3, 3), 3);
    EXPECT_EQ(Max(-3, -3), -3);
}

TEST(Geometry, EmptyIntersectionIsAllZero) {
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {10, 0, 20, 10}), TRect{});
    EXPECT_EQ(Intersection({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
    EXPECT_TRUE(IsRectEmpty({0, 0, 0, 5}));
}

}  // namespace
