// The host functions of the stand-in viewer and the one table through which the plugin finds them.
// They work on the active host: each notes its call, then does what the viewer would do with its scene.
#include <cstring>
#include <string_view>

#include "host/Host.h"
#include "platform/Files.h"
#include "platform/HostLookup.h"
#include "plugin/HostApi.h"

namespace stand_in {
namespace {

// Every host function relies on an active host having been set before the plugin calls it.
Host& host() { return *Host::active(); }

// Notes the call with its name and the plugin's handle before anything else, so the call log holds
// even calls that change nothing or find no object.
Host& call(const char* name, HostHandle handle) {
    host().noteCall(name, handle);
    return host();
}

// A null pointer from the plugin becomes an empty string, so captions, paths, labels and keys need
// no null checks of their own.
std::u16string text(const char16_t* value) { return value ? std::u16string(value) : std::u16string(); }

// Shows, updates and hides go into one list in call order.
void recordProgress(Host& host, ProgressRecord record) { host.progress.push_back(std::move(record)); }

}  // namespace

// --- objects and models
namespace {

// Copies the ids into the caller's buffer as far as it reaches and answers how many there are.
std::int32_t fillIds(const std::vector<HostId>& ids, HostId* buffer, std::int32_t capacity) {
    // With a null buffer only the count comes back, so a caller can ask the size first and call
    // again with room; with 5 ids and capacity 3, the first 3 are copied and 5 is returned.
    if (buffer)
        for (size_t i = 0; i < ids.size() && static_cast<std::int32_t>(i) < capacity; ++i) buffer[i] = ids[i];
    return static_cast<std::int32_t>(ids.size());
}

}  // namespace

HostId get_all_objects_id(HostHandle handle) { return call("get_all_objects_id", handle).scene.rootId(); }
// No selection is reported through this id: the call is noted and 0 comes back.
HostId get_selected_id(HostHandle handle) {
    call("get_selected_id", handle);
    return 0;
}
std::int32_t get_all_objects(HostHandle handle, HostId* buffer, std::int32_t capacity) {
    std::vector<HostId> ids;
    // Ids come in the order the scene lists its objects.
    for (const SceneObject& object : call("get_all_objects", handle).scene.objects()) ids.push_back(object.id);
    return fillIds(ids, buffer, capacity);
}
std::int32_t get_childs(HostHandle handle, HostId id, HostId* buffer, std::int32_t capacity) {
    return fillIds(call("get_childs", handle).scene.children(id), buffer, capacity);
}
void get_object_state(HostHandle handle, const HostId* ids, ObjectState* states, std::int32_t count) {
    Host& h = call("get_object_state", handle);
    // With either array null nothing is written; each entry is reset first, so an id the scene
    // does not know reads as default values.
    for (std::int32_t i = 0; ids && states && i < count; ++i) {
        states[i] = ObjectState{};
        if (const SceneObject* object = h.scene.find(ids[i])) {
            states[i].visible = object->visible;
            states[i].active = object->active ? 1 : 0;
            states[i].selected = object->selected ? 1 : 0;
        }
    }
}
void get_object_info(HostHandle handle, const HostId* ids, ObjectInfo* infos, std::int32_t count) {
    Host& h = call("get_object_info", handle);
    for (std::int32_t i = 0; ids && infos && i < count; ++i) {
        infos[i] = ObjectInfo{};
        if (const SceneObject* object = h.scene.find(ids[i])) {
            // An object without a name gives a null name rather than an empty one; the pointers
            // are the scene object's own strings, valid while those strings stay unchanged.
            infos[i].name = object->hasName ? object->name.c_str() : nullptr;
            infos[i].className = object->className.c_str();
            infos[i].stepId = object->stepId;
            infos[i].relatedId = object->relatedId;
        }
    }
}
void get_object_info2(HostHandle handle, const HostId* ids, ObjectInfo2* infos, std::int32_t count) {
    Host& h = call("get_object_info2", handle);
    for (std::int32_t i = 0; ids && infos && i < count; ++i) {
        infos[i] = ObjectInfo2{};
        if (const SceneObject* object = h.scene.find(ids[i])) {
            infos[i].modelId = object->modelId;
            // Building and storey are the nearest scene ancestors of those IFC classes, as the
            // scene reports them.
            infos[i].buildingId = h.scene.ancestorOfClass(object->id, "IfcBuilding");
            infos[i].storeyId = h.scene.ancestorOfClass(object->id, "IfcBuildingStorey");
        } else if (h.scene.findModel(ids[i])) {
            infos[i].modelId = ids[i];
            infos[i].buildingId = h.scene.rootId();
            infos[i].storeyId = h.scene.rootId();
        }
    }
}
const char16_t* get_project_path(HostHandle handle, HostId id) {
    const SceneModel* model = call("get_project_path", handle).scene.findModel(id);
    // Null for an id that names no model.
    return model ? model->path.c_str() : nullptr;
}
std::int32_t get_loaded_ifc_files_count(HostHandle handle) {
    return static_cast<std::int32_t>(call("get_loaded_ifc_files_count", handle).scene.models().size());
}

// --- view
void set_visible(HostHandle handle, HostId id, std::int32_t visible) {
    // Stores the plugin's value as given, so 2 stays 2, unlike set_object_visible, which writes
    // only 0 or 1.
    if (SceneObject* object = call("set_visible", handle).scene.find(id)) object->visible = visible;
}
// Showing or hiding the root, a model or an object applies to everything under it.
void set_object_visible(HostHandle handle, HostId id, std::int32_t visible, std::uint8_t) {
    Host& h = call("set_object_visible", handle);
    // Any nonzero value becomes 1; the last parameter is ignored.
    for (HostId under : h.scene.objectsUnder(id)) h.scene.find(under)->visible = visible ? 1 : 0;
}
void set_visible_many_objects(HostHandle handle, const HostId* ids, std::int32_t count, std::int32_t visible) {
    Host& h = call("set_visible_many_objects", handle);
    // Unknown ids are skipped and the rest are still set.
    for (std::int32_t i = 0; ids && i < count; ++i)
        if (SceneObject* object = h.scene.find(ids[i])) object->visible = visible;
}
// An object alone, or everything under the root or a model.
void select(HostHandle handle, HostId id, std::int32_t selected) {
    Host& h = call("select", handle);
    // An id that names a scene object changes just that object; only otherwise is it taken as the
    // root or a model and everything under it changes.
    if (SceneObject* object = h.scene.find(id)) {
        object->selected = selected != 0;
        return;
    }
    for (HostId under : h.scene.objectsUnder(id)) h.scene.find(under)->selected = selected != 0;
}
void zoom_to(HostHandle handle, HostId id) {
    Host& h = call("zoom_to", handle);
    h.view.zoomTo(h.scene, id, h.camera);
}
void invalidate(HostHandle handle) {
    Host& h = call("invalidate", handle);
    // Drawing is where the view's 2D bounds come from, so get_2d_bounds answers for the scene as
    // it stood at the last invalidate, not as it is now.
    h.view.draw(h.scene, h.camera);
}
void get_direction_camera(HostHandle handle, CameraRecord* record) {
    Host& h = call("get_direction_camera", handle);
    // The whole record is copied, in both directions; a null record is ignored.
    if (record) *record = h.camera;
}
void set_direction_camera(HostHandle handle, const CameraRecord* record) {
    Host& h = call("set_direction_camera", handle);
    if (record) h.camera = *record;
}
// From the last drawing: what invalidate drew.
void get_2d_bounds(HostHandle handle, const HostId* ids, Bounds2D* bounds, std::int32_t count, std::int32_t) {
    Host& h = call("get_2d_bounds", handle);
    // Each bound is what the view recorded for that id at its last drawing; the last parameter is
    // ignored.
    for (std::int32_t i = 0; ids && bounds && i < count; ++i) bounds[i] = h.view.bounds(ids[i]);
}
void item_command(HostHandle handle, const char16_t* item, const char16_t* command) {
    call("item_command", handle).view.itemCommand(text(item), text(command));
}

// --- texts
const char16_t* get_language(HostHandle handle) { return call("get_language", handle).language.c_str(); }
bool load_texts(HostHandle handle, const char16_t* path) {
    Host& h = call("load_texts", handle);
    // Every asked path is recorded, even one that fails to load.
    h.textFilesAsked.push_back(text(path));
    std::optional<LanguageTexts> texts = readLanguageFile(text(path));
    // On failure the texts loaded earlier stay in place, as does the name of the last file loaded.
    if (!texts) return false;
    // A loaded file replaces the whole set of texts rather than merging into it.
    h.texts = std::move(*texts);
    h.textFileLoaded = text(path);
    return true;
}
const char16_t* get_text(HostHandle handle, const char* key) {
    Host& h = call("get_text", handle);
    // A null key is looked up as the empty key.
    const std::string name = key ? key : "";
    const auto found = h.texts.find(name);
    if (found != h.texts.end()) return found->second.c_str();
    // Each missing key is recorded once, since the set drops repeats, and the plugin gets null
    // rather than an empty text.
    h.missingTexts.insert(name);
    return nullptr;
}

// --- ribbon
std::int32_t create_group(HostHandle handle, std::int32_t, const char16_t* caption) {
    Host& h = call("create_group", handle);
    // Groups always sit at the top level, parent -1, with no callback; the first parameter is
    // ignored and the caption is set once the id exists.
    const std::int32_t id = h.ribbon.add(RibbonControl::Kind::Group, -1, nullptr);
    h.ribbon.find(id)->text = text(caption);
    return id;
}
std::int32_t create_sub_button(HostHandle handle, std::int32_t group, std::uint8_t) {
    // The last parameter is ignored; a drop-down gets no callback of its own.
    return call("create_sub_button", handle).ribbon.add(RibbonControl::Kind::DropDown, group, nullptr);
}
std::int32_t create_small_button(HostHandle handle, std::int32_t parent, ClickCallback callback) {
    return call("create_small_button", handle).ribbon.add(RibbonControl::Kind::Button, parent, callback);
}
std::int32_t create_checkbox(HostHandle handle, std::int32_t parent, ClickCallback callback) {
    return call("create_checkbox", handle).ribbon.add(RibbonControl::Kind::CheckBox, parent, callback);
}
void add_button(HostHandle handle, std::int32_t dropDown, std::int32_t button) {
    // Adding to an unknown drop-down does nothing; the button id is stored as given.
    if (RibbonControl* list = call("add_button", handle).ribbon.find(dropDown)) list->items.push_back(button);
}
void set_button_text(HostHandle handle, std::int32_t id, const char16_t* caption, const char16_t* hint) {
    if (RibbonControl* control = call("set_button_text", handle).ribbon.find(id)) {
        // Caption and hint are overwritten together, so a null hint clears an earlier one.
        control->text = text(caption);
        control->hint = text(hint);
    }
}
void set_button_image(HostHandle handle, std::int32_t id, const char16_t* path) {
    if (RibbonControl* control = call("set_button_image", handle).ribbon.find(id)) control->image = text(path);
}
void set_button_small_image(HostHandle handle, std::int32_t id, const char16_t* path) {
    if (RibbonControl* control = call("set_button_small_image", handle).ribbon.find(id))
        control->smallImage = text(path);
}
void set_button_down(HostHandle handle, std::int32_t id, bool down) {
    if (RibbonControl* control = call("set_button_down", handle).ribbon.find(id)) control->down = down;
}
void enable_button(HostHandle handle, std::int32_t id, bool enabled) {
    if (RibbonControl* control = call("enable_button", handle).ribbon.find(id)) control->enabled = enabled;
}
// Both answers come from host fields set outside these functions, not from the ribbon.
std::int32_t clicked_button(HostHandle handle) { return call("clicked_button", handle).clickedButton; }
std::int32_t get_draw_object_id(HostHandle handle) { return call("get_draw_object_id", handle).drawObjectId; }

// --- dialogs and progress
std::int32_t message_box(HostHandle handle, const char16_t* caption, const char16_t* message, std::int32_t style) {
    // The box is handed on marked as coming from the host, and the host's answer goes back to the
    // plugin.
    return call("message_box", handle).answerBox(MessageBoxRecord::Source::Host, text(caption), text(message), style);
}
void set_save_dialog_params(HostHandle handle, const char16_t* filterCaption, const char16_t* folder,
                            const char16_t* fileName) {
    // Stored for save_dialog; null values become empty.
    SaveDialog& dialog = call("set_save_dialog_params", handle).saveDialog;
    dialog.filterCaption = text(filterCaption);
    dialog.folder = text(folder);
    dialog.fileName = text(fileName);
}
void set_save_dialog_default_extension(HostHandle handle, const char16_t* extension) {
    call("set_save_dialog_default_extension", handle).saveDialog.defaultExtension = text(extension);
}
// The user's answer is scripted: a path to save to, or none, which cancels the dialog.
bool save_dialog(HostHandle handle, bool chooseFolder) {
    Host& h = call("save_dialog", handle);
    SaveDialog& dialog = h.saveDialog;
    // Each showing is counted, a cancelled one too.
    ++dialog.shown;
    dialog.chooseFolder = chooseFolder;
    // A cancel leaves the previous name in place for get_save_dialog_name.
    if (!dialog.answer) return false;
    // With a chosen folder, "out" followed by two separators becomes "out"; a lone separator is
    // kept, since the loop stops at one character.
    h.saveDialogName = *dialog.answer;
    // A chosen folder comes back without a closing separator.
    while (chooseFolder && h.saveDialogName.size() > 1 && h.saveDialogName.back() == platform::kPathSeparator)
        h.saveDialogName.pop_back();
    return true;
}
const char16_t* get_save_dialog_name(HostHandle handle) {
    return call("get_save_dialog_name", handle).saveDialogName.c_str();
}
void show_progress_bar(HostHandle handle, bool visible, std::uint8_t mode, const char16_t* title) {
    Host& h = call("show_progress_bar", handle);
    // Only a show tells the host a progress dialog opened; a hide is just recorded.
    if (visible) h.progressDialogOpened();
    ProgressRecord record;
    record.kind = visible ? ProgressRecord::Kind::Show : ProgressRecord::Kind::Hide;
    record.mode = mode;
    record.title = text(title);
    recordProgress(h, std::move(record));
}
bool update_progress_bar(HostHandle handle, std::int32_t overall, const char16_t* overallLabel, std::int32_t current,
                         const char16_t* currentLabel) {
    Host& h = call("update_progress_bar", handle);
    ProgressRecord record;
    record.kind = ProgressRecord::Kind::Update;
    record.overall = overall;
    record.title = text(overallLabel);
    record.current = current;
    record.currentLabel = text(currentLabel);
    // The host supplies the answer, which is kept in the record and returned; it is read into a
    // local first because the record is then moved into the list.
    record.answer = h.answerProgressUpdate();
    const bool answer = record.answer;
    recordProgress(h, std::move(record));
    return answer;
}

// --- event registrations
#define STAND_IN_EVENT(name)                                                                                           \
    void name(HostHandle handle, EventCallback callback) { call(#name, handle).registerEvent(#name, callback); }
// The macro argument gives both the function's name and the name the call is logged and registered
// under, so the two always agree.
STAND_IN_EVENT(on_measure_change)
STAND_IN_EVENT(on_model_clear)
STAND_IN_EVENT(on_save_qzn)
STAND_IN_EVENT(on_selection_change)
STAND_IN_EVENT(on_hover)
STAND_IN_EVENT(on_draw)
STAND_IN_EVENT(on_draw_object_click)
STAND_IN_EVENT(on_context_menu)
STAND_IN_EVENT(on_gallery_item_context_menu)
STAND_IN_EVENT(on_tab_change)
STAND_IN_EVENT(on_property_change)
STAND_IN_EVENT(on_object_list_changed)
STAND_IN_EVENT(on_tab_sheet_placement)
STAND_IN_EVENT(on_tab_sheet_change)
STAND_IN_EVENT(on_model_load)
#undef STAND_IN_EVENT
void on_plugin_message(HostHandle handle, MessageCallback callback) {
    // Message callbacks have their own registration, stored under no event name.
    call("on_plugin_message", handle).registerMessageEvent(callback);
}

}  // namespace stand_in

namespace {

// One row of the lookup table: the name the plugin asks for and the function's address.
struct TableEntry {
    const char* name;
    void* address;
};

// The static_cast makes every stand-in function match its declared parameters exactly.
const TableEntry kTable[] = {
#define CLEAVIX_HOST_FUNCTION(name, result, parameters)                                                                \
    {#name, reinterpret_cast<void*>(static_cast<HostApi::name##_t>(&stand_in::name))},
    CLEAVIX_HOST_FUNCTIONS
#undef CLEAVIX_HOST_FUNCTION
};

}  // namespace

// A missing host, a null name or an omitted name all answer null, as a viewer lacking the function
// would; otherwise the table is searched in order for an exact name match.
void* Host::lookUp(const char* name) {
    Host* host = active();
    if (!host || !name || host->omitted_.count(name)) return nullptr;
    for (const TableEntry& entry : kTable)
        if (std::strcmp(entry.name, name) == 0) return entry.address;
    return nullptr;
}

// Every table entry in table order, omitted ones included.
std::vector<std::string> Host::functionNames() {
    std::vector<std::string> names;
    for (const TableEntry& entry : kTable) names.emplace_back(entry.name);
    return names;
}

#ifndef _WIN32
// Outside Windows the plugin finds each host function through this one exported function rather
// than by the function's own exported name.
extern "C" __attribute__((visibility("default"))) void* tarvelo_host_function(const char* name) {
    return Host::lookUp(name);
}
#endif
// Ties the symbol name the platform code uses to the name defined here, so renaming only one of
// them stops the build.
static_assert(std::string_view(platform::kHostFunctionTableSymbol) == "tarvelo_host_function");
