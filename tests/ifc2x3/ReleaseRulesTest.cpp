// What is IFC2X3's own: enumeration lists it borrows from IFC2X2_FINAL or holds under its own name, the mandatory
// owner history that a split keeps with its user and application (also one that a dropped object shares), splits
// written plain and zipped, unit lists with members that could not be read, and sound properties, which go with
// their last sound value.
#include <string>

#include "ifc/core/IfcWriter.h"
#include "ifc/schemas/IFC2X3/Classes.h"
#include "ifc2x3/Ifc2x3Model.h"

namespace {

using namespace IFC2X3;

class Ifc2x3Rules : public Ifc2x3Model {};

TEST_F(Ifc2x3Rules, ListsOfThisReleaseReadAndWriteTheirOwnLiterals) {
    read(kBuilding, "IFC2X3");
    ASSERT_TRUE(messages.empty());
    // Ordinals of this release's lists, which differ from the later releases' for the same literal.
    EXPECT_EQ(at<IfcWallType>(21)->PredefinedType, 3);
    EXPECT_EQ(at<IfcOwnerHistory>(5)->ChangeAction, 4);
    EXPECT_EQ(at<IfcTransportElement>(22)->OperationType.value, 1);
    EXPECT_EQ(IfcWriter::writeIfcWallTypeEnum_IFC2X3(3), u".ELEMENTEDWALL.,");
    EXPECT_EQ(IfcWriter::writeIfcWallTypeEnum(3), u".PLUMBINGWALL.,");
    EXPECT_EQ(IfcWriter::writeIfcChangeActionEnum_IFC2X2_FINAL(4), u".MODIFIEDADDED.,");
    EXPECT_EQ(IfcWriter::writeIfcChangeActionEnum(4), u".NOTDEFINED.,");
    EXPECT_EQ(IfcWriter::writeIfcSpaceTypeEnum_IFC2X3(0), u".USERDEFINED.,");
    const std::string text = written();
    EXPECT_NE(text.find(",.ELEMENTEDWALL.);"), std::string::npos) << text;
    EXPECT_NE(text.find(",.MODIFIEDADDED.,"), std::string::npos) << text;
}

TEST_F(Ifc2x3Rules, LiteralsOfLaterReleasesAreReadingProblems) {
    const UnknownLiteral cases[] = {
        {"#1=IFCWALLTYPE('g000000000000000000001',$,$,$,$,$,$,$,$,.SOLIDWALL.);\n",
         u"Enume IfcWallTypeEnum does not contain: \"SOLIDWALL\"", ",.NOTDEFINED.);"},
        {"#1=IFCTRANSPORTELEMENT('g000000000000000000001',$,$,$,$,$,$,$,.CRANEWAY.,$,$);\n",
         u"Enume IfcTransportElementTypeEnum does not contain: \"CRANEWAY\"", ",.NOTDEFINED.,$,$);"},
        {"#1=IFCOWNERHISTORY($,$,$,.NOTDEFINED.,$,$,$,0);\n",
         u"Enume IfcChangeActionEnum does not contain: \"NOTDEFINED\"", ",.MODIFIEDDELETED.,"},
    };
    for (const UnknownLiteral& literal : cases) expectUnknownLiteral("IFC2X3", literal);
}

TEST_F(Ifc2x3Rules, ASplitKeepsTheOwnerHistoryWithItsUserAndApplication) {
    read(kBuilding, "IFC2X3");
    // The wall and the storey above it, as an export of the wall keeps them.
    mark([this](IFC::IfcEntity& entity) { return &entity == at(17) || &entity == at(14); });
    EXPECT_GT(at(5)->id, -9);
    for (std::int32_t removed : {19, 22}) EXPECT_EQ(at(removed)->id, -9) << "#" << removed;
    const std::string text = written("split.ifc");
    const std::map<std::string, int> counts = instanceCounts(text);
    for (const char* kept : {"IFCOWNERHISTORY", "IFCPERSONANDORGANIZATION", "IFCPERSON", "IFCORGANIZATION",
                             "IFCAPPLICATION", "IFCPROJECT", "IFCBUILDINGSTOREY"})
        EXPECT_EQ(counts.count(kept) ? counts.at(kept) : 0, 1) << kept;
    EXPECT_EQ(counts.at("IFCWALLSTANDARDCASE"), 1);
    EXPECT_FALSE(counts.count("IFCTRANSPORTELEMENT"));
    EXPECT_NE(text.find("=IFCWALLSTANDARDCASE('g000000000000000000017',#"), std::string::npos) << text;
    EXPECT_NE(text.find(",.MODIFIEDADDED.,"), std::string::npos) << text;
    expectSoundOutput("split.ifc");
}

TEST_F(Ifc2x3Rules, AZippedSplitReadsBackWithWhatWasKept) {
    read(kBuilding, "IFC2X3");
    mark([this](IFC::IfcEntity& entity) { return &entity == at(17) || &entity == at(14); });
    std::map<std::u16string, int> kept;
    for (auto [number, entity] : model->getEntityMap())
        if (entity->id != -9) ++kept[entity->getTypeName()];
    const std::u16string path = (folder / "split.ifczip").u16string();
    ASSERT_TRUE(IfcModel::writeFile(path));
    messages.clear();
    readPath(path);
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    std::map<std::u16string, int> read;
    for (auto [number, entity] : model->getEntityMap()) ++read[entity->getTypeName()];
    EXPECT_EQ(read, kept);
    EXPECT_EQ(read[u"IfcOwnerHistory"], 1);
    EXPECT_EQ(read[u"IfcWallStandardCase"], 1);
}

TEST_F(Ifc2x3Rules, UnitListMembersThatCouldNotBeReadAreNeverFollowed) {
    // The owner history of the building, then units, a project and a storey holding a wall. #98 and #99 are not
    // defined: reported, and the user goes on.
    answers = {true};
    read(kBuilding.substr(0, kBuilding.find("#6=")) +
             "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
             "#7=IFCUNITASSIGNMENT(($,#6,#99));\n"
             "#8=IFCUNITASSIGNMENT(($,#98));\n"
             "#9=IFCUNITASSIGNMENT(());\n"
             "#10=IFCCARTESIANPOINT((0.,0.,0.));\n"
             "#11=IFCAXIS2PLACEMENT3D(#10,$,$);\n"
             "#12=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#11,$);\n"
             "#13=IFCPROJECT('g000000000000000000013',#5,'P',$,$,$,$,(#12),#7);\n"
             "#14=IFCBUILDINGSTOREY('g000000000000000000014',#5,'S',$,$,$,$,$,.ELEMENT.,$);\n"
             "#15=IFCRELAGGREGATES('g000000000000000000015',#5,$,$,#13,(#14));\n"
             "#16=IFCWALL('g000000000000000000016',#5,'W',$,$,$,$,$);\n"
             "#17=IFCRELCONTAINEDINSPATIALSTRUCTURE('g000000000000000000017',#5,$,$,(#16),#14);\n",
         "IFC2X3");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_EQ(messages,
              std::vector<std::u16string>{u"#7 refers to #99, which the file does not define (2 references)"});
    auto* units = at<IfcUnitAssignment>(7);
    ASSERT_NE(units, nullptr);
    // The members stay in their places; those that could not be read are null.
    ASSERT_EQ(units->Units.items.size(), 3u);
    EXPECT_EQ(units->Units.items[0], nullptr);
    EXPECT_EQ(units->Units.items[2], nullptr);
    EXPECT_FALSE(units->isOrphaned());
    EXPECT_TRUE(at(8)->isOrphaned());
    EXPECT_TRUE(at(9)->isOrphaned());
    at(6)->id = -9;
    EXPECT_TRUE(units->isOrphaned());
    at(6)->id = 6;
    ReferenceList references;
    units->collectReferences(references);
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[1].entity, at(6));
    // The marking and the writer pass over them: the unit is written once, the null members not at all.
    mark([](IFC::IfcEntity&) { return true; });
    const std::string text = written("units.ifc");
    EXPECT_NE(text.find("=IFCUNITASSIGNMENT((#1));"), std::string::npos) << text;
    EXPECT_EQ(instanceCounts(text).at("IFCSIUNIT"), 1);
    EXPECT_EQ(instanceCounts(text).at("IFCUNITASSIGNMENT"), 1);
    expectSoundOutput("units.ifc");
}

TEST_F(Ifc2x3Rules, AnElementOutsideTheSpatialStructureKeepsTheProjectAndItsUnits) {
    // The proxy stands in no storey: nothing links it to the project. A unit that depends on the context names
    // itself.
    read(kBuilding +
             "#37=IFCBUILDINGELEMENTPROXY('g000000000000000000037',#5,'Loose',$,$,$,$,$,$);\n"
             "#38=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
             "#39=IFCCONTEXTDEPENDENTUNIT(#38,.USERDEFINED.,'pieces');\n",
         "IFC2X3");
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(at<IFC::IfcUnit>(39)->getUnitName(), u"pieces");
    EXPECT_EQ(at<IFC::IfcUnit>(39)->getUnitTypeText(), u".USERDEFINED.,");
    mark([this](IFC::IfcEntity& entity) { return &entity == at(37); });
    const std::string text = written("loose.ifc");
    const std::map<std::string, int> counts = instanceCounts(text);
    for (const char* kept : {"IFCBUILDINGELEMENTPROXY", "IFCPROJECT", "IFCUNITASSIGNMENT", "IFCSIUNIT",
                             "IFCGEOMETRICREPRESENTATIONCONTEXT", "IFCOWNERHISTORY"})
        EXPECT_EQ(counts.count(kept), 1u) << kept << "\n" << text;
    for (const char* dropped : {"IFCWALLSTANDARDCASE", "IFCBUILDINGSTOREY", "IFCRELAGGREGATES"})
        EXPECT_EQ(counts.count(dropped), 0u) << dropped << "\n" << text;
    expectSoundOutput("loose.ifc");
}

TEST_F(Ifc2x3Rules, RealsWithoutADigitBeforeThePointAreReadAndWrittenPlainly) {
    read(kBuilding + "#37=IFCDIRECTION((.4142,-.5,+.25E1));\n", "IFC2X3");
    ASSERT_TRUE(messages.empty());
    const auto* direction = at<IfcDirection>(37);
    ASSERT_EQ(direction->DirectionRatios.items.size(), 3u);
    EXPECT_EQ(direction->getDirectionRatios().x, 0.4142);
    EXPECT_EQ(direction->getDirectionRatios().y, -0.5);
    EXPECT_EQ(direction->getDirectionRatios().z, 2.5);
    const std::string text = written();
    EXPECT_NE(text.find("=IFCDIRECTION((4.142E-01,-5.E-01,2.5E+00));"), std::string::npos) << text;
}

TEST_F(Ifc2x3Rules, SoundPropertiesGoWithTheirLastSoundValue) {
    // SoundValues is a mandatory LIST [1:8]: without a live value the properties would be written invalid.
    read(kBuilding + "#37=IFCSOUNDPROPERTIES('g000000000000000000037',#5,$,$,.F.,$,());\n", "IFC2X3");
    ASSERT_TRUE(messages.empty());
    EXPECT_FALSE(at(27)->isOrphaned());
    EXPECT_TRUE(at(37)->isOrphaned());
    at(26)->id = -9;
    EXPECT_TRUE(at(27)->isOrphaned());
    at(26)->id = 26;
    // Kept whole, the model keeps the properties with a value and drops the empty ones.
    mark([](IFC::IfcEntity&) { return true; });
    const std::string text = written();
    EXPECT_EQ(instanceCounts(text).at("IFCSOUNDPROPERTIES"), 1) << text;
    EXPECT_EQ(text.find("=IFCSOUNDPROPERTIES('g000000000000000000037',#"), std::string::npos) << text;
    expectSoundOutput("out.ifc");
}

TEST_F(Ifc2x3Rules, AnOwnerHistoryOfADroppedObjectStaysForTheKeptObjectsThatNameIt) {
    // W3 goes; its owner history also stands in a property set of W1, which stays.
    read(kBuilding +
             "#40=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
             "#41=IFCWALLSTANDARDCASE('g000000000000000000041',#40,'W3',$,$,#18,$,$);\n"
             "#42=IFCRELCONTAINEDINSPATIALSTRUCTURE('g000000000000000000042',#40,$,$,(#41),#14);\n"
             "#43=IFCPROPERTYSINGLEVALUE('b',$,IFCLABEL('y'),$);\n"
             "#44=IFCPROPERTYSET('g000000000000000000044',#40,'Pset2',$,(#43));\n"
             "#45=IFCRELDEFINESBYPROPERTIES('g000000000000000000045',#40,$,$,(#17),#44);\n",
         "IFC2X3");
    ASSERT_TRUE(messages.empty());
    mark([this](IFC::IfcEntity& entity) { return &entity == at(17) || &entity == at(14); });
    for (std::int32_t removed : {41, 42}) EXPECT_EQ(at(removed)->id, -9) << "#" << removed;
    for (std::int32_t kept : {40, 43, 44, 45}) EXPECT_NE(at(kept)->id, -9) << "#" << kept;
    const std::string text = written("split.ifc");
    EXPECT_EQ(instanceCounts(text).at("IFCOWNERHISTORY"), 2);
    EXPECT_NE(text.find("=IFCPROPERTYSET('g000000000000000000044',#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCRELDEFINESBYPROPERTIES('g000000000000000000045',#"), std::string::npos) << text;
    EXPECT_EQ(text.find("'W3'"), std::string::npos) << text;
    expectSoundOutput("split.ifc");
}

}  // namespace
