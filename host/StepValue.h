#pragma once
// The parameter values of STEP instances as the stand-in viewer keeps them: records of 16 bytes in one pool, each
// list followed by its items (and theirs), so that the millions of values of a large model cost no allocation each.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StepValue {
    // Number: a plain real or integer; Other: anything else written as a word (enumerations, binaries, typed
    // values such as IFCLENGTHMEASURE(2.5)), kept as written.
    enum class Kind : std::uint8_t { Absent, Reference, String, List, Number, Other };
    Kind kind = Kind::Absent;
    // String and Other: the length of the text.
    std::uint32_t length = 0;
    union {
        // List: how many records the list takes, itself and everything it holds.
        std::uint64_t span = 1;
        std::int32_t reference;
        double number;
        // String (its content between the apostrophes) and Other: where its text starts in the pool's texts.
        std::uint64_t text;
    };
};

// The items of a list value in their order; none for any other value.
class StepItems {
public:
    class iterator {
    public:
        explicit iterator(const StepValue* at) : at_(at) {}
        const StepValue& operator*() const { return *at_; }
        iterator& operator++() {
            at_ += at_->kind == StepValue::Kind::List ? at_->span : 1;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const StepValue* at_;
    };
    explicit StepItems(const StepValue& list)
        : begin_(&list + 1), end_(list.kind == StepValue::Kind::List ? &list + list.span : &list + 1) {}
    iterator begin() const { return iterator(begin_); }
    iterator end() const { return iterator(end_); }
    bool empty() const { return begin_ == end_; }
    // The item at that position; null when the list is shorter.
    const StepValue* at(std::size_t index) const;

private:
    const StepValue* begin_;
    const StepValue* end_;
};

class StepValues {
public:
    // Parses the parenthesised list at the start of the text (blanks before it allowed) and keeps it, with every
    // value in it, as one list value, which stays where it is until clear. Without a "(" the list is empty.
    const StepValue& addList(std::string_view text);
    // The text of a String or Other value; empty for any other.
    std::string_view text(const StepValue& value) const;
    // The number a value holds, also inside a typed value such as IFCLENGTHMEASURE(2.5); nothing for any other.
    std::optional<double> number(const StepValue& value) const;
    // Forgets every value; the memory stays for the next ones.
    void clear();

private:
    friend class StepValueParser;
    // Blocks of this many values (16 MiB) take the lists; a longer list takes a block of its own. A block's memory
    // is asked for large pages before it is touched: a page fault per 4 KiB costs as much as the parse itself.
    static constexpr std::size_t kBlockSize = 1 << 20;
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size = 0;
        StepValue* values() const { return reinterpret_cast<StepValue*>(memory.get()); }
    };
    // Moves the list just parsed into the blocks.
    const StepValue& keep();

    // The list being parsed: it grows where a block would have to move.
    std::vector<StepValue> parsing_;
    // Blocks never move, so that the values stay where they are without a copy as the pool grows.
    std::vector<Block> blocks_;
    std::size_t block_ = 0;
    std::size_t used_ = 0;
    std::string texts_;
};

// The blanks between STEP tokens: those of std::isspace in the "C" locale, without a call for each character.
inline bool isStepBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number a value's text holds, also inside a typed value; nothing when it holds none.
std::optional<double> stepNumber(std::string_view text);
