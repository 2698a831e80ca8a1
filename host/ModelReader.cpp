#include "host/ModelReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "host/ObjectBounds.h"
#include "host/ProductClasses.h"
#include "host/StepValue.h"
#include "platform/Text.h"

namespace {

using Value = StepValue;

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

class StepScanner {
public:
    explicit StepScanner(std::string_view text) : text_(text) {}

    // The next statement without its ";", or nothing at the end of the text.
    std::optional<std::string_view> nextStatement() {
        size_t start = skipBlank(position_);
        if (start >= text_.size()) return std::nullopt;
        size_t i = start;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '\'') {
                i = endOfString(i);
            } else if (c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
                const size_t close = text_.find("*/", i + 2);
                i = close == std::string_view::npos ? text_.size() : close + 2;
            } else if (c == ';') {
                position_ = i + 1;
                return text_.substr(start, i - start);
            } else {
                ++i;
            }
        }
        position_ = text_.size();
        return text_.substr(start);
    }

    // Position just past the closing apostrophe of the string that starts at i.
    size_t endOfString(size_t i) const {
        ++i;
        while (i < text_.size()) {
            if (text_[i] == '\'') {
                if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }

private:
    size_t skipBlank(size_t i) const {
        while (i < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[i]))) {
                ++i;
            } else if (text_.compare(i, 2, "/*") == 0) {
                const size_t close = text_.find("*/", i + 2);
                i = close == std::string_view::npos ? text_.size() : close + 2;
            } else {
                break;
            }
        }
        return i;
    }

    std::string_view text_;
    size_t position_ = 0;
};

// Parses the parameter list of one statement.
class ParameterParser {
public:
    explicit ParameterParser(std::string_view text) : text_(text) {}

    std::vector<Value> list() {
        std::vector<Value> items;
        skip();
        if (!take('(')) return items;
        ++depth_;
        skip();
        if (take(')')) {
            --depth_;
            return items;
        }
        while (position_ < text_.size()) {
            items.push_back(value());
            skip();
            if (take(',')) continue;
            take(')');
            break;
        }
        --depth_;
        return items;
    }

private:
    Value value() {
        skip();
        Value result;
        if (position_ >= text_.size()) return result;
        const char c = text_[position_];
        if (c == '$' || c == '*') {
            ++position_;
        } else if (c == '#') {
            ++position_;
            const size_t start = position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_]))) ++position_;
            result.kind = Value::Kind::Reference;
            std::from_chars(text_.data() + start, text_.data() + position_, result.reference);
        } else if (c == '\'') {
            const size_t start = position_ + 1;
            position_ = StepScanner(text_).endOfString(position_);
            result.kind = Value::Kind::String;
            result.text = text_.substr(start, position_ - 1 - start);
        } else if (c == '(' && depth_ < kDeepestList) {
            // Deeper lists (no model needs them) are kept as one text below: a hostile file must not exhaust the
            // stack.
            result.kind = Value::Kind::List;
            result.items = list();
        } else {
            // Numbers, enumerations, binaries and typed values.
            result.kind = Value::Kind::Other;
            const size_t start = position_;
            int depth = 0;
            while (position_ < text_.size()) {
                const char d = text_[position_];
                if (d == '\'') {
                    position_ = StepScanner(text_).endOfString(position_);
                    continue;
                }
                if (d == '(') ++depth;
                if (d == ')') {
                    if (depth == 0) break;
                    --depth;
                }
                if (d == ',' && depth == 0) break;
                ++position_;
            }
            result.text = trim(text_.substr(start, position_ - start));
        }
        return result;
    }

    void skip() {
        while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_]))) ++position_;
    }
    bool take(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    static constexpr int kDeepestList = 64;
    std::string_view text_;
    size_t position_ = 0;
    int depth_ = 0;
};

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The keyword at the start of a statement: "DATA", "FILE_SCHEMA", "#12" ...
std::string_view keyword(std::string_view statement) {
    size_t end = 0;
    while (end < statement.size() && (std::isalnum(static_cast<unsigned char>(statement[end])) ||
                                      statement[end] == '_' || statement[end] == '-' || statement[end] == '#'))
        ++end;
    return statement.substr(0, end);
}

std::vector<std::int32_t> references(const Value& value) {
    std::vector<std::int32_t> result;
    if (value.kind == Value::Kind::Reference) result.push_back(value.reference);
    for (const Value& item : value.items)
        if (item.kind == Value::Kind::Reference) result.push_back(item.reference);
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::uint32_t hexValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) value = value * 16 + static_cast<std::uint32_t>(std::max(hexDigit(c), 0));
    return value;
}

// Bytes written into the string as they are: UTF-8 when they form it, otherwise ISO 8859-1.
void appendRaw(std::u16string& out, const std::string& bytes) {
    if (bytes.empty()) return;
    const std::u16string asUtf8 = platform::utf8ToUtf16(bytes);
    if (platform::utf16ToUtf8(asUtf8) == bytes) {
        out += asUtf8;
        return;
    }
    for (unsigned char c : bytes) out += static_cast<char16_t>(c);
}

}  // namespace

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
            const size_t width = raw[i + 2] == '2' ? 4 : 8;
            i += 4;
            while (i + width <= raw.size() && hexDigit(raw[i]) >= 0) {
                const std::uint32_t unit = hexValue(raw.substr(i, width));
                if (width == 4 || unit < 0x10000) {
                    out += static_cast<char16_t>(unit);
                } else {
                    out += static_cast<char16_t>(0xD800 + ((unit - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((unit - 0x10000) & 0x3FF));
                }
                i += width;
            }
            if (raw.compare(i, 4, "\\X0\\") == 0) i += 4;
        } else if (c == '\\' && raw.compare(i, 3, "\\X\\") == 0 && i + 5 <= raw.size()) {
            appendRaw(out, pending);
            pending.clear();
            out += static_cast<char16_t>(hexValue(raw.substr(i + 3, 2)));
            i += 5;
        } else if (c == '\\' && raw.compare(i, 3, "\\S\\") == 0 && i + 4 <= raw.size()) {
            appendRaw(out, pending);
            pending.clear();
            out += static_cast<char16_t>(static_cast<unsigned char>(raw[i + 3]) + 128);
            i += 4;
        } else if (c == '\\' && raw.compare(i, 2, "\\P") == 0 && i + 4 <= raw.size() && raw[i + 3] == '\\') {
            i += 4;
        } else {
            pending += c;
            ++i;
        }
    }
    appendRaw(out, pending);
    return out;
}

std::string releaseOfSchema(std::string_view name) {
    // Corrigenda and addenda ("IFC2X3_TC1") are their release.
    for (std::string_view release : {"IFC2X2_PLATFORM", "IFC2X2_FINAL", "IFC2X3"})
        if (name.substr(0, release.size()) == release) return std::string(release);
    if (name.substr(0, 5) == "IFC2X") return "IFC2X_FINAL";
    for (const char* exact : {"IFC4", "IFC4X1", "IFC4X2"})
        if (name == exact) return exact;
    return {};
}

std::optional<ModelContent> readModelContent(std::string_view text, std::string& error) {
    StepScanner scanner(text);
    ModelContent content;
    bool inData = false;
    bool sawIso = false;

    // Each product's place, by kind of relationship; the first one a file gives wins.
    std::map<std::int32_t, std::int32_t> voids, contained, partOf, fills;
    std::map<std::int32_t, ProductRecord> products;
    GeometryTable shapes;
    std::map<std::int32_t, std::pair<Value, Value>> shapeOf;

    while (const std::optional<std::string_view> found = scanner.nextStatement()) {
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
                const std::vector<Value> parameters = ParameterParser(statement.substr(word.size())).list();
                if (!parameters.empty() && !parameters[0].items.empty())
                    // Viewers read the name whatever the case of its letters ("IFC4x1" is common).
                    content.schema = releaseOfSchema(upper(trim(parameters[0].items[0].text)));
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
            }
            continue;
        }
        if (word == "ENDSEC") break;
        if (word.size() < 2 || word[0] != '#') continue;
        std::int32_t number = 0;
        std::from_chars(word.data() + 1, word.data() + word.size(), number);
        std::string_view rest = trim(statement.substr(word.size()));
        if (rest.empty() || rest[0] != '=') continue;
        rest = trim(rest.substr(1));
        const size_t open = rest.find('(');
        if (open == std::string_view::npos) continue;
        const std::string name = upper(trim(rest.substr(0, open)));
        const std::string className = name == "IFCPROJECT" ? "IfcProject" : productClassName(content.schema, name);
        const bool relationship = name == "IFCRELCONTAINEDINSPATIALSTRUCTURE" || name == "IFCRELAGGREGATES" ||
                                  name == "IFCRELNESTS" || name == "IFCRELVOIDSELEMENT" ||
                                  name == "IFCRELFILLSELEMENT";
        const bool geometry = className.empty() && !relationship && GeometryTable::wanted(name);
        if (className.empty() && !relationship && !geometry) continue;
        std::vector<Value> parameters = ParameterParser(rest.substr(open)).list();
        if (geometry) {
            shapes.add(number, name, std::move(parameters));
            continue;
        }
        if (!className.empty()) {
            ProductRecord product;
            product.stepId = number;
            product.className = className;
            if (parameters.size() > 0 && parameters[0].kind == Value::Kind::String)
                product.globalId = std::string(parameters[0].text);
            if (parameters.size() > 2 && parameters[2].kind == Value::Kind::String) {
                product.name = decodeStepString(parameters[2].text);
                product.hasName = true;
            }
            products.emplace(number, std::move(product));
            // ObjectPlacement and Representation of every product, in every release.
            if (parameters.size() > 6 && className != "IfcProject")
                shapeOf.emplace(number, std::make_pair(parameters[5], parameters[6]));
            continue;
        }
        if (parameters.size() < 6) continue;
        const std::vector<std::int32_t> first = references(parameters[4]);
        const std::vector<std::int32_t> second = references(parameters[5]);
        if (name == "IFCRELCONTAINEDINSPATIALSTRUCTURE") {
            for (std::int32_t element : first)
                for (std::int32_t structure : second) contained.emplace(element, structure);
        } else if (name == "IFCRELVOIDSELEMENT") {
            for (std::int32_t opening : second)
                for (std::int32_t element : first) voids.emplace(opening, element);
        } else if (name == "IFCRELFILLSELEMENT") {
            for (std::int32_t element : second)
                for (std::int32_t opening : first) fills.emplace(element, opening);
        } else {
            for (std::int32_t part : second)
                for (std::int32_t whole : first) partOf.emplace(part, whole);
        }
    }
    if (!inData) {
        error = sawIso ? "the file has no data section" : "the file is empty";
        return std::nullopt;
    }

    for (auto& [number, product] : products) {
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
