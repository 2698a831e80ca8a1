#pragma once
// The parser's log: one object for the process that is told where a parse stands ("Parsing file...", the instance
// being read, "Done."), indenting nested steps with tabs. Nothing attaches an output in the product, so it writes
// nothing; every operation is safe without one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class LogFile {
public:
    // Receives each finished line, indentation included, without a line break.
    using Output = std::function<void(std::u16string_view line)>;

    static LogFile& instance();

    void setOutput(Output lineOutput) { output = std::move(lineOutput); }

    // Writes a line; with indentAfter, the lines after it are indented one tab more.
    void writeLine(std::u16string_view text, bool indentAfter);
    // One tab more for the lines that follow.
    void indent() { indentation.push_back(u'\t'); }
    // Cuts the indentation at its last tab.
    void unindent();
    // "Reading entity: #" and the number of the instance about to be read.
    void writeEntityLine(std::int32_t id);
    void writeDone();

    const std::u16string& getIndentation() const { return indentation; }

private:
    LogFile() = default;

    std::u16string indentation;
    Output output;
};
