/*
 * Drives the one buffer behind every source. refill swaps a used-up block for the next one, ensure
 * slides the unread bytes to the front and tops them up for a look-ahead, and read copies across
 * blocks. The statement's text is the spill string (bytes from earlier blocks) followed by the
 * span from statementStart_ to cursor_. deliveredBefore_ counts the bytes that have left the
 * buffer, so that position stays a position in the whole content.
 */
#include "ifc/core/InputStream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace FileStream {

InputStream::InputStream(IFC::ErrorCallback callback) : errorCallback(callback) {}

InputStream::~InputStream() = default;

void InputStream::report(const std::u16string& message) const {
    if (errorCallback) errorCallback(std::string(), message, 0);
}

bool InputStream::allocateBuffer(std::uint64_t capacity) {
    // A capacity of 0 leaves the buffer null and is reported like a failed allocation; nothrow
    // keeps new from throwing.
    buffer_.reset(capacity > 0 ? new (std::nothrow) unsigned char[capacity] : nullptr);
    if (!buffer_) {
        report(u"Unable to alloc enought memory. Try to use 64-bit Tarvelo.");
        capacity_ = 0;
        return false;
    }
    capacity_ = capacity;
    // All pointers start at the front of the empty buffer, so the first get or peek calls refill.
    resetContent();
    return true;
}

void InputStream::resetContent() {
    cursor_ = limit_ = statementStart_ = buffer_.get();
    statementSpill_.clear();
    deliveredBefore_ = 0;
    lastByteBefore_ = -1;
    endOfSource_ = false;
}

bool InputStream::refill() {
    if (cursor_ < limit_) return true;
    if (!buffer_) return false;
    unsigned char* const begin = buffer_.get();
    // The statement outlives the block it started in.
    if (statementStart_ < limit_)
        statementSpill_.append(reinterpret_cast<const char*>(statementStart_),
                               static_cast<std::size_t>(limit_ - statementStart_));
    // Kept so that atSemicolon can still see the byte before the buffer's first byte after a new
    // block is loaded.
    if (limit_ > begin) lastByteBefore_ = limit_[-1];
    // With a capacity of 4096, two full blocks make this 8192; position then adds the cursor's
    // offset in the buffer.
    deliveredBefore_ += static_cast<std::uint64_t>(limit_ - begin);
    cursor_ = limit_ = statementStart_ = begin;
    // The spill and the counters are updated before this test, so a closed or finished stream
    // still keeps its statement and position.
    if (!open_ || endOfSource_) return false;
    std::int64_t count = readSource(begin, capacity_);
    if (count < 0) count = 0;
    // A short read ends the source and no further readSource call is made; a failure (-1) counts
    // as 0 and ends it as well.
    if (static_cast<std::uint64_t>(count) < capacity_) endOfSource_ = true;
    limit_ = begin + count;
    return count > 0;
}

bool InputStream::ensure(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - cursor_) >= n) return true;
    // More than the capacity can never be visible at once.
    if (!buffer_ || !open_ || n > capacity_) return false;
    unsigned char* const begin = buffer_.get();
    if (statementStart_ < cursor_)
        statementSpill_.append(reinterpret_cast<const char*>(statementStart_),
                               static_cast<std::size_t>(cursor_ - statementStart_));
    if (cursor_ > begin) lastByteBefore_ = cursor_[-1];
    deliveredBefore_ += static_cast<std::uint64_t>(cursor_ - begin);
    const auto kept = static_cast<std::size_t>(limit_ - cursor_);
    // memmove, because the unread bytes and the front of the buffer may overlap.
    std::memmove(begin, cursor_, kept);
    cursor_ = statementStart_ = begin;
    limit_ = begin + kept;
    // With 3 bytes kept, n of 8 and a capacity of 4096, this reads up to 4093 bytes into the room
    // behind them.
    while (!endOfSource_ && static_cast<std::size_t>(limit_ - cursor_) < n) {
        const std::uint64_t room = capacity_ - static_cast<std::uint64_t>(limit_ - begin);
        std::int64_t count = readSource(begin + (limit_ - begin), room);
        if (count < 0) count = 0;
        if (static_cast<std::uint64_t>(count) < room) endOfSource_ = true;
        limit_ += count;
    }
    return static_cast<std::size_t>(limit_ - cursor_) >= n;
}

std::uint64_t InputStream::read(unsigned char* dst, std::uint64_t n) {
    std::uint64_t stored = 0;
    while (stored < n && (cursor_ < limit_ || refill())) {
        const std::uint64_t take = std::min<std::uint64_t>(n - stored, static_cast<std::uint64_t>(limit_ - cursor_));
        std::memcpy(dst + stored, cursor_, take);
        cursor_ += take;
        stored += take;
    }
    return stored;
}

std::string InputStream::statement() const {
    std::string text = statementSpill_;
    if (cursor_ > statementStart_)
        text.append(reinterpret_cast<const char*>(statementStart_),
                    static_cast<std::size_t>(cursor_ - statementStart_));
    return text;
}

std::string_view InputStream::statementView() {
    const auto inBlock = static_cast<std::size_t>(cursor_ - statementStart_);
    if (statementSpill_.empty()) return {reinterpret_cast<const char*>(statementStart_), inBlock};
    // The in-buffer part moves into the spill, and statementStart_ moves to the cursor so that the
    // next refill or ensure does not append it twice.
    statementSpill_.append(reinterpret_cast<const char*>(statementStart_), inBlock);
    statementStart_ = cursor_;
    return statementSpill_;
}

void InputStream::clearStatement() {
    statementSpill_.clear();
    statementStart_ = cursor_;
}

std::int64_t InputStream::position() const {
    if (!open_) return -1;
    return static_cast<std::int64_t>(deliveredBefore_ + static_cast<std::uint64_t>(cursor_ - buffer_.get()));
}

}  // namespace FileStream
