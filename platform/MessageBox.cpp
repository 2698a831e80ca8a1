#include "platform/MessageBox.h"

#include <cstdio>

#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

platform::MessageBoxHandler& installedHandler() {
    static platform::MessageBoxHandler handler;
    return handler;
}

int answerWithoutHandler(const std::u16string& text, const std::u16string& caption, int style) {
    std::fprintf(stderr, "[%s] %s\n", platform::utf16ToUtf8(caption).c_str(), platform::utf16ToUtf8(text).c_str());
    return (style & platform::kMessageBoxButtonMask) == platform::kMessageBoxOk ? platform::kAnswerOk
                                                                                : platform::kAnswerNo;
}

using SharedEntry = int (*)(const char16_t*, const char16_t*, int);

// The process-wide entry of the box, when the program exports one.
SharedEntry sharedEntry() {
#ifdef _WIN32
    return reinterpret_cast<SharedEntry>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), platform::kMessageBoxEntrySymbol)));
#else
    return reinterpret_cast<SharedEntry>(::dlsym(RTLD_DEFAULT, platform::kMessageBoxEntrySymbol));
#endif
}

}  // namespace

#ifndef _WIN32
// Each library carries its own copy of this layer, and the copies meet here. (On Windows the program that
// answers the boxes exports the entry itself: a library's export would be part of the library's interface.)
extern "C" __attribute__((visibility("default"))) int cleavix_message_box(const char16_t* text, const char16_t* caption,
                                                                          int style) {
    return platform::messageBox(text ? text : u"", caption ? caption : u"", style);
}
#endif

namespace platform {

int messageBox(const std::u16string& text, const std::u16string& caption, int style) {
    if (const MessageBoxHandler& handler = installedHandler()) return handler(text, caption, style);
    // The process-wide entry may be this very copy (its own, or one that interposes it); coming back here
    // while forwarding means no copy has a handler.
#if defined(__GNUC__) && !defined(_WIN32)
    // Reached through the thread pointer rather than __tls_get_addr: the leak checker of GCC 12's sanitizers guesses
    // the size of a late-loaded library's block that the latter hands out from the bytes before it, and crashes
    // when the block happens to sit 16 bytes past a page boundary.
    __attribute__((tls_model("initial-exec")))
#endif
    static thread_local bool forwarding = false;
    const SharedEntry shared = sharedEntry();
#ifdef _WIN32
    // A program without the entry (the viewer itself) shows the system's box.
    if (!shared)
        return MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()),
                           reinterpret_cast<const wchar_t*>(caption.c_str()), static_cast<UINT>(style));
#endif
    if (!shared || forwarding) return answerWithoutHandler(text, caption, style);
    forwarding = true;
    struct Reset {
        ~Reset() { forwarding = false; }
    } reset;
    return shared(text.c_str(), caption.c_str(), style);
}

void setMessageBoxHandler(MessageBoxHandler handler) { installedHandler() = std::move(handler); }

}  // namespace platform
