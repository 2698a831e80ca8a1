// The IFC2X_FINAL classes on representative instances: type names, supertype chains, the records their references
// give the marking, their orphan rules, and each line written back as it was read. Also the registry.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <iterator>
#include <string>
#include <vector>

#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X_FINAL/Classes.h"
#include "ifc2x_final/Ifc2xFinalModel.h"
#include "ifc2x_final/StepNames.h"
#include "schemas/ClassTable.h"
#include "schemas/FactoryChecks.h"

namespace {

using namespace IFC2X_FINAL;

template <class... T>
std::vector<TypeTest> chain(const std::vector<TypeTest>& above = {}) {
    std::vector<TypeTest> tests = {&isA<T>...};
    tests.insert(tests.end(), above.begin(), above.end());
    return tests;
}

const std::vector<TypeTest> kRoot = {&isA<IfcRoot>};
const std::vector<TypeTest> kRelConnects = chain<IfcRelConnects, IfcRelationship>(kRoot);
const std::vector<TypeTest> kWorkOrder = chain<IfcWorkOrder, IfcProjectOrder, IfcControl, IfcObject>(kRoot);
const std::vector<TypeTest> kGeometry = chain<IfcGeometricRepresentationItem, IfcRepresentationItem>();

const ClassRow kRows[] = {
    // Every walk follows an object's owner history and the user and application it names; placement and shape
    // are the product's own choice.
    {20, u"IfcWallStandardCase", chain<IfcWall, IfcBuildingElement, IfcElement, IfcProduct, IfcObject>(kRoot),
     {{5, false, false}, {17, true, false}, {27, true, false}}},
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}},
    {13, u"IfcProject", chain<IfcObject>(kRoot), {{5, false, false}, {12, true, false}, {7, false, false}},
     {{{1}, true}}},
    // Styled items are selects: loose members.
    {31, u"IfcSurfaceStyleUsage", {}, {{28, true, true}, {26, true, true}, {30, false, false}},
     {{{0}, false}, {{0, 1}, true}}},
    {34, u"IfcRelAssignsFMStandard", kRelConnects, {{5, false, false}, {33, false, false}, {32, true, false}},
     {{{2}, true}}},
    // The issuer and the date are followed; the work order goes with the last person who performs it.
    {36, u"IfcWorkOrder", chain<IfcProjectOrder, IfcControl, IfcObject>(kRoot),
     {{5, false, false}, {35, false, false}, {2, false, false}, {1, true, false}},
     {{{3}, true}}},
    {37, u"IfcMaintenanceWorkOrder", kWorkOrder,
     {{5, false, false}, {35, false, false}, {3, false, false}, {1, true, false}, {38, true, false}},
     {{{3}, false}, {{3, 4}, true}}},
    // Parameter values given in place are members like points; without a live member in either trimming the
    // curve is orphaned.
    {39, u"IfcTrimmedCurve", chain<IfcBoundedCurve, IfcCurve>(kGeometry),
     {{24, false, false}, {kInline, true, true}, {25, true, true}, {kInline, true, true}},
     {{{1}, true}, {{1, 2, 3}, true}}},
    // A composite profile needs two profiles.
    {44, u"IfcCompositeProfileDef", chain<IfcProfileDef>(), {{42, true, false}, {43, true, false}},
     {{{0}, true}, {{0, 1}, true}}},
    // Its overriding properties orphan the override, while the objects it relates live.
    {50, u"IfcRelOverridesProperties", chain<IfcRelDefinesByProperties, IfcRelDefines, IfcRelationship>(kRoot),
     {{5, false, false}, {20, true, false}, {21, true, false}, {47, false, false}, {49, true, false},
      {45, true, false}},
     {{{4}, false}, {{4, 5}, true}}},
    {57, u"IfcFacetedBrepWithVoids", chain<IfcManifoldSolidBrep, IfcSolidModel>(kGeometry),
     {{55, false, false}, {56, true, false}}, {{{1}, true}}},
    // The coverings are a mandatory LIST [1:?]: the relation goes with its last covering.
    {22, u"IfcRelCoversBldgElements", kRelConnects, {{5, false, false}, {20, false, false}, {21, true, false}},
     {{{2}, true}}},
    // Required references: followed.
    {58, u"IfcPermeableCoveringProperties", chain<IfcPropertySetDefinition, IfcPropertyDefinition>(kRoot),
     {{5, false, false}, {28, false, false}}},
    {60, u"IfcCostSchedule", chain<IfcControl, IfcObject>(kRoot),
     {{5, false, false}, {1, false, false}, {59, false, false}}},
};

class Ifc2xFinalClasses : public Ifc2xFinalModel {};

TEST_F(Ifc2xFinalClasses, RepresentativeClasses) {
    read(kBuilding, "IFC2X_FINAL");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    for (const ClassRow& row : kRows) expectClassRow(model->getEntityMap(), row);
}

TEST_F(Ifc2xFinalClasses, EveryLineIsWrittenBackAsItWasRead) {
    read(kBuilding, "IFC2X_FINAL");
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    EXPECT_EQ(instanceLines(written()), instanceLines(kBuilding));
}

TEST_F(Ifc2xFinalClasses, RegistryCreatesTheClassOfEveryName) {
    FactoryMap factories;
    IFC2X_FINAL::registerFactories(factories);
    // The release's names and IFCLOGICAL, a typed value that IfcSimpleValue lists.
    EXPECT_EQ(factories.size(), std::size(kStepNames) + 1);
    for (const char* name : kStepNames) EXPECT_TRUE(factories.count(name)) << name;
    EXPECT_TRUE(factories.count("IFCLOGICAL"));
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 370);
    // Selects, names of later releases and names not in upper case find nothing.
    for (const char* absent :
         {"IFCVALUE", "IFCACTORSELECT", "IFCSHELL", "IFCUNIT", "IFCWALLTYPE", "IfcWall", "IFCWall", "ifclogical"})
        EXPECT_FALSE(factories.count(absent)) << absent;
}

}  // namespace
