/*
 * Reads an IFC model written as ISO 10303-21 STEP text into a ModelContent: each product's step
 * number, class, GlobalId and name, the one relationship that places it, and the extent of its
 * geometry. Statements arrive one at a time, from memory or streamed from a model source. A header
 * phase checks the ISO keyword and the schema; the data section is then read instance by instance.
 * Entity names get their role once per spelling through EntityRoles, geometry instances go
 * unparsed to a GeometryTable, and relationships are gathered into maps resolved against the
 * products only after the data section ends.
 */
#include "host/ModelReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <unordered_map>

#include "host/ModelSource.h"
#include "host/ObjectBounds.h"
#include "host/ProductClasses.h"
#include "host/StepStatements.h"
#include "host/StepValue.h"
#include "platform/Text.h"

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && isStepBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isStepBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The keyword at the start of a statement: "DATA", "FILE_SCHEMA", "#12" ...
std::string_view keyword(std::string_view statement) {
    // Stops at the first character that is not a letter, digit, "_", "-" or "#", so "#12=IFCWALL("
    // gives "#12".
    size_t end = 0;
    while (end < statement.size() && (std::isalnum(static_cast<unsigned char>(statement[end])) ||
                                      statement[end] == '_' || statement[end] == '-' || statement[end] == '#'))
        ++end;
    return statement.substr(0, end);
}

// The instances a value names: itself when it is a reference, the references among its items when it is a list.
std::vector<std::int32_t> references(const StepValue& value) {
    // A list contributes only its direct items that are references; nested lists are not entered.
    std::vector<std::int32_t> result;
    if (value.kind == StepValue::Kind::Reference) result.push_back(value.reference);
    for (const StepValue& item : StepItems(value))
        if (item.kind == StepValue::Kind::Reference) result.push_back(item.reference);
    return result;
}

// The value when it names an instance, absent otherwise: only a reference leads to a placement or a shape.
StepValue referenceOnly(const StepValue& value) {
    return value.kind == StepValue::Kind::Reference ? value : StepValue{};
}

// What the reader takes from the instances of one entity.
struct EntityRole {
    enum class Kind { Ignored, Product, Contained, Voids, Fills, PartOf, Geometry };
    Kind kind = Kind::Ignored;
    std::string className;       // Product: "IfcWall", "IfcProject"
    std::uint16_t geometry = 0;  // Geometry: the entity as the geometry table knows it
};

// The product check comes first, so an entity the product table names is never taken as a
// relationship or geometry; IfcProject counts as a product in every release.
EntityRole roleOf(const std::string& release, const std::string& name) {
    EntityRole role;
    role.className = name == "IFCPROJECT" ? "IfcProject" : productClassName(release, name);
    if (!role.className.empty()) {
        role.kind = EntityRole::Kind::Product;
    } else if (name == "IFCRELCONTAINEDINSPATIALSTRUCTURE") {
        role.kind = EntityRole::Kind::Contained;
    } else if (name == "IFCRELVOIDSELEMENT") {
        role.kind = EntityRole::Kind::Voids;
    } else if (name == "IFCRELFILLSELEMENT") {
        role.kind = EntityRole::Kind::Fills;
    } else if (name == "IFCRELAGGREGATES" || name == "IFCRELNESTS") {
        role.kind = EntityRole::Kind::PartOf;
    } else if ((role.geometry = GeometryTable::entityOf(name)) != 0) {
        role.kind = EntityRole::Kind::Geometry;
    }
    return role;
}

// The roles of the entities a file names, by the name as the file writes it: a file names a few hundred entities
// in millions of instances.
class EntityRoles {
public:
    explicit EntityRoles(std::string release) : release_(std::move(release)) {}
    // The transparent hash and equal_to<> let the written spelling be looked up without building a
    // string; the upper-cased role is worked out once per spelling, so "IfcWall" and "IFCWALL" get
    // separate entries. Returned references outlive later insertions, since unordered_map does not
    // move its elements.
    const EntityRole& of(std::string_view written) {
        const auto found = roles_.find(written);
        if (found != roles_.end()) return found->second;
        return roles_.emplace(std::string(written), roleOf(release_, upper(written))).first->second;
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::string release_;
    std::unordered_map<std::string, EntityRole, TextHash, std::equal_to<>> roles_;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A character that is no hex digit counts as 0; "00E9" gives 0xE9.
std::uint32_t hexValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) value = value * 16 + static_cast<std::uint32_t>(std::max(hexDigit(c), 0));
    return value;
}

// Bytes written into the string as they are: UTF-8 when they form it, otherwise ISO 8859-1.
void appendRaw(std::u16string& out, const std::string& bytes) {
    if (bytes.empty()) return;
    const std::u16string asUtf8 = platform::utf8ToUtf16(bytes);
    // Converting to UTF-16 and back gives the same bytes only when they formed UTF-8; a lone 0xE9
    // byte fails this and becomes U+00E9.
    if (platform::utf16ToUtf8(asUtf8) == bytes) {
        out += asUtf8;
        return;
    }
    for (unsigned char c : bytes) out += static_cast<char16_t>(c);
}

}  // namespace

// Plain bytes gather in pending and are flushed through appendRaw before each escape that writes
// code units itself, so each plain run is judged on its own as UTF-8 or ISO 8859-1; "''" gives one
// quote and a doubled backslash one backslash.
std::u16string decodeStepString(std::string_view raw) {
    std::u16string out;
    std::string pending;
    size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\'' && i + 1 < raw.size() && raw[i + 1] == '\'') {
            pending += '\'';
            i += 2;
        } else if (c == '\\' && raw.compare(i, 2, "\\\\") == 0) {
            pending += '\\';
            i += 2;
        } else if (c == '\\' && (raw.compare(i, 4, "\\X2\\") == 0 || raw.compare(i, 4, "\\X4\\") == 0)) {
            appendRaw(out, pending);
            pending.clear();
            // "\X2\" runs take 4 hex digits per UTF-16 unit and "\X4\" runs 8 per code point,
            // until a non-hex character or too few characters remain; "\X0\" closes the run.
            const size_t width = raw[i + 2] == '2' ? 4 : 8;
            i += 4;
            while (i + width <= raw.size() && hexDigit(raw[i]) >= 0) {
                const std::uint32_t unit = hexValue(raw.substr(i, width));
                if (width == 4 || unit < 0x10000) {
                    out += static_cast<char16_t>(unit);
                } else {
                    // U+1F600 minus 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 +
                    // 0x200 = 0xDE00.
                    out += static_cast<char16_t>(0xD800 + ((unit - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((unit - 0x10000) & 0x3FF));
                }
                i += width;
            }
            if (raw.compare(i, 4, "\\X0\\") == 0) i += 4;
        } else if (c == '\\' && raw.compare(i, 3, "\\X\\") == 0 && i + 5 <= raw.size()) {
            appendRaw(out, pending);
            pending.clear();
            // Two hex digits give one ISO 8859-1 character: "\X\E9" gives U+00E9.
            out += static_cast<char16_t>(hexValue(raw.substr(i + 3, 2)));
            i += 5;
        } else if (c == '\\' && raw.compare(i, 3, "\\S\\") == 0 && i + 4 <= raw.size()) {
            appendRaw(out, pending);
            pending.clear();
            // The next character is shifted up by 128: "\S\A" gives 65 + 128, U+00C1.
            out += static_cast<char16_t>(static_cast<unsigned char>(raw[i + 3]) + 128);
            i += 4;
        } else if (c == '\\' && raw.compare(i, 2, "\\P") == 0 && i + 4 <= raw.size() && raw[i + 3] == '\\') {
            // A code page switch such as "\PA\" is skipped and leaves no trace in the result.
            i += 4;
        } else {
            pending += c;
            ++i;
        }
    }
    appendRaw(out, pending);
    return out;
}

// Prefixes are matched, so the IFC2X2 and IFC2X3 entries come before the bare "IFC2X" catch-all;
// the IFC4 releases must match exactly, so "IFC4X3" gives the empty string, which the caller
// reports as an unknown schema.
std::string releaseOfSchema(std::string_view name) {
    // Corrigenda and addenda ("IFC2X3_TC1") are their release.
    for (std::string_view release : {"IFC2X2_PLATFORM", "IFC2X2_FINAL", "IFC2X3"})
        if (name.substr(0, release.size()) == release) return std::string(release);
    if (name.substr(0, 5) == "IFC2X") return "IFC2X_FINAL";
    for (const char* exact : {"IFC4", "IFC4X1", "IFC4X2"})
        if (name == exact) return exact;
    return {};
}

namespace {

// Statements before DATA form the header: the first must be ISO-10303-21, FILE_SCHEMA fixes the
// release, DATA needs one, and other header statements are passed over. In the data section ENDSEC
// ends reading and statements that are not "#n = ENTITY(...)" are skipped.
std::optional<ModelContent> readStatements(StepStatements& statements, std::string& error) {
    ModelContent content;
    bool inData = false;
    bool sawIso = false;

    // Each product's place, by kind of relationship; the first one a file gives wins.
    std::map<std::int32_t, std::int32_t> voids, contained, partOf, fills;
    std::map<std::int32_t, ProductRecord> products;
    GeometryTable shapes;
    // Each product's ObjectPlacement and Representation, when they are references.
    std::map<std::int32_t, std::pair<StepValue, StepValue>> shapeOf;
    // Built at DATA, once the release the roles depend on is known.
    std::optional<EntityRoles> roles;
    // The parameters of the statement being read, when they are not kept.
    StepValues scratch;

    while (const std::optional<std::string_view> found = statements.next()) {
        const std::string_view statement = trim(*found);
        const std::string_view word = keyword(statement);
        if (!sawIso) {
            if (word != "ISO-10303-21") {
                error = "not a STEP file: it does not begin with ISO-10303-21";
                return std::nullopt;
            }
            sawIso = true;
            continue;
        }
        if (!inData) {
            if (word == "FILE_SCHEMA") {
                scratch.clear();
                // Cleared before each statement so its storage is reused.
                const StepItems parameters(scratch.addList(statement.substr(word.size())));
                if (const StepValue* names = parameters.at(0); names && !StepItems(*names).empty())
                    // Viewers read the name whatever the case of its letters ("IFC4x1" is common).
                    content.schema = releaseOfSchema(upper(trim(scratch.text(*StepItems(*names).begin()))));
                if (content.schema.empty()) {
                    error = "the file's schema is none of the IFC releases the viewer knows";
                    return std::nullopt;
                }
            } else if (word == "DATA") {
                if (content.schema.empty()) {
                    error = "the file names no schema";
                    return std::nullopt;
                }
                inData = true;
                roles.emplace(content.schema);
            }
            continue;
        }
        if (word == "ENDSEC") break;
        if (word.size() < 2 || word[0] != '#') continue;
        std::int32_t number = 0;
        // A number that does not parse leaves 0.
        std::from_chars(word.data() + 1, word.data() + word.size(), number);
        std::string_view rest = trim(statement.substr(word.size()));
        if (rest.empty() || rest[0] != '=') continue;
        rest = trim(rest.substr(1));
        const size_t open = rest.find('(');
        if (open == std::string_view::npos) continue;
        const EntityRole& role = roles->of(trim(rest.substr(0, open)));
        if (role.kind == EntityRole::Kind::Ignored) continue;
        if (role.kind == EntityRole::Kind::Geometry) {
            // Geometry goes to the table from the opening parenthesis on, its parameters unparsed
            // here.
            shapes.add(number, role.geometry, rest.substr(open));
            continue;
        }
        scratch.clear();
        const StepItems parameters(scratch.addList(rest.substr(open)));
        if (role.kind == EntityRole::Kind::Product) {
            ProductRecord product;
            product.stepId = number;
            product.className = role.className;
            // Attribute 0 is the GlobalId and attribute 2 the Name; a name that is not a string,
            // such as "$", leaves hasName false.
            if (const StepValue* globalId = parameters.at(0); globalId && globalId->kind == StepValue::Kind::String)
                product.globalId = std::string(scratch.text(*globalId));
            if (const StepValue* name = parameters.at(2); name && name->kind == StepValue::Kind::String) {
                product.name = decodeStepString(scratch.text(*name));
                product.hasName = true;
            }
            products.emplace(number, std::move(product));
            // ObjectPlacement and Representation of every product, in every release.
            const StepValue* placement = parameters.at(5);
            const StepValue* representation = parameters.at(6);
            // The project gets no extent; a placement or representation that is no reference is
            // kept as absent.
            if (representation && role.className != "IfcProject")
                shapeOf.emplace(number, std::make_pair(referenceOnly(*placement), referenceOnly(*representation)));
            continue;
        }
        // Relationships read attributes 4 and 5; an instance with fewer is skipped.
        if (!parameters.at(5)) continue;
        const std::vector<std::int32_t> first = references(*parameters.at(4));
        const std::vector<std::int32_t> second = references(*parameters.at(5));
        if (role.kind == EntityRole::Kind::Contained) {
            // Each element listed in attribute 4 is placed in the structure of attribute 5.
            for (std::int32_t element : first)
                for (std::int32_t structure : second) contained.emplace(element, structure);
        } else if (role.kind == EntityRole::Kind::Voids) {
            // Each opening of attribute 5 is mapped to the element of attribute 4.
            for (std::int32_t opening : second)
                for (std::int32_t element : first) voids.emplace(opening, element);
        } else if (role.kind == EntityRole::Kind::Fills) {
            // Each element of attribute 5 is mapped to the opening of attribute 4.
            for (std::int32_t element : second)
                for (std::int32_t opening : first) fills.emplace(element, opening);
        } else {
            // Aggregates and nests map each part of attribute 5 to the whole of attribute 4.
            for (std::int32_t part : second)
                for (std::int32_t whole : first) partOf.emplace(part, whole);
        }
    }
    if (!inData) {
        // "empty" means no statement at all was found, since any other first statement fails
        // earlier.
        error = sawIso ? "the file has no data section" : "the file is empty";
        return std::nullopt;
    }

    // Products come out in ascending step number, the map's order.
    for (auto& [number, product] : products) {
        // Tried in the order voids, containment, aggregation or nesting, fills; the first whose
        // target is itself a product wins, so containment in a storey beats being part of an
        // assembly.
        for (const auto* relation : {&voids, &contained, &partOf, &fills}) {
            const auto found = relation->find(number);
            if (found != relation->end() && products.count(found->second)) {
                product.relatedStep = found->second;
                break;
            }
        }
        content.products.push_back(std::move(product));
    }
    for (const auto& [number, shape] : shapeOf)
        if (const std::optional<Box> extent = shapes.extentOf(shape.first, shape.second))
            content.extents.emplace(number, *extent);
    return content;
}

}  // namespace

std::optional<ModelContent> readModelContent(std::string_view text, std::string& error) {
    // The whole text is already in memory; readModelFile streams instead.
    StepStatements statements(text);
    return readStatements(statements, error);
}

std::optional<ModelContent> readModelFile(const std::u16string& path, std::string& error) {
    ModelSource source;
    if (!source.open(path, error)) return std::nullopt;
    // The statement reader pulls bytes through this callback as it needs them.
    StepStatements statements([&source](char* buffer, std::size_t size) { return source.read(buffer, size); });
    std::optional<ModelContent> content = readStatements(statements, error);
    // What follows the data section is read too: a damaged archive shows only at the end of its member.
    std::vector<char> rest(1 << 16);
    while (source.read(rest.data(), rest.size()) > 0) {
    }
    // A source error replaces any content, even a complete one.
    if (!source.error().empty()) {
        error = source.error();
        return std::nullopt;
    }
    return content;
}
