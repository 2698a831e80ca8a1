#pragma once
// The stand-in host's language files: one text per line, "key=text", in UTF-8. Empty lines and lines starting
// with "#" are skipped; in a text "\n" stands for a line break and "\\" for a backslash.
#include <map>
#include <optional>
#include <string>

using LanguageTexts = std::map<std::string, std::u16string>;

// The texts of the file; nothing when the file cannot be read.
std::optional<LanguageTexts> readLanguageFile(const std::u16string& path);
LanguageTexts parseLanguageTexts(const std::string& content);
