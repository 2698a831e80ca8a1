/*
 * Stores each listed function's lookup, found by its own name, in the matching HostApi pointer;
 * the flag is set first, so repeated calls return at once.
 */
#include "plugin/HostApi.h"

#include "platform/HostLookup.h"

void resolveHostApi() {
    if (HostApi::resolved) return;
    HostApi::resolved = true;
#define CLEAVIX_HOST_FUNCTION(name, result, parameters)                                                                \
    HostApi::name = reinterpret_cast<HostApi::name##_t>(platform::findHostFunction(#name));
    CLEAVIX_HOST_FUNCTIONS
#undef CLEAVIX_HOST_FUNCTION
}
