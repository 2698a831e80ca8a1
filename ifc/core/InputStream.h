#pragma once
// The bytes of a STEP file, from a plain file or from a zip archive member, through one large buffer.
//
// Bytes are delivered as 0 to 255; -1 means that no byte is left (or that the stream is closed). The byte
// operations are inline and not virtual: the source is only asked for more when the buffer is used up. The
// tokenizer scans runs of bytes straight in the buffer (cursor/limit/advance/refill).
//
// The stream also keeps the raw text of the statement being read: every byte consumed since the last
// clearStatement(). The tokenizer clears it when it begins a token after a ";", so the text holds one
// statement with the blanks and comments before it, up to and including its ";".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ifc/core/Callbacks.h"

namespace FileStream {

class InputStream {
public:
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    virtual ~InputStream();

    // Stores up to n bytes in dst, consuming them; returns how many were stored (fewer only at the end).
    std::uint64_t read(unsigned char* dst, std::uint64_t n);
    // The next byte without consuming it, or -1.
    int peek() { return (cursor_ < limit_ || refill()) ? *cursor_ : -1; }
    // The next byte, consumed, or -1.
    int get() { return (cursor_ < limit_ || refill()) ? *cursor_++ : -1; }

    // A copy of the current statement's raw bytes.
    std::string statement() const;
    // The same without a copy; valid until the next byte is consumed or the statement is cleared.
    std::string_view statementView();
    void clearStatement();
    // Whether the byte consumed last was ";".
    bool atSemicolon() const { return (cursor_ > buffer_.get() ? *(cursor_ - 1) : lastByteBefore_) == ';'; }

    virtual void close() = 0;
    bool isOpen() const { return open_; }
    // No byte is left in the buffer and none will come from the source.
    bool atEnd() const { return cursor_ >= limit_ && endOfSource_; }
    // Bytes consumed from the start of the content, or -1 when the stream is closed.
    std::int64_t position() const;
    // Moves to the next member of an archive and opens it: 0, or the archive layer's code
    // (-100 no further member, -102 no archive). A plain file has no members: -1.
    virtual int nextEntry() = 0;
    // Size of the content in bytes, or -1 when it cannot be known.
    virtual std::int64_t totalSize() = 0;

    // Scanning access: the unread bytes of the buffer are [cursor(), limit()).
    const unsigned char* cursor() const { return cursor_; }
    const unsigned char* limit() const { return limit_; }
    void advance(const unsigned char* to) { cursor_ = to; }
    // Called when the buffer is used up: loads the next block. False when no byte is left.
    bool refill();
    // Makes at least n unread bytes visible in [cursor(), limit()) (n well below the capacity), moving the
    // unread rest to the front of the buffer; false when the input ends first. For short look-aheads.
    bool ensure(std::size_t n);

    // The path's type (".ifc", ".ifczip", ".qzn") and the file to open (the archive of a member path).
    std::u16string extension;
    std::u16string containerPath;

protected:
    explicit InputStream(IFC::ErrorCallback errorCallback);

    // Reads up to n bytes of the content: the count, 0 at the end; a failure is reported by the source and
    // returns -1, which ends the content.
    virtual std::int64_t readSource(unsigned char* dst, std::uint64_t n) = 0;
    // Allocates the buffer; reports and answers false when there is not enough memory.
    bool allocateBuffer(std::uint64_t capacity);
    // Forgets the buffered bytes and the statement, as for a new content.
    void resetContent();
    void report(const std::u16string& message) const;

    IFC::ErrorCallback errorCallback;
    bool open_ = false;

private:
    std::unique_ptr<unsigned char[]> buffer_;
    std::uint64_t capacity_ = 0;
    const unsigned char* cursor_ = nullptr;
    const unsigned char* limit_ = nullptr;
    // Start of the current statement's bytes in the buffer; the bytes of earlier blocks are in statementSpill_.
    const unsigned char* statementStart_ = nullptr;
    std::string statementSpill_;
    std::uint64_t deliveredBefore_ = 0;  // content bytes before the buffer's first byte
    int lastByteBefore_ = -1;            // the last byte of the previous block
    bool endOfSource_ = false;
};

}  // namespace FileStream
