// What is IFC2X_FINAL's own: enumeration lists that hold a literal where other lists hold it elsewhere or not at all,
// values written as the release has them (derived attributes, counts, labels without a has-value flag, unit lists
// with members that could not be read), the generic interfaces of its units, a split that drops a covering, the
// FILE_SCHEMA names that reach the release, and a file of the release cut off inside an instance.
#include <filesystem>
#include <string>

#include "ifc/core/IfcWriter.h"
#include "ifc/schemas/IFC2X3/Classes.h"
#include "ifc/schemas/IFC2X_FINAL/Classes.h"
#include "ifc2x_final/Ifc2xFinalModel.h"
#include "schemas/TestFiles.h"

namespace {

using namespace IFC2X_FINAL;

class Ifc2xFinalRules : public Ifc2xFinalModel {};

TEST_F(Ifc2xFinalRules, OneLiteralHoldsTheOrdinalOfItsOwnList) {
    // CROSSFLOW is the second literal of the coil's flow arrangements, the fifth of the cooling tower types; STEAM
    // the sixth energy source.
    read(
        "#1=IFCCOIL('g000000000000000000001',$,$,$,$,$,$,$,.FLUIDFLOW.,.HEATING.,$,$,.CROSSFLOW.);\n"
        "#2=IFCCOOLINGTOWER('g000000000000000000002',$,$,$,$,$,$,$,.FLUIDFLOW.,$,$,.STEAM.,.CROSSFLOW.,(285.,300.));\n",
        "IFC2X_FINAL");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(at<IfcCoil>(1)->FlowArrangement.value, 1);
    EXPECT_EQ(at<IfcCoolingTower>(2)->CoolingTowerType, 4);
    EXPECT_EQ(at<IfcCoolingTower>(2)->PrimaryEnergySource.value, 5);
    EXPECT_EQ(IfcWriter::writeIfcCoilFlowArrangementEnum(4), u".OTHER.,");
    EXPECT_EQ(IfcWriter::writeIfcCoolingTowerTypeEnum_IFC2X_FINAL(1), u".CLOSEDTOWER.,");
    const std::string text = written();
    EXPECT_NE(text.find(",.HEATING.,$,$,.CROSSFLOW.);"), std::string::npos) << text;
    EXPECT_NE(text.find(",.STEAM.,.CROSSFLOW.,(285.,300.));"), std::string::npos) << text;
}

TEST_F(Ifc2xFinalRules, LiteralsOutsideTheListAreReadingProblems) {
    const UnknownLiteral cases[] = {
        // Other releases' covering types have MOLDING.
        {"#1=IFCCOVERING('g000000000000000000001',$,$,$,$,$,$,$,.MOLDING.);\n",
         u"Enume IfcCoveringTypeEnum does not contain: \"MOLDING\"", ",.NOTDEFINED.);"},
        // HAZARD belongs to the asset's risks, HAZARDS to the work order's.
        {"#1=IFCWORKORDER('g000000000000000000001',$,$,$,$,'1',$,$,$,$,$,$,$,$,$,'Fix',$,$,$,$,$,$,$,$,$,$,"
         ".REQUESTED.,(.HEALTHANDSAFETY.,.HAZARD.),(),$);\n",
         u"Enume IfcWorkOrderRiskTypeEnum does not contain: \"HAZARD\"", ",(.HEALTHANDSAFETY.,.NOTDEFINED.),"},
        {"#1=IFCASSET('g000000000000000000001',$,$,$,$,$,'A1',(.HAZARDS.),$,$,$,$,$,$,$,$,$,$,$,$,$,$);\n",
         u"Enume IfcRiskTypeEnum does not contain: \"HAZARDS\"", ",(.NOTDEFINED.),"},
        // The thermal load types end in OTHER, NOTKNOWN: the last one stands in.
        {"#1=IFCSPACETHERMALLOAD('g000000000000000000001',$,$,$,$,.UNSET.,.REQUIREMENT.,.T.,.LOSS.,$,$,$);\n",
         u"Enume IfcThermalLoadTypeEnum does not contain: \"UNSET\"", ",.NOTKNOWN.,.REQUIREMENT.,"},
        // A list whose name has no "Enum" at its end.
        {"#1=IFCRELUSESRESOURCE('g000000000000000000001',$,$,$,(),$,$,$,$,$,.MULTIPLY.,$,$);\n",
         u"Enume IfcMultiplierOrDivider does not contain: \"MULTIPLY\"", ",.DIVIDER.,"},
    };
    for (const UnknownLiteral& literal : cases) expectUnknownLiteral("IFC2X_FINAL", literal);
}

TEST_F(Ifc2xFinalRules, ValuesAreWrittenAsTheReleaseHasThem) {
    struct Case {
        const char* line;  // as read, numbered from #100 and referring to the building's instances
        const char* written;
    };
    const Case cases[] = {
        // A count is a number without a decimal point; a length keeps its point.
        {"#100=IFCPROPERTYSINGLEVALUE('Count',$,IFCCOUNTMEASURE(12.),$);",
         "=IFCPROPERTYSINGLEVALUE('Count',$,IFCCOUNTMEASURE(12),$);"},
        {"#101=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(12.),$);",
         "=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(12.),$);"},
        // The method of measurement is a label without a has-value flag: unset, it is the empty text.
        {"#102=IFCELEMENTQUANTITY('g000000000000000000102',#5,'Q',$,$,(#67));",
         "=IFCELEMENTQUANTITY('g000000000000000000102',#,'Q',$,'',(#));"},
        // Derived attributes are written "*" whatever the file gave.
        {"#103=IFCSIUNIT(#9,.AREAUNIT.,$,.SQUARE_METRE.);", "=IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.);"},
        {"#104=IFCORIENTEDEDGE(#61,#62,#63,.T.);", "=IFCORIENTEDEDGE(*,*,#,.T.);"},
        {"#105=IFCSURFACERENDERINGPROPERTIES('Use',(1.,1.,1.),0.,(0.,0.,1.),5.E-01,$,1.,$);",
         "=IFCSURFACERENDERINGPROPERTIES('Use',*,0.,(0.,0.,1.),5.E-01,$,1.,$);"},
        // A unit that the file does not define is left out of the list: "*" is no member.
        {"#106=IFCUNITASSIGNMENT((#6,#99,#8));", "=IFCUNITASSIGNMENT((#,#));"},
    };
    std::string data = kBuilding;
    for (const Case& c : cases) data += std::string(c.line) + "\n";
    // The unit the file does not define is reported; the user goes on.
    answers = {true};
    read(data, "IFC2X_FINAL");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_EQ(messages,
              std::vector<std::u16string>{u"#106 refers to #99, which the file does not define (1 reference)"});
    const std::string text = withoutNumbers(written());
    for (const Case& c : cases) EXPECT_NE(text.find(c.written), std::string::npos) << c.written << "\n" << text;
}

TEST_F(Ifc2xFinalRules, UnitsAndTheProjectThroughTheGenericInterfaces) {
    read(kBuilding, "IFC2X_FINAL");
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(at<IFC::IfcUnit>(8)->getUnitName(), u"pieces");
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitName(), u".MILLI.,.METRE.,");
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitTypeText(), u".LENGTHUNIT.,");
    EXPECT_NE(at<IFC::VirtualIfcUnitAssignment>(7), nullptr);
    EXPECT_NE(at<IFC::VirtualIfcProduct>(20), nullptr);
    EXPECT_EQ(std::string(at<IFC::VirtualIfcRoot>(20)->getGlobalId()), "g000000000000000000020");
    at<IFC::IfcProjectVirtual>(13)->setProjectName(u"Renamed");
    const std::string text = withoutNumbers(written());
    EXPECT_NE(text.find("=IFCPROJECT('g000000000000000000013',#,'Renamed',$,$,'Long name',"), std::string::npos)
        << text;
}

TEST_F(Ifc2xFinalRules, ASplitWithoutTheCoveringDropsTheRelationThatCoversTheWall) {
    read(kBuilding, "IFC2X_FINAL");
    ASSERT_TRUE(messages.empty());
    // The wall with the structure above it, as an export of the wall keeps them.
    mark([this](IFC::IfcEntity& entity) { return &entity == at(20) || &entity == at(16) || &entity == at(14); });
    for (std::int32_t removed : {21, 22}) EXPECT_EQ(at(removed)->id, -9) << "#" << removed;
    for (std::int32_t kept : {5, 13, 23, 27, 48}) EXPECT_NE(at(kept)->id, -9) << "#" << kept;
    const std::string text = withoutNumbers(written("split.ifc"));
    EXPECT_EQ(text.find("IFCCOVERING("), std::string::npos) << text;
    EXPECT_EQ(text.find("IFCRELCOVERSBLDGELEMENTS("), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCRELCONTAINEDINSPATIALSTRUCTURE('g000000000000000000023',#,$,$,(#),#);"), std::string::npos)
        << text;
    expectSoundOutput("split.ifc");
}

TEST_F(Ifc2xFinalRules, SchemaNamesThatReachTheRelease) {
    const std::string wall = "#1=IFCWALLSTANDARDCASE('g000000000000000000001',$,'W',$,$,$,$,$);\n";
    for (const char* name : {"IFC2X_FINAL", "IFC2X", "IFC2X2", "ifc2x_final"}) {
        read(wall, name);
        EXPECT_NE(at<IFC2X_FINAL::IfcWallStandardCase>(1), nullptr) << name;
    }
    // IFC2X3's corrigendum is IFC2X3, not an IFC2x file.
    read(wall, "IFC2X3_TC1");
    EXPECT_EQ(at<IFC2X_FINAL::IfcWallStandardCase>(1), nullptr);
    EXPECT_NE(at<IFC2X3::IfcWallStandardCase>(1), nullptr);
}

TEST_F(Ifc2xFinalRules, AFileCutOffInsideAnInstanceIsReportedWhereItEnds) {
    const std::filesystem::path path = testFilePath("IFC2X_FINAL__FJK-Project-Final.ifc");
    if (path.empty()) GTEST_SKIP() << "no shared test data";
    // Going on past every problem still ends at the cut.
    IfcParser::ignoreErrors = false;
    answers = {true, true};
    readPath(path.u16string());
    EXPECT_EQ(model->parser->status, IfcParser::kFailed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"It ends inside entity #2421."), std::u16string::npos);
}

}  // namespace
