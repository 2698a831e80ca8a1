#pragma once
// What a shared library needs to be a plugin: exported entry points, start-up and shut-down code, and
// process-wide state that lives longer than both.
#include "platform/Module.h"

// Declares a function that the loading program finds by its plain name.
#ifdef _WIN32
#define CLEAVIX_EXPORT extern "C" __declspec(dllexport)
#else
#define CLEAVIX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Marks the definition of process-wide state that the start-up code uses: it is constructed before the
// library's attach runs and destroyed after its detach has run. Windows calls DllMain only after all static
// objects are built (and before they go); elsewhere the start-up code is itself a static object, so the state
// is built in an earlier round.
#if defined(__GNUC__) && !defined(_WIN32)
#define CLEAVIX_LIBRARY_STATE __attribute__((init_priority(200)))
#else
#define CLEAVIX_LIBRARY_STATE
#endif

// Runs attach(platform::ModuleHandle of this library) when the library is loaded into a process and detach()
// when it is unloaded. Use once per library, at namespace scope.
#ifdef _WIN32
#define CLEAVIX_LIBRARY_ENTRY(attach, detach)                                                                          \
    extern "C" int __stdcall DllMain(void* module, unsigned long reason, void*) {                                      \
        constexpr unsigned long kProcessDetach = 0, kProcessAttach = 1;                                                \
        if (reason == kProcessAttach) attach(static_cast<::platform::ModuleHandle>(module));                           \
        if (reason == kProcessDetach) detach();                                                                        \
        return 1;                                                                                                      \
    }
#else
#define CLEAVIX_LIBRARY_ENTRY(attach, detach)                                                                          \
    namespace {                                                                                                        \
    struct LibraryEntry {                                                                                              \
        LibraryEntry() { attach(::platform::moduleContaining(reinterpret_cast<const void*>(&LibraryEntry::anchor))); } \
        ~LibraryEntry() { detach(); }                                                                                  \
        static void anchor() {}                                                                                        \
    } libraryEntry;                                                                                                    \
    }
#endif
