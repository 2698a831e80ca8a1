#pragma once
// A plain file being written. Every file written through it begins with 9 blanks and a line feed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ifc/core/OutpoutStream.h"

namespace FileStream {

class OutpoutFileStream final : public OutpoutStream {
public:
    // Creates or truncates the file (an existing one, such as a unique temporary file, is fine) and
    // allocates a buffer of `capacity` bytes plus the 10 kept back; reports and stays closed on failure.
    OutpoutFileStream(const std::u16string& path, IFC::ErrorCallback errorCallback, std::uint64_t capacity);
    ~OutpoutFileStream() override;

    void writeRaw(const void* bytes, std::uint64_t n) override;
    bool close() override;
    bool atEnd() override;
    // Opens the closed file again for appending; the next close adds 9 blanks, a line feed and the new bytes.
    void reopen();

private:
    std::u16string writeBlock(const unsigned char* bytes, std::uint64_t n, bool closing) override;
    void discard() override;
    void putLeadingBytes();

    std::FILE* file_ = nullptr;
    std::u16string path_;
};

}  // namespace FileStream
