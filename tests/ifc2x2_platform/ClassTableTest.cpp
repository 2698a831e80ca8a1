// The IFC2X2_PLATFORM classes on representative instances: type names, supertype chains, the records their references
// give the marking, their orphan rules, each line written back as it was read, and the attributes the schema derives
// written "*". Also the registry and the generic interfaces the release's classes carry.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X2_PLATFORM/Classes.h"
#include "ifc2x2_platform/PlatformModel.h"
#include "schemas/ClassTable.h"
#include "schemas/FactoryChecks.h"

namespace {

using namespace IFC2X2_PLATFORM;

const std::vector<TypeTest> kBuildingElementType = {&isA<IfcBeamAndColumnType>, &isA<IfcBuildingElementType>,
                                                    &isA<IfcElementType>,       &isA<IfcTypeProduct>,
                                                    &isA<IfcTypeObject>,        &isA<IfcPropertyDefinition>,
                                                    &isA<IfcRoot>};
const std::vector<TypeTest> kProfile = {&isA<IfcParameterizedProfileDef>, &isA<IfcProfileDef>};
const std::vector<TypeTest> kProduct = {&isA<IfcProduct>, &isA<IfcObject>, &isA<IfcRoot>};

const ClassRow kRows[] = {
    // A mandatory owner history, user and application: every walk follows them.
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}},
    // Dimensions is derived: "*" reads as no reference.
    {6, u"IfcSIUnit", {&isA<IfcNamedUnit>}},
    {7, u"IfcUnitAssignment", {}, {{6, true, true}}, {{{0}, true}}},
    {11, u"IfcGeometricRepresentationSubContext", {&isA<IfcGeometricRepresentationContext>,
                                                   &isA<IfcRepresentationContext>},
     {{10, false, false}}},
    {12, u"IfcProject", {&isA<IfcObject>, &isA<IfcRoot>}, {{5, false, false}, {10, true, false}, {7, false, false}},
     {{{1}, true}}},
    {17, u"IfcOrientedEdge", {&isA<IfcEdge>, &isA<IfcTopologicalRepresentationItem>, &isA<IfcRepresentationItem>},
     {{16, false, false}}},
    {18, u"IfcQuantityLength", {&isA<IfcPhysicalQuantity>}, {{6, true, false}}},
    // The value is given in place, such as IFCLENGTHMEASURE(240.).
    {20, u"IfcPropertySingleValue", {&isA<IfcSimpleProperty>, &isA<IfcProperty>},
     {{kInline, false, false}, {6, true, false}}},
    {21, u"IfcPropertySet", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {19, true, false}}, {{{1}, true}}},
    {22, u"IfcWallStandardCase", {&isA<IfcWall>, &isA<IfcBuildingElement>, &isA<IfcElement>, &isA<IfcProduct>,
                                  &isA<IfcObject>, &isA<IfcRoot>},
     {{5, false, false}, {47, true, false}}},
    // Orphaned when either list has no live member left.
    {24, u"IfcRelOverridesProperties", {&isA<IfcRelDefinesByProperties>, &isA<IfcRelDefines>, &isA<IfcRelationship>,
                                        &isA<IfcRoot>},
     {{5, false, false}, {22, true, false}, {23, true, false}, {21, false, false}, {20, true, false}},
     {{{1}, false}, {{1, 2}, true}, {{4}, true}}},
    {27, u"IfcCraneRailAShapeProfileDef", kProfile, {{26, false, false}}},
    {28, u"IfcCraneRailFShapeProfileDef", kProfile, {{26, false, false}}},
    // A composite of fewer than two profiles is no composite.
    {29, u"IfcCompositeProfileDef", {&isA<IfcProfileDef>}, {{27, true, false}, {28, true, false}}, {{{0}, true}}},
    // Trimmed at two points: each set needs its member.
    {31, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>, &isA<IfcCurve>, &isA<IfcGeometricRepresentationItem>,
                              &isA<IfcRepresentationItem>},
     {{30, false, false}, {25, true, true}, {32, true, true}}, {{{1}, true}, {{2}, true}}},
    // Trimmed at parameter values, written in place.
    {45, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>}, {{30, false, false}, {kInline, true, true}, {kInline, true, true}}},
    {34, u"IfcPolyline", {&isA<IfcBoundedCurve>}, {{25, true, false}, {32, true, false}}, {{{1}, true}}},
    // U and V axes are mandatory lists; the W axes an optional one.
    {37, u"IfcGrid", kProduct, {{5, false, false}, {33, true, false}, {35, true, false}}, {{{1}, true}, {{2}, true}}},
    {38, u"IfcGrid", kProduct, {{5, false, false}, {33, true, false}, {35, true, false}, {36, true, true}},
     {{{3}, false}, {{2}, true}}},
    // The references first, then the owner, then the editors.
    {41, u"IfcDocumentInformation", {},
     {{39, true, true}, {40, true, true}, {3, true, false}, {1, true, false}, {2, true, false}}},
    {42, u"IfcBeamType", kBuildingElementType, {{5, false, false}}},
    {43, u"IfcMemberType", kBuildingElementType, {{5, false, false}}},
    {44, u"IfcWallType", {&isA<IfcBuildingElementType>, &isA<IfcTypeObject>}, {{5, false, false}}},
    {49, u"IfcDerivedUnit", {}, {{48, true, false}}, {{{0}, true}}},
};

class Ifc2x2PlatformClasses : public PlatformModel {
protected:
    void SetUp() override {
        PlatformModel::SetUp();
        read(kPlatformModel, "IFC2X2_PLATFORM");
        ASSERT_EQ(model->parser->status, IfcParser::kParsed);
        ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    }
};

TEST_F(Ifc2x2PlatformClasses, RepresentativeClasses) {
    for (const ClassRow& row : kRows) expectClassRow(model->getEntityMap(), row);
}

TEST_F(Ifc2x2PlatformClasses, EveryLineIsWrittenBackAsItWasRead) {
    EXPECT_EQ(instanceLines(written()), instanceLines(kPlatformModel));
}

TEST_F(Ifc2x2PlatformClasses, TheRailsHoldTheirHeightUnderItsLaterName) {
    EXPECT_EQ(at<IfcCraneRailAShapeProfileDef>(27)->OverallHeight.value.value, 75.0);
    EXPECT_EQ(at<IfcCraneRailFShapeProfileDef>(28)->OverallHeight.value.value, 80.0);
    EXPECT_EQ(at<IfcCraneRailFShapeProfileDef>(28)->HeadWidth.value.value, 100.0);
}

class Ifc2x2PlatformDerived : public PlatformModel {};

TEST_F(Ifc2x2PlatformDerived, AttributesTheSchemaDerivesAreWrittenStar) {
    const std::string around =
        "#2=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#3,$);\n"
        "#3=IFCAXIS2PLACEMENT3D(#5,$,$);\n"
        "#4=IFCDIRECTION((0.,1.));\n"
        "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#6=IFCVERTEXPOINT(#5);\n"
        "#7=IFCVERTEXPOINT(#5);\n"
        "#8=IFCEDGE(#6,#7);\n"
        "#10=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n";
    // A file that gives values there is invalid; what is written is valid whatever the file gave, and a valid file,
    // which gives "*", comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',3,1.E-05,#3,#4,#2,$,.MODEL_VIEW.,$)",
         "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#2,$,.MODEL_VIEW.,$)"},
        {"IFCORIENTEDEDGE(#6,#7,#8,.T.)", "IFCORIENTEDEDGE(*,*,#8,.T.)"},
        {"IFCSIUNIT(#10,.PLANEANGLEUNIT.,$,.RADIAN.)", "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)"},
    };
    for (const auto& [line, expected] : cases) {
        for (const char* given : {line, expected}) {
            messages.clear();
            read(around + "#1=" + given + ";\n", "IFC2X2_PLATFORM");
            ASSERT_EQ(model->parser->status, IfcParser::kParsed) << given;
            EXPECT_TRUE(messages.empty()) << given;
            EXPECT_TRUE(instanceLines(written()).count(withoutNumbers("#1=" + std::string(expected) + ";"))) << given;
        }
    }
}

TEST(Ifc2x2PlatformRegistry, EveryFactoryMakesAnEmptyInstanceOfTheClassOfItsName) {
    FactoryMap factories;
    IFC2X2_PLATFORM::registerFactories(factories);
    EXPECT_EQ(factories.size(), 397u);
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 300);
    // Abstract supertypes and typed values have a factory; selects, the unit select and plain defined types none.
    for (const char* present :
         {"IFCROOT", "IFCCURVE", "IFCBEAMANDCOLUMNTYPE", "IFCSOLIDMODEL", "IFCADDRESS", "IFCLABEL"})
        EXPECT_TRUE(factories.count(present)) << present;
    for (const char* absent : {"IFCVALUE", "IFCACTORSELECT", "IFCUNIT", "IFCGLOBALLYUNIQUEID", "IFCMEMBER"})
        EXPECT_FALSE(factories.count(absent)) << absent;
}

TEST_F(Ifc2x2PlatformClasses, GenericInterfacesOfTheRelease) {
    EXPECT_NE(at<IFC::VirtualIfcRoot>(22), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcProduct>(22), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcProduct>(37), nullptr);
    EXPECT_NE(at<IFC::IfcProjectVirtual>(12), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcUnitAssignment>(7), nullptr);
    EXPECT_NE(at<IFC::IfcUnit>(6), nullptr);
    EXPECT_NE(at<IFC::IfcUnit>(49), nullptr);
    EXPECT_NE(at<IFC::IfcUnit>(53), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcCartesianPoint>(8), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcAxis2Placement3D>(9), nullptr);
    EXPECT_NE(at<IFC::VirtualLocalPlacement>(47), nullptr);
    EXPECT_NE(at<IFC::VirtualPropertySet>(21), nullptr);
    EXPECT_NE(at<IFC::VirtualProperty>(19), nullptr);
    EXPECT_NE(at<IFC::VirtualPropertyRelation>(46), nullptr);
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(44), nullptr);  // a type is no product
    EXPECT_EQ(std::string(at<IFC::VirtualIfcRoot>(22)->getGlobalId()), "0000000000000000000022");
    EXPECT_EQ(std::u16string(at<IFC::VirtualIfcRoot>(22)->getName()), u"W1");
    // An unset name is no text, neither an empty nor a dangling one.
    EXPECT_EQ(at<IFC::VirtualIfcRoot>(46)->getName(), nullptr);
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitTypeText(), u".LENGTHUNIT.,");
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitName(), u".MILLI.,.METRE.,");
    EXPECT_EQ(at<IFC::IfcUnit>(53)->getUnitName(), u"Brick");
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(22)->getRootPlacement(), at<IFC::VirtualLocalPlacement>(47));
    // Nothing null is appended to a list.
    at<IFC::VirtualIfcUnitAssignment>(7)->addUnit(nullptr);
    EXPECT_EQ(at<IfcUnitAssignment>(7)->Units.items.size(), 1u);
    at<IFC::VirtualPropertySet>(21)->addProperty(nullptr);
    EXPECT_EQ(at<IfcPropertySet>(21)->HasProperties.items.size(), 1u);
    auto* relation = at<IFC::VirtualPropertyRelation>(46);
    relation->initRelation("0000000000000000000099", at(5));
    relation->addRelatedObject(nullptr);
    relation->addRelatedObject(at(44));  // a type object is no IfcObject of this release's relation
    std::deque<IFC::IfcEntity*> related;
    EXPECT_EQ(relation->collectRelatedObjects(related), 2);
    EXPECT_EQ(related.back(), at(23));
    at<IFC::VirtualProperty>(19)->setNameAndValue(u"Name", u"Value");
    EXPECT_EQ(at<IFC::VirtualProperty>(19)->getPropertyName(), u"Name");
    at<IFC::IfcProjectVirtual>(12)->setProjectName(u"Renamed");
    const std::string text = written();
    EXPECT_NE(text.find("=IFCRELDEFINESBYPROPERTIES('0000000000000000000099',#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCPROPERTYSINGLEVALUE('Name',$,IFCIDENTIFIER('Value'),$);"), std::string::npos) << text;
    EXPECT_TRUE(containsPattern(text, "=IFCPROJECT\\('0000000000000000000012',#[0-9]+,'Renamed',")) << text;
}

}  // namespace
