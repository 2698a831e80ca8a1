#pragma once
// Damaged statements in a small, valid IFC2X3 model: each case damages one statement as real files get damaged (a
// quote lost or taken by an escape, a bracket too many, a number that is none or out of range, a reference to no
// instance or to one of the wrong kind, nesting without end) and says what the user must be told, what must survive
// the damage, and what the output must hold once the user chose to go on.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace damaged {

// The model: a project with its units (a derived one among them), a site, a storey, a wall with an opening and a
// door, a property set; one statement per line, numbered #1 to #40. The storey refers forward to its placement,
// so that the second pass has a statement to read.
std::string validModel();

struct DamagedStatement {
    std::string name;
    // The statement as it stands in the valid model, and what the damage made of it.
    std::string statement;
    std::string damaged;
    // The one message the user is shown before the question ("" when the damage is no damage and nothing is asked).
    std::string message;
    // Texts the output of the whole model holds once the user went on, and texts it no longer holds.
    std::vector<std::string> written;
    std::vector<std::string> gone;
};

inline void PrintTo(const DamagedStatement& c, std::ostream* out) { *out << c.name; }

const std::vector<DamagedStatement>& damagedStatements();

// The valid model with the case's damage.
std::string damagedModel(const DamagedStatement& c);

// The valid model with damage in every statement of a kind, as a tool that went wrong leaves a file: every instance
// renumbered beyond what the library holds, every enumeration value unknown, every text left open, every REAL written
// without its point. Each is one problem for the user, however many statements it reaches. Name -> text.
std::vector<std::pair<std::string, std::string>> damageEverywhere();

// The bytes of a file the test wrote.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace damaged
