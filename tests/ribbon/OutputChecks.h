#pragma once
// What the tests of the commands ask of the files the plugin wrote through the library: whether they read back with
// every reference defined and no required aggregate empty, the STEP text of a plain or zipped output, and the products
// it holds.
#include <unzip.h>

#include <set>
#include <string>
#include <vector>

#include "RibbonTestSupport.h"
#include "host/ModelReader.h"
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

// The GlobalIds of the products the output holds.
inline std::set<std::string> globalIdsIn(const fs::path& path) {
    std::string error;
    const std::optional<ModelContent> content = readModelContent(outputText(path), error);
    std::set<std::string> ids;
    if (content)
        for (const ProductRecord& product : content->products) ids.insert(product.globalId);
    return ids;
}

// The source may need its reading problems passed over; an output may have none: the first one is refused.
inline void expectSound(const fs::path& output) {
    IfcParser::ignoreErrors = false;
    EXPECT_TRUE(readsBack(output)) << output;
    IfcParser::ignoreErrors = true;
    const std::string text = outputText(output);
    EXPECT_TRUE(undefinedReferences(text).empty()) << output;
    EXPECT_EQ(emptyRequiredAggregates(text), std::vector<std::string>()) << output;
    EXPECT_EQ(starsOutsideDerived(text), std::vector<std::string>()) << output;
}
