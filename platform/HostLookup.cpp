/*
 * Finds a function offered by the host executable: by its export name on Windows, elsewhere
 * through the host's single lookup function.
 */
#include "platform/HostLookup.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform {

void* findHostFunction(const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name));
#else
    const auto table = reinterpret_cast<HostFunctionTable>(::dlsym(RTLD_DEFAULT, kHostFunctionTableSymbol));
    // Without that symbol the host offers nothing, so every lookup gives null.
    return table ? table(name) : nullptr;
#endif
}

}  // namespace platform
