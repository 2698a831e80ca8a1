#pragma once
// Where the plugin finds its data and keeps its files, worked out from where its library lies.
#include <string>

struct PluginFolders {
    // Beside the library: the language files and button images.
    std::u16string dataFolder;
    // Per user, under the local application data: "LastPath.txt".
    std::u16string userFolder;
    // For all users, under the common application data.
    std::u16string commonFolder;
};

// The file name of a module path: the text after the last separator, or the whole path without one.
std::u16string moduleFileName(std::u16string modulePath);
// A module's file name up to its last ".", or the whole name without one.
std::u16string moduleBaseName(std::u16string fileName);

// Each folder ends with the separator. A folder whose starting point is unknown (an empty module path or
// application-data folder) stays empty: the features that need it refuse to work rather than write elsewhere.
PluginFolders computePluginFolders(const std::u16string& modulePath, const std::u16string& localAppData,
                                   const std::u16string& commonAppData);
