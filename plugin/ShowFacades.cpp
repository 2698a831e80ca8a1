#include "plugin/ShowFacades.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/HostApi.h"
#include "plugin/HostQueries.h"

namespace {

// Classes that never make up a facade, and that would otherwise stand in front of it (a site's terrain, the
// spaces that fill the rooms) or hang in the air (openings, grids).
constexpr const char* kHiddenClasses[] = {"IfcSpace", "IfcOpeningElement", "IfcOpeningStandardCase", "IfcSite",
                                          "IfcGrid"};

bool isHiddenClass(const char* className) {
    if (!className) return false;
    for (const char* hidden : kHiddenClasses)
        if (std::strcmp(className, hidden) == 0) return true;
    return false;
}

constexpr int kViewCount = 18;

// The six axis directions, then the twelve diagonals in the planes of two axes. The diagonals are left at
// length 2, as the host takes them.
std::vector<CameraRecord> viewCameras() {
    const double s = std::sqrt(2.0);
    const double directions[kViewCount][3] = {{1, 0, 0},  {-1, 0, 0},  {0, 1, 0},  {0, -1, 0},  {0, 0, 1},  {0, 0, -1},
                                              {s, s, 0},  {-s, -s, 0}, {-s, s, 0}, {s, -s, 0},  {s, 0, s},  {-s, 0, -s},
                                              {-s, 0, s}, {s, 0, -s},  {0, s, s},  {0, -s, -s}, {0, -s, s}, {0, s, -s}};
    std::vector<CameraRecord> cameras;
    for (const auto& direction : directions) {
        CameraRecord camera{};
        for (int k = 0; k < 3; ++k) camera.direction[k] = direction[k];
        // Looking along z, the screen's top is y; otherwise it is z.
        if (std::abs(direction[2]) >= 1)
            camera.up[1] = 1;
        else
            camera.up[2] = 1;
        camera.factor = 1.0;
        camera.mode = 0;
        cameras.push_back(camera);
    }
    return cameras;
}

// The progress dialog and the user's camera, given back when the command ends, however it ends: a failing
// host call must not leave the modal dialog open or the view turned to the last direction.
class ViewSession {
public:
    explicit ViewSession(HostHandle handle) : handle_(handle) {
        const std::u16string pleaseWait = hostText(callHost(HostApi::get_text, handle_, "please_wait"));
        callHost(HostApi::show_progress_bar, handle_, true, std::uint8_t{0}, pleaseWait.c_str());
    }
    ~ViewSession() {
        try {
            callHost(HostApi::show_progress_bar, handle_, false, std::uint8_t{0}, nullptr);
            if (cameraSaved_) callHost(HostApi::set_direction_camera, handle_, &camera_);
            callHost(HostApi::invalidate, handle_);
        } catch (...) {
            // The failure that ended the command is the one reported.
        }
    }
    ViewSession(const ViewSession&) = delete;
    ViewSession& operator=(const ViewSession&) = delete;

    // A host that cannot tell its camera gets none back: an all-zero camera would look nowhere.
    void saveCamera() {
        camera_ = CameraRecord{};
        callHost(HostApi::get_direction_camera, handle_, &camera_);
        cameraSaved_ = HostApi::get_direction_camera != nullptr;
    }

private:
    HostHandle handle_;
    CameraRecord camera_{};
    bool cameraSaved_ = false;
};

}  // namespace

void showFacades(HostHandle handle) {
    const HostId root = callHost(HostApi::get_all_objects_id, handle);
    const std::int32_t count = callHost(HostApi::get_all_objects, handle, nullptr, 0);
    if (count == 0) return;

    ViewSession session(handle);
    const std::vector<HostId> objects = allObjects(handle, count);
    callHost(HostApi::set_object_visible, handle, root, 1, std::uint8_t{1});
    callHost(HostApi::select, handle, root, 0);
    callHost(HostApi::item_command, handle, u"btn_clear_all_offsets", u"click");
    callHost(HostApi::item_command, handle, u"btn_storey_reset", u"click");

    const std::vector<ObjectInfo> infos = objectInfos(handle, objects);
    std::vector<HostId> hidden;
    for (size_t i = 0; i < objects.size(); ++i)
        if (isHiddenClass(infos[i].className)) hidden.push_back(objects[i]);
    callHost(HostApi::set_visible_many_objects, handle, hidden.data(), static_cast<std::int32_t>(hidden.size()), 0);

    session.saveCamera();
    std::vector<Bounds2D> bounds(objects.size(), Bounds2D{});
    std::vector<bool> seen(objects.size(), false);
    const std::vector<CameraRecord> cameras = viewCameras();
    for (int view = 0; view < kViewCount; ++view) {
        callHost(HostApi::set_direction_camera, handle, &cameras[view]);
        callHost(HostApi::zoom_to, handle, root);
        callHost(HostApi::invalidate, handle);
        if (!objects.empty())
            callHost(HostApi::get_2d_bounds, handle, objects.data(), bounds.data(),
                     static_cast<std::int32_t>(objects.size()), 0);
        for (size_t i = 0; i < objects.size(); ++i)
            if (bounds[i].values[2] > 0) seen[i] = true;
        if (!callHost(HostApi::update_progress_bar, handle, view * 100 / kViewCount, u"", 0, nullptr)) break;
    }

    std::vector<HostId> shown;
    for (size_t i = 0; i < objects.size(); ++i)
        if (seen[i]) shown.push_back(objects[i]);
    if (!shown.empty()) {
        callHost(HostApi::set_object_visible, handle, root, 0, std::uint8_t{1});
        callHost(HostApi::set_visible_many_objects, handle, shown.data(), static_cast<std::int32_t>(shown.size()), 1);
    }
}
