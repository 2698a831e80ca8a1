/*
 * Reads a language file whole and splits it into lines; each "key=text" line becomes an entry
 * whose text is unescaped and turned from UTF-8 into UTF-16.
 */
#include "host/LanguageFile.h"

#include <cstdio>
#include <memory>

#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Any other backslash is kept as written, so "a\tb" stays "a\tb".
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

LanguageTexts parseLanguageTexts(const std::string& content) {
    LanguageTexts texts;
    // A UTF-8 byte order mark is skipped so it does not end up in the first key.
    size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        // Drops the carriage return of Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        // The text starts after the first "=", so "a=b=c" gives key "a" and text "b=c"; a later
        // line with the same key replaces the earlier one.
        if (equals == std::string::npos || equals == 0) continue;
        texts[line.substr(0, equals)] = platform::utf8ToUtf16(unescape(line.substr(equals + 1)));
    }
    return texts;
}

std::optional<LanguageTexts> readLanguageFile(const std::u16string& path) {
    // A directory is rejected before any open is tried.
    if (platform::isDirectory(path)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::openFile(path, "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string content;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, got);
    // A read error gives nothing at all rather than a partial set.
    if (std::ferror(file.get())) return std::nullopt;
    return parseLanguageTexts(content);
}
