/*
 * Names loaded modules and loads shared libraries by UTF-16 path. moduleContaining maps an address
 * to its module's handle, and modulePath turns a handle into a full file path. SharedLibrary owns
 * at most one loaded library, releasing it on a new open and on destruction, and keeps the error
 * text of a failed load.
 */
#include "platform/Module.h"

#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <vector>
#endif

namespace platform {

#ifdef _WIN32
namespace {
std::u16string fileNameOf(HMODULE module) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW truncates when the buffer is too small and then answers the full
        // buffer size, so a length equal to the size means trying again with twice the room.
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::u16string(buffer.begin(), buffer.begin() + length);
        buffer.resize(buffer.size() * 2);
    }
}
}  // namespace

ModuleHandle moduleContaining(const void* address) {
    HMODULE module = nullptr;
    // With the unchanged-reference-count flag, the handle needs no FreeLibrary.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}
std::u16string modulePath(ModuleHandle module) {
    return module ? fileNameOf(static_cast<HMODULE>(module)) : std::u16string();
}
std::u16string executablePath() { return fileNameOf(nullptr); }

SharedLibrary::~SharedLibrary() { close(); }
bool SharedLibrary::open(const std::u16string& path) {
    // Opening again first releases any library already held.
    close();
    handle_ = LoadLibraryW(reinterpret_cast<const wchar_t*>(path.c_str()));
    // The error text carries GetLastError's code; a successful load clears it.
    error_ = handle_ ? std::string() : "cannot load the library (error " + std::to_string(GetLastError()) + ")";
    return handle_ != nullptr;
}
void SharedLibrary::close() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
}
void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
}
#else
namespace {
std::u16string canonical(const char* path) {
    if (!path || !*path) return {};
    // With a null buffer, realpath allocates the result with malloc, freed below; symbolic links
    // are resolved as well.
    char* resolved = ::realpath(path, nullptr);
    if (!resolved) return {};
    std::u16string result = utf8ToUtf16(resolved);
    ::free(resolved);
    return result;
}

// The loader reports the main program under the name it was started with, which need not be a path,
// so the main program is recognised by its program headers and named through the system instead.
bool isMainProgram(ModuleHandle module) {
    // AT_PHDR gives the address of the main program's program headers, and dladdr gives the base
    // of the module holding them.
    const auto headers = reinterpret_cast<const void*>(::getauxval(AT_PHDR));
    Dl_info info{};
    return headers && ::dladdr(headers, &info) && info.dli_fbase == module;
}
}  // namespace

ModuleHandle moduleContaining(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info)) return nullptr;
    // The module's base address serves as its handle, the same value that isMainProgram compares
    // with dli_fbase.
    return info.dli_fbase;
}
std::u16string modulePath(ModuleHandle module) {
    if (!module) return {};
    if (isMainProgram(module)) return executablePath();
    Dl_info info{};
    if (!::dladdr(module, &info)) return {};
    return canonical(info.dli_fname);
}
std::u16string executablePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        // readlink does not terminate the text and answers at most the buffer size, so a full
        // buffer may hold a truncated path and is doubled.
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) return utf8ToUtf16(std::string_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

SharedLibrary::~SharedLibrary() { close(); }
bool SharedLibrary::open(const std::u16string& path) {
    close();
    // Local binding keeps the library's own names to itself; everything is resolved now, not at first use.
    handle_ = ::dlopen(utf16ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
        error_.clear();
    } else {
        const char* message = ::dlerror();
        error_ = message ? message : "cannot load the library";
    }
    return handle_ != nullptr;
}
void SharedLibrary::close() {
    // dlclose lowers the library's reference count; the handle is cleared either way.
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}
void* SharedLibrary::symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }
#endif

}  // namespace platform
