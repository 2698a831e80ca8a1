#pragma once
// Starting another program.
#include <string>

namespace platform {

// Starts the program with the path as its one argument and does not wait for it. No shell sees the path, so
// blanks, quotes and other signs in it reach the program as they are. True when the program was started.
bool startProgram(const std::u16string& program, const std::u16string& path);

}  // namespace platform
