#pragma once
// The plugin's table of host functions: one pointer per function, null when the host does not offer it.
// Every caller tests the pointer; callHost does that and gives the neutral answer for a missing function.
#include <string>
#include <utility>

#include "plugin/HostFunctions.h"

struct HostApi {
#define CLEAVIX_HOST_FUNCTION(name, result, parameters)                                                                \
    using name##_t = result(*) parameters;                                                                             \
    static inline name##_t name = nullptr;
    CLEAVIX_HOST_FUNCTIONS
#undef CLEAVIX_HOST_FUNCTION
    static inline bool resolved = false;
};

// Looks every host function up once per process; later calls change nothing.
void resolveHostApi();

// Calls the host function when the host offers it; otherwise answers the neutral value of its result
// (0, false, null) and leaves whatever the call would have filled as it was.
template <class Result, class... Parameters, class... Arguments>
Result callHost(Result (*function)(Parameters...), Arguments&&... arguments) {
    if (!function) return Result();
    return function(std::forward<Arguments>(arguments)...);
}

// A text the host answered, copied; a null text is the empty text.
inline std::u16string hostText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }
