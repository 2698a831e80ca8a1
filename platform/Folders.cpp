/*
 * Finds the per-user and all-users application-data folders. An override variable is tried first;
 * then Windows asks the shell's known folders, and elsewhere the code tries XDG_DATA_HOME, then
 * HOME or the password database, or uses the fixed /var/lib. A folder taken from the environment
 * is accepted only as an absolute path.
 */
#include "platform/Folders.h"

#include <optional>

#include "platform/Environment.h"
#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace platform {
namespace {

// A folder from the environment counts only as an absolute path; anything else is no answer.
std::u16string absoluteFolder(const std::optional<std::string>& value) {
    if (!value || value->empty()) return {};
    std::string folder = *value;
#ifdef _WIN32
    // On Windows, absolute means a drive letter, a colon and a separator, as in "C:\"; "C:" or
    // "dir" are refused.
    const bool absolute = folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
    const char separator = '\\';
#else
    const bool absolute = folder.front() == '/';
    const char separator = '/';
#endif
    if (!absolute) return {};
    while (folder.size() > 1 && folder.back() == separator) folder.pop_back();
    return utf8ToUtf16(folder);
}

#ifdef _WIN32
std::u16string knownFolder(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}
#else
std::u16string homeFolder() {
    std::u16string home = absoluteFolder(getEnvironment("HOME"));
    if (!home.empty()) return home;
    // 16384 bytes hold the string fields of the password entry.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // A failed lookup, no entry for the user, or no home folder all give an empty answer.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return absoluteFolder(std::string(found->pw_dir));
}
#endif

}  // namespace

std::u16string localAppDataFolder() {
    // A set override wins even when it is empty or relative, so the result is then empty instead
    // of falling through.
    if (const auto forced = getEnvironment("CLEAVIX_LOCAL_APPDATA")) return absoluteFolder(forced);
#ifdef _WIN32
    return knownFolder(CSIDL_LOCAL_APPDATA);
#else
    std::u16string folder = absoluteFolder(getEnvironment("XDG_DATA_HOME"));
    if (!folder.empty()) return folder;
    folder = homeFolder();
    if (folder.empty()) return {};
    // For a home of "/" the result is "/.local/share", not "//.local/share".
    if (folder != u"/") folder += u'/';
    return folder + u".local/share";
#endif
}

std::u16string commonAppDataFolder() {
    if (const auto forced = getEnvironment("CLEAVIX_COMMON_APPDATA")) return absoluteFolder(forced);
#ifdef _WIN32
    return knownFolder(CSIDL_COMMON_APPDATA);
#else
    return u"/var/lib";
#endif
}

}  // namespace platform
