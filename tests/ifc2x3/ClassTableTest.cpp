// The IFC2X3 classes on representative instances: type names, supertype chains, the records their references give
// the marking, their orphan rules, and each line written back as it was read. Also the registry and the generic
// interfaces the release's classes carry.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <deque>
#include <string>

#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X3/Classes.h"
#include "ifc2x3/Ifc2x3Model.h"
#include "schemas/ClassTable.h"
#include "schemas/FactoryChecks.h"

namespace {

using namespace IFC2X3;

const ClassRow kRows[] = {
    // A mandatory owner history, user and application: every walk follows them.
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}},
    {3, u"IfcPersonAndOrganization", {}, {{1, false, false}, {2, false, false}}},
    {17, u"IfcWallStandardCase",
     {&isA<IfcWall>, &isA<IfcBuildingElement>, &isA<IfcElement>, &isA<IfcProduct>, &isA<IfcObject>,
      &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {18, true, false}}},
    {14, u"IfcBuildingStorey", {&isA<IfcSpatialStructureElement>, &isA<IfcProduct>, &isA<IfcObject>,
                                &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {15, true, false}}},
    // The contexts are a mandatory SET [1:?] in this release: a project without a live one is orphaned.
    {11, u"IfcProject", {&isA<IfcObject>, &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {10, true, false}, {7, false, false}}, {{{1}, true}}},
    {7, u"IfcUnitAssignment", {}, {{6, true, true}}, {{{0}, true}}},
    {20, u"IfcRelContainedInSpatialStructure", {&isA<IfcRelConnects>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {19, true, false}, {14, false, false}}, {{{1}, false}, {{1, 2}, true}}},
    {16, u"IfcRelAggregates", {&isA<IfcRelDecomposes>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {11, false, false}, {14, true, false}}, {{{2}, true}}},
    {25, u"IfcRelDefinesByProperties", {&isA<IfcRelDefines>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {24, false, false}}, {{{1}, true}}},
    {24, u"IfcPropertySet", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {23, true, false}}, {{{1}, true}}},
    // SoundValues is a mandatory LIST [1:8]: the properties go with their last value.
    {27, u"IfcSoundProperties", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {26, true, false}}, {{{1}, true}}},
    {30, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>, &isA<IfcCurve>, &isA<IfcGeometricRepresentationItem>,
                              &isA<IfcRepresentationItem>},
     {{28, false, false}, {8, true, true}, {29, true, true}}, {{{1}, true}, {{1, 2}, true}}},
    {21, u"IfcWallType", {&isA<IfcBuildingElementType>, &isA<IfcElementType>, &isA<IfcTypeProduct>,
                          &isA<IfcTypeObject>, &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}}},
    {22, u"IfcTransportElement", {&isA<IfcElement>, &isA<IfcProduct>, &isA<IfcObject>, &isA<IfcRoot>},
     {{5, false, false}}},
    {31, u"IfcPixelTexture", {&isA<IfcSurfaceTexture>}},
    {32, u"IfcMaterialLayerSetUsage", {&isA<IfcMaterialSelect>}, {{33, false, false}}},
    {35, u"IfcRelAssociatesMaterial", {&isA<IfcRelAssociates>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {32, false, false}}, {{{1}, true}}},
};

class Ifc2x3Classes : public Ifc2x3Model {};

TEST_F(Ifc2x3Classes, RepresentativeClasses) {
    read(kBuilding, "IFC2X3");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    for (const ClassRow& row : kRows) expectClassRow(model->getEntityMap(), row);
}

TEST_F(Ifc2x3Classes, EveryLineIsWrittenBackAsItWasRead) {
    read(kBuilding, "IFC2X3");
    EXPECT_EQ(instanceLines(written()), instanceLines(kBuilding));
}

TEST_F(Ifc2x3Classes, RegistryCreatesEveryNamedClass) {
    FactoryMap factories;
    IFC2X3::registerFactories(factories);
    EXPECT_EQ(factories.size(), 753u);
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 653);
    for (const char* select : {"IFCVALUE", "IFCACTORSELECT", "IFCUNIT", "IFCGLOBALLYUNIQUEID", "IFCDIMENSIONCOUNT"})
        EXPECT_FALSE(factories.count(select)) << select;
}

TEST_F(Ifc2x3Classes, GenericInterfacesOfTheRelease) {
    read(kBuilding, "IFC2X3");
    EXPECT_NE(at<IFC::VirtualIfcRoot>(17), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcProduct>(17), nullptr);
    EXPECT_NE(at<IFC::IfcProjectVirtual>(11), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcUnitAssignment>(7), nullptr);
    EXPECT_NE(at<IFC::IfcUnit>(6), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcCartesianPoint>(8), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcAxis2Placement3D>(9), nullptr);
    EXPECT_NE(at<IFC::VirtualLocalPlacement>(15), nullptr);
    EXPECT_NE(at<IFC::VirtualPropertySet>(24), nullptr);
    EXPECT_NE(at<IFC::VirtualProperty>(23), nullptr);
    EXPECT_NE(at<IFC::VirtualPropertyRelation>(25), nullptr);
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(21), nullptr);  // a type is no product
    EXPECT_EQ(std::string(at<IFC::VirtualIfcRoot>(17)->getGlobalId()), "g000000000000000000017");
    EXPECT_EQ(std::u16string(at<IFC::IfcUnit>(6)->getUnitTypeText()), u".LENGTHUNIT.,");
    // A relation made by the program carries the model's owner history, which this release requires.
    auto* relation = at<IFC::VirtualPropertyRelation>(25);
    relation->initRelation("g000000000000000000099", at(5));
    relation->addRelatedObject(at(19));
    relation->addRelatedObject(at(21));  // a type object is no IfcObject of this release's relation
    std::deque<IFC::IfcEntity*> related;
    EXPECT_EQ(relation->collectRelatedObjects(related), 2);
    EXPECT_EQ(related.back(), at(19));
    at<IFC::IfcProjectVirtual>(11)->setProjectName(u"Renamed");
    const std::string text = written();
    EXPECT_NE(text.find("=IFCRELDEFINESBYPROPERTIES('g000000000000000000099',#"), std::string::npos) << text;
    EXPECT_TRUE(containsPattern(text, "=IFCPROJECT\\('g000000000000000000011',#[0-9]+,'Renamed',")) << text;
}

}  // namespace
