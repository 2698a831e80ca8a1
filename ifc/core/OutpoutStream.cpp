/*
 * Holds the buffer logic shared by the streams. Appended text is copied in chunks until the buffer
 * is full. flushIfFull then writes all but the last reserve_ bytes through the subclass's
 * writeBlock and moves those bytes to the front, so moveBack can still take them back. A failed
 * block goes through fail, which reports it, marks the stream failed and closed, and has the
 * subclass discard its output.
 */
#include "ifc/core/OutpoutStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/Text.h"

namespace FileStream {

OutpoutStream::OutpoutStream(IFC::ErrorCallback callback) : errorCallback(callback) {}

OutpoutStream::~OutpoutStream() = default;

void OutpoutStream::report(const std::u16string& message) const {
    if (errorCallback) errorCallback(std::string(), message, 0);
}

bool OutpoutStream::allocateBuffer() {
    buffer_.reset(new (std::nothrow) unsigned char[capacity_ + reserve_]);
    if (buffer_) return true;
    report(u"Unable to alloc enought memory. Try to use 64-bit Tarvelo.");
    // With zero sizes and open_ still false, every later append answers false.
    capacity_ = reserve_ = length_ = 0;
    return false;
}

void OutpoutStream::fail(const std::u16string& message) {
    report(message);
    failed_ = true;
    open_ = false;
    discard();
}

std::int64_t OutpoutStream::moveBack(std::int32_t delta) {
    // Example: with 25 bytes buffered, a delta of -3 leaves 22. Any positive delta would pass the
    // end and throws.
    const std::int64_t target = static_cast<std::int64_t>(length_) + delta;
    if (target < 0) throw std::runtime_error("Write to file error. Unable to move pointer below 0.");
    if (target > static_cast<std::int64_t>(length_))
        throw std::runtime_error("Write to file error. Unable to move pointer past the end.");
    length_ = static_cast<std::uint64_t>(target);
    return delta;
}

void OutpoutStream::flushIfFull() {
    if (!open_ || length_ < capacity_ + reserve_) return;
    const std::uint64_t n = length_ - reserve_;
    const std::u16string failure = writeBlock(buffer_.get(), n, false);
    if (!failure.empty()) {
        fail(failure);
        throw WriteFailure(platform::utf16ToUtf8(failure));
    }
    // Example with capacity 100 and reserve 10: with 110 bytes buffered, 100 are written and bytes
    // 100 to 109 become the first 10.
    std::memmove(buffer_.get(), buffer_.get() + n, reserve_);
    length_ = reserve_;
}

template <class Unit>
bool OutpoutStream::append(const Unit* units, std::size_t n) {
    if (!open_) return false;
    while (n > 0) {
        // count never passes room, so each chunk ends at a full buffer at most, and flushIfFull
        // empties that buffer before the next chunk.
        const auto room = static_cast<std::size_t>(capacity_ + reserve_ - length_);
        const std::size_t count = std::min(n, room);
        unsigned char* out = buffer_.get() + length_;
        if constexpr (sizeof(Unit) == 1) {
            std::memcpy(out, units, count);
        } else {
            for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(units[i]);
        }
        length_ += count;
        units += count;
        n -= count;
        flushIfFull();
    }
    return true;
}

// writeString's slow path, in the header.
template bool OutpoutStream::append<char>(const char* units, std::size_t n);

bool OutpoutStream::writeWideChars(const char16_t* text) {
    return append(text, std::char_traits<char16_t>::length(text));
}

bool OutpoutStream::writeChars(const char* text) { return append(text, std::char_traits<char>::length(text)); }

bool OutpoutStream::writeWideString(std::u16string_view text) { return append(text.data(), text.size()); }

}  // namespace FileStream
