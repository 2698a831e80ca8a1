#pragma once
// A folder of a test's own in which the stand-in host runs as a user starts it: the models beside it, the outputs in
// it, the host's application data kept out of the user's.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ribbon/HostRun.h"

namespace hostile {

class HostFolder {
public:
    HostFolder() {
        std::random_device random;
        root = std::filesystem::temp_directory_path() / ("cleavix_hostile_host_" + std::to_string(random()));
        std::filesystem::create_directories(root);
        const char* build = std::getenv("CLEAVIX_BUILD_DIR");
        if (build) hostProgram = std::filesystem::path(build) / "cleavix-host";
    }
    ~HostFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    // Set when run by ctest, which names the build folder.
    bool hostFound() const { return !hostProgram.empty(); }

    HostRun run(const std::string& arguments) const {
        return runCommand("CLEAVIX_LOCAL_APPDATA=" + quoted(root / "appdata") + " " + quoted(hostProgram) + " " +
                          arguments);
    }

    static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    // The files under the folder, as paths relative to it.
    static std::vector<std::string> filesIn(const std::filesystem::path& folder) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
        return files;
    }

    std::filesystem::path root;

private:
    std::filesystem::path hostProgram;
};

}  // namespace hostile
#endif
