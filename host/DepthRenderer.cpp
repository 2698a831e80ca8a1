/*
 * Gives each box its rectangle on the screen and its pixel counts by casting one ray per pixel
 * centre along the view direction. Boxes are drawn in the order given into a shared depth buffer
 * and a buffer of owning box indices. A later box takes a pixel only when it is clearly nearer, so
 * ties stay with the earlier box. Nearest-pixel counts are taken from the owner buffer only once
 * every box is drawn, since a later box can still take pixels from an earlier one.
 */
#include "host/DepthRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "host/Camera.h"

namespace {

// Where the ray through a pixel centre enters the box, as a distance along the view from the camera's plane
// (smaller is nearer); nothing when it misses. Points on the box's faces count as inside, so boxes that touch
// leave no gap between them.
std::optional<double> entry(const Box& box, Vec3 origin, Vec3 along, double tolerance) {
    // Slab test: enter is the largest of the per-axis entry parameters and leave the smallest
    // exit, and the ray hits when enter does not pass leave. The ray is an unbounded line, so a
    // negative enter (a box on the eye's side of the camera point) is kept and counts as nearer.
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = component(origin, axis);
        const double d = component(along, axis);
        const double low = component(box.min, axis);
        const double high = component(box.max, axis);
        // A ray parallel to this axis's faces would divide by almost zero; it hits only if its
        // origin lies between them.
        if (std::abs(d) < 1e-12) {
            if (o < low - tolerance || o > high + tolerance) return std::nullopt;
            continue;
        }
        double t1 = (low - o) / d;
        double t2 = (high - o) / d;
        // With a negative d the high face is met first, so the pair is put in order.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    // The tolerance lets a ray that grazes an edge or a shared face still count.
    if (enter > leave + tolerance) return std::nullopt;
    return enter;
}

}  // namespace

std::vector<DrawnBox> drawBoxes(const std::vector<Box>& boxes, const CameraRecord& camera, int width, int height) {
    std::vector<DrawnBox> result(boxes.size());
    const std::optional<ViewAxes> axes = viewAxes(camera);
    // For example, a factor of 20 over a height of 400 gives 0.05 model units per pixel.
    const double pixel = camera.factor / height;  // model length per pixel
    // A zero, negative or non-finite pixel size (factor 0, NaN) returns one all-zero DrawnBox per
    // box.
    if (!axes || width <= 0 || height <= 0 || !(pixel > 0) || !std::isfinite(pixel)) return result;

    const Vec3 point{camera.point[0], camera.point[1], camera.point[2]};
    const Vec3 along = axes->toward * -1;
    const double tolerance = pixel * 1e-6;
    // An infinite depth lets any hit win, and owner -1 marks a pixel no box reached.
    std::vector<double> depth(static_cast<size_t>(width) * height, std::numeric_limits<double>::infinity());
    std::vector<std::int64_t> owner(depth.size(), -1);

    for (size_t k = 0; k < boxes.size(); ++k) {
        const Box& box = boxes[k];
        if (box.empty()) continue;
        DrawnBox& drawn = result[k];
        double low[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        double high[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < 8; ++i) {
            const Vec3 relative = box.corner(i) - point;
            // Screen y runs downwards, hence the minus. With width 400 and pixel 0.05, a corner 1
            // unit to the right lands at x = 200 + 20 = 220.
            const double screen[2] = {width / 2.0 + dot(relative, axes->right) / pixel,
                                      height / 2.0 - dot(relative, axes->up) / pixel};
            for (int c = 0; c < 2; ++c) {
                low[c] = std::min(low[c], screen[c]);
                high[c] = std::max(high[c], screen[c]);
            }
        }
        drawn.left = low[0];
        drawn.top = low[1];
        drawn.right = high[0];
        drawn.bottom = high[1];
        // The pixels whose centres (i + 0.5) the projected box can reach.
        const double slack = 1e-6;
        // The clamps to -1 and 1e9 keep the value inside int range before the cast. For low 10.2
        // this gives ceil(9.7) = 10, whose centre 10.5 lies past 10.2; for high 12.4 it gives
        // floor(11.9) = 11.
        const int firstX = std::max(0, static_cast<int>(std::ceil(std::max(low[0] - 0.5 - slack, -1.0))));
        const int lastX = std::min(width - 1, static_cast<int>(std::floor(std::min(high[0] - 0.5 + slack, 1e9))));
        const int firstY = std::max(0, static_cast<int>(std::ceil(std::max(low[1] - 0.5 - slack, -1.0))));
        const int lastY = std::min(height - 1, static_cast<int>(std::floor(std::min(high[1] - 0.5 + slack, 1e9))));
        for (int y = firstY; y <= lastY; ++y) {
            for (int x = firstX; x <= lastX; ++x) {
                const Vec3 origin = point + axes->right * ((x + 0.5 - width / 2.0) * pixel) +
                                    axes->up * ((height / 2.0 - (y + 0.5)) * pixel);
                // The rectangle only bounds the candidates: a turned box's outline does not fill
                // it, so the ray test decides.
                const std::optional<double> t = entry(box, origin, along, tolerance);
                if (!t) continue;
                ++drawn.coveredPixels;
                const size_t at = static_cast<size_t>(y) * width + x;
                // Nearer by more than a trace: the same depth keeps the box drawn first.
                if (*t < depth[at] - pixel * 1e-4) {
                    depth[at] = *t;
                    owner[at] = static_cast<std::int64_t>(k);
                }
            }
        }
    }
    for (std::int64_t k : owner)
        if (k >= 0) ++result[static_cast<size_t>(k)].nearestPixels;
    return result;
}
