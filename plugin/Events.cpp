/*
 * Adapts host events to the plugin object. Each registration hands the host a plain function
 * pointer, and that function reads pluginInstance only when the event comes, doing nothing while
 * it is null. Most events go through one template instantiated per PluginBase member, which passes
 * the host's two values on. The draw-object click and the gallery context menu instead ask the
 * host for an index and pass that, and the plugin message answers the host a number. Every
 * forwarder runs its body inside guarded, so no exception reaches the host.
 */
#include "plugin/Events.h"

#include "plugin/Guard.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"

namespace {

// A forwarder per event: the event reaches the operation of the same name of the plugin object.
template <void (PluginBase::*operation)(std::uint64_t, std::uint64_t)>
void forward(std::uint64_t first, std::uint64_t second) {
    guarded([&] {
        if (pluginInstance) (pluginInstance->*operation)(first, second);
    });
}

void forwardDrawObjectClick(std::uint64_t, std::uint64_t) {
    guarded([] {
        if (!pluginInstance) return;
        // The host's two values are dropped; the plugin gets the id the host reports for the
        // clicked drawn object instead.
        pluginInstance->on_draw_object_click(callHost(HostApi::get_draw_object_id, pluginInstance->hostHandle));
    });
}

void forwardGalleryItemContextMenu(std::uint64_t, std::uint64_t) {
    guarded([] {
        if (!pluginInstance) return;
        // Answered through clicked_button, the same query the control clicks use.
        pluginInstance->on_gallery_item_context_menu(callHost(HostApi::clicked_button, pluginInstance->hostHandle));
    });
}

std::int32_t forwardPluginMessage(std::uint64_t first, std::uint64_t second) {
    return guarded([&]() -> std::int32_t {
        if (pluginInstance) pluginInstance->on_plugin_message(first, second);
        // Answers 1 even when no plugin object exists; only a throw from the handler makes guarded
        // answer 0.
        return 1;
    });
}

}  // namespace

void registerEventForwarders(HostHandle handle) {
    callHost(HostApi::on_measure_change, handle, &forward<&PluginBase::on_measure_change>);
    callHost(HostApi::on_model_clear, handle, &forward<&PluginBase::on_model_clear>);
    callHost(HostApi::on_selection_change, handle, &forward<&PluginBase::on_selection_change>);
    callHost(HostApi::on_hover, handle, &forward<&PluginBase::on_hover>);
    callHost(HostApi::on_draw, handle, &forward<&PluginBase::on_draw>);
    callHost(HostApi::on_draw_object_click, handle, &forwardDrawObjectClick);
    callHost(HostApi::on_context_menu, handle, &forward<&PluginBase::on_context_menu>);
    callHost(HostApi::on_gallery_item_context_menu, handle, &forwardGalleryItemContextMenu);
    callHost(HostApi::on_tab_change, handle, &forward<&PluginBase::on_tab_change>);
    callHost(HostApi::on_tab_sheet_placement, handle, &forward<&PluginBase::on_tab_sheet_placement>);
    callHost(HostApi::on_tab_sheet_change, handle, &forward<&PluginBase::on_tab_sheet_change>);
    callHost(HostApi::on_plugin_message, handle, &forwardPluginMessage);
    callHost(HostApi::on_property_change, handle, &forward<&PluginBase::on_property_change>);
    callHost(HostApi::on_object_list_changed, handle, &forward<&PluginBase::on_object_list_changed>);
}

void registerModelForwarders(HostHandle handle) {
    callHost(HostApi::on_model_load, handle, &forward<&PluginBase::on_model_load>);
    callHost(HostApi::on_save_qzn, handle, &forward<&PluginBase::on_save_qzn>);
}

void forwardButtonClick() {
    guarded([] {
        if (!pluginInstance) return;
        pluginInstance->on_button_click(callHost(HostApi::clicked_button, pluginInstance->hostHandle));
    });
}
