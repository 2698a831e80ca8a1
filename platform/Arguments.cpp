/*
 * Rebuilds main's argument vector as UTF-8 strings with stable pointers, and prints the usage or a
 * problem for the command-line rules declared beside it.
 */
#include "platform/Arguments.h"

#include <cstdio>

#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
#endif

namespace platform {

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    // On Windows the wide command line is split again and each argument is converted. The array
    // from CommandLineToArgvW is released with LocalFree.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) texts_.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
        LocalFree(wide);
    }
    // If the wide split failed or gave nothing, the narrow argv is taken as it is.
    if (texts_.empty())
#endif
        texts_.assign(argv, argv + argc);
    // Pointers are taken only after texts_ is complete, since growing that vector could move the
    // strings' buffers.
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}

// "-" alone has size 1, so it counts as an operand; "-h" and "--x" count as options.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

int Usage::answer(std::string_view option) const {
    if (option == "--help" || option == "-h") {
        std::fputs(text_, stdout);
        return 0;
    }
    return refuse("unknown option: " + std::string(option));
}

int Usage::refuse(std::string_view problem) const {
    std::fprintf(stderr, "%.*s\n%s", static_cast<int>(problem.size()), problem.data(), text_);
    return 2;
}

std::optional<int> Usage::answerOptions(int argc, char** argv) const {
    for (int i = 1; i < argc; ++i)
        if (isOption(argv[i])) return answer(argv[i]);
    return std::nullopt;
}

}  // namespace platform
