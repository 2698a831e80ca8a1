#pragma once
// Shared by the frame tests: where the built plugin is, and paths written the Windows way in the tables.
#include <string>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Text.h"

// The build folder as the test's environment names it: the path the build machine knew need not be the one the
// test sees (under Windows on another system, for one).
inline std::u16string pluginPath() {
    const auto build = platform::getEnvironment("CLEAVIX_BUILD_DIR");
    if (!build) return platform::utf8ToUtf16(CLEAVIX_PLUGIN_PATH);
    return platform::utf8ToUtf16(*build) + platform::kPathSeparator + u"plugins" + platform::kPathSeparator +
           platform::utf8ToUtf16(CLEAVIX_PLUGIN_FILE);
}
// The data folder's own name: the library's file name without its extension, plus "_data".
inline std::u16string pluginDataFolderName() {
    const std::u16string file = platform::utf8ToUtf16(CLEAVIX_PLUGIN_FILE);
    return file.substr(0, file.rfind(u'.')) + u"_data";
}

// The cases are written with Windows separators; the same logic runs with the platform's own.
inline std::u16string native(std::u16string path) {
    for (char16_t& c : path)
        if (c == u'\\') c = platform::kPathSeparator;
    return path;
}

#include "host/Host.h"
#include "ifc/core/IfcParser.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"
#include "plugin/ReportError.h"

// The plugin's services run in the test's own process, against a stand-in host: the table is looked up anew
// for each test, and what an earlier test left collected is dropped.
class InProcessHost {
public:
    explicit InProcessHost(const std::vector<std::string>& omitted = {}) {
        for (const std::string& name : omitted) host.omit(name);
        host.texts = {{"error_caption", u"Cleavix error"}, {"could_not_open_file", u"Could not open the file"}};
        currentHostHandle = host.handle;
        HostApi::resolved = false;
        resolveHostApi();
        reportError({}, {}, 0);
        host.messageBoxes.clear();
        host.calls.clear();
    }
    Host host;
};
