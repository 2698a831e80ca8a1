#pragma once
// Files, archives and captured reports for the stream and tokenizer tests.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"

namespace fixtures {

struct Report {
    std::string key;
    std::u16string message;
    std::int32_t more;
};

// The error callback is a plain function: reports go to one list, emptied by every Scratch.
inline std::vector<Report>& reports() {
    static std::vector<Report> list;
    return list;
}

inline std::int32_t captureReport(std::string key, std::u16string message, std::int32_t more) {
    reports().push_back({std::move(key), std::move(message), more});
    return 0;
}

inline std::u16string u16(const std::filesystem::path& path) { return path.u16string(); }

inline std::string u8(const std::u16string& text) { return platform::utf16ToUtf8(text); }

// A fresh folder for one test, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("cleavix-tok-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
        reports().clear();
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // The name is UTF-8 on every system (a plain narrow text would be read in the Windows code page).
    std::filesystem::path path(const std::string& name) const {
        return dir_ / std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size());
    }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto file = path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // An archive with the given members, stored deflated in this order.
    std::filesystem::path zip(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& members) const {
        const auto file = path(name);
        zipFile archive = zipOpen64(file.string().c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(archive, nullptr);
        for (const auto& [member, content] : members) {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip64(archive, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_DEFAULT_COMPRESSION, 0),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(archive, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(archive), ZIP_OK);
        }
        EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
        return file;
    }

private:
    std::filesystem::path dir_;
};

inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shared test models, or an empty path when this clone has none.
inline std::filesystem::path testModel(const std::string& name) {
    const char* dir = std::getenv("CLEAVIX_TESTDATA");
    if (!dir) return {};
    const auto file = std::filesystem::path(dir) / name;
    return std::filesystem::exists(file) ? file : std::filesystem::path();
}

}  // namespace fixtures
