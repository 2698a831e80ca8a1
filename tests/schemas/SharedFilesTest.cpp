// The shared IFC4X1 files end to end: read without a problem, written whole, split, and read back.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMarking.h"
#include "schemas/SchemaFixture.h"

std::map<std::string, int> instanceCounts(const std::string& text) {
    std::map<std::string, int> counts;
    static const std::regex line("(^|\\n)#[0-9]+\\s*=\\s*([A-Z0-9_]+)\\s*\\(");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) ++counts[(*it)[2]];
    return counts;
}

std::set<std::int32_t> undefinedReferences(const std::string& text) {
    std::string outside;
    bool inString = false;
    // Texts may hold "#": only what stands outside apostrophes counts.
    for (char c : text) {
        if (c == '\'') inString = !inString;
        outside += inString ? ' ' : c;
    }
    std::set<std::int32_t> defined;
    std::set<std::int32_t> referenced;
    static const std::regex number("#([0-9]+)(\\s*=)?");
    for (std::sregex_iterator it(outside.begin(), outside.end(), number), end; it != end; ++it)
        ((*it)[2].matched ? defined : referenced).insert(std::stoi((*it)[1]));
    std::set<std::int32_t> missing;
    for (std::int32_t n : referenced)
        if (!defined.count(n)) missing.insert(n);
    return missing;
}

namespace {

struct SharedFile {
    const char* name;
    // The instances that the marking drops when every product is kept: nothing connects them to a product.
    std::map<std::string, int> unconnected;
};

const SharedFile kFiles[] = {
    {"IFC4X1__construction-scheduling-task.ifc", {}},
    {"IFC4X1__iv-kone.ifc", {{"IFCDIRECTION", 1}}},
    {"IFC4X1__twoWalls.ifc", {{"IFCCARTESIANPOINT", 4}, {"IFCMATERIAL", 4}}},
    {"IFC4X1__wall-with-opening-and-window.ifc", {}},
};

class SharedIfc4x1Files : public SchemaFixture {
protected:
    void SetUp() override {
        SchemaFixture::SetUp();
        const char* data = std::getenv("CLEAVIX_TESTDATA");
        if (!data || !std::filesystem::is_directory(data)) GTEST_SKIP() << "no shared test data";
        testData = data;
    }

    // Marks the model: the products of `keep` kept, every other product dropped.
    void mark(const std::function<bool(IFC::IfcEntity&)>& keep) {
        StepIdList kept, dropped;
        for (auto [number, entity] : model->getEntityMap())
            if (dynamic_cast<IFC::VirtualIfcProduct*>(entity)) (keep(*entity) ? kept : dropped).push_back({number, 0});
        EntityMarking marking(model->getEntityMap());
        marking.resetMarks();
        marking.buildInverseReferences();
        marking.dropEntities(dropped);
        marking.keepEntities(kept, dropped);
        marking.propagateDrops();
        marking.dropOrphanPropertySets(dropped);
        marking.dropDisconnected();
    }

    // Reads the written file again: it must read without a single problem.
    void expectReadsBack(const std::string& name) {
        messages.clear();
        readPath((folder / name).u16string());
        EXPECT_EQ(model->parser->status, IfcParser::kParsed) << name;
        EXPECT_TRUE(messages.empty()) << name;
    }

    std::filesystem::path testData;
};

TEST_F(SharedIfc4x1Files, ReadWrittenWholeAndReadBack) {
    for (const SharedFile& file : kFiles) {
        const std::filesystem::path path = testData / file.name;
        readPath(path.u16string());
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << file.name;
        EXPECT_TRUE(messages.empty()) << file.name;
        mark([](IFC::IfcEntity&) { return true; });
        const std::string text = written("whole.ifc");
        std::map<std::string, int> expected = instanceCounts(readFile(path.u16string()));
        for (const auto& [type, count] : file.unconnected) expected[type] -= count;
        EXPECT_EQ(instanceCounts(text), expected) << file.name;
        EXPECT_TRUE(undefinedReferences(text).empty()) << file.name;
        expectReadsBack("whole.ifc");
    }
}

TEST_F(SharedIfc4x1Files, SplitsReadBack) {
    for (const SharedFile& file : kFiles) {
        readPath((testData / file.name).u16string());
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << file.name;
        // The first element alone, with what it needs.
        bool chosen = false;
        mark([&chosen](IFC::IfcEntity& entity) {
            if (chosen || !dynamic_cast<IFC4X1::IfcElement*>(&entity)) return false;
            return chosen = true;
        });
        const std::string text = written("split.ifc");
        EXPECT_TRUE(undefinedReferences(text).empty()) << file.name;
        EXPECT_LE(instanceCounts(text)["IFCPROJECT"], 1) << file.name;
        expectReadsBack("split.ifc");
    }
}

}  // namespace
