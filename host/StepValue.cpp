/*
 * Parses one statement's parameter list into a flat run of StepValue entries. A list entry comes
 * first, then its items, and its span counts itself and all values below it, so one step skips a
 * whole list. The parser fills the pool's parsing_ buffer, and keep then copies the finished run
 * into a large block. Texts of strings and other words go into the shared texts_ buffer and are
 * addressed by offset and length. clear rewinds the blocks and the texts for reuse without freeing
 * the blocks.
 */
#include "host/StepValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "platform/Memory.h"

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && isStepBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isStepBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Position just past the closing apostrophe of the string that starts at i; the end of the text when it is open.
std::size_t endOfString(std::string_view text, std::size_t i) {
    // Starts past the opening apostrophe and steps over each doubled "''": for 'it''s' it answers
    // the position after the final apostrophe.
    ++i;
    while (i < text.size()) {
        if (text[i] == '\'') {
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

}  // namespace

// Parses one statement's parameters into a pool.
class StepValueParser {
public:
    StepValueParser(std::string_view text, StepValues& pool) : text_(text), pool_(pool) {}

    void list() {
        // An index rather than a reference, because adding items may reallocate parsing_; text
        // without "(" gives an empty list of span 1.
        const std::size_t at = pool_.parsing_.size();
        add(StepValue::Kind::List);
        skip();
        if (take('(')) {
            ++depth_;
            skip();
            if (!take(')')) {
                while (position_ < text_.size()) {
                    value();
                    skip();
                    // After an item, a comma continues the list; anything else ends it, whether or
                    // not it is ")".
                    if (take(',')) continue;
                    take(')');
                    break;
                }
            }
            --depth_;
        }
        // "(1,(2,3))" gives the outer list a span of 5 (itself, 1, the inner list, 2, 3) and the
        // inner list a span of 3.
        pool_.parsing_[at].span = pool_.parsing_.size() - at;
    }

private:
    void value() {
        skip();
        // Text that ends where a value is due, as in "(1,", adds Absent; an empty item before ")"
        // becomes an empty Other.
        if (position_ >= text_.size()) {
            add(StepValue::Kind::Absent);
            return;
        }
        const char c = text_[position_];
        if (c == '$' || c == '*') {
            ++position_;
            add(StepValue::Kind::Absent);
        } else if (c == '#') {
            ++position_;
            const std::size_t start = position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_]))) ++position_;
            std::int32_t reference = 0;
            // Only the digits are read; with no digit after "#" the reference stays 0.
            std::from_chars(text_.data() + start, text_.data() + position_, reference);
            add(StepValue::Kind::Reference).reference = reference;
        } else if (c == '\'') {
            const std::size_t start = position_ + 1;
            position_ = endOfString(text_, position_);
            // The stored text lies between the apostrophes, with doubled ones left as written:
            // 'it''s' is kept as it''s.
            addText(StepValue::Kind::String, text_.substr(start, position_ - 1 - start));
        } else if (c == '(' && depth_ < kDeepestList) {
            // Deeper lists (no model needs them) are kept as one text below: a hostile file must not exhaust the
            // stack.
            list();
        } else {
            // Numbers, enumerations, binaries and typed values.
            const std::size_t start = position_;
            // Reads to the comma or ")" that ends the value at depth 0, stepping over nested
            // parentheses and strings, so IFCLABEL('a,b') stays one word.
            int depth = 0;
            while (position_ < text_.size()) {
                const char d = text_[position_];
                if (d == '\'') {
                    position_ = endOfString(text_, position_);
                    continue;
                }
                if (d == '(') ++depth;
                if (d == ')') {
                    if (depth == 0) break;
                    --depth;
                }
                if (d == ',' && depth == 0) break;
                ++position_;
            }
            const std::string_view word = trim(text_.substr(start, position_ - start));
            // A plain number is kept as its value; the geometry holds millions of them.
            if (word.find('(') == std::string_view::npos) {
                // "2.5" becomes a Number; ".T." fails to parse and is kept as Other text.
                if (const std::optional<double> number = stepNumber(word)) {
                    add(StepValue::Kind::Number).number = *number;
                    return;
                }
            }
            addText(StepValue::Kind::Other, word);
        }
    }

    // The new value, valid until the next one is added.
    StepValue& add(StepValue::Kind kind) {
        // emplace_back may reallocate parsing_, which is why the reference is good only until the
        // next add.
        StepValue& value = pool_.parsing_.emplace_back();
        value.kind = kind;
        return value;
    }

    void addText(StepValue::Kind kind, std::string_view text) {
        StepValue& value = add(kind);
        value.length = static_cast<std::uint32_t>(text.size());
        // An offset rather than a pointer, because texts_ may reallocate as it grows.
        value.text = pool_.texts_.size();
        pool_.texts_.append(text);
    }

    void skip() {
        while (position_ < text_.size() && isStepBlank(text_[position_])) ++position_;
    }
    bool take(char c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    static constexpr int kDeepestList = 64;
    std::string_view text_;
    StepValues& pool_;
    std::size_t position_ = 0;
    int depth_ = 0;
};

const StepValue* StepItems::at(std::size_t index) const {
    // Walks the items from the first, so reaching index n takes n steps; an index past the last
    // item gives null.
    for (iterator item = begin(); item != end(); ++item, --index)
        if (index == 0) return &*item;
    return nullptr;
}

const StepValue& StepValues::addList(std::string_view text) {
    // parsing_ is emptied for each statement, and only the run of the top list is kept.
    parsing_.clear();
    StepValueParser(text, *this).list();
    return keep();
}

const StepValue& StepValues::keep() {
    const std::size_t size = parsing_.size();
    // Blocks with too little room left are passed over; their free space is not used again until
    // clear rewinds.
    while (block_ < blocks_.size() && blocks_[block_].size - used_ < size) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        // A run larger than kBlockSize gets a block of exactly its own size.
        const std::size_t blockSize = std::max(size, kBlockSize);
        Block block{std::unique_ptr<std::byte[]>(new std::byte[blockSize * sizeof(StepValue)]), blockSize};
        platform::adviseLargePages(block.memory.get(), blockSize * sizeof(StepValue));
        blocks_.push_back(std::move(block));
    }
    StepValue* list = blocks_[block_].values() + used_;
    // The block is raw bytes; uninitialized_copy builds the values in place. Blocks never move, so
    // the returned reference lasts until clear lets the space be reused.
    std::uninitialized_copy(parsing_.begin(), parsing_.end(), list);
    used_ += size;
    return *list;
}

std::string_view StepValues::text(const StepValue& value) const {
    // Only String and Other values hold text; every other kind gives an empty view.
    if (value.kind != StepValue::Kind::String && value.kind != StepValue::Kind::Other) return {};
    return std::string_view(texts_).substr(value.text, value.length);
}

std::optional<double> StepValues::number(const StepValue& value) const {
    if (value.kind == StepValue::Kind::Number) return value.number;
    // A typed word such as IFCLENGTHMEASURE(2.5) is parsed when asked for, giving 2.5.
    if (value.kind == StepValue::Kind::Other) return stepNumber(text(value));
    return std::nullopt;
}

void StepValues::clear() {
    // The blocks stay allocated and are filled again from the first; views into texts_ become
    // invalid.
    block_ = 0;
    used_ = 0;
    texts_.clear();
}

std::optional<double> stepNumber(std::string_view text) {
    // For a typed value, the number is the text between the first "(" and the last ")":
    // "IFCREAL(3.5)" gives 3.5.
    const std::size_t open = text.find('(');
    if (open != std::string_view::npos) {
        const std::size_t close = text.rfind(')');
        if (close == std::string_view::npos || close < open) return std::nullopt;
        text = text.substr(open + 1, close - open - 1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12mm" gives nothing.
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}
