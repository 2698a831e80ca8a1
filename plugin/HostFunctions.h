/*
 * Declares the host's function list once as an X-macro. Each entry gives a name, a result type and
 * a parenthesized parameter list; a consumer defines CLEAVIX_HOST_FUNCTION, expands
 * CLEAVIX_HOST_FUNCTIONS and undefines it again. HostApi turns each entry into a pointer type and
 * a null static pointer, and resolveHostApi into a lookup whose search key is the entry's name as
 * a string, so that name must be the host's exported name exactly. The three callback types are
 * what the event registrations and the ribbon controls hand to the host; only the message callback
 * returns a value.
 */
#pragma once
// Every function the host offers the plugin, with its exact parameters. Both the plugin's table and the
// stand-in host are generated from this one list:
//   CLEAVIX_HOST_FUNCTION(name, result, (parameters))
// The first parameter is always the host's handle.
#include <cstdint>

#include "plugin/HostRecords.h"

// The host's events reach the plugin with two host values that the plugin passes on unread.
using EventCallback = void (*)(std::uint64_t first, std::uint64_t second);
// The plugin-message event answers the host: 1 when the message was taken.
using MessageCallback = std::int32_t (*)(std::uint64_t first, std::uint64_t second);
// A click on one of the plugin's controls; the host tells which through clicked_button.
using ClickCallback = void (*)();

// Each pointer comes from a name lookup cast to the type given here, so the compiler cannot
// compare it with the host's real function: parameters must match the host in type and order
// exactly. Every line continues the macro with a backslash, so notes inside must be block
// comments, and each entry but the last needs its own trailing backslash. A new entry adds a
// pointer and a lookup with no other edits, and callers reach it through callHost. get_all_objects
// and get_childs answer a count when given a null buffer and zero, and fill up to that many ids
// otherwise.
#define CLEAVIX_HOST_FUNCTIONS                                                                                         \
    /* objects and models */                                                                                           \
    CLEAVIX_HOST_FUNCTION(get_all_objects_id, HostId, (HostHandle))                                                    \
    CLEAVIX_HOST_FUNCTION(get_selected_id, HostId, (HostHandle))                                                       \
    CLEAVIX_HOST_FUNCTION(get_all_objects, std::int32_t, (HostHandle, HostId*, std::int32_t))                          \
    CLEAVIX_HOST_FUNCTION(get_childs, std::int32_t, (HostHandle, HostId, HostId*, std::int32_t))                       \
    CLEAVIX_HOST_FUNCTION(get_object_state, void, (HostHandle, const HostId*, ObjectState*, std::int32_t))             \
    CLEAVIX_HOST_FUNCTION(get_object_info, void, (HostHandle, const HostId*, ObjectInfo*, std::int32_t))               \
    CLEAVIX_HOST_FUNCTION(get_object_info2, void, (HostHandle, const HostId*, ObjectInfo2*, std::int32_t))             \
    CLEAVIX_HOST_FUNCTION(get_project_path, const char16_t*, (HostHandle, HostId))                                     \
    CLEAVIX_HOST_FUNCTION(get_loaded_ifc_files_count, std::int32_t, (HostHandle))                                      \
    /* view */                                                                                                         \
    CLEAVIX_HOST_FUNCTION(set_visible, void, (HostHandle, HostId, std::int32_t))                                       \
    CLEAVIX_HOST_FUNCTION(set_object_visible, void, (HostHandle, HostId, std::int32_t, std::uint8_t))                  \
    CLEAVIX_HOST_FUNCTION(set_visible_many_objects, void, (HostHandle, const HostId*, std::int32_t, std::int32_t))     \
    CLEAVIX_HOST_FUNCTION(select, void, (HostHandle, HostId, std::int32_t))                                            \
    CLEAVIX_HOST_FUNCTION(zoom_to, void, (HostHandle, HostId))                                                         \
    CLEAVIX_HOST_FUNCTION(invalidate, void, (HostHandle))                                                              \
    CLEAVIX_HOST_FUNCTION(get_direction_camera, void, (HostHandle, CameraRecord*))                                     \
    CLEAVIX_HOST_FUNCTION(set_direction_camera, void, (HostHandle, const CameraRecord*))                               \
    CLEAVIX_HOST_FUNCTION(get_2d_bounds, void, (HostHandle, const HostId*, Bounds2D*, std::int32_t, std::int32_t))     \
    CLEAVIX_HOST_FUNCTION(item_command, void, (HostHandle, const char16_t*, const char16_t*))                          \
    /* texts */                                                                                                        \
    CLEAVIX_HOST_FUNCTION(get_language, const char16_t*, (HostHandle))                                                 \
    CLEAVIX_HOST_FUNCTION(load_texts, bool, (HostHandle, const char16_t*))                                             \
    CLEAVIX_HOST_FUNCTION(get_text, const char16_t*, (HostHandle, const char*))                                        \
    /* ribbon */                                                                                                       \
    CLEAVIX_HOST_FUNCTION(create_group, std::int32_t, (HostHandle, std::int32_t, const char16_t*))                     \
    CLEAVIX_HOST_FUNCTION(create_sub_button, std::int32_t, (HostHandle, std::int32_t, std::uint8_t))                   \
    CLEAVIX_HOST_FUNCTION(create_small_button, std::int32_t, (HostHandle, std::int32_t, ClickCallback))                \
    CLEAVIX_HOST_FUNCTION(create_checkbox, std::int32_t, (HostHandle, std::int32_t, ClickCallback))                    \
    CLEAVIX_HOST_FUNCTION(add_button, void, (HostHandle, std::int32_t, std::int32_t))                                  \
    CLEAVIX_HOST_FUNCTION(set_button_text, void, (HostHandle, std::int32_t, const char16_t*, const char16_t*))         \
    CLEAVIX_HOST_FUNCTION(set_button_image, void, (HostHandle, std::int32_t, const char16_t*))                         \
    CLEAVIX_HOST_FUNCTION(set_button_small_image, void, (HostHandle, std::int32_t, const char16_t*))                   \
    CLEAVIX_HOST_FUNCTION(set_button_down, void, (HostHandle, std::int32_t, bool))                                     \
    CLEAVIX_HOST_FUNCTION(enable_button, void, (HostHandle, std::int32_t, bool))                                       \
    CLEAVIX_HOST_FUNCTION(clicked_button, std::int32_t, (HostHandle))                                                  \
    CLEAVIX_HOST_FUNCTION(get_draw_object_id, std::int32_t, (HostHandle))                                              \
    /* dialogs and progress */                                                                                         \
    CLEAVIX_HOST_FUNCTION(message_box, std::int32_t, (HostHandle, const char16_t*, const char16_t*, std::int32_t))     \
    CLEAVIX_HOST_FUNCTION(set_save_dialog_params, void,                                                                \
                          (HostHandle, const char16_t*, const char16_t*, const char16_t*))                             \
    CLEAVIX_HOST_FUNCTION(set_save_dialog_default_extension, void, (HostHandle, const char16_t*))                      \
    CLEAVIX_HOST_FUNCTION(save_dialog, bool, (HostHandle, bool))                                                       \
    CLEAVIX_HOST_FUNCTION(get_save_dialog_name, const char16_t*, (HostHandle))                                         \
    CLEAVIX_HOST_FUNCTION(show_progress_bar, void, (HostHandle, bool, std::uint8_t, const char16_t*))                  \
    CLEAVIX_HOST_FUNCTION(update_progress_bar, bool,                                                                   \
                          (HostHandle, std::int32_t, const char16_t*, std::int32_t, const char16_t*))                  \
    /* event registrations */                                                                                          \
    CLEAVIX_HOST_FUNCTION(on_measure_change, void, (HostHandle, EventCallback))                                        \
    CLEAVIX_HOST_FUNCTION(on_model_clear, void, (HostHandle, EventCallback))                                           \
    CLEAVIX_HOST_FUNCTION(on_save_qzn, void, (HostHandle, EventCallback))                                              \
    CLEAVIX_HOST_FUNCTION(on_selection_change, void, (HostHandle, EventCallback))                                      \
    CLEAVIX_HOST_FUNCTION(on_hover, void, (HostHandle, EventCallback))                                                 \
    CLEAVIX_HOST_FUNCTION(on_draw, void, (HostHandle, EventCallback))                                                  \
    CLEAVIX_HOST_FUNCTION(on_draw_object_click, void, (HostHandle, EventCallback))                                     \
    CLEAVIX_HOST_FUNCTION(on_context_menu, void, (HostHandle, EventCallback))                                          \
    CLEAVIX_HOST_FUNCTION(on_gallery_item_context_menu, void, (HostHandle, EventCallback))                             \
    CLEAVIX_HOST_FUNCTION(on_tab_change, void, (HostHandle, EventCallback))                                            \
    CLEAVIX_HOST_FUNCTION(on_property_change, void, (HostHandle, EventCallback))                                       \
    CLEAVIX_HOST_FUNCTION(on_object_list_changed, void, (HostHandle, EventCallback))                                   \
    CLEAVIX_HOST_FUNCTION(on_tab_sheet_placement, void, (HostHandle, EventCallback))                                   \
    CLEAVIX_HOST_FUNCTION(on_tab_sheet_change, void, (HostHandle, EventCallback))                                      \
    CLEAVIX_HOST_FUNCTION(on_plugin_message, void, (HostHandle, MessageCallback))                                      \
    CLEAVIX_HOST_FUNCTION(on_model_load, void, (HostHandle, EventCallback))
