#include "host/Camera.h"

namespace {

Vec3 vector(const double (&values)[3]) { return {values[0], values[1], values[2]}; }

}  // namespace

std::optional<ViewAxes> viewAxes(const CameraRecord& camera) {
    const Vec3 toward = normalized(vector(camera.direction));
    if (length(toward) == 0) return std::nullopt;
    // An up along the direction says nothing about the view's turn: take the model's z, or its y when looking
    // along z.
    Vec3 up = vector(camera.up);
    for (Vec3 candidate : {up, Vec3{0, 0, 1}, Vec3{0, 1, 0}}) {
        up = candidate - toward * dot(candidate, toward);
        if (length(up) > 1e-9) break;
    }
    up = normalized(up);
    return ViewAxes{cross(toward * -1, up), up, toward};
}

CameraRecord fittedCamera(CameraRecord camera, const Box& box, int width, int height) {
    const std::optional<ViewAxes> axes = viewAxes(camera);
    if (!axes || box.empty() || width <= 0 || height <= 0) return camera;
    double low[2] = {1e300, 1e300};
    double high[2] = {-1e300, -1e300};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.corner(i);
        const double across[2] = {dot(corner, axes->right), dot(corner, axes->up)};
        for (int k = 0; k < 2; ++k) {
            low[k] = std::min(low[k], across[k]);
            high[k] = std::max(high[k], across[k]);
        }
    }
    const Vec3 centre = (box.min + box.max) * 0.5;
    const Vec3 middle = axes->right * ((low[0] + high[0]) / 2) + axes->up * ((low[1] + high[1]) / 2) +
                        axes->toward * dot(centre, axes->toward);
    // Heights in model units that the box needs across and up the view; a flat or point-like box still gets a
    // view of some size.
    const double needed = std::max((high[0] - low[0]) * height / width, high[1] - low[1]);
    const double diagonal = length(box.max - box.min);
    const double factor = 1.1 * (needed > 0 ? needed : diagonal > 0 ? diagonal : 1.0);
    camera.point[0] = middle.x;
    camera.point[1] = middle.y;
    camera.point[2] = middle.z;
    camera.factor = factor;
    return camera;
}
