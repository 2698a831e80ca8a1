#pragma once
// A host function as the plugin finds it, typed.
#include "platform/HostLookup.h"

template <class Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(platform::findHostFunction(name));
}
