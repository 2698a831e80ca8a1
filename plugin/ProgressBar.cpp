/*
 * Keeps a single host progress dialog as static state shared by the whole plugin. show opens it
 * and close ends it, and dialogTitle records which of the two states holds. In between,
 * resetStages and startStage split the overall bar into consecutive stages, and update maps the
 * running stage's own percentage onto that bar. Calls made out of order are reported instead of
 * reaching the host.
 */
#include "plugin/ProgressBar.h"

#include "platform/Files.h"
#include "platform/LibraryEntry.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"
#include "plugin/ReportError.h"

const std::u16string ProgressBar::overallTitle CLEAVIX_LIBRARY_STATE = u"Overall progress";
std::u16string ProgressBar::currentTitle CLEAVIX_LIBRARY_STATE = u"Current progress";
std::int32_t ProgressBar::weight = 0;
std::int32_t ProgressBar::base = 0;
IFC::ErrorCallback ProgressBar::errorCallback = &reportError;
std::u16string ProgressBar::dialogTitle CLEAVIX_LIBRARY_STATE;

namespace {
// The save workflows show the dialog in this mode.
constexpr std::uint8_t kSaveMode = 1;
}  // namespace

void ProgressBar::show(std::u16string title) {
    if (!dialogTitle.empty()) {
        errorCallback({}, u"Progress bar alredy initialized", 0);
        return;
    }
    dialogTitle = std::move(title);
    callHost(HostApi::show_progress_bar, currentHostHandle, true, kSaveMode, dialogTitle.c_str());
}

void ProgressBar::close() {
    if (dialogTitle.empty()) {
        errorCallback({}, u"No progress bar initialized", 0);
        return;
    }
    callHost(HostApi::show_progress_bar, currentHostHandle, false, kSaveMode, dialogTitle.c_str());
    dialogTitle.clear();
}

bool ProgressBar::update(std::int32_t percent) {
    if (dialogTitle.empty()) {
        reportError({}, u"No progress bar initialized", 0);
        return false;
    }
    // After stages of 50 and then 10, base is 50 and weight is 10, so 40 per cent gives
    // 40*10/100+50 = 54. Integer division drops any fraction.
    const std::int32_t overall = percent * weight / 100 + base;
    return callHost(HostApi::update_progress_bar, currentHostHandle, overall, overallTitle.c_str(), percent,
                    currentTitle.c_str());
}

void ProgressBar::resetStages() {
    weight = 0;
    base = 0;
}

void ProgressBar::startStage(std::int32_t stageWeight, std::u16string title) {
    // The finished stage's weight moves into base, so base is where the new stage starts on the
    // overall bar.
    base += weight;
    weight = stageWeight;
    currentTitle = std::move(title);
}

void ProgressBar::setFileTitle(std::u16string path) {
    // The part after the first "|" wins over the last separator, so a.zip|b.ifc gives b.ifc.
    size_t start = path.find(u'|');
    if (start == std::u16string::npos) start = path.rfind(platform::kPathSeparator);
    const std::u16string name = start == std::u16string::npos ? path : path.substr(start + 1);
    currentTitle += u": ";
    currentTitle += name;
}
