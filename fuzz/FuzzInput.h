#pragma once
// What every fuzz target shares: the library reads files, so each input goes to a file of this process first;
// reports are swallowed and every question is answered Yes, so that reading goes as far as it can.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the bytes to this process's input file (same path every run) and returns its path.
const std::u16string& writeInput(const std::uint8_t* data, std::size_t size);

// A path in this process's folder for the given file name (e.g. an output of the writer).
std::u16string pathFor(const std::string& name);

// Puts the library back into the state of a fresh start: no ignored errors, every question answered Yes.
void resetLibrary();

// An error callback that shows nothing.
std::int32_t ignoreReport(std::string key, std::u16string message, std::int32_t more);

}  // namespace fuzz
