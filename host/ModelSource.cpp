#include "host/ModelSource.h"

#include <cstdio>
#include <memory>

#include <unzip.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ZipFileLayer.h"

namespace {

bool readPlainFile(const std::u16string& path, std::string& text, std::string& error) {
    std::FILE* file = platform::openFile(path, "rb");
    if (!file) {
        error = "cannot open " + platform::utf16ToUtf8(path);
        return false;
    }
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) error = "cannot read " + platform::utf16ToUtf8(path);
    return !failed;
}

// The member named, or the first one when the name is empty.
bool readZipMember(const std::u16string& archive, const std::string& member, std::string& text, std::string& error) {
    const std::string archiveName = platform::utf16ToUtf8(archive);
    zlib_filefunc64_def layer = platform::zipFileLayer();
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen2_64(archiveName.c_str(), &layer), &unzClose);
    if (!zip) {
        error = "cannot open the zip archive " + archiveName;
        return false;
    }
    const int located = member.empty() ? unzGoToFirstFile(zip.get()) : unzLocateFile(zip.get(), member.c_str(), 1);
    if (located != UNZ_OK) {
        error = member.empty() ? "the zip archive " + archiveName + " is empty"
                               : "the zip archive " + archiveName + " has no member " + member;
        return false;
    }
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) {
        error = "cannot open the member of " + archiveName;
        return false;
    }
    char buffer[1 << 16];
    int got;
    while ((got = unzReadCurrentFile(zip.get(), buffer, sizeof buffer)) > 0) text.append(buffer, got);
    const bool damaged = unzCloseCurrentFile(zip.get()) != UNZ_OK;
    if (got < 0 || damaged) {
        error = "the member of " + archiveName + " is damaged";
        return false;
    }
    return true;
}

}  // namespace

bool readModelSource(const std::u16string& path, std::string& text, std::string& error) {
    text.clear();
    const size_t bar = path.find(u'|');
    if (bar != std::u16string::npos)
        return readZipMember(path.substr(0, bar), platform::utf16ToUtf8(path.substr(bar + 1)), text, error);
    if (platform::getFileExtension(path) == u".ifczip") return readZipMember(path, {}, text, error);
    return readPlainFile(path, text, error);
}
