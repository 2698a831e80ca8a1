#pragma once
// The program's command line: its arguments as UTF-8 on every system (the narrow arguments that Windows hands to
// main are in the ANSI code page, which cannot hold every file name), and how it answers for its usage.
#include <optional>
#include <string>
#include <string_view>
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

// An argument that names an option: it starts with '-' ("-" alone names the standard input or output).
bool isOption(std::string_view argument);

// How every program of the project answers for its command line: --help or -h prints the usage on the standard
// output and ends the program well (0); a wrong command line prints the problem and the usage on the standard
// error (2), so that a typing error never starts a long run.
class Usage {
public:
    // The text begins with the synopsis ("usage: NAME ...") and ends with a line break.
    explicit Usage(const char* text) : text_(text) {}
    // The exit status for an option the program does not take: 0 for --help and -h, 2 for any other.
    int answer(std::string_view option) const;
    // The exit status for a wrong command line (2), once the problem is printed.
    int refuse(std::string_view problem) const;
    // For a program whose arguments are all operands: the exit status when one of them is an option.
    std::optional<int> answerOptions(int argc, char** argv) const;

private:
    const char* text_;
};

}  // namespace platform
