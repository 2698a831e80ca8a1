/*
 * Maps an upper-case STEP entity name to the name as the schema spells it, per release, from the
 * lists included into kProducts. The lookup table is built on the first call and then reused. It
 * is an ordered map keyed by release that allows lookup by string_view, and each release maps an
 * upper-cased name to its original spelling.
 */
#include "host/ProductClasses.h"

#include <cctype>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

struct ReleaseProducts {
    const char* release;
    std::vector<const char*> names;
};

const ReleaseProducts kProducts[] = {
#include "host/ProductClassLists.inc"
};

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

std::string productClassName(std::string_view release, std::string_view stepName) {
    static const auto table = [] {
        std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> result;
        for (const ReleaseProducts& products : kProducts)
            for (const char* name : products.names) result[products.release].emplace(upper(name), name);
        return result;
    }();
    const auto names = table.find(release);
    if (names == table.end()) return {};
    // The lookup is exact: stepName must already be upper case, because "IfcWall" is not a key.
    const auto found = names->second.find(std::string(stepName));
    return found == names->second.end() ? std::string() : found->second;
}
