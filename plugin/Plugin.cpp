/*
 * Builds the plugin's ribbon when the host loads it, enables the controls once models are loaded,
 * and routes each click to its workflow. on_plugin_load creates one group holding an export
 * drop-down, a tools drop-down and the open-last button. It stores each control id in the members
 * that on_button_click later compares against. on_model_load refreshes modelPaths for every child
 * of the root and sets the controls' enabled state, while pluginInstance and currentHostHandle are
 * globals for code that has no Plugin at hand.
 */
#include "plugin/Plugin.h"

#include "platform/MessageBox.h"
#include "plugin/HostApi.h"
#include "plugin/HostQueries.h"
#include "plugin/LastCreatedFile.h"
#include "plugin/ShowFacades.h"

Plugin* pluginInstance = nullptr;
HostHandle currentHostHandle = 0;

namespace {
constexpr const char16_t* kProductName = u"Cleavix";
}

void Plugin::get_plugin_info(PluginInfo* info) {
    // The base fills the info first; only the two names are replaced.
    PluginBase::get_plugin_info(info);
    info->name = kProductName;
    info->name2 = kProductName;
}

std::u16string Plugin::text(const char* key) const { return hostText(callHost(HostApi::get_text, hostHandle, key)); }

void Plugin::describeControl(std::int32_t id, const char* textKey, const char* hintKey, const char16_t* image,
                             const char16_t* smallImage) {
    const std::u16string hint = text(hintKey);
    const std::u16string caption = text(textKey);
    callHost(HostApi::set_button_text, hostHandle, id, caption.c_str(), hint.c_str());
    // Image names are joined directly to dataFolder; a null name leaves that image unset.
    if (image) {
        const std::u16string path = dataFolder + image;
        callHost(HostApi::set_button_image, hostHandle, id, path.c_str());
    }
    if (smallImage) {
        const std::u16string path = dataFolder + smallImage;
        callHost(HostApi::set_button_small_image, hostHandle, id, path.c_str());
    }
}

void Plugin::on_plugin_load(HostHandle handle, std::uint8_t, WindowHandle window) {
    hostHandle = handle;
    mainWindow = window;
    // Set before the texts are loaded, so that a failure to load them can already be reported to this host.
    currentHostHandle = handle;
    loadLanguageTexts();

    const std::u16string caption = text("group.Cleavix");
    const std::int32_t group = callHost(HostApi::create_group, hostHandle, 0, caption.c_str());

    // The export drop-down stays disabled until a model load enables it.
    exportButton = callHost(HostApi::create_sub_button, hostHandle, group, std::uint8_t{1});
    describeControl(exportButton, "btn_export", "btn_export.hint", u"export.png", u"export_small.png");
    callHost(HostApi::enable_button, hostHandle, exportButton, false);

    struct Command {
        std::int32_t* id;
        const char* textKey;
        const char* hintKey;
        const char16_t* image;
        const char16_t* smallImage;
    };
    const Command exportCommands[] = {
        {&saveActiveButton, "save_active_file_button_name", "save_active_file_button_description", u"save_active.png",
         u"save_active_small.png"},
        {&saveVisibleButton, "save_visible_file_button_name", "save_visible_file_button_description",
         u"save_visible.png", u"save_visible_small.png"},
        {&exportSelectedButton, "export_selected_file_button_name", "export_selected_file_button.hint",
         u"export_selected.png", u"export_selected_small.png"},
    };
    // Each command button is created with parent -1 and then attached to the export drop-down with
    // add_button. Its new id is written through the pointer into the matching member, so
    // on_button_click can recognise it.
    for (const Command& command : exportCommands) {
        *command.id = callHost(HostApi::create_small_button, hostHandle, -1, clickCallback);
        describeControl(*command.id, command.textKey, command.hintKey, command.image, command.smallImage);
        callHost(HostApi::add_button, hostHandle, exportButton, *command.id);
        callHost(HostApi::enable_button, hostHandle, *command.id, false);
    }

    toolsButton = callHost(HostApi::create_sub_button, hostHandle, group, std::uint8_t{1});
    describeControl(toolsButton, "btn_tools", "btn_tools.hint", u"tools.png", u"tools_small.png");
    callHost(HostApi::enable_button, hostHandle, toolsButton, false);

    // The tool buttons have no large image, and describeControl skips the null one.
    const Command toolCommands[] = {
        {&showFacadesButton, "btn_show_facades", "btn_show_facades.hint", nullptr, u"show_facades_small.png"},
        {&separateStoreysButton, "btn_separete_storeys", "btn_separete_storeys.hint", nullptr,
         u"separete_storeys_small.png"},
    };
    for (const Command& command : toolCommands) {
        *command.id = callHost(HostApi::create_small_button, hostHandle, -1, clickCallback);
        describeControl(*command.id, command.textKey, command.hintKey, command.image, command.smallImage);
        callHost(HostApi::add_button, hostHandle, toolsButton, *command.id);
        callHost(HostApi::enable_button, hostHandle, *command.id, false);
    }

    // The box starts unchecked, as updateProjectName does.
    updateProjectNameCheckbox = callHost(HostApi::create_checkbox, hostHandle, -1, clickCallback);
    describeControl(updateProjectNameCheckbox, "btn_update_project_name", "btn_update_project_name.hint", nullptr,
                    nullptr);
    callHost(HostApi::add_button, hostHandle, toolsButton, updateProjectNameCheckbox);

    // Stands directly in the group: a file may be opened before any model is.
    openLastButton = callHost(HostApi::create_small_button, hostHandle, group, clickCallback);
    describeControl(openLastButton, "open_recent_created_file_button_name",
                    "open_recent_created_file_button_description", u"open.png", u"open_small.png");
    // Enabled at once, unlike the other controls.
    callHost(HostApi::enable_button, hostHandle, openLastButton, true);
}

void Plugin::on_model_load(std::uint64_t first, std::uint64_t second) {
    PluginBase::on_model_load(first, second);
    // Paths are read again for every model under the root on each load, so the entry of a reloaded
    // model is replaced.
    for (HostId model : childrenOf(hostHandle, rootId))
        modelPaths[model] = hostText(callHost(HostApi::get_project_path, hostHandle, model));
    // The host is asked for all objects with no buffer. A nonzero answer enables the listed
    // controls and zero disables them, the open-last button included.
    const bool enabled = callHost(HostApi::get_all_objects, hostHandle, nullptr, 0) != 0;
    for (std::int32_t id : {showFacadesButton, separateStoreysButton, exportSelectedButton, saveVisibleButton,
                            saveActiveButton, toolsButton, exportButton, openLastButton})
        callHost(HostApi::enable_button, hostHandle, id, enabled);
}

void Plugin::on_button_click(std::int32_t id) {
    // The open-last button and the checkbox are handled before the loaded-file check, so they work
    // with nothing loaded.
    if (id == openLastButton) {
        openLastFile(userFolder);
        return;
    }
    if (id == updateProjectNameCheckbox) {
        // The member and the host's pressed state are flipped together so they stay in step.
        updateProjectName = !updateProjectName;
        callHost(HostApi::set_button_down, hostHandle, updateProjectNameCheckbox, updateProjectName);
        return;
    }
    // Every other command needs at least one loaded IFC file; otherwise an information box is
    // shown and nothing runs.
    if (callHost(HostApi::get_loaded_ifc_files_count, hostHandle) == 0) {
        const std::u16string caption = text("no_file_selected_caption");
        const std::u16string message = text("no_file_selected_message");
        callHost(HostApi::message_box, hostHandle, caption.c_str(), message.c_str(),
                 platform::kMessageBoxIconInformation);
        return;
    }
    if (id == showFacadesButton) {
        // Show facades needs no model set, so it returns before models are gathered.
        showFacades(hostHandle);
        return;
    }
    const std::set<HostId> models = modelsWithActiveObjects();
    // An empty set of models with active objects ends the click for every remaining command,
    // export of selected objects included.
    if (models.empty()) return;
    if (id == saveActiveButton) {
        saveModels(SavingMode::Active, models);
    } else if (id == saveVisibleButton) {
        saveModels(SavingMode::Visible, models);
    } else if (id == separateStoreysButton) {
        separateStoreys(models);
    } else if (id == exportSelectedButton) {
        // Export of selected objects gathers its own set from the selection and runs only when
        // that set is not empty.
        const std::set<HostId> selected = modelsWithSelectedObjects();
        if (!selected.empty()) saveModels(SavingMode::Selected, selected);
    }
}
