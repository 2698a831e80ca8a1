#include "schemas/StepTextChecks.h"

#include <regex>

std::map<std::string, int> instanceCounts(const std::string& text) {
    std::map<std::string, int> counts;
    static const std::regex line("(^|\\n)#[0-9]+\\s*=\\s*([A-Z0-9_]+)\\s*\\(");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) ++counts[(*it)[2]];
    return counts;
}

std::multiset<std::string> instanceLines(const std::string& text) {
    static const std::regex number("#[0-9]+");
    std::multiset<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text[start] == '#') lines.insert(std::regex_replace(text.substr(start, end - start), number, "#"));
    }
    return lines;
}

std::set<std::int32_t> undefinedReferences(const std::string& text) {
    std::string outside;
    bool inString = false;
    // Texts may hold "#": only what stands outside apostrophes counts.
    const std::size_t data = text.find("DATA;");
    for (std::size_t i = data == std::string::npos ? 0 : data; i < text.size(); ++i) {
        if (text[i] == '\'') inString = !inString;
        outside += inString ? ' ' : text[i];
    }
    std::set<std::int32_t> defined;
    std::set<std::int32_t> referenced;
    static const std::regex number("#([0-9]+)(\\s*=)?");
    for (std::sregex_iterator it(outside.begin(), outside.end(), number), end; it != end; ++it)
        ((*it)[2].matched ? defined : referenced).insert(std::stoi((*it)[1]));
    std::set<std::int32_t> missing;
    for (std::int32_t n : referenced)
        if (!defined.count(n)) missing.insert(n);
    return missing;
}
