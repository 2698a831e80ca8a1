// IFC4X2 through its generated classes: its factories, representative classes (the facility level, the bridge
// elements, the placements that hang under a linear or a grid placement, the new relation that positions products)
// read and written back with the records and orphan answers they give the marking, and the generic interfaces on
// IFC4X2's holders.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC4X2/Classes.h"
#include "schemas/ClassTable.h"
#include "schemas/FactoryChecks.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC4X2;

// An instance of the table: its line as read, without "#n=", and what its class answers there, with every reference
// of the line set.
struct TableRow {
    const char* line;
    const char* written;  // null when written back as read
    ClassRow expected;
};

const TableRow kClasses[] = {
    // The writer puts the assignment's units and the assignment ahead of the other lines and numbers every other
    // instance where it is first named: they come first here, and no line names one further down, so that every
    // instance keeps its number.
    {"IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)", nullptr, {1, u"IfcSIUnit"}},
    {"IFCUNITASSIGNMENT((#1))", nullptr, {2, u"IfcUnitAssignment", {}, {{1, true, true}}, {{{0}, true}}}},
    {"IFCCONTEXTDEPENDENTUNIT(#4,.USERDEFINED.,'Span')", nullptr, {3, u"IfcContextDependentUnit", {},
     {{4, false, false}}}},
    {"IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0)", nullptr, {4, u"IfcDimensionalExponents"}},
    // Dimensions is derived in a SI unit: written "*" whatever the file gave.
    {"IFCSIUNIT(#4,.PLANEANGLEUNIT.,$,.RADIAN.)", "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)", {5, u"IfcSIUnit", {},
     {{4, false, false}}}},
    {"IFCCARTESIANPOINT((0.,0.,0.))", nullptr, {6, u"IfcCartesianPoint"}},
    {"IFCDIRECTION((0.,0.,1.))", nullptr, {7, u"IfcDirection"}},
    {"IFCDIRECTION((1.,0.,0.))", nullptr, {8, u"IfcDirection"}},
    {"IFCAXIS2PLACEMENT3D(#6,#7,#8)", nullptr, {9, u"IfcAxis2Placement3D", {},
     {{6, false, false}, {7, true, false}, {8, true, false}}}},
    {"IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#9,#7)", nullptr,
     {10, u"IfcGeometricRepresentationContext", {}, {{9, false, false}, {7, true, false}}}},
    // The four attributes a subcontext derives from its parent are written "*"; the marking sees what was read.
    {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',3,1.E-05,#9,#7,#10,$,.MODEL_VIEW.,$)",
     "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#10,$,.MODEL_VIEW.,$)",
     {11, u"IfcGeometricRepresentationSubContext", {}, {{9, false, false}, {7, true, false}, {10, false, false}}}},
    {"IFCPERSON($,'Doe',$,$,$,$,$,$)", nullptr, {12, u"IfcPerson"}},
    {"IFCORGANIZATION($,'Org',$,$,$)", nullptr, {13, u"IfcOrganization"}},
    {"IFCPERSONANDORGANIZATION(#12,#13,$)", nullptr, {14, u"IfcPersonAndOrganization", {},
     {{12, false, false}, {13, false, false}}}},
    {"IFCAPPLICATION(#13,'1','App','App')", nullptr, {15, u"IfcApplication", {}, {{13, false, false}}}},
    {"IFCOWNERHISTORY(#14,#15,$,.ADDED.,$,#14,#15,0)", nullptr, {16, u"IfcOwnerHistory", {},
     {{14, false, false}, {15, false, false}, {14, true, false}, {15, true, false}}}},
    // No rule on a project's contexts: they are OPTIONAL.
    {"IFCPROJECT('0Project00000000000000',#16,'P',$,$,$,$,(#10,#11),#2)", nullptr, {17, u"IfcProject", {},
     {{16, true, false}, {10, true, true}, {11, true, true}, {2, true, false}}, {{{1}, false}, {{1, 2}, false}}}},
    {"IFCLOCALPLACEMENT($,#9)", nullptr, {18, u"IfcLocalPlacement", {}, {{9, false, false}}}},
    // PlacementRelTo is IfcObjectPlacement's now, ahead of the local placement's own attribute.
    {"IFCLOCALPLACEMENT(#18,#9)", nullptr, {19, u"IfcLocalPlacement", {}, {{18, true, false}, {9, false, false}}}},
    {"IFCSITE('0Site00000000000000000',#16,'Site',$,$,#18,$,$,.ELEMENT.,(51,30,0),(0,7,0),0.,$,$)", nullptr,
     {20, u"IfcSite", {}, {{16, true, false}, {18, true, false}}}},
    // The facility level: buildings and bridges are facilities, storeys and bridge parts facility parts.
    {"IFCBUILDING('0Building0000000000000',$,'Building',$,$,#19,$,$,.ELEMENT.,$,$,$)", nullptr, {21, u"IfcBuilding", {},
     {{19, true, false}}}},
    {"IFCBUILDINGSTOREY('0Storey000000000000000',$,'Storey',$,$,#19,$,$,.ELEMENT.,0.)", nullptr,
     {22, u"IfcBuildingStorey", {}, {{19, true, false}}}},
    {"IFCBRIDGE('0Bridge000000000000000',$,'Bridge',$,$,#19,$,$,.ELEMENT.,.GIRDER.)", nullptr, {23, u"IfcBridge", {},
     {{19, true, false}}}},
    {"IFCBRIDGEPART('0BridgePart00000000000',$,'Pier',$,$,#19,$,$,.PARTIAL.,.PIER.)", nullptr,
     {24, u"IfcBridgePart", {}, {{19, true, false}}}},
    {"IFCFACILITY('0Facility0000000000000',$,'Facility',$,$,$,$,'Long',.COMPLEX.)", nullptr, {25, u"IfcFacility"}},
    {"IFCFACILITYPART('0FacilityPart000000000',$,$,$,$,$,$,$,$)", nullptr, {26, u"IfcFacilityPart"}},
    {"IFCRELAGGREGATES('0AggSite00000000000000',#16,$,$,#17,(#20))", nullptr, {27, u"IfcRelAggregates", {},
     {{16, true, false}, {17, false, false}, {20, true, false}}, {{{2}, true}}}},
    {"IFCRELAGGREGATES('0AggFacilities00000000',$,$,$,#20,(#21,#23))", nullptr, {28, u"IfcRelAggregates", {},
     {{20, false, false}, {21, true, false}, {23, true, false}}, {{{1}, false}, {{1, 2}, true}}}},
    {"IFCCARTESIANPOINT((10.,0.,0.))", nullptr, {29, u"IfcCartesianPoint"}},
    // Two points at least.
    {"IFCPOLYLINE((#6,#29))", nullptr, {30, u"IfcPolyline", {}, {{6, true, false}, {29, true, false}},
     {{{0}, true}, {{0, 1}, true}}}},
    {"IFCALIGNMENT('0Alignment000000000000',$,'Axis',$,$,#18,$,#30,.NOTDEFINED.)", nullptr, {31, u"IfcAlignment", {},
     {{18, true, false}, {30, false, false}}}},
    {"IFCDISTANCEEXPRESSION(5.,$,$,$,.T.)", nullptr, {32, u"IfcDistanceExpression"}},
    {"IFCLINEARPLACEMENT(#18,#30,#32,$,#9)", nullptr, {33, u"IfcLinearPlacement", {},
     {{18, true, false}, {30, false, false}, {32, false, false}, {9, true, false}}}},
    {"IFCLOCALPLACEMENT(#33,#9)", nullptr, {34, u"IfcLocalPlacement", {}, {{33, true, false}, {9, false, false}}}},
    {"IFCGRIDAXIS('A',#30,.T.)", nullptr, {35, u"IfcGridAxis", {}, {{30, false, false}}}},
    {"IFCGRIDAXIS('1',#30,.F.)", nullptr, {36, u"IfcGridAxis", {}, {{30, false, false}}}},
    {"IFCVIRTUALGRIDINTERSECTION((#35,#36),(0.,5.E-01))", nullptr, {37, u"IfcVirtualGridIntersection", {},
     {{35, true, false}, {36, true, false}}, {{{0}, true}, {{0, 1}, true}}}},
    {"IFCGRIDPLACEMENT($,#37,$)", nullptr, {38, u"IfcGridPlacement", {}, {{37, false, false}}}},
    {"IFCLOCALPLACEMENT(#38,#9)", nullptr, {39, u"IfcLocalPlacement", {}, {{38, true, false}, {9, false, false}}}},
    {"IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,2.5E+00)", nullptr, {40, u"IfcRectangleProfileDef"}},
    {"IFCEXTRUDEDAREASOLID(#40,#9,#7,5.E-01)", nullptr, {41, u"IfcExtrudedAreaSolid", {},
     {{40, false, false}, {9, true, false}, {7, false, false}}}},
    {"IFCSHAPEREPRESENTATION(#11,'Body','SweptSolid',(#41))", nullptr, {42, u"IfcShapeRepresentation", {},
     {{11, false, false}, {41, true, false}}, {{{1}, true}}}},
    // A LIST of representations, one at least.
    {"IFCPRODUCTDEFINITIONSHAPE($,$,(#42))", nullptr, {43, u"IfcProductDefinitionShape", {}, {{42, true, false}},
     {{{0}, true}}}},
    {"IFCREPRESENTATIONMAP(#9,#42)", nullptr, {44, u"IfcRepresentationMap", {},
     {{9, false, false}, {42, false, false}}}},
    {"IFCBEARING('0Bearing00000000000000',#16,'Bearing',$,$,#34,#43,'B1',.POT.)", nullptr, {45, u"IfcBearing", {},
     {{16, true, false}, {34, true, false}, {43, true, false}}}},
    // PredefinedType is mandatory here and optional in the damper's type.
    {"IFCTENDONCONDUIT('0Conduit00000000000000',$,'Conduit',$,$,#19,$,$,'S1',.DIABOLO.)", nullptr,
     {46, u"IfcTendonConduit", {}, {{19, true, false}}}},
    {"IFCVIBRATIONDAMPER('0Damper000000000000000',$,'Damper',$,$,#39,$,$,.RUBBER.)", nullptr,
     {47, u"IfcVibrationDamper", {}, {{39, true, false}}}},
    {"IFCVIBRATIONDAMPERTYPE('0DamperType00000000000',$,'Damper type',$,$,$,$,$,$,$)", nullptr,
     {48, u"IfcVibrationDamperType"}},
    {"IFCCAISSONFOUNDATION('0Caisson00000000000000',$,'Caisson',$,$,$,$,$,.CAISSON.)", nullptr,
     {49, u"IfcCaissonFoundation"}},
    {"IFCRELPOSITIONS('0Positions000000000000',$,$,$,#31,(#45,#46))", nullptr, {50, u"IfcRelPositions", {},
     {{31, false, false}, {45, true, false}, {46, true, false}}, {{{1}, false}, {{1, 2}, true}}}},
    {"IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained000000000000',$,$,$,(#45,#46,#47,#49),#24)", nullptr,
     {51, u"IfcRelContainedInSpatialStructure", {},
     {{45, true, false}, {46, true, false}, {47, true, false}, {49, true, false}, {24, false, false}},
     {{{0}, false}, {{0, 1, 2, 3}, true}}}},
    {"IFCPROPERTYSINGLEVALUE('Load',$,IFCFORCEMEASURE(5000.),$)", nullptr, {52, u"IfcPropertySingleValue", {},
     {{kInline, true, false}}}},
    {"IFCPROPERTYSET('0PsetCommon00000000000',$,'Pset_BearingCommon',$,(#52))", nullptr, {53, u"IfcPropertySet", {},
     {{52, true, false}}, {{{0}, true}}}},
    {"IFCPROPERTYSET('0PsetOther000000000000',$,'Pset_Other',$,(#52))", nullptr, {54, u"IfcPropertySet", {},
     {{52, true, false}}}},
    {"IFCPROPERTYSET('0PsetType0000000000000',$,'Pset_Type',$,(#52))", nullptr, {55, u"IfcPropertySet", {},
     {{52, true, false}}}},
    {"IFCBEARINGTYPE('0BearingType0000000000',#16,'Pot bearing',$,$,(#55),(#44),$,$,.POT.)", nullptr,
     {56, u"IfcBearingType", {}, {{16, true, false}, {55, true, true}, {44, true, true}}}},
    // The members of a set of property sets given in place are reported by the relation itself.
    {"IFCRELDEFINESBYPROPERTIES('0Defines00000000000000',$,$,$,(#45),IFCPROPERTYSETDEFINITIONSET((#53,#54)))", nullptr,
     {57, u"IfcRelDefinesByProperties", {},
     {{45, true, false}, {kInline, false, false}, {53, true, false}, {54, true, false}}, {{{0}, true}}}},
    {"IFCRELDEFINESBYTYPE('0Typed0000000000000000',$,$,$,(#45),#56)", nullptr, {58, u"IfcRelDefinesByType", {},
     {{45, true, false}, {56, false, false}}, {{{0}, true}}}},
    {"IFCBLOBTEXTURE(.T.,.F.,$,$,$,'PNG',\"092A\")", nullptr, {59, u"IfcBlobTexture"}},
    {"IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)))", nullptr, {60, u"IfcPresentationStyleAssignment", {},
     {{kInline, true, true}}}},
    {"IFCVERTEXPOINT(#6)", nullptr, {61, u"IfcVertexPoint", {}, {{6, false, false}}}},
    {"IFCVERTEXPOINT(#29)", nullptr, {62, u"IfcVertexPoint", {}, {{29, false, false}}}},
    {"IFCEDGE(#61,#62)", nullptr, {63, u"IfcEdge", {}, {{61, false, false}, {62, false, false}}}},
    // Both ends of an oriented edge are derived.
    {"IFCORIENTEDEDGE(#61,#62,#63,.F.)", "IFCORIENTEDEDGE(*,*,#63,.F.)", {64, u"IfcOrientedEdge", {},
     {{61, false, false}, {62, false, false}, {63, false, false}}}},
    {"IFCCARTESIANPOINT((0.,0.))", nullptr, {65, u"IfcCartesianPoint"}},
    {"IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#65,$)", nullptr, {66, u"IfcCartesianTransformationOperator2D", {},
     {{65, false, false}}}},
    // A mirrored profile derives its operator.
    {"IFCMIRROREDPROFILEDEF(.AREA.,$,#40,#66,'M')", "IFCMIRROREDPROFILEDEF(.AREA.,$,#40,*,'M')",
     {67, u"IfcMirroredProfileDef", {}, {{40, false, false}, {66, false, false}}}},
    // Two profiles at least.
    {"IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#40,#67),$)", nullptr, {68, u"IfcCompositeProfileDef", {},
     {{40, true, false}, {67, true, false}}, {{{0}, true}, {{0, 1}, true}}}},
    // A raster code given as an INTEGER, as writers that held BINARY values as integers gave it, becomes the literal
    // of its bits.
    {"IFCBLOBTEXTURE(.T.,.F.,$,$,$,'PNG',42)", "IFCBLOBTEXTURE(.T.,.F.,$,$,$,'PNG',\"02A\")", {69, u"IfcBlobTexture"}},
};

// Instance numbers of the table that the tests below name.
enum : std::int32_t {
    kUnitAssignment = 2,
    kContextUnit = 3,
    kProject = 17,
    kBasePlacement = 18,
    kPlacement = 19,
    kSite = 20,
    kBuilding = 21,
    kStorey = 22,
    kBridge = 23,
    kBridgePart = 24,
    kFacility = 25,
    kFacilityPart = 26,
    kLinearPlacement = 33,
    kUnderLinear = 34,
    kUnderGrid = 39,
    kBearing = 45,
    kConduit = 46,
    kDamper = 47,
    kCaisson = 49,
    kLoad = 52,
    kCommonProperties = 53,
    kDefines = 57,
};

class Ifc4x2 : public SchemaFixture {
protected:
    void readClasses() {
        std::string data;
        for (const TableRow& row : kClasses) data += "#" + std::to_string(row.expected.number) + "=" + row.line + ";\n";
        read(data, "IFC4X2");
        ASSERT_EQ(model->parser->status, IfcParser::kParsed);
        ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    }
};

TEST_F(Ifc4x2, EveryFactoryMakesAnEmptyInstanceOfTheClassOfItsName) {
    FactoryMap factories;
    IFC4X2::registerFactories(factories);
    EXPECT_EQ(factories.size(), 930u);
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 816);
    for (const char* added : {"IFCBEARING", "IFCBEARINGTYPE", "IFCBRIDGE", "IFCBRIDGEPART", "IFCCAISSONFOUNDATION",
                              "IFCCAISSONFOUNDATIONTYPE", "IFCDEEPFOUNDATION", "IFCDEEPFOUNDATIONTYPE", "IFCFACILITY",
                              "IFCFACILITYPART", "IFCRELPOSITIONS", "IFCTENDONCONDUIT", "IFCTENDONCONDUITTYPE",
                              "IFCVIBRATIONDAMPER", "IFCVIBRATIONDAMPERTYPE"})
        EXPECT_TRUE(factories.count(added)) << added;
    // Selects and enumerations have no factory.
    for (const char* absent : {"IFCVALUE", "IFCUNIT", "IFCBEARINGTYPEENUM", "IFCPROPERTYSETDEFINITIONSELECT"})
        EXPECT_FALSE(factories.count(absent)) << absent;
    // A mandatory text starts empty, never null.
    MemoryBlock store(4096);
    const std::unique_ptr<IFC::IfcEntity, void (*)(IFC::IfcEntity*)> organization(
        factories.at("IFCORGANIZATION")(store), [](IFC::IfcEntity* entity) { entity->~IfcEntity(); });
    ASSERT_NE(dynamic_cast<IfcOrganization*>(organization.get())->Name.value, nullptr);
    EXPECT_EQ(std::u16string(dynamic_cast<IfcOrganization*>(organization.get())->Name.value), u"");
}

TEST_F(Ifc4x2, RepresentativeClassesWithTheirRecordsAndOrphanRules) {
    readClasses();
    std::string expected;
    for (const TableRow& row : kClasses) {
        expected += "#" + std::to_string(row.expected.number) + "=" + (row.written ? row.written : row.line) + ";\n";
        expectClassRow(model->getEntityMap(), row.expected);
    }
    EXPECT_EQ(written(), expected);
}

TEST_F(Ifc4x2, FacilityLevel) {
    readClasses();
    EXPECT_NE(at<IfcFacility>(kBuilding), nullptr);
    EXPECT_NE(at<IfcFacility>(kBridge), nullptr);
    EXPECT_NE(at<IfcFacilityPart>(kStorey), nullptr);
    EXPECT_NE(at<IfcFacilityPart>(kBridgePart), nullptr);
    for (const std::int32_t spatial : {kBuilding, kStorey, kBridge, kBridgePart, kFacility, kFacilityPart}) {
        EXPECT_NE(at<IfcSpatialStructureElement>(spatial), nullptr) << spatial;
        EXPECT_NE(at<IFC::VirtualIfcProduct>(spatial), nullptr) << spatial;
    }
    EXPECT_EQ(at<IfcFacility>(kStorey), nullptr);
    EXPECT_EQ(at<IfcFacilityPart>(kBuilding), nullptr);
    EXPECT_EQ(at<IfcFacility>(kSite), nullptr);
    EXPECT_NE(at<IfcDeepFoundation>(kCaisson), nullptr);
}

TEST_F(Ifc4x2, PlacementChainsThroughLinearAndGridPlacements) {
    readClasses();
    auto root = [&](std::int32_t product) { return at<IFC::VirtualIfcProduct>(product)->getRootPlacement(); };
    auto local = [&](std::int32_t placement) { return at<IFC::VirtualLocalPlacement>(placement); };
    // A local placement under a linear or a grid placement is the last local one of its chain.
    EXPECT_EQ(root(kBearing), local(kUnderLinear));
    EXPECT_EQ(root(kDamper), local(kUnderGrid));
    EXPECT_EQ(local(kUnderLinear)->getOutermostPlacement(), nullptr);
    EXPECT_EQ(local(kUnderGrid)->getOutermostPlacement(), nullptr);
    EXPECT_EQ(root(kConduit), local(kBasePlacement));
    EXPECT_EQ(root(kBuilding), local(kBasePlacement));
    // The local placement's interface sets and follows the attribute it inherits: a linear placement is a parent.
    local(kPlacement)->setPlacementRelTo(at(kLinearPlacement));
    EXPECT_EQ(at<IfcLocalPlacement>(kPlacement)->PlacementRelTo.value, at<IfcObjectPlacement>(kLinearPlacement));
    EXPECT_EQ(local(kPlacement)->getOutermostPlacement(), nullptr);
    EXPECT_EQ(root(kConduit), local(kPlacement));
    // The writer numbers the linear placement where the placement first names it.
    const std::string relinked = written();
    EXPECT_NE(relinked.find("#19=IFCLOCALPLACEMENT(#20,#9);"), std::string::npos) << relinked;
    EXPECT_NE(relinked.find("#20=IFCLINEARPLACEMENT(#18,"), std::string::npos) << relinked;
    // A chain that comes back on itself ends.
    local(kBasePlacement)->setPlacementRelTo(at(kPlacement));
    EXPECT_EQ(local(kPlacement)->getOutermostPlacement(), nullptr);
    local(kPlacement)->setPlacementRelTo(at(kBasePlacement));
    EXPECT_NE(local(kPlacement)->getOutermostPlacement(), nullptr);
    EXPECT_NE(root(kConduit), nullptr);
    local(kBasePlacement)->setPlacementRelTo(nullptr);
    // What is no placement clears it.
    local(kPlacement)->setPlacementRelTo(at(kBearing));
    EXPECT_FALSE(at<IfcLocalPlacement>(kPlacement)->PlacementRelTo.isSet);
    EXPECT_EQ(local(kPlacement)->getRelativePlacement(), at(9));
    // A product without placement gets one of the parser's, never written.
    IFC::VirtualLocalPlacement* made = root(kCaisson);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, -6);
    EXPECT_EQ(root(kCaisson), made);
    const std::string text = written();
    EXPECT_NE(text.find("#19=IFCLOCALPLACEMENT($,#9);"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCCAISSONFOUNDATION('0Caisson00000000000000',$,'Caisson',$,$,$,$,$,.CAISSON.);"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("-6"), std::string::npos) << text;
}

TEST_F(Ifc4x2, AnUnknownTypedValueIsPassedOverToItsClosingBracket) {
    answers.push_back(true);
    read("#1=IFCPROPERTYSINGLEVALUE('a',$,IFCNOSUCHMEASURE((1.,IFCLABEL('x')),2.),$);\n"
         "#2=IFCPROPERTYSINGLEVALUE('b',$,IFCLABEL('y'),$);\n",
         "IFC4X2");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Entity named: IFCNOSUCHMEASURE not found"), std::u16string::npos);
    EXPECT_FALSE(at<IfcPropertySingleValue>(1)->NominalValue.isSet);
    EXPECT_EQ(written(),
              "#1=IFCPROPERTYSINGLEVALUE('a',$,$,$);\n"
              "#2=IFCPROPERTYSINGLEVALUE('b',$,IFCLABEL('y'),$);\n");
}

TEST_F(Ifc4x2, InterfacesWorkOnIfc4x2Holders) {
    readClasses();
    // A context-dependent unit is named by its Name.
    EXPECT_EQ(at<IFC::IfcUnit>(kContextUnit)->getUnitName(), u"Span");
    EXPECT_EQ(at<IFC::IfcUnit>(kContextUnit)->getUnitTypeText(), u".USERDEFINED.,");
    EXPECT_EQ(at<IFC::IfcUnit>(1)->getUnitName(), u".MILLI.,.METRE.,");
    at<IFC::VirtualIfcUnitAssignment>(kUnitAssignment)->addUnit(nullptr);
    EXPECT_EQ(at<IfcUnitAssignment>(kUnitAssignment)->Units.items.size(), 1u);
    EXPECT_EQ(at<IFC::VirtualIfcRoot>(kFacilityPart)->getName(), nullptr);
    EXPECT_EQ(std::u16string(at<IFC::VirtualIfcRoot>(kBearing)->getName()), u"Bearing");
    at<IFC::IfcProjectVirtual>(kProject)->setProjectName(u"Viaduct");
    // Neither a bearing in a property set nor a property set among the related objects is appended.
    auto* set = at<IFC::VirtualPropertySet>(kCommonProperties);
    set->addProperty(at(kBearing));
    set->addProperty(nullptr);
    EXPECT_EQ(at<IfcPropertySet>(kCommonProperties)->HasProperties.items.size(), 1u);
    EXPECT_EQ(set->takePropertyByName(u"load"), nullptr);
    EXPECT_EQ(set->takePropertyByName(u"Load"), at(kLoad));
    auto* relation = at<IFC::VirtualPropertyRelation>(kDefines);
    relation->addRelatedObject(at(kCommonProperties));
    relation->addRelatedObject(nullptr);
    relation->addRelatedObject(at(kConduit));
    std::deque<IFC::IfcEntity*> related;
    EXPECT_EQ(relation->collectRelatedObjects(related), 2);
    EXPECT_EQ(related.back(), at(kConduit));
    const std::string text = written();
    EXPECT_NE(text.find("=IFCPROJECT('0Project00000000000000',#16,'Viaduct',"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCRELDEFINESBYPROPERTIES('0Defines00000000000000',$,$,$,(#45,#46),"
                        "IFCPROPERTYSETDEFINITIONSET((#53,#54)));"),
              std::string::npos)
        << text;
    EXPECT_TRUE(undefinedReferences(text).empty()) << text;
}

}  // namespace
