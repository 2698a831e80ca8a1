// The checks on written STEP text that the shared-file and release tests run on every output.
#include <gtest/gtest.h>

#include "schemas/StepTextChecks.h"

namespace {

std::string file(const std::string& schema, const std::string& data) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('a','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" +
           schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

TEST(StepTextChecks, AnAggregateWrittenEmptyWhereTheSchemaAsksForAMember) {
    const std::string data =
        "#1=IFCPOLYLINE(());\n"
        "#2=IFCMATERIALDEFINITIONREPRESENTATION($,$,(),#9);\n"
        "#3=IFCMATERIALDEFINITIONREPRESENTATION('a,(),b',$,(#4),#9);\n"
        "#4=IFCWALLTYPE('0abcdefghijklmnopqrstu',#5,$,$,$,(),$,$,$,.STANDARD.);\n"
        "#5=IFCWALLTYPE('0abcdefghijklmnopqrstu',#5,$,$,$,$,(#6),$,$,.STANDARD.);\n"
        "#6=IFCCARTESIANPOINT(());\n";
    // IfcCartesianPoint's coordinates are values, but three at most and one at least all the same.
    EXPECT_EQ(
        emptyRequiredAggregates(file("IFC2X3", data)),
        (std::vector<std::string>{"#1=IFCPOLYLINE attribute 1", "#2=IFCMATERIALDEFINITIONREPRESENTATION attribute 3",
                                  "#4=IFCWALLTYPE attribute 6", "#6=IFCCARTESIANPOINT attribute 1"}));
    // The schema name chooses the table, as the library chooses the classes.
    EXPECT_EQ(emptyRequiredAggregates(file("ifc2x3_tc1", data)).size(), 4u);
    EXPECT_EQ(emptyRequiredAggregates(file("IFC4", data)).size(), 4u);
    EXPECT_TRUE(emptyRequiredAggregates(file("IFC2X3", "#1=IFCPOLYLINE((#2,#3));\n#2=IFCWALLTYPE($);\n")).empty());
    // A text that names no known release is not passed unchecked.
    EXPECT_EQ(emptyRequiredAggregates(data).size(), 1u);
    EXPECT_EQ(emptyRequiredAggregates(file("IFC4X3", data)).size(), 1u);
}

TEST(StepTextChecks, AStarWhereTheSchemaDerivesNothing) {
    const std::string data =
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
        "#2=IFCRELVOIDSELEMENT('0abcdefghijklmnopqrstu',#5,$,$,*,#6);\n"
        "#3=IFCPOLYLINE((#7,*));\n"
        "#4=IFCGEOMETRICREPRESENTATIONSUBCONTEXT($,'Model',*,*,*,*,#8,$,.MODEL_VIEW.,'a*b');\n"
        "#5=IFCORIENTEDEDGE(*,*,#9,.T.);\n";
    EXPECT_EQ(starsOutsideDerived(file("IFC2X3", data)),
              (std::vector<std::string>{"#2=IFCRELVOIDSELEMENT attribute 5", "#3=IFCPOLYLINE attribute 1"}));
    EXPECT_EQ(starsOutsideDerived(data).size(), 1u);
}

TEST(StepTextChecks, PatternMatchesGiveTheirGroupsInOrder) {
    const std::string text = "#1=IFCMATERIAL('Brick');\n#2=IFCMATERIAL('Wood');\n";
    // A group that takes no part in a match is empty; the whole match comes first.
    EXPECT_EQ(patternMatches(text, "(^|\\n)(#[0-9]+)=IFCMATERIAL\\('([^']*)'"),
              (std::vector<std::vector<std::string>>{{"#1=IFCMATERIAL('Brick'", "", "#1", "Brick"},
                                                     {"\n#2=IFCMATERIAL('Wood'", "\n", "#2", "Wood"}}));
    EXPECT_TRUE(patternMatches(text, "IFCWALL").empty());
    EXPECT_TRUE(containsPattern(text, "#[0-9]+=IFCMATERIAL\\('Wood'"));
    EXPECT_FALSE(containsPattern(text, "^#2"));
}

}  // namespace
