#pragma once
// Draws boxes the way the stand-in viewer shows its objects: a parallel projection through the camera onto a
// grid of pixels, keeping at each pixel the surface nearest to the eye. What matters afterwards is, for each
// box, where it lies on the screen and at how many pixels it is the nearest surface: a box hidden behind
// others has none.
#include <cstdint>
#include <vector>

#include "host/Geometry.h"
#include "plugin/HostRecords.h"

// What one box left in a drawing, in pixels (x to the right, y downwards from the top-left corner).
struct DrawnBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::int64_t coveredPixels = 0;  // pixels whose centre the box covers, in front or not
    std::int64_t nearestPixels = 0;  // pixels at which it is the nearest surface
};

// One result per box, in the order given. Where two surfaces lie at the same depth, the box given first wins.
// A camera that looks nowhere, or shows no length, draws nothing.
std::vector<DrawnBox> drawBoxes(const std::vector<Box>& boxes, const CameraRecord& camera, int width, int height);
