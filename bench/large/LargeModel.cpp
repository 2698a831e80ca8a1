/*
 * Builds a larger IFC model from a real one by splitting its DATA section into statements and
 * writing them out `copies` times, each copy's instance numbers moved up by a fixed step. Project,
 * site and building instances are written only in copy 0, and the source's storeys are folded onto
 * `storeyCount` storeys. stringEnd, splitAttributes and splitStatements feed makeLargeModel.
 * CopyNumbering holds the renumbering rule that both appendRenumbered and the product list use, so
 * the listed products match the written file. writeProducts and readProducts store that list as
 * text.
 */
#include "LargeModel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

#include "host/ModelReader.h"

namespace {

// The 64 GlobalId digit characters in value order, so a 6-bit value v is written as
// kGlobalIdDigits[v].
constexpr char kGlobalIdDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One "#n=NAME(...);" of the DATA section; other statements (comments, complex instances) have no name.
struct Statement {
    // A view into the source buffer, up to and including the ';', so that buffer must outlive the
    // statement; makeLargeModel keeps its `text` for the whole run.
    std::string_view text;
    // Stays 0 for statements that do not start with '#' and a digit; makeLargeModel drops those.
    std::int32_t number = 0;
    // Read from after the number, '=' and spaces, up to '(' or a space: "#12= IFCWALL(" gives
    // IFCWALL.
    std::string_view name;
    // Offsets in text of each top-level attribute: [begin, end).
    std::vector<std::pair<std::size_t, std::size_t>> attributes;
};

// Where the apostrophe-quoted string starting at `at` ends (one past its closing apostrophe).
std::size_t stringEnd(std::string_view text, std::size_t at) {
    // A doubled apostrophe is an escaped one and is skipped as a pair. For 'it''s' starting at 0,
    // i=3 and i=4 are passed over together, and the result is 7.
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != '\'') continue;
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    // An unterminated string runs to the end of the text.
    return text.size();
}

// Depth counts brackets, so commas inside nested lists do not split attributes, and strings are
// jumped over whole. For "#5=IFCX(#1,(#2,#3),'a,b');" the three attributes are "#1", "(#2,#3)" and
// "'a,b'". If the outer ')' is never found, the last attribute is not recorded.
void splitAttributes(Statement& statement) {
    const std::string_view text = statement.text;
    std::size_t open = text.find('(');
    if (open == std::string_view::npos) return;
    int depth = 0;
    std::size_t begin = open + 1;
    // Starting on the '(' itself puts the attribute list at depth 1, the only level whose commas
    // separate attributes.
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            // Minus one because the loop's ++i then lands just past the closing apostrophe.
            i = stringEnd(text, i) - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) {
                statement.attributes.emplace_back(begin, i);
                return;
            }
        } else if (c == ',' && depth == 1) {
            statement.attributes.emplace_back(begin, i);
            begin = i + 1;
        }
    }
}

// The statements of the DATA section, each with its text up to and including its ";".
std::vector<Statement> splitStatements(std::string_view data) {
    std::vector<Statement> statements;
    std::size_t i = 0;
    while (i < data.size()) {
        while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t')) ++i;
        if (i >= data.size()) break;
        // Comments produce no statement. An unterminated comment ends the scan.
        if (data.compare(i, 2, "/*") == 0) {
            const std::size_t end = data.find("*/", i + 2);
            i = end == std::string_view::npos ? data.size() : end + 2;
            continue;
        }
        // The search for ';' skips strings whole, so a ';' inside a text value does not end the
        // statement.
        const std::size_t start = i;
        while (i < data.size() && data[i] != ';') i = data[i] == '\'' ? stringEnd(data, i) : i + 1;
        Statement statement;
        // The min keeps a last statement that has no ';' within bounds: it runs to the end of the
        // data.
        statement.text = data.substr(start, std::min(i + 1, data.size()) - start);
        i = std::min(i + 1, data.size());
        const std::string_view text = statement.text;
        if (text.size() > 1 && text[0] == '#' && isDigit(text[1])) {
            // For "#42 = IFCWALL(" the digits give 42, then spaces and '=' are skipped before the
            // name.
            std::size_t at = 1;
            while (at < text.size() && isDigit(text[at])) statement.number = statement.number * 10 + (text[at++] - '0');
            while (at < text.size() && (text[at] == ' ' || text[at] == '=')) ++at;
            const std::size_t nameStart = at;
            while (at < text.size() && text[at] != '(' && text[at] != ' ') ++at;
            statement.name = text.substr(nameStart, at - nameStart);
            splitAttributes(statement);
        }
        statements.push_back(std::move(statement));
    }
    return statements;
}

// The length of 24 counts the two apostrophes around the 22 digits. The first digit is held to
// '0'–'3' because it carries only 2 of the 128 bits.
bool isGlobalId(std::string_view value) {
    if (value.size() != 24 || value.front() != '\'' || value.back() != '\'') return false;
    if (value[1] < '0' || value[1] > '3') return false;
    return std::all_of(value.begin() + 1, value.end() - 1,
                       [](char c) { return std::string_view(kGlobalIdDigits).find(c) != std::string_view::npos; });
}

// A GlobalId of its own for every number: 128 bits, a fixed upper half and the number in the lower one.
void appendGlobalId(std::string& out, std::uint64_t number) {
    // The upper 64 bits are the same for every generated id, and the lower 64 bits are the
    // counter. Distinct counters therefore give distinct GlobalIds.
    const std::uint64_t upper = 0x3C1EA71B5EED0000ull;
    auto bit = [&](int index) {  // index 127 = most significant
        return index >= 64 ? (upper >> (index - 64)) & 1 : (number >> index) & 1;
    };
    out.push_back('\'');
    int index = 127;
    // The first digit takes 2 bits and the other 21 take 6 each (2 + 126 = 128), read from bit 127
    // down. The first digit's value is therefore at most 3, which passes isGlobalId.
    for (int digit = 0; digit < 22; ++digit) {
        const int width = digit == 0 ? 2 : 6;
        unsigned value = 0;
        for (int b = 0; b < width; ++b) value = (value << 1) | static_cast<unsigned>(bit(index--));
        out.push_back(kGlobalIdDigits[value]);
    }
    out.push_back('\'');
}

// How the source's numbers become the numbers of one copy.
class CopyNumbering {
public:
    // Keeps references to both sets, so they must outlive it; in makeLargeModel all of them are
    // locals of the same call.
    CopyNumbering(const std::set<std::int32_t>& shared, std::int32_t firstStorey, const std::set<std::int32_t>& storeys,
                  std::int32_t step, std::int32_t storeyCount)
        : shared(shared), firstStorey(firstStorey), storeys(storeys), step(step), storeyCount(storeyCount) {}

    // With step 1000, a plain instance 57 becomes 3057 in copy 3. Shared numbers never move, and
    // every storey, whichever one, becomes that copy's folded storey.
    std::int32_t map(std::int32_t copy, std::int32_t number) const {
        if (shared.count(number)) return number;
        if (storeys.count(number)) return storeyOf(copy);
        return number + copy * step;
    }
    // Copies cycle through the storeys. With firstStorey 40, step 1000 and storeyCount 3, copy 4
    // gives 40 + 1·1000 = 1040, which is the number that copy 1 writes for its first storey.
    std::int32_t storeyOf(std::int32_t copy) const { return firstStorey + (copy % storeyCount) * step; }

private:
    const std::set<std::int32_t>& shared;
    std::int32_t firstStorey;
    const std::set<std::int32_t>& storeys;
    std::int32_t step;
    std::int32_t storeyCount;
};

// Appends `text` with every "#n" outside strings renumbered for the copy.
void appendRenumbered(std::string& out, std::string_view text, const CopyNumbering& numbering, std::int32_t copy) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Strings are copied unchanged, so a '#' inside a text value is never renumbered.
        if (c == '\'') {
            const std::size_t end = stringEnd(text, i);
            out.append(text.substr(i, end - i));
            i = end - 1;
        } else if (c == '#' && i + 1 < text.size() && isDigit(text[i + 1])) {
            std::int32_t number = 0;
            while (i + 1 < text.size() && isDigit(text[i + 1])) number = number * 10 + (text[++i] - '0');
            out.push_back('#');
            out += std::to_string(numbering.map(copy, number));
        } else {
            out.push_back(c);
        }
    }
}

// Takes the number after the first '#', or 0 if there is none; atoi stops at the first non-digit,
// so " #17)" gives 17.
std::int32_t referenceAt(std::string_view text) {
    const std::size_t hash = text.find('#');
    return hash == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(hash + 1)).c_str());
}

}  // namespace

bool makeLargeModel(const std::filesystem::path& source, const std::filesystem::path& target, std::uint64_t targetBytes,
                    std::int32_t storeyCount, LargeModelInfo& info) {
    std::ifstream in(source, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header before "DATA;" is copied unchanged, and only the text between it and the last
    // "ENDSEC;" is repeated.
    const std::size_t dataStart = text.find("DATA;");
    const std::size_t dataEnd = text.rfind("ENDSEC;");
    if (dataStart == std::string::npos || dataEnd == std::string::npos || dataEnd < dataStart) {
        std::fprintf(stderr, "%s has no DATA section\n", source.string().c_str());
        return false;
    }
    const std::string_view data = std::string_view(text).substr(dataStart + 5, dataEnd - dataStart - 5);
    const std::vector<Statement> statements = splitStatements(data);

    std::set<std::int32_t> shared;  // project, sites and buildings: one of each for the whole model
    std::vector<std::int32_t> storeyList;
    std::set<std::int32_t> buildings;
    std::int32_t largest = 0;
    for (const Statement& statement : statements) {
        // step is largest + 1, so the copies' ranges never overlap. With source numbers 1..999,
        // copy 2 uses 2001..2999.
        largest = std::max(largest, statement.number);
        if (statement.name == "IFCPROJECT" || statement.name == "IFCSITE") shared.insert(statement.number);
        if (statement.name == "IFCBUILDING") {
            shared.insert(statement.number);
            buildings.insert(statement.number);
        }
        // The list keeps file order, so front() is the first storey stated in the source.
        if (statement.name == "IFCBUILDINGSTOREY") storeyList.push_back(statement.number);
    }
    if (storeyList.empty() || buildings.empty()) {
        std::fprintf(stderr, "%s has no building with storeys\n", source.string().c_str());
        return false;
    }
    const std::set<std::int32_t> storeys(storeyList.begin(), storeyList.end());
    const std::int32_t firstStorey = storeyList.front();
    const std::int32_t step = largest + 1;
    // This is the ceiling of targetBytes over the DATA size, with a minimum of 1: a 250 MB target
    // from 30 MB of data gives 9 copies.
    const std::int32_t copies =
        static_cast<std::int32_t>(std::max<std::uint64_t>(1, (targetBytes + data.size() - 1) / data.size()));
    // Every written number is below copies × step, so this check, done in 64 bits, keeps all of
    // them within int32.
    if (static_cast<std::int64_t>(copies) * step > 2000000000) {
        std::fprintf(stderr, "too many instances for 32-bit numbers\n");
        return false;
    }
    // There are no more storeys than copies, since storey k is written by copy k.
    storeyCount = std::min(storeyCount, copies);
    const CopyNumbering numbering(shared, firstStorey, storeys, step, storeyCount);

    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << std::string_view(text).substr(0, dataStart + 5) << '\n';
    // A single counter across all copies, so no GlobalId repeats in the made file.
    std::uint64_t nextGlobalId = 1;
    std::string chunk;
    bool buildingStoreysWritten = false;
    for (std::int32_t copy = 0; copy < copies; ++copy) {
        chunk.clear();
        for (const Statement& statement : statements) {
            if (!statement.number) continue;
            if (shared.count(statement.number) && copy > 0) continue;
            // Only the first source storey is written, once in each copy below storeyCount, where
            // it becomes storeyOf(copy). References to any other storey map to the folded storeys
            // through numbering.
            if (storeys.count(statement.number) && (statement.number != firstStorey || copy >= storeyCount)) continue;
            std::size_t from = 0;
            // In IFCRELAGGREGATES, attribute 4 is the whole and attribute 5 is the list of parts.
            if (statement.name == "IFCRELAGGREGATES" && statement.attributes.size() == 6) {
                const std::int32_t whole = referenceAt(statement.text.substr(
                    statement.attributes[4].first, statement.attributes[4].second - statement.attributes[4].first));
                // Relations of the project or a site are written once, because those wholes exist
                // only in copy 0.
                if (shared.count(whole) && copy > 0) continue;
                if (buildings.count(whole)) {
                    // The building's storeys: stated once, for the whole model.
                    if (buildingStoreysWritten) continue;
                    buildingStoreysWritten = true;
                    // The relation keeps its source number and gets a new GlobalId. The text from
                    // the end of the GlobalId to the start of the parts list is copied renumbered,
                    // and the parts are replaced by all the folded storeys.
                    std::string storeysText = "(";
                    for (std::int32_t s = 0; s < storeyCount; ++s)
                        storeysText += (s ? ",#" : "#") + std::to_string(numbering.storeyOf(s));
                    storeysText += ")";
                    chunk += "#" + std::to_string(statement.number) + "=IFCRELAGGREGATES(";
                    appendGlobalId(chunk, nextGlobalId++);
                    appendRenumbered(
                        chunk,
                        statement.text.substr(statement.attributes[0].second,
                                              statement.attributes[5].first - statement.attributes[0].second),
                        numbering, copy);
                    chunk += storeysText + ");\n";
                    continue;
                }
            }
            // For shared instances (copy 0 only) and for the written first storey, this equals
            // numbering.map, so each definition agrees with the references to it.
            chunk += "#" + std::to_string(statement.number + copy * step) + "=";
            from = statement.text.find('=') + 1;
            if (!statement.attributes.empty()) {
                const auto [begin, end] = statement.attributes[0];
                // A quoted GlobalId as the first attribute is replaced by a fresh one. Any other
                // first attribute passes through renumbered.
                if (isGlobalId(statement.text.substr(begin, end - begin))) {
                    chunk.append(statement.text.substr(from, begin - from));
                    appendGlobalId(chunk, nextGlobalId++);
                    from = end;
                }
            }
            appendRenumbered(chunk, statement.text.substr(from), numbering, copy);
            chunk.push_back('\n');
        }
        // One copy's text is built and written at a time, so memory holds a single copy beyond the
        // source.
        out << chunk;
        info.bytes += chunk.size();
    }
    out << "ENDSEC;\nEND-ISO-10303-21;\n";
    out.close();
    // Checking after close catches failed writes as well as a failed flush.
    if (!out) {
        std::fprintf(stderr, "could not write %s\n", target.string().c_str());
        return false;
    }
    // The recorded size is the whole file on disk, header and trailer included.
    info.bytes = std::filesystem::file_size(target);
    info.copies = copies;
    for (std::int32_t s = 0; s < storeyCount; ++s) info.storeys.push_back(numbering.storeyOf(s));

    // The viewer's products of the made model: those of the source, per copy, renumbered.
    std::string error;
    // The source is read again as a model to list its products per copy. The same skips and
    // numbering are applied as for the statements, so the list matches the file.
    const std::optional<ModelContent> content = readModelContent(text, error);
    if (!content) {
        std::fprintf(stderr, "%s: %s\n", source.string().c_str(), error.c_str());
        return false;
    }
    const std::int32_t building = *buildings.begin();
    for (std::int32_t copy = 0; copy < copies; ++copy) {
        for (const ProductRecord& product : content->products) {
            if (shared.count(product.stepId) && copy > 0) continue;
            if (storeys.count(product.stepId) && (product.stepId != firstStorey || copy >= storeyCount)) continue;
            LargeModelProduct made;
            made.stepId = numbering.map(copy, product.stepId);
            // A product at the top (relatedStep 0) stays at the top in every copy.
            made.relatedStep = product.relatedStep ? numbering.map(copy, product.relatedStep) : 0;
            // Folded storeys are listed under the first building by number, whatever they belonged
            // to in the source.
            if (storeys.count(product.stepId)) made.relatedStep = building;
            made.className = product.className;
            info.products.push_back(std::move(made));
        }
    }
    return true;
}

void writeProducts(const std::filesystem::path& file, const LargeModelInfo& info) {
    std::ofstream out(file, std::ios::trunc);
    // Class names are written bare, one per line, and readProducts reads them with >>, so they
    // must not contain spaces.
    out << info.copies << ' ' << info.storeys.size();
    for (std::int32_t storey : info.storeys) out << ' ' << storey;
    out << '\n';
    for (const LargeModelProduct& product : info.products)
        out << product.stepId << ' ' << product.relatedStep << ' ' << product.className << '\n';
}

// Products are appended to whatever info already holds. The result is false when the first line
// cannot be read or no product follows.
bool readProducts(const std::filesystem::path& file, LargeModelInfo& info) {
    std::ifstream in(file);
    std::size_t storeyCount = 0;
    if (!(in >> info.copies >> storeyCount)) return false;
    info.storeys.resize(storeyCount);
    for (std::int32_t& storey : info.storeys) in >> storey;
    LargeModelProduct product;
    while (in >> product.stepId >> product.relatedStep >> product.className) info.products.push_back(product);
    return !info.products.empty();
}
