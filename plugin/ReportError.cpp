/*
 * Gathers error texts in a buffer shared across calls and shows them all in one host message box
 * when a call passes more = 0.
 */
#include "plugin/ReportError.h"

#include "platform/LibraryEntry.h"
#include "platform/MessageBox.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"

namespace {
std::u16string collectedErrors CLEAVIX_LIBRARY_STATE;
}

std::int32_t reportError(std::string key, std::u16string message, std::int32_t more) {
    if (!key.empty()) {
        collectedErrors += hostText(callHost(HostApi::get_text, currentHostHandle, key.c_str()));
        collectedErrors += u' ';
    }
    collectedErrors += message;
    collectedErrors += u' ';
    if (more != 0) return 0;

    // The buffer is emptied before the host calls, so a report made while the box is open starts a
    // new collection.
    const std::u16string text = std::move(collectedErrors);
    collectedErrors.clear();
    const std::u16string caption = hostText(callHost(HostApi::get_text, currentHostHandle, "error_caption"));
    return callHost(HostApi::message_box, currentHostHandle, caption.c_str(), text.c_str(),
                    platform::kMessageBoxIconError);
}
