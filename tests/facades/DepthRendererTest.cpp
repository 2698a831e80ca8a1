// The stand-in viewer's drawing: which box is in front where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FixtureModel.h"
#include "host/Camera.h"
#include "host/DepthRenderer.h"

namespace {

constexpr int kSize = 200;

// A camera looking from the given side, zoomed to the boxes.
CameraRecord lookingFrom(Vec3 direction, Vec3 up, const std::vector<Box>& boxes) {
    CameraRecord camera{};
    camera.direction[0] = direction.x;
    camera.direction[1] = direction.y;
    camera.direction[2] = direction.z;
    camera.up[0] = up.x;
    camera.up[1] = up.y;
    camera.up[2] = up.z;
    camera.factor = 1;
    Box all;
    for (const Box& b : boxes) all.add(b);
    return fittedCamera(camera, all, kSize, kSize);
}

TEST(DepthRendererTest, ABoxBehindAnotherIsNowhereInFront) {
    const std::vector<Box> boxes = {box({0, -1, -1}, {1, 1, 1}), box({5, -2, -2}, {6, 2, 2})};
    const std::vector<DrawnBox> fromEast = drawBoxes(boxes, lookingFrom({1, 0, 0}, {0, 0, 1}, boxes), kSize, kSize);
    EXPECT_GT(fromEast[0].coveredPixels, 0);
    EXPECT_EQ(fromEast[0].nearestPixels, 0);
    EXPECT_EQ(fromEast[1].nearestPixels, fromEast[1].coveredPixels);
    // From the other side the small box is in front of part of the big one.
    const std::vector<DrawnBox> fromWest = drawBoxes(boxes, lookingFrom({-1, 0, 0}, {0, 0, 1}, boxes), kSize, kSize);
    EXPECT_EQ(fromWest[0].nearestPixels, fromWest[0].coveredPixels);
    EXPECT_EQ(fromWest[1].nearestPixels + fromWest[0].nearestPixels, fromWest[1].coveredPixels);
}

TEST(DepthRendererTest, BoxesThatTouchLeaveNoGap) {
    // Two boxes side by side in front of a third that is as wide as both: seen from the front, nothing of the
    // third shows through where the two meet, wherever the seam falls between pixel centres.
    for (double seam : {1.3, 1.0, 0.995, 1.0 + 1.0 / 3}) {
        const std::vector<Box> boxes = {box({0, 0, 0}, {1, seam, 1}), box({0, seam, 0}, {1, 2, 1}),
                                        box({-3, 0, 0}, {-2, 2, 1})};
        const std::vector<DrawnBox> drawn = drawBoxes(boxes, lookingFrom({1, 0, 0}, {0, 0, 1}, boxes), kSize, kSize);
        EXPECT_GT(drawn[0].nearestPixels, 0);
        EXPECT_GT(drawn[1].nearestPixels, 0);
        EXPECT_EQ(drawn[2].nearestPixels, 0) << seam;
    }
}

TEST(DepthRendererTest, AtTheSameDepthTheFirstBoxWins) {
    const std::vector<Box> boxes = {box({0, 0, 0}, {1, 1, 1}), box({0, 0, 0}, {1, 1, 1})};
    const std::vector<DrawnBox> drawn = drawBoxes(boxes, lookingFrom({0, 0, 1}, {0, 1, 0}, boxes), kSize, kSize);
    EXPECT_GT(drawn[0].nearestPixels, 0);
    EXPECT_EQ(drawn[1].nearestPixels, 0);
}

TEST(DepthRendererTest, TheFittedViewHoldsTheWholeBox) {
    const std::vector<Box> boxes = {box({100, 200, 0}, {140, 210, 12})};
    for (Vec3 direction : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{-1, 1, 0}, Vec3{0, -1.4, 1.4}}) {
        const Vec3 up = std::abs(direction.z) >= 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
        const DrawnBox drawn = drawBoxes(boxes, lookingFrom(direction, up, boxes), kSize, kSize)[0];
        EXPECT_GE(drawn.left, 0);
        EXPECT_GE(drawn.top, 0);
        EXPECT_LE(drawn.right, kSize);
        EXPECT_LE(drawn.bottom, kSize);
        EXPECT_GT(std::max(drawn.right - drawn.left, drawn.bottom - drawn.top), 0.8 * kSize);
    }
}

TEST(DepthRendererTest, ACameraThatLooksNowhereDrawsNothing) {
    const std::vector<Box> boxes = {box({0, 0, 0}, {1, 1, 1})};
    CameraRecord camera = lookingFrom({1, 0, 0}, {0, 0, 1}, boxes);
    CameraRecord noDirection = camera;
    noDirection.direction[0] = 0;
    CameraRecord noSize = camera;
    noSize.factor = 0;
    for (const CameraRecord& c : {noDirection, noSize}) {
        const DrawnBox drawn = drawBoxes(boxes, c, kSize, kSize)[0];
        EXPECT_EQ(drawn.coveredPixels, 0);
        EXPECT_EQ(drawn.nearestPixels, 0);
    }
    // An up along the view still gives a view.
    CameraRecord upAlong = camera;
    upAlong.up[0] = 1;
    upAlong.up[2] = 0;
    EXPECT_GT(drawBoxes(boxes, upAlong, kSize, kSize)[0].nearestPixels, 0);
}

}  // namespace
