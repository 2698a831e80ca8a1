/*
 * Keeps each scene object's box in model coordinates, turns those boxes into a drawing, and
 * answers the view's questions from them. addModel moves the reader's extents, keyed by STEP
 * number, into extents_, keyed by scene id. draw hands the boxes of drawn objects to drawBoxes and
 * keeps each result in lastDrawing_, which bounds reads, so bounds reflects only the latest draw.
 * offsets and storeyShown feed extentOf and drawn, so changes to them show at the next draw or
 * zoom.
 */
#include "host/ModelView.h"

#include "host/Camera.h"

void ModelView::addModel(const Scene& scene, HostId modelId, const std::map<std::int32_t, Box>& extents,
                         CameraRecord& camera) {
    // Taken before this model's boxes go in, so the camera is set only by the first model that
    // brings any box.
    const bool first = extents_.empty();
    for (const SceneObject& object : scene.objects()) {
        if (object.modelId != modelId) continue;
        const auto found = extents.find(object.stepId);
        if (found != extents.end()) extents_[object.id] = found->second;
    }
    if (!first || extents_.empty()) return;
    camera = CameraRecord{};
    // The camera looks along (1, -1, 1) with z up, then is fitted to everything under the root.
    camera.direction[0] = 1;
    camera.direction[1] = -1;
    camera.direction[2] = 1;
    camera.up[2] = 1;
    camera = fittedCamera(camera, extentUnder(scene, scene.rootId()), kWidth, kHeight);
}

Box ModelView::extentOf(HostId id) const {
    const auto found = extents_.find(id);
    if (found == extents_.end()) return {};
    const auto offset = offsets.find(id);
    return offset == offsets.end() ? found->second : found->second.moved(offset->second);
}

bool ModelView::drawn(const Scene& scene, const SceneObject& object) const {
    // visible must be exactly 1, and an object without a box is never drawn.
    if (object.visible != 1 || !extents_.count(object.id)) return false;
    // With storeyShown 0 every object passes; otherwise the object's IfcBuildingStorey ancestor
    // must be that storey.
    return !storeyShown || scene.ancestorOfClass(object.id, "IfcBuildingStorey") == storeyShown;
}

Box ModelView::extentUnder(const Scene& scene, HostId node) const {
    Box shown;
    Box all;
    for (HostId id : scene.objectsUnder(node)) {
        const Box box = extentOf(id);
        all.add(box);
        if (drawn(scene, *scene.find(id))) shown.add(box);
    }
    // Falling back to all boxes lets zoom reach a node whose objects are all hidden.
    return shown.empty() ? all : shown;
}

void ModelView::zoomTo(const Scene& scene, HostId node, CameraRecord& camera) const {
    camera = fittedCamera(camera, extentUnder(scene, node), kWidth, kHeight);
}

void ModelView::draw(const Scene& scene, const CameraRecord& camera) {
    std::vector<HostId> ids;
    std::vector<Box> boxes;
    for (const SceneObject& object : scene.objects()) {
        if (!drawn(scene, object)) continue;
        ids.push_back(object.id);
        boxes.push_back(extentOf(object.id));
    }
    // drawing is read by position, so drawing[i] belongs to ids[i].
    const std::vector<DrawnBox> drawing = drawBoxes(boxes, camera, kWidth, kHeight);
    // Cleared so that an object not drawn this time reports zeros.
    lastDrawing_.clear();
    for (size_t i = 0; i < ids.size(); ++i) lastDrawing_.emplace(ids[i], drawing[i]);
    ++drawings;
}

Bounds2D ModelView::bounds(HostId id) const {
    Bounds2D result{};
    const auto found = lastDrawing_.find(id);
    // An object drawn with no covered pixel reports zeros, like one left out.
    if (found == lastDrawing_.end() || found->second.coveredPixels == 0) return result;
    const DrawnBox& box = found->second;
    result.values[0] = box.left;
    result.values[1] = box.top;
    result.values[2] = static_cast<double>(box.nearestPixels);
    result.values[3] = box.right;
    result.values[4] = box.bottom;
    result.values[5] = static_cast<double>(box.coveredPixels);
    return result;
}

void ModelView::itemCommand(const std::u16string& item, const std::u16string& command) {
    // Every command is kept, even one that changes nothing.
    itemCommands.emplace_back(item, command);
    if (command != u"click") return;
    if (item == u"btn_clear_all_offsets") offsets.clear();
    if (item == u"btn_storey_reset") storeyShown = 0;
}
