/*
 * Checks written STEP text with regular expressions and hand-made splitting, apart from the
 * library that wrote it: counting instance lines by entity, stripping instance numbers, finding
 * referenced numbers that are not defined, and testing parameters against two generated tables.
 * Each table row names a release, an entity and its zero-based positions; positionsOf keeps the
 * rows of the release that the text's FILE_SCHEMA selects through IfcParser::chooseSchema.
 * findParameters then walks the text line by line, splits each instance line at its top-level
 * commas and hands each parameter to a predicate. The two public checks differ only in the table,
 * whether listed or unlisted positions count, and the predicate.
 */
#include "schemas/StepTextChecks.h"

#include <algorithm>
#include <regex>
#include <string_view>

#include "ifc/core/IfcParser.h"

std::map<std::string, int> instanceCounts(const std::string& text) {
    std::map<std::string, int> counts;
    // The match must start the text or a line, so references such as "(#5)" inside parameters are
    // not counted; group 2 is the entity name, as in "#12 = IFCWALL (".
    static const std::regex line("(^|\\n)#[0-9]+\\s*=\\s*([A-Z0-9_]+)\\s*\\(");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) ++counts[(*it)[2]];
    return counts;
}

std::string withoutNumbers(const std::string& text) {
    static const std::regex number("#[0-9]+");
    // "#12=IFCWALL(#3)" becomes "#=IFCWALL(#)"; numbers inside texts are reduced as well.
    return std::regex_replace(text, number, "#");
}

std::multiset<std::string> instanceLines(const std::string& text) {
    std::multiset<std::string> lines;
    std::size_t start = 0;
    // The last line may lack a newline and then ends at the text's end; empty lines and lines not
    // starting with "#" are left out.
    for (std::size_t end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text[start] == '#') lines.insert(withoutNumbers(text.substr(start, end - start)));
    }
    return lines;
}

std::set<std::int32_t> undefinedReferences(const std::string& text) {
    std::string outside;
    bool inString = false;
    // Texts may hold "#": only what stands outside apostrophes counts.
    const std::size_t data = text.find("DATA;");
    // Starting at "DATA;" leaves the header out; a doubled apostrophe inside a text toggles twice
    // and leaves the state as it was, and blanks keep the text's length.
    for (std::size_t i = data == std::string::npos ? 0 : data; i < text.size(); ++i) {
        if (text[i] == '\'') inString = !inString;
        outside += inString ? ' ' : text[i];
    }
    std::set<std::int32_t> defined;
    std::set<std::int32_t> referenced;
    // Group 2 takes part only when "=" follows the number, which makes it a definition: "#5="
    // defines 5, "(#5)" references it.
    static const std::regex number("#([0-9]+)(\\s*=)?");
    for (std::sregex_iterator it(outside.begin(), outside.end(), number), end; it != end; ++it)
        ((*it)[2].matched ? defined : referenced).insert(std::stoi((*it)[1]));
    std::set<std::int32_t> missing;
    for (std::int32_t n : referenced)
        if (!defined.count(n)) missing.insert(n);
    return missing;
}

std::vector<std::vector<std::string>> patternMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::vector<std::string>> found;
    const std::regex expression(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        found.emplace_back(it->begin(), it->end());
    return found;
}

bool containsPattern(const std::string& text, const std::string& pattern) {
    // The pattern is compiled anew on each call.
    return std::regex_search(text, std::regex(pattern));
}

namespace {

// A row of a generated table: release name, STEP entity name and comma-separated zero-based
// attribute positions.
struct PositionRow {
    const char* release;
    const char* entity;
    const char* positions;
};

const PositionRow kRequired[] = {
#include "ifc/schemas/RequiredAggregates.inc"
};

const PositionRow kDerived[] = {
#include "ifc/schemas/DerivedAttributes.inc"
};

// The release that reads the text: its FILE_SCHEMA name chosen as the library chooses it.
std::string releaseOf(const std::string& text) {
    // Indexed by the value chooseSchema answers; an answer of 0 picks the empty first name and so
    // an empty release, which findParameters reports.
    static const char* const kNames[] = {"",       "IFC2X_FINAL", "IFC2X2_PLATFORM", "IFC2X2_FINAL",
                                         "IFC2X3", "IFC4",        "IFC4X1",          "IFC4X2"};
    // Only the first name in the FILE_SCHEMA list is read.
    static const std::regex schema("FILE_SCHEMA\\s*\\(\\s*\\(\\s*'([^']*)'");
    std::smatch match;
    if (!std::regex_search(text, match, schema)) return {};
    const std::string name = match[1];
    // The name is widened character by character.
    return kNames[static_cast<int>(IfcParser::chooseSchema(std::u16string(name.begin(), name.end())))];
}

// The table's rows of one release: STEP entity name -> positions.
template <std::size_t N>
std::map<std::string_view, std::vector<std::size_t>> positionsOf(const PositionRow (&table)[N],
                                                                 const std::string& release) {
    std::map<std::string_view, std::vector<std::size_t>> rows;
    for (const PositionRow& row : table) {
        if (row.release != release) continue;
        // The keys view the table's own strings, which live as long as the program.
        std::vector<std::size_t>& positions = rows[row.entity];
        // "2,5" gives 2 and then 5; the last piece has no comma, so substr takes the rest and
        // remove_prefix empties the view.
        for (std::string_view rest = row.positions; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            positions.push_back(std::stoul(std::string(rest.substr(0, comma))));
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        }
    }
    return rows;
}

// The parameters of an instance line, split at its top-level commas: "#5=A(1,(2,3),'x,y');" gives "1", "(2,3)",
// "'x,y'".
std::vector<std::string_view> parameters(std::string_view line) {
    std::vector<std::string_view> result;
    const std::size_t open = line.find('(');
    if (open == std::string_view::npos) return result;
    int depth = 0;
    bool inString = false;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\'') inString = !inString;
        if (inString) continue;
        if (c == '(') ++depth;
        // A ")" at depth zero closes the list, while a nested one only lowers the depth. Traced on
        // "A(1,(2,3),'x,y')": the first comma gives "1", the inner comma and ")" are passed over,
        // the next comma gives "(2,3)", and the final ")" gives "'x,y'". An empty list "A()" gives
        // one empty parameter.
        if ((c == ',' && depth == 0) || (c == ')' && depth-- == 0)) {
            result.push_back(line.substr(start, i - start));
            start = i + 1;
            if (c == ')') break;
        }
    }
    return result;
}

// Calls found(line start, position) for every parameter of the text's instance lines (the writer gives each
// instance a line of its own: "#n=NAME(...);") whose entity and position the table lists, or does not list
// (`listed` false), and that `flagged` picks; answers the findings as "#n=NAME attribute k" (k counted from 1
// among all the entity's attributes). A text without the FILE_SCHEMA of a known release gives one finding that
// says so: checked against nothing, it would pass whatever it holds.
template <std::size_t N, class Flagged>
std::vector<std::string> findParameters(const std::string& text, const PositionRow (&table)[N], bool listed,
                                        Flagged flagged) {
    const std::string release = releaseOf(text);
    if (release.empty()) return {"no FILE_SCHEMA of a known release"};
    const auto rows = positionsOf(table, release);
    std::vector<std::string> found;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t equals = line.find('=');
        const std::size_t open = line.find('(');
        // A line whose "(" comes before its "=" is passed over, since its "=" lies inside a
        // parameter.
        if (line.empty() || line[0] != '#' || equals == std::string_view::npos || open < equals) continue;
        const auto row = rows.find(line.substr(equals + 1, open - equals - 1));
        // Listed mode checks only the entities the table names; unlisted mode checks every
        // position of an entity the table lacks.
        if (listed && row == rows.end()) continue;
        const std::vector<std::string_view> values = parameters(line);
        for (std::size_t position = 0; position < values.size(); ++position) {
            const bool inTable =
                row != rows.end() && std::find(row->second.begin(), row->second.end(), position) != row->second.end();
            // Listed mode flags positions found in the table, unlisted mode those not found;
            // position 2 of #7=IFCWALL is reported as "#7=IFCWALL attribute 3".
            if (inTable == listed && flagged(values[position]))
                found.push_back(std::string(line.substr(0, open)) + " attribute " + std::to_string(position + 1));
        }
    }
    return found;
}

}  // namespace

std::vector<std::string> emptyRequiredAggregates(const std::string& text) {
    // Only a bare "()" counts as empty; "( )" would pass.
    return findParameters(text, kRequired, true, [](std::string_view value) { return value == "()"; });
}

std::vector<std::string> starsOutsideDerived(const std::string& text) {
    return findParameters(text, kDerived, false, [](std::string_view value) {
        bool inString = false;
        for (const char c : value) {
            if (c == '\'') inString = !inString;
            // A "*" inside a text passes, as in "'a*b'"; a bare "*" and a list such as "(*,1)" are
            // flagged.
            if (c == '*' && !inString) return true;
        }
        return false;
    });
}
