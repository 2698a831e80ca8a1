#pragma once
// The generic frame of a Tarvelo plugin: its folders, its language texts, the host's handles and ids, and a
// neutral answer to every host call. The plugin of this library derives from it.
#include <cstdint>
#include <string>

#include "platform/Module.h"
#include "plugin/HostFunctions.h"

class PluginBase {
public:
    PluginBase(platform::ModuleHandle module, std::u16string name);
    virtual ~PluginBase() = default;
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // Called after get_api_verion has written the version.
    virtual void on_api_version(void* first);
    virtual void get_plugin_info(PluginInfo* info);
    virtual std::int32_t on_drag_enter(std::uint64_t first, std::uint64_t second);
    virtual std::int32_t on_drag_over(std::uint64_t first, std::uint64_t second);
    virtual std::int32_t on_drop(std::uint64_t first, std::uint64_t second);
    virtual void on_plugin_load(HostHandle handle, std::uint8_t flag, WindowHandle window);
    virtual void on_plugin_unload(std::uint64_t first, std::uint64_t second);
    virtual void on_gui_colors_change(std::uint64_t first, std::uint64_t second);
    virtual void on_measure_change(std::uint64_t first, std::uint64_t second);
    virtual void on_model_clear(std::uint64_t first, std::uint64_t second);
    virtual void on_save_qzn(std::uint64_t first, std::uint64_t second);
    virtual void on_selection_change(std::uint64_t first, std::uint64_t second);
    virtual void on_hover(std::uint64_t first, std::uint64_t second);
    virtual void on_draw(std::uint64_t first, std::uint64_t second);
    virtual void on_draw_object_click(std::int32_t objectId);
    virtual void on_context_menu(std::uint64_t first, std::uint64_t second);
    virtual void on_gallery_item_context_menu(std::int32_t itemId);
    virtual void on_tab_change(std::uint64_t first, std::uint64_t second);
    virtual void on_property_change(std::uint64_t first, std::uint64_t second);
    virtual void on_object_list_changed(std::uint64_t first, std::uint64_t second);
    virtual void on_button_click(std::int32_t buttonId);
    virtual void on_tab_sheet_placement(std::uint64_t first, std::uint64_t second);
    virtual void on_tab_sheet_change(std::uint64_t first, std::uint64_t second);
    virtual void on_plugin_message(std::uint64_t first, std::uint64_t second);
    virtual void on_model_load(std::uint64_t first, std::uint64_t second);
    // The data folder's own name: the library's base name and "_data".
    virtual std::u16string get_data_folder_name();

    // Loads the host's language file for its language from the data folder, falling back to "lang.en".
    void loadLanguageTexts();

    platform::ModuleHandle moduleHandle = nullptr;
    // Handed to the host with every plugin button.
    ClickCallback clickCallback = nullptr;
    HostHandle hostHandle = 0;
    // Each ends with the separator; empty when it cannot be known.
    std::u16string dataFolder;
    std::u16string userFolder;
    std::u16string commonFolder;
    // The host's node that holds every loaded model and object.
    HostId rootId = 0;
    HostId selectedId = 0;
    std::u16string pluginName;
    WindowHandle mainWindow = nullptr;
};

// The module's file name with its type; empty when the system cannot tell.
std::u16string getModuleName(platform::ModuleHandle module);
