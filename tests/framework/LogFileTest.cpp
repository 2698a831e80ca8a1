/*
 * Checks the shared LogFile instance. writeLine with true indents the lines after it by one tab.
 * Entity and done lines use the current indentation. unindent steps back but never goes below
 * none. Because every test uses the same instance, each one leaves the output unset and the
 * indentation empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifc/core/LogFile.h"

namespace {

TEST(LogFile, WithoutOutputOnlyTheIndentationChanges) {
    LogFile& log = LogFile::instance();
    // With no output the lines are dropped, but the depth still changes.
    log.setOutput(nullptr);
    log.writeLine(u"Parsing file...", true);
    log.writeEntityLine(5);
    log.writeDone();
    EXPECT_EQ(log.getIndentation(), u"\t");
    log.unindent();
    EXPECT_EQ(log.getIndentation(), u"");
    log.unindent();
    EXPECT_EQ(log.getIndentation(), u"");
}

TEST(LogFile, LinesAreIndentedByNesting) {
    LogFile& log = LogFile::instance();
    std::vector<std::u16string> lines;
    log.setOutput([&](std::u16string_view line) { lines.emplace_back(line); });
    log.writeLine(u"Parsing file...", true);
    log.writeLine(u"Reading first part of file", true);
    log.writeEntityLine(12);
    log.writeDone();
    log.unindent();
    log.unindent();
    log.setOutput(nullptr);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Parsing file...", u"\tReading first part of file",
                                                  u"\t\tReading entity: #12", u"\t\tDone."}));
    EXPECT_EQ(log.getIndentation(), u"");
}

}  // namespace
