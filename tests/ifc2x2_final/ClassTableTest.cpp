// The IFC2X2_FINAL classes on a small building written by hand: representative classes with their supertypes, the
// records their references give the marking and their orphan rules; every line written back as it was read, the
// renamed members holding what the file gives in their places; derived attributes and numbers in their written forms.
// Also the registry and the generic interfaces by cast.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X2_FINAL/Classes.h"
#include "ifc2x2_final/Ifc2x2FinalBuilding.h"
#include "schemas/ClassTable.h"
#include "schemas/FactoryChecks.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC2X2_FINAL;

// Numbers are those of kIfc2x2FinalBuilding.
const ClassRow kRows[] = {
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}},
    {8, u"IfcContextDependentUnit", {&isA<IfcNamedUnit>}, {{7, false, false}}},
    // The parent context is all that a sub-context references: the four attributes it derives hold nothing.
    {15, u"IfcGeometricRepresentationSubContext", {&isA<IfcGeometricRepresentationContext>,
                                                   &isA<IfcRepresentationContext>},
     {{14, false, false}}},
    {16, u"IfcProject", {&isA<IfcObject>, &isA<IfcRoot>}, {{5, false, false}, {14, true, false}, {9, false, false}},
     {{{1}, true}}},
    {25, u"IfcWallStandardCase",
     {&isA<IfcWall>, &isA<IfcBuildingElement>, &isA<IfcElement>, &isA<IfcProduct>, &isA<IfcObject>, &isA<IfcRoot>,
      &isA<IfcStructuralActivityAssignmentSelect>},
     {{5, false, false}, {24, true, false}, {46, true, false}}},
    // Two sets of trimming points: either one left empty orphans the curve.
    {33, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>, &isA<IfcCurve>, &isA<IfcGeometricRepresentationItem>,
                              &isA<IfcRepresentationItem>},
     {{32, false, false}, {27, true, true}, {28, true, true}}, {{{1}, true}, {{2}, true}, {{1, 2}, true}}},
    // A composite profile needs two live profiles.
    {37, u"IfcCompositeProfileDef", {&isA<IfcProfileDef>}, {{35, true, false}, {36, true, false}},
     {{{0}, true}, {{1}, true}, {{0, 1}, true}}},
    // Both ends are derived ("*"): only the edge is referenced.
    {44, u"IfcOrientedEdge", {&isA<IfcEdge>, &isA<IfcTopologicalRepresentationItem>, &isA<IfcRepresentationItem>},
     {{43, false, false}}},
    {46, u"IfcProductDefinitionShape", {&isA<IfcProductRepresentation>},
     {{34, true, false}, {39, true, false}, {45, true, false}},
     {{{0}, false}, {{1}, false}, {{2}, false}, {{0, 1, 2}, true}}},
    {51, u"IfcSurfaceStyleWithTextures", {&isA<IfcSurfaceStyleElementSelect>},
     {{49, true, false}, {50, true, false}}, {{{0}, false}, {{1}, false}, {{0, 1}, true}}},
    // This release's spelling of the class, with the three attributes of an external reference.
    {52, u"IfcExternallyDefinedSufaceStyle", {&isA<IfcExternalReference>, &isA<IfcSurfaceStyleElementSelect>}},
    // Side, name, then the styles.
    {53, u"IfcSurfaceStyle", {&isA<IfcPresentationStyleSelect>},
     {{48, true, true}, {51, true, true}, {52, true, true}},
     {{{0}, false}, {{1}, false}, {{2}, false}, {{0, 1, 2}, true}}},
    // The texture vertices are a mandatory list: the map goes with its last vertex.
    {59, u"IfcVertexBasedTextureMap", {}, {{56, true, false}, {57, true, false}, {58, true, false}, {55, false, false}},
     {{{0}, false}, {{1}, false}, {{2}, false}, {{0, 1, 2}, true}}},
    // Its maps are OPTIONAL: never orphaned by them.
    {60, u"IfcTextureMap", {&isA<IfcTextureCoordinate>}, {{51, false, false}, {59, true, true}}, {{{1}, false}}},
    // The fill styles, then the name.
    {66, u"IfcFillAreaStyle", {&isA<IfcPresentationStyleSelect>}, {{64, true, true}, {65, true, true}},
     {{{0}, false}, {{1}, false}, {{0, 1}, true}}},
    {67, u"IfcPresentationStyleAssignment", {}, {{53, true, true}, {66, true, true}},
     {{{0}, false}, {{1}, false}, {{0, 1}, true}}},
    {68, u"IfcStyledItem", {&isA<IfcRepresentationItem>}, {{38, false, false}, {67, true, false}}, {{{1}, true}}},
    // The null style is a value written in place.
    {69, u"IfcPresentationStyleAssignment", {}, {{kInline, true, true}}},
    // Its text styles are OPTIONAL: never orphaned by them.
    {74, u"IfcTextStyle", {&isA<IfcPresentationStyleSelect>}, {{47, true, false}, {73, true, false}}, {{{1}, false}}},
    {76, u"IfcAnnotationTextOccurrence", {&isA<IfcAnnotationOccurrence>, &isA<IfcStyledItem>},
     {{72, false, false}, {75, true, false}}, {{{1}, true}}},
    {77, u"IfcPresentationLayerAssignmentWithStyle", {&isA<IfcPresentationLayerAssignment>},
     {{39, true, true}, {34, true, true}, {47, true, false}}, {{{0}, false}, {{1}, false}, {{0, 1}, true}}},
    // The sound values are a mandatory list: the properties go with their last value.
    {80, u"IfcSoundProperties", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {78, true, false}, {79, true, false}}, {{{1}, false}, {{2}, false}, {{1, 2}, true}}},
    {78, u"IfcSoundValue", {&isA<IfcPropertySetDefinition>}, {{5, false, false}, {kInline, true, false}}},
    // The related object and the overriding properties: either one gone orphans the relation.
    {86, u"IfcRelOverridesProperties", {&isA<IfcRelDefinesByProperties>, &isA<IfcRelDefines>, &isA<IfcRoot>},
     {{5, false, false}, {25, true, false}, {83, false, false}, {85, true, false}},
     {{{1}, true}, {{3}, true}, {{1, 3}, true}}},
    {88, u"IfcStructuralPointAction", {&isA<IfcStructuralAction>, &isA<IfcStructuralActivity>, &isA<IfcProduct>},
     {{5, false, false}, {24, true, false}, {87, false, false}}},
    {89, u"IfcRelConnectsStructuralActivity", {&isA<IfcRelConnects>, &isA<IfcRoot>},
     {{5, false, false}, {25, false, false}, {88, false, false}}},
};

class Ifc2x2FinalClasses : public SchemaFixture {
protected:
    void readBuilding() {
        read(kIfc2x2FinalBuilding, "IFC2X2_FINAL");
        ASSERT_EQ(model->parser->status, IfcParser::kParsed);
        ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    }
};

TEST_F(Ifc2x2FinalClasses, RepresentativeClasses) {
    readBuilding();
    for (const ClassRow& row : kRows) expectClassRow(model->getEntityMap(), row);
}

TEST_F(Ifc2x2FinalClasses, EveryLineIsWrittenBackAsItWasReadAndTheRenamedMembersHoldTheirPlaces) {
    readBuilding();
    EXPECT_EQ(instanceLines(written()), instanceLines(kIfc2x2FinalBuilding));
    EXPECT_EQ(at<IfcTextStyle>(74)->TextCharacterAppearance.value, at<IfcCharacterStyleSelect>(47));
    ASSERT_TRUE(at<IfcTextStyle>(74)->TextStyles.isSet);
    EXPECT_EQ(at<IfcTextStyle>(74)->TextStyles.value.items.size(), 1u);
    // .T.,.F.,.U.,.T.,.F.: on, not on in all views, frozen unknown, frozen in all views, not blocked.
    const auto* layer = at<IfcPresentationLayerAssignmentWithStyle>(77);
    EXPECT_EQ(std::vector<std::int32_t>({layer->LayerState1, layer->LayerState2, layer->LayerState3,
                                         layer->LayerState4, layer->LayerState5}),
              std::vector<std::int32_t>({0, 1, 2, 0, 1}));
    EXPECT_EQ(layer->LayerNumber.value, 3);
    EXPECT_EQ(at<IfcTextureMap>(60)->TextureStyle, at<IfcSurfaceStyleWithTextures>(51));
    ASSERT_TRUE(at<IfcTextureMap>(60)->TextureMaps.isSet);
    ASSERT_EQ(at<IfcTextureMap>(60)->TextureMaps.value.items.size(), 1u);
    EXPECT_EQ(at<IfcTextureMap>(60)->TextureMaps.value.items[0], at<IfcVertexBasedTextureMap>(59));
    EXPECT_EQ(at<IfcVertexBasedTextureMap>(59)->TexturePoints, at<IfcPolyLoop>(55));
    // The orders this release gives: fill styles before the name, the side before the name.
    EXPECT_EQ(std::u16string(at<IfcFillAreaStyle>(66)->Name.value), u"Brick cut");
    EXPECT_EQ(at<IfcFillAreaStyle>(66)->FillStyles.items.size(), 2u);
    EXPECT_EQ(at<IfcSurfaceStyle>(53)->Side, 0);
    EXPECT_EQ(std::u16string(at<IfcSurfaceStyle>(53)->Name.value), u"Brick");
    EXPECT_EQ(std::u16string(at<IfcExternallyDefinedSufaceStyle>(52)->ItemReference.value.value), u"BRICK-01");
}

TEST_F(Ifc2x2FinalClasses, DerivedAttributesAreWrittenDerivedAndNumbersAsNumbers) {
    struct Case {
        const char* line;  // row i is instance i + 1
        const char* written;
    };
    const Case cases[] = {
        {"IFCCARTESIANPOINT((0.,0.,0.))", nullptr},
        {"IFCAXIS2PLACEMENT3D(#1,$,$)", nullptr},
        {"IFCDIRECTION((0.,1.,0.))", nullptr},
        {"IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#2,#3)", nullptr},
        // What a sub-context, an oriented edge and an SI unit derive is written "*", whatever the file gave.
        {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',3,1.E-05,#2,#3,#4,$,.MODEL_VIEW.,$)",
         "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#4,$,.MODEL_VIEW.,$)"},
        {"IFCVERTEXPOINT(#1)", nullptr},
        {"IFCEDGE(#6,#6)", nullptr},
        {"IFCORIENTEDEDGE(#6,#6,#7,.F.)", "IFCORIENTEDEDGE(*,*,#7,.F.)"},
        {"IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0)", nullptr},
        {"IFCSIUNIT(#9,.LENGTHUNIT.,$,.METRE.)", "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)"},
        // A NUMBER is written as a number: the same value, without the point of a REAL.
        {"IFCPROPERTYSINGLEVALUE('Leaves',$,IFCNUMERICMEASURE(0.),$)",
         "IFCPROPERTYSINGLEVALUE('Leaves',$,IFCNUMERICMEASURE(0),$)"},
    };
    std::string lines, expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string number = "#" + std::to_string(i + 1) + "=";
        lines += number + cases[i].line + ";\n";
        expected += number + (cases[i].written ? cases[i].written : cases[i].line) + ";\n";
    }
    read(lines, "IFC2X2_FINAL");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(instanceLines(written()), instanceLines(expected));
}

TEST_F(Ifc2x2FinalClasses, EveryFactoryMakesAnEmptyInstanceOfTheClassOfItsName) {
    FactoryMap factories;
    IFC2X2_FINAL::registerFactories(factories);
    EXPECT_EQ(factories.size(), 729u);
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 629);
    EXPECT_TRUE(factories.count("IFCEXTERNALLYDEFINEDSUFACESTYLE"));
    EXPECT_TRUE(factories.count("IFCNULLSTYLE"));
    for (const char* absent : {"IFCEXTERNALLYDEFINEDSURFACESTYLE", "IFCVALUE", "IFCUNIT", "IFCSURFACESIDE"})
        EXPECT_FALSE(factories.count(absent)) << absent;
}

TEST_F(Ifc2x2FinalClasses, InterfacesWorkByCast) {
    readBuilding();
    EXPECT_EQ(std::string(at<IFC::VirtualIfcRoot>(25)->getGlobalId()), "0Wall00000000000000000");
    EXPECT_EQ(std::u16string(at<IFC::VirtualIfcRoot>(25)->getName()), u"Wall");
    // An unset name answers no text rather than an empty or dangling one.
    EXPECT_EQ(at<IFC::VirtualIfcRoot>(21)->getName(), nullptr);
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(25)->getRootPlacement(), at<IFC::VirtualLocalPlacement>(17));
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(16), nullptr);  // a project is no product
    EXPECT_EQ(at<IFC::VirtualLocalPlacement>(24)->getRelativePlacement(), at(13));
    EXPECT_EQ(at<IFC::VirtualIfcAxis2Placement3D>(13)->getAxis(), at(11));
    EXPECT_EQ(at<IFC::VirtualIfcCartesianPoint>(40)->getCoordinates(), (std::vector<double>{5000.0, 0.0, 0.0}));
    EXPECT_EQ(at<IFC::VirtualIfcDirection>(11)->getDirectionRatios().z, 1.0);
    // A context-dependent unit answers its own name; an SI unit its prefix and name.
    EXPECT_EQ(at<IFC::IfcUnit>(8)->getUnitName(), u"brick");
    EXPECT_EQ(at<IFC::IfcUnit>(8)->getUnitTypeText(), u".USERDEFINED.,");
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitName(), u".MILLI.,.METRE.,");
    EXPECT_EQ(at<IFC::IfcUnit>(7), nullptr);
    at<IFC::VirtualIfcUnitAssignment>(9)->addUnit(nullptr);
    EXPECT_EQ(at<IfcUnitAssignment>(9)->Units.items.size(), 2u);
    // Neither a wall among the properties nor a null or a property set among the related objects is appended.
    auto* set = at<IFC::VirtualPropertySet>(83);
    set->addProperty(at(25));
    EXPECT_EQ(at<IfcPropertySet>(83)->HasProperties.items.size(), 1u);
    EXPECT_EQ(at<IFC::VirtualProperty>(82)->getPropertyName(), u"IsExternal");
    // The overriding relation carries the property relation's interface under its own type name.
    auto* overriding = at<IFC::VirtualPropertyRelation>(86);
    ASSERT_NE(overriding, nullptr);
    overriding->addRelatedObject(nullptr);
    overriding->addRelatedObject(at(83));
    std::deque<IFC::IfcEntity*> related;
    EXPECT_EQ(overriding->collectRelatedObjects(related), 1);
    EXPECT_EQ(related.front(), at(25));
    at<IFC::IfcProjectVirtual>(16)->setProjectName(u"Renamed");
    const std::string text = written();
    EXPECT_NE(text.find("=IFCPROJECT('0Project00000000000000',#"), std::string::npos) << text;
    EXPECT_NE(text.find(",'Renamed',$,$,$,$,(#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCCONTEXTDEPENDENTUNIT(#"), std::string::npos) << text;
}

}  // namespace
