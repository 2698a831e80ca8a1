#pragma once
// The statements of a STEP text one after the other, out of a text held whole or read in pieces: a large model is
// then never held whole, only the piece that holds the statement being read.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class StepStatements {
public:
    // Puts up to size bytes of the text into buffer and says how many; 0 at the end of the text.
    using Fill = std::function<std::size_t(char* buffer, std::size_t size)>;
    static constexpr std::size_t kPieceSize = 1 << 20;

    explicit StepStatements(std::string_view text);
    // A statement longer than a piece makes the piece grow to hold it.
    explicit StepStatements(Fill fill, std::size_t pieceSize = kPieceSize);

    // The next statement without its ";" (blanks and comments before it skipped), or nothing at the end of the
    // text; the last statement may lack its ";". The view lives until the next call.
    std::optional<std::string_view> next();

private:
    enum class Scan { Statement, End, NeedMore };
    Scan scan(std::size_t& start, std::size_t& end);
    // Moves the unread bytes to the front of the piece and reads more behind them.
    void refill();

    Fill fill_;
    std::string piece_;
    std::string_view window_;
    std::size_t position_ = 0;
    bool atEnd_ = true;
};
