/*
 * Writes a file on disk through the base stream's buffer, which is seeded with 9 blanks and a line
 * feed before any text. Blocks reach the file through writeBlock, and any failure goes through
 * fail and discard, which close and delete the file. After close, reopen appends to the same file,
 * and the next close writes the reseeded leading bytes first.
 */
#include "ifc/core/OutpoutFileStream.h"

#include <algorithm>
#include <cstring>

#include "platform/Files.h"

namespace FileStream {
namespace {
constexpr char kLeadingBytes[] = "         \n";  // 9 blanks and a line feed, the reserve's size
}

OutpoutFileStream::OutpoutFileStream(const std::u16string& path, IFC::ErrorCallback callback, std::uint64_t capacity)
    : OutpoutStream(callback), path_(path) {
    file_ = platform::openFile(path, "wb");
    if (!file_) {
        if (errorCallback) errorCallback("could_not_open_file", u". File path: " + path, 0);
        return;
    }
    // The buffer is ours and large: a second one inside the C library would only copy.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    // A zero capacity becomes 1, so the buffer always has room beyond the bytes kept back.
    capacity_ = std::max<std::uint64_t>(capacity, 1);
    if (!allocateBuffer()) {
        discard();
        return;
    }
    // The leading bytes fill the reserve, and the first flush writes them out at the head of its
    // block.
    putLeadingBytes();
    open_ = true;
}

OutpoutFileStream::~OutpoutFileStream() { close(); }

void OutpoutFileStream::putLeadingBytes() {
    std::memcpy(buffer_.get(), kLeadingBytes, reserve_);
    length_ = reserve_;
}

std::u16string OutpoutFileStream::writeBlock(const unsigned char* bytes, std::uint64_t n, bool closing) {
    if (std::fwrite(bytes, 1, static_cast<std::size_t>(n), file_) == n) return {};
    return closing ? u"Could not write to file" : u"Unable to write to file";
}

void OutpoutFileStream::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    platform::removeFile(path_);
}

void OutpoutFileStream::writeRaw(const void* bytes, std::uint64_t n) {
    if (!file_ || std::fwrite(bytes, 1, static_cast<std::size_t>(n), file_) != n) report(u"Could not write to file");
}

bool OutpoutFileStream::close() {
    if (open_) {
        open_ = false;
        std::u16string failure = writeBlock(buffer_.get(), length_, true);
        // Reseeds the buffer so that a reopened file gets its own 9 blanks and line feed ahead of
        // the appended bytes.
        putLeadingBytes();
        // The C library may still hold bytes: only a clean close proves they reached the file.
        const bool closed = std::fclose(file_) == 0;
        // Cleared before fail, so its discard only removes the file and does not close it a second
        // time.
        file_ = nullptr;
        if (failure.empty() && !closed) failure = u"Could not write to file";
        if (!failure.empty()) fail(failure);
    } else if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    return !failed_;
}

bool OutpoutFileStream::atEnd() { return !file_ || std::feof(file_) != 0; }

void OutpoutFileStream::reopen() {
    // An open stream, or one whose buffer could not be allocated, is left as it is.
    if (open_ || !buffer_) return;
    file_ = platform::openFile(path_, "ab");
    if (!file_) {
        report(u"Reopen failed.");
        return;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);
    open_ = true;
}

}  // namespace FileStream
