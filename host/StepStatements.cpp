/*
 * Splits STEP text into statements at semicolons that are outside strings and comments. Text given
 * whole is one window, with atEnd_ true from the start. A Fill source is read into piece_, and
 * window_ views the filled part of it. next asks scan for a statement, and when scan cannot decide
 * within the window, next calls refill and scans again from position_. position_ moves only past a
 * returned statement.
 */
#include "host/StepStatements.h"

#include <cstring>
#include <utility>

#include "host/StepValue.h"

StepStatements::StepStatements(std::string_view text) : window_(text) {}

StepStatements::StepStatements(Fill fill, std::size_t pieceSize)
    : fill_(std::move(fill)), piece_(pieceSize > 0 ? pieceSize : 1, '\0'), atEnd_(false) {}

std::optional<std::string_view> StepStatements::next() {
    for (;;) {
        std::size_t start = 0;
        std::size_t end = 0;
        switch (scan(start, end)) {
            case Scan::Statement: return window_.substr(start, end - start);
            case Scan::End: return std::nullopt;
            case Scan::NeedMore: refill(); break;
        }
    }
}

// Where the window ends before the text does, whatever the scan would decide there depends on bytes not yet read:
// the scan then asks for more and starts again from the same place. At the end of the text an open comment or
// string runs to the end.
StepStatements::Scan StepStatements::scan(std::size_t& start, std::size_t& end) {
    const std::string_view text = window_;
    const std::size_t size = text.size();
    // Restarting from position_ after a refill works because refill moves the unread bytes to the
    // front and sets position_ to 0.
    std::size_t i = position_;
    while (i < size) {
        const char c = text[i];
        if (isStepBlank(c)) {
            ++i;
            continue;
        }
        if (c != '/') break;
        // A lone "/" at the window's edge may start a comment, so the scan waits for the next
        // byte.
        if (i + 1 >= size) {
            if (!atEnd_) return Scan::NeedMore;
            break;
        }
        if (text[i + 1] != '*') break;
        const std::size_t close = text.find("*/", i + 2);
        if (close == std::string_view::npos && !atEnd_) return Scan::NeedMore;
        i = close == std::string_view::npos ? size : close + 2;
    }
    // Only blanks and comments remain: this is the end of the text, or more bytes are needed.
    if (i >= size) return atEnd_ ? Scan::End : Scan::NeedMore;
    start = i;
    while (i < size) {
        const char c = text[i];
        if (c == ';') {
            end = i;
            position_ = i + 1;
            return Scan::Statement;
        }
        if (c == '\'') {
            for (++i; i < size; ++i) {
                if (text[i] != '\'') continue;
                // An apostrophe at the window's edge may be the first of a doubled "''", so the
                // string's end is still undecided.
                if (i + 1 >= size && !atEnd_) return Scan::NeedMore;
                if (i + 1 < size && text[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
            if (i >= size && !atEnd_) return Scan::NeedMore;
            ++i;
        } else if (c == '/') {
            if (i + 1 >= size && !atEnd_) return Scan::NeedMore;
            if (i + 1 < size && text[i + 1] == '*') {
                const std::size_t close = text.find("*/", i + 2);
                if (close == std::string_view::npos && !atEnd_) return Scan::NeedMore;
                i = close == std::string_view::npos ? size : close + 2;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    // With no ";" before the end of the text, the rest is the last statement: "#1=A()" yields
    // "#1=A()".
    if (!atEnd_) return Scan::NeedMore;
    end = size;
    position_ = size;
    return Scan::Statement;
}

void StepStatements::refill() {
    const std::size_t kept = window_.size() - position_;
    // memmove, because the unread bytes and their new place overlap.
    if (kept > 0 && position_ > 0) std::memmove(piece_.data(), piece_.data() + position_, kept);
    position_ = 0;
    // When the unread bytes fill the whole piece, one statement is larger than it; the piece
    // doubles (1 MiB becomes 2 MiB) so that reading can go on.
    if (kept == piece_.size()) piece_.resize(piece_.size() * 2);
    std::size_t filled = kept;
    while (filled < piece_.size()) {
        const std::size_t got = fill_(piece_.data() + filled, piece_.size() - filled);
        // Short reads keep filling until the piece is full; only a read of 0 marks the end.
        if (got == 0) {
            atEnd_ = true;
            break;
        }
        filled += got;
    }
    // The view is rebuilt because resize may move the buffer; this is why an earlier returned view
    // lasts only until the next call.
    window_ = std::string_view(piece_.data(), filled);
}
