/*
 * Reads, sets and removes environment variables as UTF-8. On Windows this goes through the wide
 * API with conversion both ways; elsewhere it goes straight through getenv, setenv and unsetenv.
 */
#include "platform/Environment.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <vector>

#include "platform/Text.h"
#endif

namespace platform {

#ifdef _WIN32
namespace {
// Copies each UTF-16 unit into a wchar_t, which holds 16-bit units on Windows.
std::wstring wide(const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}
}  // namespace

std::optional<std::string> getEnvironment(const char* name) {
    const std::wstring key = wide(name);
    // A first call with no buffer answers the size needed, the terminating null included.
    const DWORD size = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
    // Zero means either not set or set to the empty text; the last error tells the two apart.
    if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetEnvironmentVariableW(key.c_str(), buffer.data(), size);
    // The second call answers the length without the null, so only that many units are converted.
    return utf16ToUtf8(std::u16string(buffer.begin(), buffer.begin() + length));
}
void setEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
}
// A null value removes the variable.
void unsetEnvironment(const char* name) { SetEnvironmentVariableW(wide(name).c_str(), nullptr); }
#else
std::optional<std::string> getEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}
void setEnvironment(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
void unsetEnvironment(const char* name) { ::unsetenv(name); }
#endif

}  // namespace platform
