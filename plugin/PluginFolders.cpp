/*
 * Turns a library's path into the plugin's three folders by string work alone, without touching
 * the file system, so the platform queries stay with the caller. The name helpers split off the
 * file name and its type. computePluginFolders joins the resulting base name with the library's
 * folder and with the two application-data roots.
 */
#include "plugin/PluginFolders.h"

#include "platform/Files.h"

namespace {

constexpr char16_t kSeparator = platform::kPathSeparator;

// A library installed in the 64-bit plugin folder ("plugins_x64") shares its data with the plain one ("plugins").
constexpr std::u16string_view kArchitectureSuffix = u"_x64";

// The result is appData, then the fixed plugins path, then baseName, each step followed by the
// separator.
std::u16string pluginFolderUnder(const std::u16string& appData, const std::u16string& baseName) {
    if (appData.empty()) return {};
    return appData + kSeparator + u"Tarvelo" + kSeparator + u"plugins" + kSeparator + baseName + kSeparator;
}

}  // namespace

std::u16string moduleFileName(std::u16string modulePath) {
    const size_t separator = modulePath.rfind(kSeparator);
    return separator == std::u16string::npos ? modulePath : modulePath.substr(separator + 1);
}

std::u16string moduleBaseName(std::u16string fileName) {
    const size_t dot = fileName.rfind(u'.');
    return dot == std::u16string::npos ? fileName : fileName.substr(0, dot);
}

PluginFolders computePluginFolders(const std::u16string& modulePath, const std::u16string& localAppData,
                                   const std::u16string& commonAppData) {
    const std::u16string baseName = moduleBaseName(moduleFileName(modulePath));
    // A path ending in a separator, or a file named only .dll, has an empty base name and yields
    // all three folders empty.
    if (modulePath.empty() || baseName.empty()) return {};

    const size_t separator = modulePath.rfind(kSeparator);
    std::u16string folder = separator == std::u16string::npos ? modulePath : modulePath.substr(0, separator);
    // The text is cut at the last _x64, so a library in C:\x\plugins_x64 gets its data under
    // C:\x\plugins.
    const size_t suffix = folder.rfind(kArchitectureSuffix);
    if (suffix != std::u16string::npos) folder.resize(suffix);

    PluginFolders folders;
    folders.dataFolder = folder + kSeparator + baseName + u"_data" + kSeparator;
    folders.userFolder = pluginFolderUnder(localAppData, baseName);
    folders.commonFolder = pluginFolderUnder(commonAppData, baseName);
    return folders;
}
