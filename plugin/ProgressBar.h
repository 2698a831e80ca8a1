#pragma once
// Drives the host's progress dialog through the stages of one source model: an overall bar for the whole
// model and a current bar for the stage that runs. One dialog for the whole plugin.
#include <cstdint>
#include <string>

#include "ifc/core/Callbacks.h"

class ProgressBar {
public:
    static void show(std::u16string title);
    static void close();
    // The progress of the running stage in per cent; answers false once the user asked to stop.
    // It is the progress callback of the IFC library.
    static bool update(std::int32_t percent);
    static void resetStages();
    // The next stage covers weight per cent of the overall bar, after the stages before it.
    static void startStage(std::int32_t weight, std::u16string title);
    // Adds ": " and the file or archive member name of the path to the current title.
    static void setFileTitle(std::u16string path);

    static const std::u16string overallTitle;
    static std::u16string currentTitle;
    static std::int32_t weight;
    static std::int32_t base;
    static IFC::ErrorCallback errorCallback;
    // The open dialog's title; the bar counts as open exactly while it is not empty.
    static std::u16string dialogTitle;
};
