// The shared files of every release end to end: read without a problem, written whole, split, and read back.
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
    // Whether those are known, so that the whole output's counts can be compared with the source's.
    bool countsKnown = true;
};

const SharedFile kFiles[] = {
    {"IFC2X2_FINAL__3salles2x2.ifc", {}, false},
    {"IFC2X3__4walls1floorSite.ifc", {}, false},
    {"IFC2X3__AC11-Institute-Var-2-IFC.ifczip", {}, false},
    {"IFC2X3__AC90R1-niedriha-V2-2x3.ifc", {}, false},
    {"IFC2X3__ROOT-kalkzandsteen.ifczip", {}, false},
    {"IFC2X3__SimpleWall.ifc", {}, false},
    {"IFC2X3__SmallModelIfc2x3.ifczip", {}, false},
    {"IFC2X3__TallBuilding.ifc", {}, false},
    {"IFC2X3__duplex.ifc", {}, false},
    {"IFC2X_FINAL__ADT-FZK-Haus-2005-2006.ifc", {}, false},
    {"IFC2X_FINAL__Vogel_Gesamt.ifc", {}, false},
    {"IFC4X2__ParametricFooting.ifc", {}, false},
    {"IFC4X2__surfaceMember.ifc", {}, false},
    // Two text styles whose style assignments nothing references.
    {"IFC4__AC20-FZK-Haus.ifc",
     {{"IFCDRAUGHTINGPREDEFINEDCOLOUR", 1},
      {"IFCPRESENTATIONSTYLEASSIGNMENT", 2},
      {"IFCTEXTSTYLE", 2},
      {"IFCTEXTSTYLEFONTMODEL", 2},
      {"IFCTEXTSTYLEFORDEFINEDFONT", 2}}},
    {"IFC4__IfcOpenHouse_IFC4.ifc", {}},
    // A project with its units and no product: nothing is kept.
    {"IFC4__SmallModelIfc4.ifczip",
     {{"IFCAPPLICATION", 1},
      {"IFCAXIS2PLACEMENT3D", 1},
      {"IFCCARTESIANPOINT", 1},
      {"IFCCONVERSIONBASEDUNIT", 1},
      {"IFCDERIVEDUNIT", 5},
      {"IFCDERIVEDUNITELEMENT", 14},
      {"IFCDIMENSIONALEXPONENTS", 1},
      {"IFCDIRECTION", 1},
      {"IFCGEOMETRICREPRESENTATIONCONTEXT", 1},
      {"IFCMEASUREWITHUNIT", 1},
      {"IFCORGANIZATION", 2},
      {"IFCOWNERHISTORY", 1},
      {"IFCPERSON", 1},
      {"IFCPERSONANDORGANIZATION", 1},
      {"IFCPROJECT", 1},
      {"IFCSIUNIT", 18},
      {"IFCUNITASSIGNMENT", 1}}},
    {"IFC4__basic.ifczip", {}},
    {"IFC4X1__construction-scheduling-task.ifc", {}},
    {"IFC4X1__iv-kone.ifc", {{"IFCDIRECTION", 1}}},
    {"IFC4X1__twoWalls.ifc", {{"IFCCARTESIANPOINT", 4}, {"IFCMATERIAL", 4}}},
    {"IFC4X1__wall-with-opening-and-window.ifc", {}},
};

class SharedFiles : public SchemaFixture {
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

TEST_F(SharedFiles, ReadWrittenWholeAndReadBack) {
    for (const SharedFile& file : kFiles) {
        const std::filesystem::path path = testData / file.name;
        readPath(path.u16string());
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << file.name;
        EXPECT_TRUE(messages.empty()) << file.name;
        // What was read, by class: zipped sources cannot be counted from their bytes.
        std::map<std::string, int> expected;
        for (auto [number, entity] : model->getEntityMap()) {
            std::string name;
            for (const char16_t* c = entity->getTypeName(); *c; ++c)
                name += static_cast<char>(*c >= u'a' && *c <= u'z' ? *c - u'a' + u'A' : *c);
            ++expected[name];
        }
        mark([](IFC::IfcEntity&) { return true; });
        const std::string text = written("whole.ifc");
        for (const auto& [type, count] : file.unconnected)
            if ((expected[type] -= count) == 0) expected.erase(type);
        if (file.countsKnown) EXPECT_EQ(instanceCounts(text), expected) << file.name;
        EXPECT_TRUE(undefinedReferences(text).empty()) << file.name;
        expectReadsBack("whole.ifc");
    }
}

TEST_F(SharedFiles, SplitsReadBack) {
    for (const SharedFile& file : kFiles) {
        readPath((testData / file.name).u16string());
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << file.name;
        // The first product that is not part of the spatial structure, alone, with what it needs.
        static const std::set<std::u16string> spatial = {u"IfcSite", u"IfcBuilding", u"IfcBuildingStorey", u"IfcSpace"};
        bool chosen = false;
        mark([&chosen](IFC::IfcEntity& entity) {
            if (chosen || spatial.count(entity.getTypeName())) return false;
            return chosen = true;
        });
        const std::string text = written("split.ifc");
        EXPECT_TRUE(undefinedReferences(text).empty()) << file.name;
        EXPECT_LE(instanceCounts(text)["IFCPROJECT"], 1) << file.name;
        expectReadsBack("split.ifc");
    }
}

}  // namespace
