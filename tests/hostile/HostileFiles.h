#pragma once
// The hostile files, made by the tests (large ones are never committed) or read from tests/hostile/files.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace hostile {

// A file whose header names the schema given, with the statements between DATA; and ENDSEC;.
std::string stepFile(const std::string& statements, const std::string& schema = "HOSTILE");

// A small model of the test schema: a project, units, a wall in a placement, a property set.
std::string smallModel(const std::string& schema = "HOSTILE");

struct HostileFile {
    std::string name;  // also the file's name; its type picks the stream
    // The bytes, made when the case runs, naming the given schema where the file names one.
    std::function<std::string(const std::string& schema)> bytes;
    bool parses;                     // true: the model is read (a problem may have been reported)
    std::string message;             // a text the user must be shown ("" when nothing must be shown)
    std::vector<bool> answers = {};  // answers to the continue question, in order (No after them)
};

// Test names and failures show the file's name, not its bytes.
inline void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

// A case's name as a test's name: letters and digits, "_" for anything else.
struct NamedAfterTheCase {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

// Every hostile file, with the answer the library must give.
const std::vector<HostileFile>& hostileFiles();

// A zip archive holding the members given (name, bytes), deflated.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace hostile
