// The 23 enumerations that IFC4X2 brings or extends, read and written through the classes that hold them: a literal
// of IFC4X2 and NOTDEFINED come back as they were, an unknown literal is reported and read as NOTDEFINED, and an
// IFC4X1 file knows neither the new literals nor the new places of USERDEFINED and NOTDEFINED.
#include <functional>
#include <string>

#include "ifc/schemas/EnumerationCodecs.h"
#include "ifc/schemas/IFC4X1/Classes.h"
#include "ifc/schemas/IFC4X2/Classes.h"
#include "platform/Text.h"
#include "schemas/SchemaFixture.h"

namespace {

struct EnumerationRow {
    const EnumerationLiterals& codec;
    // IFC4X1's list of the same name; null for an enumeration new in IFC4X2.
    const EnumerationLiterals* before;
    const char* entity;
    int unsetAhead;     // the "$" between the GlobalId and the enumeration
    const char* after;  // what follows the enumeration
    const char* added;  // a literal that IFC4X2 brings, and its ordinal
    std::int32_t ordinal;
    std::int32_t count;
};

using namespace EnumerationCodecs;

const EnumerationRow kEnumerations[] = {
    {IfcBeamTypeEnum_IFC4X2, &IfcBeamTypeEnum, "IFCBEAM", 7, "", "PIERCAP", 8, 14},
    {IfcBearingTypeEnum, nullptr, "IFCBEARING", 7, "", "POT", 3, 10},
    {IfcBridgePartTypeEnum, nullptr, "IFCBRIDGEPART", 8, "", "DECK_SEGMENT", 2, 12},
    {IfcBridgeTypeEnum, nullptr, "IFCBRIDGE", 8, "", "CABLE_STAYED", 1, 10},
    {IfcBuildingElementPartTypeEnum_IFC4X2, &IfcBuildingElementPartTypeEnum, "IFCBUILDINGELEMENTPART", 7, "", "APRON",
     2, 5},
    {IfcBuildingSystemTypeEnum_IFC4X2, &IfcBuildingSystemTypeEnum, "IFCBUILDINGSYSTEM", 4, ",$", "PRESTRESSING", 7, 10},
    {IfcCaissonFoundationTypeEnum, nullptr, "IFCCAISSONFOUNDATION", 7, "", "WELL", 0, 4},
    {IfcColumnTypeEnum_IFC4X2, &IfcColumnTypeEnum, "IFCCOLUMN", 7, "", "PIERSTEM", 2, 7},
    {IfcCoveringTypeEnum_IFC4X2, &IfcCoveringTypeEnum, "IFCCOVERING", 7, "", "COPING", 10, 13},
    {IfcDiscreteAccessoryTypeEnum_IFC4X2, &IfcDiscreteAccessoryTypeEnum, "IFCDISCRETEACCESSORY", 7, "",
     "EXPANSION_JOINT_DEVICE", 3, 6},
    {IfcElementAssemblyTypeEnum_IFC4X2, &IfcElementAssemblyTypeEnum, "IFCELEMENTASSEMBLY", 8, "", "PYLON", 11, 16},
    {IfcGeographicElementTypeEnum_IFC4X2, &IfcGeographicElementTypeEnum, "IFCGEOGRAPHICELEMENT", 7, "",
     "SOIL_BORING_POINT", 1, 4},
    {IfcMechanicalFastenerTypeEnum_IFC4X2, &IfcMechanicalFastenerTypeEnum, "IFCMECHANICALFASTENER", 9, "", "COUPLER",
     10, 13},
    {IfcMemberTypeEnum_IFC4X2, &IfcMemberTypeEnum, "IFCMEMBER", 7, "", "STAY_CABLE", 16, 19},
    {IfcPlateTypeEnum_IFC4X2, &IfcPlateTypeEnum, "IFCPLATE", 7, "", "BASE_PLATE", 8, 11},
    {IfcProjectionElementTypeEnum_IFC4X2, &IfcProjectionElementTypeEnum, "IFCPROJECTIONELEMENT", 7, "", "DEVIATOR", 1,
     4},
    {IfcReinforcingBarTypeEnum_IFC4X2, &IfcReinforcingBarTypeEnum, "IFCREINFORCINGBAR", 11, ",$", "SPACEBAR", 8, 11},
    {IfcSlabTypeEnum_IFC4X2, &IfcSlabTypeEnum, "IFCSLAB", 7, "", "SIDEWALK", 7, 10},
    {IfcSurfaceFeatureTypeEnum_IFC4X2, &IfcSurfaceFeatureTypeEnum, "IFCSURFACEFEATURE", 7, "", "DEFECT", 3, 6},
    {IfcTendonConduitTypeEnum, nullptr, "IFCTENDONCONDUIT", 8, "", "GROUTING_DUCT", 2, 7},
    {IfcVibrationDamperTypeEnum, nullptr, "IFCVIBRATIONDAMPER", 7, "", "AXIAL_YIELD", 2, 8},
    {IfcVibrationIsolatorTypeEnum_IFC4X2, &IfcVibrationIsolatorTypeEnum, "IFCVIBRATIONISOLATOR", 7, "", "BASE", 2, 5},
    {IfcWallTypeEnum_IFC4X2, &IfcWallTypeEnum, "IFCWALL", 7, "", "RETAININGWALL", 9, 12},
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The instance line of the row's entity holding the literal, numbered, as the writer writes it.
std::string instanceLine(std::int32_t number, const EnumerationRow& row, const std::string& literal) {
    std::string line = "#" + std::to_string(number) + "=" + row.entity + "('0Enumeration" +
                       std::string(10 - std::to_string(number).size(), '0') + std::to_string(number) + "'";
    for (int i = 0; i < row.unsetAhead; ++i) line += ",$";
    return line + ",." + literal + "." + row.after + ");\n";
}

// One line per row, with the literal `literal` gives for it, numbered from `first`.
std::string instanceLines(std::int32_t first, const std::function<std::string(const EnumerationRow&)>& literal) {
    std::string lines;
    for (const EnumerationRow& row : kEnumerations) lines += instanceLine(first++, row, literal(row));
    return lines;
}

class Ifc4x2Enumerations : public SchemaFixture {};

TEST_F(Ifc4x2Enumerations, NewLiteralsAndNotDefinedComeBackAsTheyWere) {
    for (const EnumerationRow& row : kEnumerations) {
        const std::string name = platform::utf16ToUtf8(row.codec.name);
        ASSERT_EQ(row.codec.count, row.count) << name;
        EXPECT_EQ(platform::utf16ToUtf8(row.codec.literals[row.ordinal]), row.added) << name;
        EXPECT_EQ(platform::utf16ToUtf8(row.codec.literals[row.count - 2]), "USERDEFINED") << name;
        EXPECT_EQ(platform::utf16ToUtf8(row.codec.literals[row.count - 1]), "NOTDEFINED") << name;
        if (row.before) {
            EXPECT_EQ(platform::utf16ToUtf8(row.before->name), name);
        }
    }
    const std::size_t rows = std::size(kEnumerations);
    const std::string lines =
        instanceLines(1, [](const EnumerationRow& row) { return std::string(row.added); }) +
        instanceLines(static_cast<std::int32_t>(rows + 1), [](const EnumerationRow&) { return "NOTDEFINED"; });
    read(lines, "IFC4X2");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty()) << platform::utf16ToUtf8(messages[0].c_str());
    EXPECT_EQ(written(), lines);
    // NOTDEFINED stands after the literals IFC4X2 added.
    EXPECT_EQ(at<IFC4X2::IfcBeam>(1)->PredefinedType.value, 8);
    EXPECT_EQ(at<IFC4X2::IfcBeam>(static_cast<std::int32_t>(rows + 1))->PredefinedType.value, 13);
    EXPECT_EQ(at<IFC4X2::IfcWall>(static_cast<std::int32_t>(rows))->PredefinedType.value, 9);
}

TEST_F(Ifc4x2Enumerations, AnUnknownLiteralIsReportedAndReadAsNotDefined) {
    for (const EnumerationRow& row : kEnumerations) {
        // Literals are compared letter for letter: the added literal in lower case is no literal.
        messages.clear();
        questions = 0;
        IfcParser::ignoreErrors = false;
        answers.push_back(true);
        read(instanceLine(1, row, lower(row.added)), "IFC4X2");
        ASSERT_EQ(model->parser->status, IfcParser::kParsed) << row.entity;
        ASSERT_EQ(messages.size(), 1u) << row.entity;
        EXPECT_EQ(platform::utf16ToUtf8(messages[0].c_str()),
                  "Enume " + platform::utf16ToUtf8(row.codec.name) + " does not contain: \"" + lower(row.added) + "\"");
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(written(), instanceLine(1, row, "NOTDEFINED"));
    }
}

TEST_F(Ifc4x2Enumerations, AnIfc4x1FileKnowsNeitherTheNewLiteralsNorTheNewPlaces) {
    // The extended lists' added literals, then their NOTDEFINED.
    std::string lines, expected;
    std::int32_t number = 0;
    for (const std::string literal : {"", "NOTDEFINED"}) {
        for (const EnumerationRow& row : kEnumerations) {
            if (!row.before) continue;
            ASSERT_LT(row.before->count, row.count) << platform::utf16ToUtf8(row.codec.name);
            lines += instanceLine(++number, row, literal.empty() ? row.added : literal);
            expected += instanceLine(number, row, "NOTDEFINED");
        }
    }
    const std::int32_t extended = number / 2;
    answers.push_back(true);
    read(lines, "IFC4X1");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    // The first problem is shown; the user's Yes lets the others pass unasked.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(platform::utf16ToUtf8(messages[0].c_str()), "Enume IfcBeamTypeEnum does not contain: \"PIERCAP\"");
    // IFC4X1's NOTDEFINED, where its own list puts it.
    EXPECT_EQ(at<IFC4X1::IfcBeam>(1)->PredefinedType.value, 7);
    EXPECT_EQ(at<IFC4X1::IfcBeam>(extended + 1)->PredefinedType.value, 7);
    EXPECT_EQ(at<IFC4X1::IfcWall>(number)->PredefinedType.value, 10);
    EXPECT_EQ(written(), expected);
}

TEST_F(Ifc4x2Enumerations, UnsetPredefinedTypes) {
    const std::string lines =
        "#1=IFCTENDONCONDUIT('0Conduit00000000000000',$,$,$,$,$,$,$,$,$);\n"
        "#2=IFCVIBRATIONDAMPERTYPE('0DamperType00000000000',$,$,$,$,$,$,$,$,$);\n"
        "#3=IFCBEAM('0Beam000000000000000000',$,$,$,$,$,$,$,*);\n";
    answers.push_back(true);
    read(lines, "IFC4X2");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    // The conduit's type is mandatory: reported, and NOTDEFINED; the optional ones stay unset without a word.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Expected: enumeration value. Got: empty argument."), std::u16string::npos);
    EXPECT_FALSE(at<IFC4X2::IfcVibrationDamperType>(2)->PredefinedType.isSet);
    EXPECT_EQ(written(),
              "#1=IFCTENDONCONDUIT('0Conduit00000000000000',$,$,$,$,$,$,$,$,.NOTDEFINED.);\n"
              "#2=IFCVIBRATIONDAMPERTYPE('0DamperType00000000000',$,$,$,$,$,$,$,$,$);\n"
              "#3=IFCBEAM('0Beam000000000000000000',$,$,$,$,$,$,$,$);\n");
}

}  // namespace
