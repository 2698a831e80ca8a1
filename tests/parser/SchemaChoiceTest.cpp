#include <gtest/gtest.h>

#include <string>

#include "ifc/core/IfcParser.h"

namespace {

using Release = IfcParser::SchemaRelease;

TEST(SchemaChoice, EveryRowOfTheChooser) {
    const struct {
        std::u16string identifier;
        Release release;
    } cases[] = {
        {u"IFC2X2_PLATFORM", Release::IFC2X2_PLATFORM},
        {u"IFC2X2_FINAL", Release::IFC2X2_FINAL},
        {u"IFC2X3", Release::IFC2X3},
        // A corrigendum or addendum reads with the release whose name it begins with, the longest first.
        {u"IFC2X3_TC1", Release::IFC2X3},
        {u"IFC2X3TC1", Release::IFC2X3},
        {u"IFC2X2_FINAL_ADD1", Release::IFC2X2_FINAL},
        {u"IFC2X2_PLATFORM_ADD1", Release::IFC2X2_PLATFORM},
        // Any other name beginning with IFC2X.
        {u"IFC2X", Release::IFC2X_FINAL},
        {u"IFC2X2_", Release::IFC2X_FINAL},
        {u"IFC2X2_FINA", Release::IFC2X_FINAL},
        {u"IFC2X_FINAL", Release::IFC2X_FINAL},
        {u"IFC2X2", Release::IFC2X_FINAL},
        {u"IFC4", Release::IFC4},
        {u"IFC4X1", Release::IFC4X1},
        {u"IFC4X2", Release::IFC4X2},
        // EXPRESS names are case-insensitive, and files write them either way.
        {u"ifc2x3", Release::IFC2X3},
        {u"Ifc2x3", Release::IFC2X3},
        {u"IFC4x1", Release::IFC4X1},
        {u"ifc2x2_platform", Release::IFC2X2_PLATFORM},
        {u"ifc2x3_tc1", Release::IFC2X3},
        {u"Ifc2x2_Final_Add1", Release::IFC2X2_FINAL},
        {u"ifc4", Release::IFC4},
        // Nothing else: the IFC4 releases are named exactly.
        {u"IFC4X3", Release::None},
        {u"IFC4_ADD2", Release::None},
        {u"IFC4X1_ADD1", Release::None},
        {u"IFC2", Release::None},
        {u"IFC", Release::None},
        {u"", Release::None},
        {u" IFC4", Release::None},
        {u"IFC4 ", Release::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IfcParser::chooseSchema(c.identifier), c.release)
            << std::string(c.identifier.begin(), c.identifier.end());
    }
}

TEST(SchemaChoice, OnlyAKnownReleaseIsSelected) {
    IfcParser parser;
    EXPECT_TRUE(parser.selectSchema(u"IFC4X1"));
    EXPECT_TRUE(parser.selectSchema(u"ifc2x3"));
    EXPECT_FALSE(parser.selectSchema(u"IFC4X3"));
}

}  // namespace
