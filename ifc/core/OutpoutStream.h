#pragma once
// The bytes of a STEP file being written, collected in a large buffer and written out in big blocks.
//
// Text arrives as UTF-16 and each code unit is stored as its low byte: the writers escape everything outside
// ASCII before it gets here. Writers append a "," after every value and take the last one back with
// moveBack; every flush keeps the last 10 bytes in the buffer so that up to 10 can always be taken back.
//
// A failed write is never silent and never leaves a partial file: the stream reports it, closes and removes
// its output, and answers false from close() (and isOk()); a flush that fails also throws WriteFailure.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ifc/core/Callbacks.h"

namespace FileStream {

// Raised by a flush that could not write; the stream has reported the failure and removed its output.
class WriteFailure : public std::exception {
public:
    explicit WriteFailure(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class OutpoutStream {
public:
    OutpoutStream(const OutpoutStream&) = delete;
    OutpoutStream& operator=(const OutpoutStream&) = delete;
    virtual ~OutpoutStream();

    // Writes n bytes straight to the destination, past the buffer.
    virtual void writeRaw(const void* bytes, std::uint64_t n) = 0;
    // Writes what is buffered and closes the destination; true when every byte written so far reached it.
    // A stream that is no longer open still releases its destination.
    virtual bool close() = 0;
    bool isOpen() const { return open_; }
    virtual bool atEnd() = 0;
    // Takes back -delta bytes (delta <= 0) of what is buffered; returns delta. Raises std::runtime_error
    // "Write to file error. Unable to move pointer below 0." when fewer bytes are buffered.
    std::int64_t moveBack(std::int32_t delta);

    // The append operations answer false when the stream is not open; a flush failure throws WriteFailure.
    bool writeString(std::string_view text) {
        // Most texts are a value or two: they go straight in while the buffer does not fill up.
        if (open_ && text.size() < capacity_ + reserve_ - length_) {
            std::memcpy(buffer_.get() + length_, text.data(), text.size());
            length_ += text.size();
            return true;
        }
        return append(text.data(), text.size());
    }
    bool writeWideChars(const char16_t* text);  // up to the terminating zero
    bool writeChars(const char* text);          // up to the terminating zero
    bool writeWideString(std::u16string_view text);
    // Writes a full buffer out, keeping its last 10 bytes.
    void flushIfFull();

    // No write has failed so far.
    bool isOk() const { return !failed_; }

protected:
    explicit OutpoutStream(IFC::ErrorCallback errorCallback);

    // Allocates capacity_ + reserve_ bytes; reports and zeroes the sizes when there is not enough memory.
    bool allocateBuffer();
    // Writes n bytes to the destination: an empty answer, or the text that reports the failure.
    virtual std::u16string writeBlock(const unsigned char* bytes, std::uint64_t n, bool closing) = 0;
    // Closes the destination without completing it and removes what was written.
    virtual void discard() = 0;
    // Reports the failure, discards the output, leaves the stream closed and failed.
    void fail(const std::u16string& message);
    void report(const std::u16string& message) const;

    IFC::ErrorCallback errorCallback;
    std::unique_ptr<unsigned char[]> buffer_;
    std::uint64_t capacity_ = 0;
    std::uint64_t reserve_ = 10;
    std::uint64_t length_ = 0;
    bool open_ = false;
    bool failed_ = false;

private:
    template <class Unit>
    bool append(const Unit* units, std::size_t n);
};

}  // namespace FileStream
