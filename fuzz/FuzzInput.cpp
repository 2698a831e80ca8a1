/*
 * Gives fuzz targets a per-process temporary folder with a random name, made on first use and
 * removed at exit. Each input is written there as input.ifc, overwriting the previous one.
 * resetLibrary restores the parser's global settings before a run: errors are not ignored and
 * every question is answered yes.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "ifc/core/IfcParser.h"
#include "ifc/core/QuestionBox.h"

namespace fuzz {
namespace {

const std::filesystem::path& folder();
void removeFolder();

// One folder per process: parallel fuzzing jobs must not read each other's inputs.
const std::filesystem::path& folder() {
    // The static local runs this once, so the folder is made and removeFolder is registered only
    // on the first call.
    static const std::filesystem::path path = [] {
        std::random_device random;
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("cleavix_fuzz_" + std::to_string(random()));
        std::filesystem::create_directories(made);
        std::atexit(removeFolder);
        return made;
    }();
    return path;
}

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

bool answerYes(const std::u16string&, const std::u16string&) { return true; }

}  // namespace

const std::u16string& writeInput(const std::uint8_t* data, std::size_t size) {
    static const std::u16string path = pathFor("input.ifc");
    static const std::string narrow = (folder() / "input.ifc").string();
    // "wb" truncates the file, so each call replaces the previous input, and an empty input leaves
    // an empty file.
    std::FILE* file = std::fopen(narrow.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write the fuzz input");
    if (size && std::fwrite(data, 1, size, file) != size) throw std::runtime_error("cannot write the fuzz input");
    std::fclose(file);
    return path;
}

std::u16string pathFor(const std::string& name) { return (folder() / name).u16string(); }

void resetLibrary() {
    IfcParser::ignoreErrors = false;
    IFC::askQuestion = answerYes;
}

std::int32_t ignoreReport(std::string, std::u16string, std::int32_t) { return 0; }

}  // namespace fuzz
