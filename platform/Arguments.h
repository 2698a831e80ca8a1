#pragma once
// The program's command-line arguments as UTF-8 on every system. (The narrow arguments that Windows hands to
// main are in the ANSI code page, which cannot hold every file name.)
#include <string>
#include <vector>

namespace platform {

class Utf8Arguments {
public:
    // main's own arguments; on Windows they are taken again from the wide command line.
    Utf8Arguments(int argc, char** argv);
    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    // count() texts and a null, like main's argv; valid while this object lives.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

}  // namespace platform
