/*
 * Supplies the bytes of a plain file to the buffered stream. The constructor opens the file, turns
 * off the C library's buffering and allocates the stream's buffer. readSource then fills each
 * block with fread, and totalSize asks the platform for the size of the container path.
 */
#include "ifc/core/InputFileStream.h"

#include "platform/Files.h"
#include "platform/Paths.h"

namespace FileStream {

InputFileStream::InputFileStream(const std::u16string& path, IFC::ErrorCallback callback, std::uint64_t capacity)
    : InputStream(callback), path_(path) {
    file_ = platform::openFile(path, "rb");
    if (!file_) return;
    // The buffer is ours and large: a second one inside the C library would only copy.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (!allocateBuffer(capacity)) return;
    // Set only after both the file and the buffer exist, so a failure at either step leaves isOpen
    // false.
    open_ = true;
    extension = platform::getFileExtension(path);
    containerPath = platform::getContainerPath(path);
}

InputFileStream::~InputFileStream() {
    if (file_) std::fclose(file_);
}

void InputFileStream::close() {
    if (file_) std::fclose(file_);
    // Cleared so that the destructor does not close the same file a second time.
    file_ = nullptr;
    open_ = false;
    resetContent();
}

std::int64_t InputFileStream::totalSize() { return platform::fileSize(containerPath); }

std::int64_t InputFileStream::readSource(unsigned char* dst, std::uint64_t n) {
    const std::size_t count = std::fread(dst, 1, static_cast<std::size_t>(n), file_);
    // A short count without ferror is the end of the file and is returned as is, down to 0.
    if (count < n && std::ferror(file_)) {
        report(u"Could not read file: " + path_);
        return -1;
    }
    return static_cast<std::int64_t>(count);
}

}  // namespace FileStream
