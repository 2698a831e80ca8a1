// The IFC2X3 classes on representative instances: type names, supertype chains, the records their references give
// the marking, their orphan rules, and each line written back as it was read. Also the registry and the generic
// interfaces the release's classes carry.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC2X3/Classes.h"
#include "ifc2x3/Ifc2x3Model.h"
#include "schemas/FactoryChecks.h"

namespace {

using namespace IFC2X3;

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

std::set<std::string> writtenLines(const std::string& text) {
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(withoutNumbers(text.substr(start, end - start)));
    return lines;
}

struct Record {
    std::int32_t number;
    bool weak;
    bool looseMember;
};

struct Row {
    std::int32_t number;
    const char16_t* typeName;
    // The class's supertypes, nearest first.
    std::vector<TypeTest> supertypes;
    std::vector<Record> records;
    // The members of the list the orphan rule may count, and whether the instance is orphaned with none, the
    // first, and all of them removed.
    std::vector<std::int32_t> members;
    bool none, first, all;
};

const std::vector<TypeTest> kRoot = {&isA<IfcRoot>};
const std::vector<TypeTest> kProduct = {&isA<IfcProduct>, &isA<IfcObject>, &isA<IfcObjectDefinition>, &isA<IfcRoot>};

const Row kRows[] = {
    // A mandatory owner history, user and application: every walk follows them.
    {5, u"IfcOwnerHistory", {}, {{3, false, false}, {4, false, false}}, {}, false, false, false},
    {3, u"IfcPersonAndOrganization", {}, {{1, false, false}, {2, false, false}}, {}, false, false, false},
    {17, u"IfcWallStandardCase",
     {&isA<IfcWall>, &isA<IfcBuildingElement>, &isA<IfcElement>, &isA<IfcProduct>, &isA<IfcObject>,
      &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {18, true, false}}, {}, false, false, false},
    {14, u"IfcBuildingStorey", {&isA<IfcSpatialStructureElement>, &isA<IfcProduct>, &isA<IfcObject>,
                                &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {15, true, false}}, {}, false, false, false},
    // The contexts are a mandatory SET [1:?] in this release: a project without a live one is orphaned.
    {11, u"IfcProject", {&isA<IfcObject>, &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {10, true, false}, {7, false, false}}, {10}, false, true, true},
    {7, u"IfcUnitAssignment", {}, {{6, true, true}}, {6}, false, true, true},
    {20, u"IfcRelContainedInSpatialStructure", {&isA<IfcRelConnects>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {19, true, false}, {14, false, false}}, {17, 19}, false, false, true},
    {16, u"IfcRelAggregates", {&isA<IfcRelDecomposes>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {11, false, false}, {14, true, false}}, {14}, false, true, true},
    {25, u"IfcRelDefinesByProperties", {&isA<IfcRelDefines>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {24, false, false}}, {17}, false, true, true},
    {24, u"IfcPropertySet", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {23, true, false}}, {23}, false, true, true},
    // SoundValues is a mandatory LIST [1:8]: the properties go with their last value.
    {27, u"IfcSoundProperties", {&isA<IfcPropertySetDefinition>, &isA<IfcPropertyDefinition>, &isA<IfcRoot>},
     {{5, false, false}, {26, true, false}}, {26}, false, true, true},
    {30, u"IfcTrimmedCurve", {&isA<IfcBoundedCurve>, &isA<IfcCurve>, &isA<IfcGeometricRepresentationItem>,
                              &isA<IfcRepresentationItem>},
     {{28, false, false}, {8, true, true}, {29, true, true}}, {8, 29}, false, true, true},
    {21, u"IfcWallType", {&isA<IfcBuildingElementType>, &isA<IfcElementType>, &isA<IfcTypeProduct>,
                          &isA<IfcTypeObject>, &isA<IfcObjectDefinition>, &isA<IfcRoot>},
     {{5, false, false}}, {}, false, false, false},
    {22, u"IfcTransportElement", {&isA<IfcElement>, &isA<IfcProduct>, &isA<IfcObject>, &isA<IfcRoot>},
     {{5, false, false}}, {}, false, false, false},
    {31, u"IfcPixelTexture", {&isA<IfcSurfaceTexture>}, {}, {}, false, false, false},
    {32, u"IfcMaterialLayerSetUsage", {&isA<IfcMaterialSelect>}, {{33, false, false}}, {}, false, false, false},
    {35, u"IfcRelAssociatesMaterial", {&isA<IfcRelAssociates>, &isA<IfcRelationship>, &isA<IfcRoot>},
     {{5, false, false}, {17, true, false}, {32, false, false}}, {17}, false, true, true},
};

class Ifc2x3Classes : public Ifc2x3Model {};

TEST_F(Ifc2x3Classes, RepresentativeClasses) {
    read(kBuilding, "IFC2X3");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    for (const Row& row : kRows) {
        IFC::IfcEntity* entity = at(row.number);
        ASSERT_NE(entity, nullptr) << "#" << row.number;
        EXPECT_EQ(std::u16string(entity->getTypeName()), row.typeName) << "#" << row.number;
        EXPECT_TRUE(entity->isEntity());
        for (std::size_t i = 0; i < row.supertypes.size(); ++i)
            EXPECT_TRUE(row.supertypes[i](entity)) << "#" << row.number << " supertype " << i;
        ReferenceList references;
        entity->collectReferences(references);
        ASSERT_EQ(references.size(), row.records.size()) << "#" << row.number;
        for (std::size_t i = 0; i < references.size(); ++i) {
            const Record& expected = row.records[i];
            EXPECT_EQ(references[i].entity, at(expected.number)) << "#" << row.number << " record " << i;
            EXPECT_EQ(references[i].weak, expected.weak) << "#" << row.number << " record " << i;
            EXPECT_EQ(references[i].looseMember, expected.looseMember) << "#" << row.number << " record " << i;
        }
        for (const auto& [removed, orphaned] : {std::pair<std::size_t, bool>{0, row.none}, {1, row.first},
                                                {row.members.size(), row.all}}) {
            for (std::size_t i = 0; i < row.members.size(); ++i) at(row.members[i])->id = i < removed ? -9 : 1;
            EXPECT_EQ(entity->isOrphaned(), orphaned) << "#" << row.number << " with " << removed << " removed";
        }
        for (std::int32_t member : row.members) at(member)->id = member;
    }
}

TEST_F(Ifc2x3Classes, EveryLineIsWrittenBackAsItWasRead) {
    read(kBuilding, "IFC2X3");
    const std::set<std::string> lines = writtenLines(written());
    std::size_t start = 0;
    for (std::size_t end; (end = kBuilding.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = withoutNumbers(kBuilding.substr(start, end - start));
        EXPECT_TRUE(lines.count(line)) << line;
    }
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
    EXPECT_TRUE(std::regex_search(text, std::regex("=IFCPROJECT\\('g000000000000000000011',#[0-9]+,'Renamed',")))
        << text;
}

}  // namespace
