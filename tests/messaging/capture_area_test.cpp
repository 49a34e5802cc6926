/*
 * Checks that a CaptureDrag turns a press, some moves and a release into the rectangle between the
 * press and release points, whichever corner the drag starts from. A press begins afresh, moves
 * count only until the release, and an area without width or height is empty.
 */
#include "messaging/capture_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace messaging {
namespace {

struct DragCase {
    const char* name;
    Point press;
    std::vector<Point> moves;
    Point release;
    // Left, top, width and height: a drag from (10, 20) to (110, 70) gives {10, 20, 100, 50}.
    Area area;
};

class CaptureDrags : public testing::TestWithParam<DragCase> {};

TEST_P(CaptureDrags, RectangleFromEitherCorner) {
    const DragCase& c = GetParam();
    CaptureDrag drag;
    // an earlier capture leaves its end point behind; the next press must not reach back to it
    drag.Press({500, 500});
    drag.Move({600, 650});
    drag.Release({600, 650});
    drag.Press(c.press);
    EXPECT_TRUE(drag.dragging());
    for (const Point p : c.moves) EXPECT_TRUE(drag.Move(p));
    EXPECT_EQ(drag.Release(c.release), c.area);
    EXPECT_FALSE(drag.dragging());
    // Move answers false once the drag has been released, where it answered true during it.
    EXPECT_FALSE(drag.Move({1, 1}));
}

// In ReleasePointCounts the last move stops at (50, 50), so only the release point can give the
// full 100 by 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureDrags,
    testing::Values(
        // clang-format off
        DragCase{"TopLeftToBottomRight", {10, 20}, {{30, 40}, {110, 70}}, {110, 70}, {10, 20, 100, 50}},
        DragCase{"BottomRightToTopLeft", {110, 70}, {{50, 50}, {10, 20}}, {10, 20}, {10, 20, 100, 50}},
        DragCase{"TopRightToBottomLeft", {110, 20}, {{10, 70}}, {10, 70}, {10, 20, 100, 50}},
        DragCase{"BottomLeftToTopRight", {10, 70}, {{110, 20}}, {110, 20}, {10, 20, 100, 50}},
        DragCase{"ReleasePointCounts", {10, 20}, {{50, 50}}, {110, 70}, {10, 20, 100, 50}},
        DragCase{"ClickWithoutMoveIsEmpty", {300, 200}, {}, {300, 200}, {300, 200, 0, 0}},
        DragCase{"FlatLineIsEmpty", {10, 20}, {{90, 20}}, {90, 20}, {10, 20, 80, 0}}),
    // clang-format on
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(CaptureArea, EmptyWhenWidthOrHeightIsZero) {
    EXPECT_TRUE((Area{1, 1, 0, 5}).Empty());
    EXPECT_TRUE((Area{1, 1, 5, 0}).Empty());
    EXPECT_FALSE((Area{1, 1, 1, 1}).Empty());
}

}  // namespace
}  // namespace messaging
