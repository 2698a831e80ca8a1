#pragma once
// An output stream that keeps its bytes in memory, with a small buffer so that the writers' taking back of commas
// meets flushes.
#include <string>

#include "ifc/core/OutpoutStream.h"

class MemoryStream final : public FileStream::OutpoutStream {
public:
    MemoryStream() : OutpoutStream(nullptr) {
        capacity_ = 16;
        open_ = allocateBuffer();
    }
    ~MemoryStream() override { close(); }

    void writeRaw(const void* bytes, std::uint64_t n) override {
        written.append(static_cast<const char*>(bytes), static_cast<std::size_t>(n));
    }
    bool close() override {
        if (open_) writeBlock(buffer_.get(), length_, true);
        length_ = 0;
        open_ = false;
        return true;
    }
    bool atEnd() override { return !open_; }

    // Everything written so far, including what is still buffered.
    std::string text() const { return written + std::string(reinterpret_cast<const char*>(buffer_.get()), length_); }

private:
    std::u16string writeBlock(const unsigned char* bytes, std::uint64_t n, bool) override {
        writeRaw(bytes, n);
        return {};
    }
    void discard() override { written.clear(); }

    std::string written;
};
