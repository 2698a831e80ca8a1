#pragma once
// Where a test file named like the shared files lies: the project's own samples are in tests/data of the sources
// (CLEAVIX_SOURCE_DIR), the shared test files in the folder that CLEAVIX_TESTDATA names. A file whose folder is not
// at hand has no path, so that its tests pass over it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

inline std::filesystem::path testFilePath(const std::string& name) {
    const std::pair<const char*, const char*> folders[] = {{"CLEAVIX_SOURCE_DIR", "tests/data"},
                                                           {"CLEAVIX_TESTDATA", "."}};
    for (const auto& [variable, below] : folders) {
        const char* root = std::getenv(variable);
        if (!root) continue;
        const std::filesystem::path path = std::filesystem::path(root) / below / name;
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return {};
}
