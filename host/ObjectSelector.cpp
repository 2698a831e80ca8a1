/*
 * Turns a "kind:value" selector into the ids of matching scene objects. The kind is checked first,
 * and a step value must parse in full as a 32-bit integer. Every object of every model is then
 * tested, in load order, against the one rule the kind chooses. For a storey the value is
 * converted to UTF-16 once and compared with the name of the nearest IfcBuildingStorey above each
 * object.
 */
#include "host/ObjectSelector.h"

#include <cctype>
#include <charconv>

#include "platform/Text.h"

namespace {

// Lowers each byte as an ASCII letter before comparing, so "IFCWALL" equals "IfcWall"; strings of
// different length never match.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<std::vector<HostId>> selectObjects(const Scene& scene, const std::string& selector, std::string& error) {
    // Only the first colon splits, so "guid:a:b" gives the value "a:b"; with no colon the kind is
    // empty and reaches the error below.
    const size_t colon = selector.find(':');
    const std::string kind = colon == std::string::npos ? std::string() : selector.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : selector.substr(colon + 1);
    std::int32_t step = 0;
    if (kind == "step") {
        const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), step);
        // An empty value, trailing text as in "step:12x", or a number too large for 32 bits is
        // refused.
        if (problem != std::errc() || end != value.data() + value.size()) {
            error = "step: takes a number: " + selector;
            return std::nullopt;
        }
    } else if (kind != "class" && kind != "storey" && kind != "guid") {
        error = "a selector is class:NAME, storey:NAME, guid:GLOBALID or step:N, not " + selector;
        return std::nullopt;
    }
    const std::u16string storeyName = platform::utf8ToUtf16(value);
    std::vector<HostId> result;
    for (const SceneObject& object : scene.objects()) {
        bool matches = false;
        if (kind == "class") {
            matches = equalIgnoringCase(object.className, value);
        } else if (kind == "guid") {
            matches = object.globalId == value;
        } else if (kind == "step") {
            matches = object.stepId == step;
        } else {
            // With no storey above, ancestorOfClass answers the root id; find gives null for it
            // because the root is not an object, so such objects never match.
            const SceneObject* storey = scene.find(scene.ancestorOfClass(object.id, "IfcBuildingStorey"));
            matches = storey && storey->hasName && storey->name == storeyName;
        }
        if (matches) result.push_back(object.id);
    }
    return result;
}
