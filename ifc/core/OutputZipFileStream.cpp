/*
 * Writes the output as one deflated member of a new zip archive, through the base stream's buffer
 * and with no leading bytes. writeBlock counts every byte that reaches the member and refuses a
 * block that would pass largestMember_. close finishes the member and the archive. Any failure
 * goes through fail and discard, which close the archive and delete it.
 */
#include "ifc/core/OutputZipFileStream.h"

#include <zip.h>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ZipFileLayer.h"

namespace FileStream {
namespace {

constexpr std::uint64_t kCapacity = 0xA00000;
// The archive layer writes with a 32-bit length.
constexpr std::uint64_t kLargestWrite = 1u << 30;
// Host system 10 (Windows NTFS), format version 4.5.
constexpr uLong kVersionMadeBy = 2605;
// The writer is on the user's wait: deflate's fastest level writes about twice as fast as its default for an
// archive about a quarter larger (measured by bench_tokenizer on a 200 MB model).
constexpr int kCompressionLevel = Z_BEST_SPEED;
constexpr int kMemoryLevel = 8;

}  // namespace

OutputZipFileStream::OutputZipFileStream(const std::u16string& path, IFC::ErrorCallback callback,
                                         std::uint64_t largestMember)
    : OutputZipFileStream(path, platform::utf16ToUtf8(platform::getFileStem(path)) + ".ifc", callback, largestMember) {}

OutputZipFileStream::OutputZipFileStream(const std::u16string& path, const std::string& member,
                                         IFC::ErrorCallback callback, std::uint64_t largestMember)
    : OutpoutStream(callback), path_(path), largestMember_(largestMember) {
    // Set before allocateBuffer, which sizes the buffer from capacity_ plus the reserve.
    capacity_ = kCapacity;
    zlib_filefunc64_def layer = platform::zipFileLayer();
    archive_ = zipOpen2_64(platform::utf16ToUtf8(path).c_str(), APPEND_STATUS_CREATE, nullptr, &layer);
    if (!archive_) {
        report(u"Could not open or create zip archive");
        return;
    }
    zip_fileinfo info{};
    // raw is 0, so the library does the compressing. -MAX_WBITS gives the raw deflate stream that
    // a zip member holds, and the last argument leaves Zip64 off, which is why writeBlock caps the
    // member's size.
    if (zipOpenNewFileInZip4_64(archive_, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                kCompressionLevel, 0, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0,
                                kVersionMadeBy, 0, 0) != ZIP_OK) {
        report(u"Could not open file in zip archive");
        // discard closes the half-made archive and deletes it, so a failed start leaves no file
        // behind.
        discard();
        return;
    }
    if (!allocateBuffer()) {
        discard();
        return;
    }
    open_ = true;
}

OutputZipFileStream::~OutputZipFileStream() { close(); }

std::u16string OutputZipFileStream::writeBlock(const unsigned char* bytes, std::uint64_t n, bool) {
    // memberSize_ grows only after this test passes, so it never exceeds largestMember_ and the
    // subtraction cannot wrap.
    if (n > largestMember_ - memberSize_)
        return u"Could not write to zip file: its content passes 4 GiB, more than a zip archive without Zip64 "
               u"can hold";
    for (std::uint64_t done = 0; done < n;) {
        // Example: a block of 2.5 GiB goes out as 1 GiB, 1 GiB and 0.5 GiB.
        const auto chunk = static_cast<unsigned>(std::min(n - done, kLargestWrite));
        if (zipWriteInFileInZip(archive_, bytes + done, chunk) != ZIP_OK) return u"Could not write to zip file";
        done += chunk;
    }
    memberSize_ += n;
    return {};
}

void OutputZipFileStream::discard() {
    if (archive_) zipClose(archive_, nullptr);
    archive_ = nullptr;
    platform::removeFile(path_);
}

void OutputZipFileStream::writeRaw(const void* bytes, std::uint64_t n) {
    // Raw bytes bypass the buffer, so they reach the member ahead of anything still buffered, and
    // they count toward the size cap.
    if (!open_ || !writeBlock(static_cast<const unsigned char*>(bytes), n, false).empty())
        report(u"Could not write to zip file");
}

bool OutputZipFileStream::close() {
    if (open_) {
        open_ = false;
        std::u16string failure = writeBlock(buffer_.get(), length_, true);
        // The buffer is emptied without reseeding, since a zip stream has no leading bytes.
        length_ = 0;
        // Closing the member finishes its compressed data, closing the archive writes the directory: both write.
        if (zipCloseFileInZip(archive_) != ZIP_OK && failure.empty()) failure = u"Could not write to zip file";
        const int closed = zipClose(archive_, nullptr);
        archive_ = nullptr;
        if (closed != ZIP_OK && failure.empty()) failure = u"Could not write to zip file";
        if (!failure.empty()) fail(failure);
    } else if (archive_) {
        zipClose(archive_, nullptr);
        archive_ = nullptr;
    }
    return !failed_;
}

}  // namespace FileStream
