#include "platform/Paths.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace platform {
namespace {
constexpr char16_t kArchiveBar = u'|';
}

std::u16string getFileExtension(std::u16string path) {
    std::u16string type;
    const size_t bar = path.find(kArchiveBar);
    if (bar != std::u16string::npos) {
        // A bar nearer than four characters to the start names no archive: take what there is.
        const size_t start = bar >= 4 ? bar - 4 : 0;
        type = path.substr(start, bar - start);
    } else {
        const size_t dot = path.rfind(u'.');
        if (dot != std::u16string::npos) type = path.substr(dot);
    }
    for (char16_t& c : type)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return type;
}

std::u16string getFileStem(std::u16string path) {
    size_t start = path.find(kArchiveBar);
    if (start == std::u16string::npos) start = path.rfind(kPathSeparator);
    const size_t from = start == std::u16string::npos ? 0 : start + 1;
    const size_t dot = path.rfind(u'.');
    // Without a type after the name the stem runs to the end of the path.
    if (dot == std::u16string::npos || (start != std::u16string::npos && dot <= start)) return path.substr(from);
    return path.substr(from, dot - from);
}

std::string getFileNameUtf8(std::u16string path) {
    size_t start = path.find(kArchiveBar);
    if (start == std::u16string::npos) start = path.rfind(kPathSeparator);
    return utf16ToUtf8(start == std::u16string::npos ? path : path.substr(start + 1));
}

std::u16string getContainerPath(std::u16string path) {
    const size_t bar = path.find(kArchiveBar);
    if (bar == std::u16string::npos || bar == 0) return path;
    return path.substr(0, bar);
}

}  // namespace platform
