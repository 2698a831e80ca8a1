// The shared files of every release, and the project's own samples beside them, end to end: read without a problem,
// written whole, split, and read back. A file whose folder is not at hand is passed over.
#include <filesystem>

#include "schemas/SchemaFixture.h"
#include "schemas/TestFiles.h"

namespace {

struct SharedFile {
    const char* name;
    // The instances that the marking drops when every product is kept: nothing connects them to a product.
    std::map<std::string, int> unconnected;
    // Whether those are known, so that the whole output's counts can be compared with the source's.
    bool countsKnown = true;
};

const SharedFile kFiles[] = {
    // Two placements that nothing references.
    {"IFC2X2_FINAL__3salles2x2.ifc", {{"IFCAXIS2PLACEMENT3D", 2}}},
    // The project's own sample: everything in it hangs from the project or a product.
    {"IFC2X2_PLATFORM__TwoStoreys.ifc", {}},
    // Placements, directions, points, polylines, a profile and its solid, and a unit outside the unit assignment
    // that no instance references.
    {"IFC2X3__4walls1floorSite.ifc",
     {{"IFCAXIS2PLACEMENT3D", 1}, {"IFCCARTESIANPOINT", 6}, {"IFCDIRECTION", 3}, {"IFCPOLYLINE", 1}}},
    {"IFC2X3__AC11-Institute-Var-2-IFC.ifczip",
     {{"IFCAXIS2PLACEMENT3D", 1}, {"IFCCARTESIANPOINT", 218}, {"IFCPOLYLINE", 109}}},
    {"IFC2X3__AC90R1-niedriha-V2-2x3.ifc", {{"IFCAXIS2PLACEMENT3D", 6}}},
    {"IFC2X3__ROOT-kalkzandsteen.ifczip", {}},
    {"IFC2X3__SimpleWall.ifc",
     {{"IFCAXIS2PLACEMENT3D", 2}, {"IFCCARTESIANPOINT", 2}, {"IFCDIRECTION", 1}, {"IFCSIUNIT", 1}}},
    {"IFC2X3__SmallModelIfc2x3.ifczip",
     {{"IFCAXIS2PLACEMENT3D", 1}, {"IFCCARTESIANPOINT", 6}, {"IFCDIRECTION", 3}, {"IFCPOLYLINE", 1}}},
    {"IFC2X3__TallBuilding.ifc", {{"IFCAXIS2PLACEMENT3D", 28}, {"IFCCARTESIANPOINT", 26}, {"IFCSIUNIT", 1}}},
    {"IFC2X3__duplex.ifc",
     {{"IFCARBITRARYCLOSEDPROFILEDEF", 2},
      {"IFCAXIS2PLACEMENT3D", 264},
      {"IFCCARTESIANPOINT", 223},
      {"IFCDIRECTION", 6},
      {"IFCEXTRUDEDAREASOLID", 2},
      {"IFCPOLYLINE", 2}}},
    // Points that nothing references.
    {"IFC2X_FINAL__ADT-FZK-Haus-2005-2006.ifc", {{"IFCCARTESIANPOINT", 1318}}},
    // Points, directions and placements that nothing connects to a product.
    {"IFC2X_FINAL__Vogel_Gesamt.ifc", {{"IFCAXIS2PLACEMENT3D", 22}, {"IFCCARTESIANPOINT", 172}, {"IFCDIRECTION", 44}}},
    // A type library: a project library, four footing types and their constraints, and no product, so that nothing
    // is kept.
    {"IFC4X2__ParametricFooting.ifc",
     {{"IFCAXIS2PLACEMENT2D", 1},
      {"IFCAXIS2PLACEMENT3D", 6},
      {"IFCCARTESIANPOINT", 7},
      {"IFCDIRECTION", 5},
      {"IFCELEMENTQUANTITY", 4},
      {"IFCEXTRUDEDAREASOLID", 4},
      {"IFCFOOTINGTYPE", 4},
      {"IFCGEOMETRICREPRESENTATIONCONTEXT", 1},
      {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT", 1},
      {"IFCMETRIC", 3},
      {"IFCPROJECTLIBRARY", 1},
      {"IFCQUANTITYLENGTH", 12},
      {"IFCRECTANGLEPROFILEDEF", 4},
      {"IFCREFERENCE", 14},
      {"IFCRELASSIGNSTOPRODUCT", 1},
      {"IFCRELASSOCIATESCONSTRAINT", 3},
      {"IFCRELDECLARES", 1},
      {"IFCREPRESENTATIONMAP", 4},
      {"IFCRESOURCECONSTRAINTRELATIONSHIP", 3},
      {"IFCSHAPEREPRESENTATION", 4},
      {"IFCSIUNIT", 6},
      {"IFCUNITASSIGNMENT", 1}}},
    // A placement with its point and direction that nothing references.
    {"IFC4X2__surfaceMember.ifc", {{"IFCAXIS2PLACEMENT2D", 1}, {"IFCCARTESIANPOINT", 1}, {"IFCDIRECTION", 1}}},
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
    // Also four time series written with no value, "()" where the schema asks for one at least: the orphan rule
    // takes them out.
    {"IFC4X1__twoWalls.ifc", {{"IFCCARTESIANPOINT", 4}, {"IFCMATERIAL", 4}, {"IFCREGULARTIMESERIES", 4}}},
    {"IFC4X1__wall-with-opening-and-window.ifc", {}},
};

class SharedFiles : public SchemaFixture {
protected:
    // Reads the written file again: it must read without a single problem.
    void expectReadsBack(const std::string& name) {
        messages.clear();
        readPath((folder / name).u16string());
        EXPECT_EQ(model->parser->status, IfcParser::kParsed) << name;
        EXPECT_TRUE(messages.empty()) << name;
    }
};

TEST_F(SharedFiles, ReadWrittenWholeAndReadBack) {
    int checked = 0;
    for (const SharedFile& file : kFiles) {
        const std::filesystem::path path = testFilePath(file.name);
        if (path.empty()) continue;
        ++checked;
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
        // Every instance line of a plain source is in the model.
        if (path.extension() == ".ifc") {
            EXPECT_EQ(instanceCounts(readFile(path.u16string())), expected) << file.name;
        }
        mark([](IFC::IfcEntity&) { return true; });
        const std::string text = written("whole.ifc");
        for (const auto& [type, count] : file.unconnected)
            if ((expected[type] -= count) == 0) expected.erase(type);
        if (file.countsKnown) {
            EXPECT_EQ(instanceCounts(text), expected) << file.name;
        }
        EXPECT_TRUE(undefinedReferences(text).empty()) << file.name;
        const std::string output = readFile((folder / "whole.ifc").u16string());
        EXPECT_EQ(emptyRequiredAggregates(output), std::vector<std::string>()) << file.name;
        EXPECT_EQ(starsOutsideDerived(output), std::vector<std::string>()) << file.name;
        expectReadsBack("whole.ifc");
    }
    if (checked == 0) GTEST_SKIP() << "no test file at hand";
}

TEST_F(SharedFiles, SplitsReadBack) {
    int checked = 0;
    for (const SharedFile& file : kFiles) {
        const std::filesystem::path path = testFilePath(file.name);
        if (path.empty()) continue;
        ++checked;
        readPath(path.u16string());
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
        const std::string output = readFile((folder / "split.ifc").u16string());
        EXPECT_EQ(emptyRequiredAggregates(output), std::vector<std::string>()) << file.name;
        EXPECT_EQ(starsOutsideDerived(output), std::vector<std::string>()) << file.name;
        EXPECT_LE(instanceCounts(text)["IFCPROJECT"], 1) << file.name;
        expectReadsBack("split.ifc");
    }
    if (checked == 0) GTEST_SKIP() << "no test file at hand";
}

}  // namespace
