#pragma once
// The stand-in viewer's drawing of its scene: where each object stands, how the user has moved objects apart
// or narrowed the view to one storey, and what the last drawing showed. The host functions of the view
// (zoom_to, invalidate, get_2d_bounds, item_command) work through it.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/DepthRenderer.h"
#include "host/Geometry.h"
#include "host/Scene.h"

class ModelView {
public:
    // The view's size in pixels.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 400;

    // Notes where the objects of a model loaded just now stand (by STEP number). The first model that has a
    // shape turns the camera to look at it from above the south-east corner, as a viewer opens a file.
    void addModel(const Scene& scene, HostId modelId, const std::map<std::int32_t, Box>& extents, CameraRecord& camera);
    // Where the object stands now, its offset included; empty when it has no shape.
    Box extentOf(HostId id) const;
    // The box around the objects under the node that are drawn; around all of them when none is drawn.
    Box extentUnder(const Scene& scene, HostId node) const;
    // Whether the object takes part in a drawing: shown, within the storey the view is narrowed to, with a shape.
    bool drawn(const Scene& scene, const SceneObject& object) const;

    void zoomTo(const Scene& scene, HostId node, CameraRecord& camera) const;
    // Draws the scene and keeps what each object left in the drawing.
    void draw(const Scene& scene, const CameraRecord& camera);
    // The object's bounds in the last drawing: left, top, pixels at which it is the nearest surface, right,
    // bottom, pixels it covers. All zero for an object the drawing left out.
    Bounds2D bounds(HostId id) const;
    // A command on one of the viewer's own ribbon items: "btn_clear_all_offsets" puts every moved object back,
    // "btn_storey_reset" shows all storeys again; both with "click". Others change nothing.
    void itemCommand(const std::u16string& item, const std::u16string& command);

    // Objects the user moved away from their place (an exploded view), by id.
    std::map<HostId, Vec3> offsets;
    // The storey the view is narrowed to; 0 shows all.
    HostId storeyShown = 0;
    // Every item command, in order.
    std::vector<std::pair<std::u16string, std::u16string>> itemCommands;
    // How many drawings were made.
    int drawings = 0;

private:
    std::unordered_map<HostId, Box> extents_;
    std::unordered_map<HostId, DrawnBox> lastDrawing_;
};
