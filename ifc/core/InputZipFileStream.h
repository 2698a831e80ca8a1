#pragma once
// The bytes of a zip archive member: the first member of an .ifczip archive, or the named member of an
// archive-and-member path "archive.qzn|folder/member.ifc" (the name compared byte for byte in UTF-8).
#include <cstdint>
#include <string>

#include "ifc/core/InputStream.h"

namespace FileStream {

class InputZipFileStream final : public InputStream {
public:
    // Opens the archive, selects and opens the member, allocates a buffer of `capacity` bytes;
    // reports and stays closed when any step fails.
    InputZipFileStream(const std::u16string& path, IFC::ErrorCallback errorCallback, std::uint64_t capacity);
    ~InputZipFileStream() override;

    void close() override;
    int nextEntry() override;
    // The current member's uncompressed size as the archive's directory records it, or -1.
    std::int64_t totalSize() override;

private:
    bool openCurrentMember(std::uint64_t capacity);
    std::int64_t readSource(unsigned char* dst, std::uint64_t n) override;
    // Closes the member; a member read to its end is checked against its CRC-32 then.
    void closeMember();
    void release();

    void* archive_ = nullptr;
    bool memberOpen_ = false;
    std::u16string path_;
};

}  // namespace FileStream
