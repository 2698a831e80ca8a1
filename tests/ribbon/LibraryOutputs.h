#pragma once
// What the library makes of the shared and hand-made models: whether it has a release's classes, and whether an
// output it wrote is sound.
#include <unzip.h>

#include "RibbonTestSupport.h"
#include "ifc/core/IfcModel.h"
#include "schemas/StepTextChecks.h"

// Whether the library has the classes of the release.
inline bool releaseReadable(const std::string& release) {
    IfcParser parser;
    return parser.selectSchema(wide(release)) && !parser.factories.empty();
}

// True when the file parses through the library without a problem.
inline bool readsBack(const fs::path& path) {
    IfcModel model(&reportError, nullptr);
    IfcModel::current = &model;
    IfcModel::openFile(path.u16string());
    const bool parsed = model.parser && model.parser->status == IfcParser::kParsed;
    IfcModel::current = nullptr;
    return parsed;
}

// The STEP text of an output: the file itself, or the one member of a zipped output.
inline std::string outputText(const fs::path& path) {
    if (path.extension() != ".ifczip") return readBytes(path);
    std::string text;
    unzFile zip = unzOpen64(path.string().c_str());
    if (!zip) return text;
    if (unzGoToFirstFile(zip) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[1 << 16];
        for (int read; (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) text.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return text;
}

// A source may need its reading problems passed over; an output may have none: the first one is refused. Every
// instance an output names is in it, and no aggregate that needs a member is written empty.
inline void expectSound(const fs::path& output) {
    IfcParser::ignoreErrors = false;
    EXPECT_TRUE(readsBack(output)) << output;
    IfcParser::ignoreErrors = true;
    const std::string text = outputText(output);
    EXPECT_TRUE(undefinedReferences(text).empty()) << output;
    EXPECT_EQ(emptyRequiredAggregates(text), std::vector<std::string>()) << output;
}
