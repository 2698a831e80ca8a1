#include "ifc/core/LogFile.h"

#include "platform/Text.h"

LogFile& LogFile::instance() {
    static LogFile log;
    return log;
}

void LogFile::writeLine(std::u16string_view text, bool indentAfter) {
    if (output) output(indentation + std::u16string(text));
    if (indentAfter) indent();
}

void LogFile::unindent() {
    const std::size_t lastTab = indentation.rfind(u'\t');
    indentation.erase(lastTab == std::u16string::npos ? 0 : lastTab);
}

void LogFile::writeEntityLine(std::int32_t id) {
    // Called once per instance of a file of millions: without an output it must cost nothing.
    if (output) output(indentation + u"Reading entity: #" + platform::intToUtf16(id));
}

void LogFile::writeDone() {
    if (output) output(indentation + u"Done.");
}
