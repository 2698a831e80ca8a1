// What is IFC2X2_FINAL's own: the release chosen by its FILE_SCHEMA name in any case, its own spelling of one class,
// and the enumeration lists where it differs from IFC4X1, with the literals they lack as reading problems.
#include <string>

#include "ifc/core/IfcWriter.h"
#include "ifc/schemas/IFC2X2_FINAL/Classes.h"
#include "ifc2x2_final/Ifc2x2FinalBuilding.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC2X2_FINAL;

// Adds nothing to SchemaFixture; each test reads its own text and checks the parser status, the
// messages and the instances.
class Ifc2x2FinalRules : public SchemaFixture {};

TEST_F(Ifc2x2FinalRules, TheFileSchemaNamesTheReleaseInAnyCase) {
    // Both spellings differ from the upper-case name, so each pass shows that the FILE_SCHEMA
    // match ignores case; the building must parse with no messages and #74 must come back as this
    // release's IfcTextStyle.
    for (const char* name : {"IFC2X2_Final", "ifc2x2_final"}) {
        read(kIfc2x2FinalBuilding, name);
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << name;
        EXPECT_TRUE(messages.empty()) << name;
        EXPECT_NE(at<IfcTextStyle>(74), nullptr) << name;
    }
}

TEST_F(Ifc2x2FinalRules, TheUsualSpellingOfTheExternalSurfaceStyleIsNoClassOfThisRelease) {
    // This release has no class of that name, so the whole read fails, and the first message names
    // the entity as the file wrote it.
    read("#1=IFCEXTERNALLYDEFINEDSURFACESTYLE('styles.lib','BRICK-01',$);\n", "IFC2X2_FINAL");
    EXPECT_EQ(model->parser->status, IfcParser::kFailed);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], u"Entity named: IFCEXTERNALLYDEFINEDSURFACESTYLE not found");
}

TEST_F(Ifc2x2FinalRules, ListsOfThisReleaseReadAndWriteTheirOwnOrder) {
    const std::string lines =
        // The schema's own spelling of the commissioning engineer.
        "#1=IFCACTORROLE(.COMISSIONINGENGINEER.,$,$);\n"
        // IFC4X1 has these literals in another order.
        "#2=IFCTENDON('0Tendon000000000000000',$,$,$,$,$,$,$,$,.STRAND.,12.,100.,$,$,$,$,$);\n"
        "#3=IFCDAMPERTYPE('0DamperType00000000000',$,$,$,$,$,$,$,$,.BACKDRAFTDAMPER.);\n"
        // The last literal of the currencies.
        "#4=IFCMONETARYUNIT(.NOK.);\n";
    read(lines, "IFC2X2_FINAL");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(at<IfcActorRole>(1)->Role, 15);
    // Ordinals follow this release's lists: STRAND is 0 here, and NOK, the last currency, is 82.
    EXPECT_EQ(at<IfcTendon>(2)->PredefinedType, 0);
    EXPECT_EQ(at<IfcDamperType>(3)->PredefinedType, 4);
    EXPECT_EQ(at<IfcMonetaryUnit>(4)->Currency, 82);
    // The same ordinal gives different literals from the release's writer and the unsuffixed one:
    // 0 is STRAND here and BAR there, while BACKDRAFTDAMPER is 4 here and 0 there.
    EXPECT_EQ(IfcWriter::writeIfcTendonTypeEnum_IFC2X2_FINAL(0), u".STRAND.,");
    EXPECT_EQ(IfcWriter::writeIfcTendonTypeEnum(0), u".BAR.,");
    EXPECT_EQ(IfcWriter::writeIfcDamperTypeEnum_IFC2X2_FINAL(4), u".BACKDRAFTDAMPER.,");
    EXPECT_EQ(IfcWriter::writeIfcDamperTypeEnum(0), u".BACKDRAFTDAMPER.,");
    const std::string text = written();
    // Each literal is checked with its neighbouring punctuation, so the written text must use this
    // release's codecs for every attribute.
    for (const char* literal : {"(.COMISSIONINGENGINEER.,", ",.STRAND.,", ",.BACKDRAFTDAMPER.)", "(.NOK.)"})
        EXPECT_NE(text.find(literal), std::string::npos) << literal << "\n" << text;
}

TEST_F(Ifc2x2FinalRules, LiteralsItsListsLackAreReadingProblemsThatGiveTheLastLiteral) {
    const UnknownLiteral cases[] = {
        {"#1=IFCACTORROLE(.COMMISSIONINGENGINEER.,$,$);\n",
         u"Enume IfcRoleEnum does not contain: \"COMMISSIONINGENGINEER\"", "=IFCACTORROLE(.USERDEFINED.,$,$);"},
        {"#1=IFCMEMBERTYPE('0MemberType00000000000',$,$,$,$,$,$,$,$,.MULLION.);\n",
         u"Enume IfcMemberTypeEnum does not contain: \"MULLION\"", ",.NOTDEFINED.);"},
        {"#1=IFCCONSTRAINTAGGREGATIONRELATIONSHIP($,$,$,(),.LOGICALXOR.);\n",
         u"Enume IfcLogicalOperatorEnum does not contain: \"LOGICALXOR\"", ",.LOGICALOR.);"},
        {"#1=IFCMONETARYUNIT(.EURO.);\n", u"Enume IfcCurrencyEnum does not contain: \"EURO\"",
         "=IFCMONETARYUNIT(.NOK.);"},
    };
    // Each unknown literal gives its message, and the instance is written with the list's last
    // literal: EURO becomes NOK and MULLION becomes NOTDEFINED.
    for (const UnknownLiteral& literal : cases) expectUnknownLiteral("IFC2X2_FINAL", literal);
}

}  // namespace
