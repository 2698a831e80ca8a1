// The IFC2X2_PLATFORM classes on representative instances: type names, supertype chains, the records their references
// give the marking, their orphan rules, each line written back as it was read, and the attributes the schema derives
// written "*". Also the registry and the generic interfaces the release's classes carry.
#include <deque>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X2_PLATFORM/Classes.h"
#include "ifc2x2_platform/PlatformModel.h"
#include "schemas/FactoryChecks.h"

namespace {

using namespace IFC2X2_PLATFORM;

using TypeTest = bool (*)(const IFC::IfcEntity*);
template <class T>
bool isA(const IFC::IfcEntity* entity) {
    return dynamic_cast<const T*>(entity) != nullptr;
}

// The source text of an instance line with its number and every reference reduced to "#".
std::string withoutNumbers(const std::string& line) {
    static const std::regex number("#[0-9]+");
    return std::regex_replace(line, number, "#");
}

std::set<std::string> linesOf(const std::string& text) {
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(withoutNumbers(text.substr(start, end - start)));
    return lines;
}

struct Record {
    std::int32_t number;  // 0: a value written in place, such as IFCLENGTHMEASURE(240.)
    bool weak;
    bool looseMember;
};

// The instances removed, and whether the instance is orphaned then.
struct Removal {
    std::vector<std::int32_t> removed;
    bool orphaned;
};

struct Row {
    std::int32_t number;
    const char16_t* typeName;
    // The class's supertypes, nearest first.
    std::vector<TypeTest> supertypes;
    std::vector<Record> records;
    // With nothing removed no instance is orphaned.
    std::vector<Removal> removals;
};

const std::vector<TypeTest> kBuildingElementType = {&isA<IfcBeamAndColumnType>, &isA<IfcBuildingElementType>,
                                                    &isA<IfcElementType>,       &isA<IfcTypeProduct>,
                                                    &isA<IfcTypeObject>,        &isA<IfcPropertyDefinition>,
                                                    &isA<IfcRoot>};
const std::vector<TypeTest> kProfile = {&isA<IfcParameterizedProfileDef>, &isA<IfcProfileDef>};
const std::vector<TypeTest> kProduct = {&isA<IfcProduct>, &isA<IfcObject>, &isA<IfcRoot>};

const Row kRows[] = {
    // A mandatory owner history, user and application: every walk follows them.
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}, {}},
    // Dimensions is derived: "*" reads as no reference.
    {6, u"IfcSIUnit", {&isA<IfcNamedUnit>}, {}, {}},
    {7, u"IfcUnitAssignment", {}, {{6, true, true}}, {{{6}, true}}},
    {11, u"IfcGeometricRepresentationSubContext", {&isA<IfcGeometricRepresentationContext>,
                                                   &isA<IfcRepresentationContext>},
     {{10, false, false}}, {}},
    {12, u"IfcProject", {&isA<IfcObject>, &isA<IfcRoot>}, {{5, false, false}, {10, true, false}, {7, false, false}},
     {{{10}, true}}},
    {17, u"IfcOrientedEdge", {&isA<IfcEdge>, &isA<IfcTopologicalRepresentationItem>, &isA<IfcRepresentationItem>},
     {{16, false, false}}, {}},
    {18, u"IfcQuantityLength", {&isA<IfcPhysicalQuantity>}, {{6, true, false}}, {}},
    {20, u"IfcPropertySingleValue", {&isA<IfcSimpleProperty>, &isA<IfcProperty>}, {{0, false, false}, {6, true, false}},
     {}},
    {21, u"IfcPropertySet", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {19, true, false}}, {{{19}, true}}},
    {22, u"IfcWallStandardCase", {&isA<IfcWall>, &isA<IfcBuildingElement>, &isA<IfcElement>, &isA<IfcProduct>,
                                  &isA<IfcObject>, &isA<IfcRoot>},
     {{5, false, false}, {47, true, false}}, {}},
    // Orphaned when either list has no live member left.
    {24, u"IfcRelOverridesProperties", {&isA<IfcRelDefinesByProperties>, &isA<IfcRelDefines>, &isA<IfcRelationship>,
                                        &isA<IfcRoot>},
     {{5, false, false}, {22, true, false}, {23, true, false}, {21, false, false}, {20, true, false}},
     {{{22}, false}, {{22, 23}, true}, {{20}, true}}},
    {27, u"IfcCraneRailAShapeProfileDef", kProfile, {{26, false, false}}, {}},
    {28, u"IfcCraneRailFShapeProfileDef", kProfile, {{26, false, false}}, {}},
    // A composite of fewer than two profiles is no composite.
    {29, u"IfcCompositeProfileDef", {&isA<IfcProfileDef>}, {{27, true, false}, {28, true, false}}, {{{27}, true}}},
    // Trimmed at two points: each set needs its member.
    {31, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>, &isA<IfcCurve>, &isA<IfcGeometricRepresentationItem>,
                              &isA<IfcRepresentationItem>},
     {{30, false, false}, {25, true, true}, {32, true, true}}, {{{25}, true}, {{32}, true}}},
    // Trimmed at parameter values, written in place.
    {45, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>}, {{30, false, false}, {0, true, true}, {0, true, true}}, {}},
    {34, u"IfcPolyline", {&isA<IfcBoundedCurve>}, {{25, true, false}, {32, true, false}}, {{{32}, true}}},
    // U and V axes are mandatory lists; the W axes an optional one.
    {37, u"IfcGrid", kProduct, {{5, false, false}, {33, true, false}, {35, true, false}}, {{{33}, true}, {{35}, true}}},
    {38, u"IfcGrid", kProduct, {{5, false, false}, {33, true, false}, {35, true, false}, {36, true, true}},
     {{{36}, false}, {{35}, true}}},
    // The references first, then the owner, then the editors.
    {41, u"IfcDocumentInformation", {},
     {{39, true, true}, {40, true, true}, {3, true, false}, {1, true, false}, {2, true, false}}, {}},
    {42, u"IfcBeamType", kBuildingElementType, {{5, false, false}}, {}},
    {43, u"IfcMemberType", kBuildingElementType, {{5, false, false}}, {}},
    {44, u"IfcWallType", {&isA<IfcBuildingElementType>, &isA<IfcTypeObject>}, {{5, false, false}}, {}},
    {49, u"IfcDerivedUnit", {}, {{48, true, false}}, {{{48}, true}}},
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
    for (const Row& row : kRows) {
        SCOPED_TRACE("#" + std::to_string(row.number));
        IFC::IfcEntity* entity = at(row.number);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(std::u16string(entity->getTypeName()), row.typeName);
        EXPECT_TRUE(entity->isEntity());
        for (std::size_t i = 0; i < row.supertypes.size(); ++i) EXPECT_TRUE(row.supertypes[i](entity)) << i;
        ReferenceList references;
        entity->collectReferences(references);
        ASSERT_EQ(references.size(), row.records.size());
        for (std::size_t i = 0; i < references.size(); ++i) {
            const Record& expected = row.records[i];
            if (expected.number == 0)
                EXPECT_TRUE(references[i].entity->isInline) << "record " << i;
            else
                EXPECT_EQ(references[i].entity, at(expected.number)) << "record " << i;
            EXPECT_EQ(references[i].weak, expected.weak) << "record " << i;
            EXPECT_EQ(references[i].looseMember, expected.looseMember) << "record " << i;
        }
        EXPECT_FALSE(entity->isOrphaned());
        for (const Removal& removal : row.removals) {
            for (std::int32_t number : removal.removed) at(number)->id = -9;
            EXPECT_EQ(entity->isOrphaned(), removal.orphaned) << "#" << removal.removed[0] << " removed";
            for (std::int32_t number : removal.removed) at(number)->id = number;
        }
    }
}

TEST_F(Ifc2x2PlatformClasses, EveryLineIsWrittenBackAsItWasRead) {
    const std::set<std::string> lines = linesOf(written());
    for (const std::string& line : linesOf(kPlatformModel)) EXPECT_TRUE(lines.count(line)) << line;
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
            EXPECT_TRUE(linesOf(written()).count(withoutNumbers("#1=" + std::string(expected) + ";"))) << given;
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
    EXPECT_TRUE(std::regex_search(text, std::regex("=IFCPROJECT\\('0000000000000000000012',#[0-9]+,'Renamed',")))
        << text;
}

}  // namespace
