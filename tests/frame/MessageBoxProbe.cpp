// A library that asks a question the way the plugin's IFC library does, from its own copy of the platform layer.
#include "platform/LibraryEntry.h"
#include "platform/MessageBox.h"

CLEAVIX_EXPORT int probe_message_box(const char16_t* text, const char16_t* caption, int style) {
    return platform::messageBox(text, caption, style);
}
