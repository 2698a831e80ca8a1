/*
 * Turns text into one safe file-name part: rejected characters become "_", trailing dots and
 * blanks are dropped, and Windows device names get a leading "_". cutText shortens text without
 * splitting a surrogate pair.
 */
#include "plugin/SafeFileName.h"

#include <array>

namespace {

bool rejected(char16_t c) {
    if (c < 0x20 || c == 0x7F) return true;
    // The loop also visits the literal's terminating zero, which the sign test skips.
    for (char16_t sign : u"<>:\"/\\|?*")
        if (sign && c == sign) return true;
    return false;
}

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Windows opens the device instead of a file for these names, whatever type follows them.
bool isDeviceName(const std::u16string& text) {
    // Only the text before the first dot counts, with trailing blanks dropped and case folded, so
    // "com3 .txt" is found as COM3.
    std::u16string base = text.substr(0, text.find(u'.'));
    while (!base.empty() && base.back() == u' ') base.pop_back();
    for (char16_t& c : base) c = upper(c);
    static const std::array<std::u16string, 4> plain = {u"CON", u"PRN", u"AUX", u"NUL"};
    for (const std::u16string& name : plain)
        if (base == name) return true;
    return base.size() == 4 && (base.compare(0, 3, u"COM") == 0 || base.compare(0, 3, u"LPT") == 0) &&
           base[3] >= u'1' && base[3] <= u'9';
}

}  // namespace

std::u16string safeFileNamePart(std::u16string text) {
    for (char16_t& c : text)
        if (rejected(c)) c = u'_';
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
    // Text made only of dots and blanks, such as "." or "..", ends up here.
    if (text.empty()) return u"_";
    if (isDeviceName(text)) text.insert(text.begin(), u'_');
    return text;
}

std::u16string cutText(std::u16string text, size_t length) {
    if (text.size() <= length) return text;
    text.resize(length);
    // A high surrogate left at the end means its low half was cut off. Dropping it makes the
    // result one unit shorter than length.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    return text;
}
