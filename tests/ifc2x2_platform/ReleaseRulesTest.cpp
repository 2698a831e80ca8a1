// What is IFC2X2_PLATFORM's own among the enumerations: the three lists of this release alone (POLYGON where
// IFC2X2_FINAL has POLYGONAL, MOMENTORINERTIAUNIT, COLLAR second), the lists it reads through IFC2X2_FINAL's codecs,
// literals of the neighbouring releases as reading problems, and counts written as the numbers they are.
#include <string>

#include "ifc/core/IfcWriter.h"
#include "ifc/schemas/IFC2X2_PLATFORM/Classes.h"
#include "ifc2x2_platform/PlatformModel.h"

namespace {

using namespace IFC2X2_PLATFORM;

class Ifc2x2PlatformRules : public PlatformModel {};

TEST_F(Ifc2x2PlatformRules, ListsOfThisReleaseReadAndWriteTheirOwnLiterals) {
    read(kPlatformModel, "IFC2X2_PLATFORM");
    ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    EXPECT_EQ(at<IfcWallType>(44)->PredefinedType, 1);
    EXPECT_EQ(at<IfcMemberType>(43)->PredefinedType, 1);
    EXPECT_EQ(at<IfcDerivedUnit>(49)->UnitType, 21);
    // Read through IFC2X2_FINAL's codecs.
    EXPECT_EQ(at<IfcActorRole>(50)->Role, 15);
    EXPECT_EQ(at<IfcOwnerHistory>(5)->ChangeAction, 4);
    // The same ordinals in the neighbouring lists stand for other literals, or for none.
    EXPECT_EQ(IfcWriter::writeIfcWallTypeEnum_IFC2X2_PLATFORM(1), u".POLYGON.,");
    EXPECT_EQ(IfcWriter::writeIfcWallTypeEnum_IFC2X2_FINAL(1), u".POLYGONAL.,");
    EXPECT_EQ(IfcWriter::writeIfcMemberTypeEnum_IFC2X2_PLATFORM(1), u".COLLAR.,");
    EXPECT_EQ(IfcWriter::writeIfcMemberTypeEnum_IFC2X2_PLATFORM(10), u"$,");
    EXPECT_EQ(IfcWriter::writeIfcDerivedUnitEnum_IFC2X2_PLATFORM(21), u".MOMENTORINERTIAUNIT.,");
    EXPECT_EQ(IfcWriter::writeIfcRoleEnum_IFC2X2_FINAL(15), u".COMISSIONINGENGINEER.,");
    const std::string text = written();
    for (const char* literal : {",.POLYGON.);", ",.COLLAR.);", "(.COMISSIONINGENGINEER.,", ",.MOMENTORINERTIAUNIT.,"})
        EXPECT_NE(text.find(literal), std::string::npos) << literal << "\n" << text;
}

TEST_F(Ifc2x2PlatformRules, LiteralsOfTheNeighbouringReleasesAreReadingProblems) {
    const UnknownLiteral cases[] = {
        {"#1=IFCWALLTYPE('0000000000000000000001',$,$,$,$,$,$,$,$,.POLYGONAL.);\n",
         u"Enume IfcWallTypeEnum does not contain: \"POLYGONAL\"", ",.NOTDEFINED.);"},
        {"#1=IFCDERIVEDUNIT($,.MOMENTOFINERTIAUNIT.,$);\n",
         u"Enume IfcDerivedUnitEnum does not contain: \"MOMENTOFINERTIAUNIT\"", ",.USERDEFINED.,$);"},
        {"#1=IFCMEMBERTYPE('0000000000000000000001',$,$,$,$,$,$,$,$,.CHORD.);\n",
         u"Enume IfcMemberTypeEnum does not contain: \"CHORD\"", ",.NOTDEFINED.);"},
        {"#1=IFCACTORROLE(.COMMISSIONINGENGINEER.,$,$);\n",
         u"Enume IfcRoleEnum does not contain: \"COMMISSIONINGENGINEER\"", "(.USERDEFINED.,$,$);"},
    };
    for (const UnknownLiteral& literal : cases) expectUnknownLiteral("IFC2X2_PLATFORM", literal);
}

TEST_F(Ifc2x2PlatformRules, CountsAreWrittenAsNumbers) {
    read("#1=IFCQUANTITYCOUNT('Openings',$,$,3.);\n#2=IFCQUANTITYCOUNT('Area',$,$,2.5E+00);\n", "IFC2X2_PLATFORM");
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(at<IfcQuantityCount>(1)->CountValue.value, 3.0);
    const std::string text = written();
    EXPECT_NE(text.find("=IFCQUANTITYCOUNT('Openings',$,$,3);"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCQUANTITYCOUNT('Area',$,$,2.5"), std::string::npos) << text;
}

}  // namespace
