#pragma once
// How the stand-in viewer reads the camera record it exchanges with the plugin:
// - point: the model point in the middle of the view;
// - direction: from the model towards the eye (the eye looks along its opposite), of any length;
// - up: towards the top of the view, of any length, need not be square to the direction;
// - factor: the model length that the view's height shows;
// - mode: kept as given; the stand-in always draws a parallel projection.
#include <optional>

#include "host/Geometry.h"
#include "plugin/HostRecords.h"

// The view's axes in model coordinates, each of length 1.
struct ViewAxes {
    Vec3 right;
    Vec3 up;
    Vec3 toward;  // towards the eye
};

// Nothing when the direction is the zero vector: such a camera sees nothing.
std::optional<ViewAxes> viewAxes(const CameraRecord& camera);

// The camera moved and zoomed, looking the same way, so that the box fills the view with a small margin.
// The view is width by height pixels. Unchanged when it looks nowhere or the box is empty.
CameraRecord fittedCamera(CameraRecord camera, const Box& box, int width, int height);
