/*
 * Reads the uncompressed bytes of one member of a zip archive through the platform's file layer.
 * The constructor opens either the first member of an .ifczip archive or, for .qzn, the member
 * named after the '|' in the path, then opens that member and allocates the buffer. readSource
 * fills the buffer in chunks and closes the member once it is read to its end, so that its
 * checksum is verified then. nextEntry moves to the following member. archive_ and memberOpen_
 * track what must be closed, and release and close tear both down.
 */
#include "ifc/core/InputZipFileStream.h"

#include <unzip.h>

#include <algorithm>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ZipFileLayer.h"

namespace FileStream {
namespace {

// The archive layer reads with a 32-bit length.
constexpr std::uint64_t kLargestRead = 1u << 30;

// Makes the member whose stored name is exactly `name` the current one. The layer's own lookup cuts names
// at 256 bytes, so the directory is walked here.
bool locateMember(unzFile archive, const std::string& name) {
    // Reused across members; it is sized one byte past the name so the layer has room for its
    // terminating zero.
    std::vector<char> stored;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // The first call only learns the name's length, so names of another length are skipped
        // without being read.
        if (info.size_filename != name.size()) continue;
        stored.resize(info.size_filename + 1);
        if (unzGetCurrentFileInfo64(archive, &info, stored.data(), static_cast<uLong>(stored.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            return false;
        // stored holds name.size() + 1 bytes here, so comparing name's length of it stays in
        // range.
        if (std::equal(name.begin(), name.end(), stored.begin())) return true;
    }
    return false;
}

}  // namespace

InputZipFileStream::InputZipFileStream(const std::u16string& path, IFC::ErrorCallback callback, std::uint64_t capacity)
    : InputStream(callback), path_(path) {
    extension = platform::getFileExtension(path);
    containerPath = platform::getContainerPath(path);
    const std::string utf8 = platform::utf16ToUtf8(path);
    zlib_filefunc64_def layer = platform::zipFileLayer();
    if (extension == u".qzn") {
        const std::size_t bar = utf8.find('|');
        const std::string archivePath = bar == std::string::npos ? utf8 : utf8.substr(0, bar);
        const std::string member = bar == std::string::npos ? utf8 : utf8.substr(bar + 1);
        archive_ = unzOpen2_64(archivePath.c_str(), &layer);
        if (!archive_) {
            report(u"Could not open zip archive: " + path);
            return;
        }
        if (!locateMember(archive_, member)) {
            report(u"Could not go to specified file in zip archive. File path: " + path);
            return;
        }
    } else if (extension == u".ifczip") {
        archive_ = unzOpen2_64(utf8.c_str(), &layer);
        if (!archive_) {
            report(u"Could not open zip archive: " + path);
            return;
        }
        if (unzGoToFirstFile(archive_) != UNZ_OK) {
            report(u"Could not go to first file in zip archive");
            return;
        }
    } else {
        report(u"Wrong extension of file: " + path);
        return;
    }
    openCurrentMember(capacity);
}

InputZipFileStream::~InputZipFileStream() { release(); }

bool InputZipFileStream::openCurrentMember(std::uint64_t capacity) {
    if (unzOpenCurrentFile(archive_) != UNZ_OK) {
        report(u"Could not open first file in zip archive");
        return false;
    }
    memberOpen_ = true;
    if (!allocateBuffer(capacity)) return false;
    open_ = true;
    return true;
}

void InputZipFileStream::closeMember() {
    if (!memberOpen_) return;
    memberOpen_ = false;
    if (unzCloseCurrentFile(archive_) == UNZ_CRCERROR) report(u"Could not read from zip archive: " + path_);
}

std::int64_t InputZipFileStream::readSource(unsigned char* dst, std::uint64_t n) {
    if (!memberOpen_) return 0;
    std::uint64_t total = 0;
    while (total < n) {
        // Each call reads at most 1 GiB: a 3 GiB request takes three reads.
        const auto chunk = static_cast<unsigned>(std::min(n - total, kLargestRead));
        const int count = unzReadCurrentFile(archive_, dst + total, chunk);
        if (count < 0) {
            report(u"Could not read from zip archive: " + path_);
            // Cleared before closing so that closeMember and release do not close the member a
            // second time.
            memberOpen_ = false;
            unzCloseCurrentFile(archive_);
            return -1;
        }
        total += static_cast<std::uint64_t>(count);
        // A short count means the member has ended: with a chunk of 4096 and a count of 100, total
        // grows by 100 and the loop stops.
        if (static_cast<unsigned>(count) < chunk) {
            // The member is read to its end: this is when its checksum can be verified.
            closeMember();
            break;
        }
    }
    return static_cast<std::int64_t>(total);
}

int InputZipFileStream::nextEntry() {
    if (!archive_) return UNZ_PARAMERROR;
    if (memberOpen_) {
        // Closed directly rather than through closeMember, so a checksum error on a partly read
        // member is not reported.
        memberOpen_ = false;
        unzCloseCurrentFile(archive_);
    }
    const int rc = unzGoToNextFile(archive_);
    if (rc != UNZ_OK) return rc;
    // Reached only when a next member exists; at the archive's end the layer's code is returned
    // and nothing is reset.
    resetContent();
    const int opened = unzOpenCurrentFile(archive_);
    memberOpen_ = opened == UNZ_OK;
    open_ = memberOpen_;
    return opened;
}

std::int64_t InputZipFileStream::totalSize() {
    if (!archive_) return -1;
    unz_file_info64 info;
    // The size comes from the directory entry of the current member, not from the bytes read so
    // far.
    if (unzGetCurrentFileInfo64(archive_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return -1;
    return static_cast<std::int64_t>(info.uncompressed_size);
}

void InputZipFileStream::release() {
    if (!archive_) return;
    // The member is closed without reporting its checksum result.
    if (memberOpen_) unzCloseCurrentFile(archive_);
    memberOpen_ = false;
    unzClose(archive_);
    archive_ = nullptr;
}

void InputZipFileStream::close() {
    release();
    open_ = false;
    resetContent();
}

}  // namespace FileStream
