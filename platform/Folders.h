#pragma once
// The application-data folders the plugin keeps its files under.
#include <string>

namespace platform {

// The per-user application-data folder (Windows: the local application data; elsewhere $XDG_DATA_HOME or
// ~/.local/share) and the all-users one (Windows: the common application data; elsewhere /var/lib), without a
// trailing separator. The environment variables CLEAVIX_LOCAL_APPDATA and CLEAVIX_COMMON_APPDATA replace them
// when set; set to the empty text they stand for a failed lookup. The result is empty when the folder is unknown,
// never a guess.
std::u16string localAppDataFolder();
std::u16string commonAppDataFolder();

}  // namespace platform
