// Parse -> mark -> write -> parse again, with the classes of the release the header names, or with the codec test
// schema's classes (they read and write every kind of value) for a header naming CODECTEST. What the writer made of a
// model that was read must read back without a problem, even when reading it meant going on past damage (every
// question is answered Yes), and writing what was read back must give the same instances again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "codecschema/CodecSchema.h"
#include "hostile/WholeMarking.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"

namespace {

std::int32_t reports = 0;

std::int32_t countReport(std::string, std::u16string, std::int32_t) {
    ++reports;
    return 0;
}

// Reads the file into a new current model; true when it was read without any report (what an earlier reading chose
// to ignore is told again).
bool read(std::unique_ptr<IfcModel>& model, const std::u16string& path) {
    IfcParser::ignoreErrors = false;
    IfcModel::current = nullptr;
    model = std::make_unique<IfcModel>(countReport);
    if (model->readSchemaId(path) == u"CODECTEST") CODECTEST::registerFactories(model->parser->factories);
    IfcModel::current = model.get();
    reports = 0;
    IfcModel::openFile(path);
    return model->parser->status == IfcParser::kParsed && reports == 0;
}

// The entity name of every instance the file holds, sorted: the writer numbers instances in the order it writes
// them, which follows the numbers it read, so two writes of one model may differ in numbering only.
std::vector<std::string> instanceNames(const std::u16string& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line);) {
        const std::size_t equal = line.find('=');
        if (line.empty() || line[0] != '#' || equal == std::string::npos) continue;
        names.push_back(line.substr(equal + 1, line.find('(', equal) - equal - 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetLibrary();
    const std::u16string& source = fuzz::writeInput(data, size);
    std::unique_ptr<IfcModel> model;
    read(model, source);
    if (model->parser->status != IfcParser::kParsed) {
        IfcModel::current = nullptr;
        return 0;
    }

    hostile::markKeepingFirstDroppingLast(*model);
    const std::u16string marked = fuzz::pathFor("marked.ifc");
    if (!IfcModel::writeFile(marked)) std::abort();
    if (!read(model, marked)) std::abort();

    const std::u16string first = fuzz::pathFor("first.ifc");
    const std::u16string second = fuzz::pathFor("second.ifc");
    if (!IfcModel::writeFile(first)) std::abort();
    if (!read(model, first)) std::abort();
    if (!IfcModel::writeFile(second)) std::abort();
    if (instanceNames(first) != instanceNames(second)) std::abort();
    IfcModel::current = nullptr;
    return 0;
}
