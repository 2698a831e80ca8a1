#pragma once
// The bytes of a plain .ifc file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ifc/core/InputStream.h"

namespace FileStream {

class InputFileStream final : public InputStream {
public:
    // Opens the file and allocates a buffer of `capacity` bytes; stays closed when either fails
    // (a file that cannot be opened is not reported: the caller tests isOpen).
    InputFileStream(const std::u16string& path, IFC::ErrorCallback errorCallback, std::uint64_t capacity);
    ~InputFileStream() override;

    void close() override;
    int nextEntry() override { return -1; }
    // The file's length, or -1 when it cannot be examined.
    std::int64_t totalSize() override;

private:
    std::int64_t readSource(unsigned char* dst, std::uint64_t n) override;

    std::FILE* file_ = nullptr;
    std::u16string path_;
};

}  // namespace FileStream
