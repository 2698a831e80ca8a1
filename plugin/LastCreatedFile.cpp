/*
 * Keeps a record of the last output path in the user folder and reopens that output on request.
 * writeLastPath makes the record file with prepareFile, then writes the path as UTF-16 code units,
 * low byte first, with no terminator. openLastFile reads back at most kMaxRecordedUnits units,
 * checks that the file still opens, and starts the program returned by platform::executablePath
 * with the path. Both report an empty user folder rather than touch a path relative to the current
 * folder.
 */
#include "plugin/LastCreatedFile.h"

#include <cstdio>
#include <vector>

#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Process.h"
#include "plugin/ReportError.h"

namespace {

constexpr const char16_t* kRecordName = u"LastPath.txt";
// A reader takes no more of the record than this.
constexpr size_t kMaxRecordedUnits = 256;
constexpr const char16_t* kUnknownUserFolder =
    u"The plugin's user folder is unknown: the last created file cannot be recorded or opened.";

bool canOpenForReading(const std::u16string& path) {
    std::FILE* file = platform::openFile(path, "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool createEmpty(const std::u16string& path) {
    std::FILE* file = platform::openFile(path, "wb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

void reportCannotOpenLast() { reportError("fail_to_open_last_created_file_message", {}, 0); }

}  // namespace

// When the first create fails, walks up the path collecting each parent that is not yet a
// directory, stopping at the first existing one or when no separator is left, then creates them
// outermost first. For "C:\a\b\f.txt" with only "C:\a" present, missing is {"C:\a\b"}. Folder
// creation results are not checked; the second createEmpty decides.
bool prepareFile(std::u16string path) {
    if (createEmpty(path)) return true;
    std::vector<std::u16string> missing;
    std::u16string current = path;
    for (;;) {
        const size_t separator = current.rfind(platform::kPathSeparator);
        if (separator == std::u16string::npos || separator == 0) break;
        current.resize(separator);
        if (platform::isDirectory(current)) break;
        missing.push_back(current);
    }
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) platform::createDirectory(*folder);
    return createEmpty(path);
}

void writeLastPath(std::u16string folder, std::u16string path, IFC::ErrorCallback errorCallback) {
    if (folder.empty()) {
        // A record relative to whatever the current folder is would be a file nobody looks for.
        if (errorCallback) errorCallback({}, kUnknownUserFolder, 0);
        return;
    }
    // The folder is joined without a separator, so it must already end with one.
    const std::u16string file = folder + kRecordName;
    if (!prepareFile(file)) {
        if (errorCallback) errorCallback({}, u"Unable to open file: " + file, 0);
        return;
    }
    std::FILE* record = platform::openFile(file, "wb");
    if (!record) return;
    std::vector<unsigned char> bytes;
    bytes.reserve(path.size() * 2);
    // Each unit goes out low byte first: u'A' (0x0041) becomes 0x41 0x00.
    for (char16_t unit : path) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), record) == bytes.size();
    const bool closed = std::fclose(record) == 0;
    if ((!written || !closed) && errorCallback) errorCallback({}, u"Unable to write file: " + file, 0);
}

void openLastFile(std::u16string folder) {
    if (folder.empty()) {
        reportError({}, kUnknownUserFolder, 0);
        return;
    }
    std::FILE* record = platform::openFile(folder + kRecordName, "rb");
    if (!record) {
        reportCannotOpenLast();
        return;
    }
    unsigned char bytes[kMaxRecordedUnits * 2];
    const size_t got = std::fread(bytes, 1, sizeof bytes, record);
    std::fclose(record);
    std::u16string path;
    // An odd trailing byte is ignored, and a zero unit ends the path early.
    for (size_t i = 0; i + 1 < got; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        path += unit;
    }
    // An empty record, or a path that no longer opens, gets the same report as a missing record.
    if (path.empty() || !canOpenForReading(path)) {
        reportCannotOpenLast();
        return;
    }
    const std::u16string viewer = platform::executablePath();
    if (!viewer.empty()) platform::startProgram(viewer, path);
}
