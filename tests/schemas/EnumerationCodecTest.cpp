// The enumeration codecs of every release, and BOOLEAN and LOGICAL: every literal both ways, and what a problem
// gives.
#include <string>

#include "codec/CodecFixture.h"
#include "ifc/core/IfcWriter.h"
#include "ifc/core/Tokenizer.h"
#include "ifc/schemas/ClassSupport.h"
#include "ifc/schemas/EnumerationCodecs.h"
#include "platform/Text.h"

namespace {

// Adds nothing to CodecFixture: each test builds its parser with tokens() and checks the messages
// shown and the count of questions asked.
class EnumerationCodec : public CodecFixture {};

TEST_F(EnumerationCodec, EveryLiteralOfEveryCodecReadsAndWritesItsOrdinal) {
    std::string text;
    // The first pass joins every literal of every codec, each as .LITERAL. with a comma, into one
    // text. The second pass then reads them from one parser in the same order, so ordinal i of
    // codec c must come from the literal appended for i.
    for (std::int32_t c = 0; c < EnumerationCodecs::everyCount; ++c) {
        const EnumerationLiterals& codec = *EnumerationCodecs::every[c];
        for (std::int32_t i = 0; i < codec.count; ++i) text += "." + platform::utf16ToUtf8(codec.literals[i]) + ".,";
    }
    IfcParser& parser = tokens(text + ")");
    for (std::int32_t c = 0; c < EnumerationCodecs::everyCount; ++c) {
        const EnumerationLiterals& codec = *EnumerationCodecs::every[c];
        for (std::int32_t i = 0; i < codec.count; ++i) {
            const std::string literal = platform::utf16ToUtf8(codec.literals[i]);
            ASSERT_EQ(ClassSupport::readEnumeration(parser, codec), i)
                << platform::utf16ToUtf8(codec.name) << " " << literal;
            // parseEnumeration takes the literal's text directly. It must leave the parser's
            // position alone, or the next readEnumeration would be one literal off.
            EXPECT_EQ(ClassSupport::parseEnumeration(parser, codec, codec.literals[i]), i);
            // The written form carries the dots and the separating comma, in UTF-16 here and in
            // UTF-8 in codec.written.
            EXPECT_EQ(ClassSupport::enumerationText(codec, i), u"." + std::u16string(codec.literals[i]) + u".,");
            EXPECT_EQ(std::string(codec.written[i]), "." + literal + ".,");
        }
        // Both count, one past the last ordinal, and -1 fall outside the list, so both write as
        // the absent value $ rather than a literal.
        EXPECT_EQ(ClassSupport::enumerationText(codec, codec.count), u"$,");
        EXPECT_EQ(ClassSupport::enumerationText(codec, -1), u"$,");
    }
    // A full pass over valid literals must show no message and ask no question.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(questions, 0);
}

TEST_F(EnumerationCodec, NamedCodecsOfTheParserAndTheWriter) {
    IfcParser& parser = tokens(".GRILLE.,.NOTDEFINED.,.SHED_ROOF.,.U.)");
    // GRILLE reads as ordinal 1 and NOTDEFINED as 5 in the air terminal list.
    EXPECT_EQ(parser.readIfcAirTerminalTypeEnum(), 1);
    EXPECT_EQ(parser.readIfcAirTerminalTypeEnum(), 5);
    // IFC2X3 keeps IFC2X2_FINAL's list of roof types.
    EXPECT_EQ(parser.readIfcRoofTypeEnum_IFC2X2_FINAL(), 1);
    // LOGICAL's third literal, U, reads as 2.
    EXPECT_EQ(parser.readLogical(), 2);
    EXPECT_EQ(parser.parseIfcAirTerminalTypeEnum(u"LOUVRE"), 2);
    EXPECT_EQ(IfcWriter::writeIfcAirTerminalTypeEnum(0), u".DIFFUSER.,");
    // 6 lies past the list's end, so it writes $, like -1 and an unset optional below.
    EXPECT_EQ(IfcWriter::writeIfcAirTerminalTypeEnum(6), u"$,");
    EXPECT_EQ(IfcWriter::writeIfcAirTerminalTypeEnum(-1), u"$,");
    EXPECT_EQ(IfcWriter::writeIfcAirTerminalTypeEnum(IFC::Optional<std::int32_t>{}), u"$,");
    EXPECT_EQ(IfcWriter::writeIfcAirTerminalTypeEnum(IFC::Optional<std::int32_t>{true, 4}), u".USERDEFINED.,");
}

// Ordinals follow the schema's listing: ROTATIONALFREQUENCYUNIT is 20 and USERDEFINED 52, and
// NOTDEFINED comes after FUEL in the resource list.
TEST_F(EnumerationCodec, ListsKeepTheSchemasOrderNotTheAlphabets) {
    IfcParser& parser = tokens(".ROTATIONALFREQUENCYUNIT.,.USERDEFINED.,.NOTDEFINED.,.FUEL.)");
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcDerivedUnitEnum), 20);
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcDerivedUnitEnum), 52);
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcConstructionMaterialResourceTypeEnum), 9);
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcConstructionMaterialResourceTypeEnum), 3);
    // The last literal, not NOTDEFINED, is what a problem gives.
    EXPECT_EQ(
        ClassSupport::parseEnumeration(parser, EnumerationCodecs::IfcConstructionMaterialResourceTypeEnum, u"SAND"),
        10);
}

struct Problem {
    const char* text;
    const char16_t* message;  // a part of the one message shown; null for none
};

// Each bad value is followed by a valid .GRILLE., so the second read below shows whether the parse
// went on. Every case answers 5, the air terminal list's last literal.
TEST_F(EnumerationCodec, EveryProblemGivesOneMessageOneQuestionAndTheLastLiteral) {
    const Problem problems[] = {
        {".grille.", u"Enume IfcAirTerminalTypeEnum does not contain: \"grille\""},
        {"..", u"Enume IfcAirTerminalTypeEnum does not contain: \"\""},
        {"$", u"Expected: enumeration value. Got: empty argument."},
        {"'GRILLE'", u"Got: StringToken."},
        {"12", u"Got: IntegerDataTypeToken."},
    };
    for (const Problem& problem : problems) {
        // Reset for each case so that the counts checked below belong to this problem alone.
        messages.clear();
        questions = 0;
        IfcParser& parser = tokens(std::string(problem.text) + ",.GRILLE.)");
        EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum), 5) << problem.text;
        if (!problem.message) continue;
        ASSERT_EQ(messages.size(), 1u) << problem.text;
        // Only a part of the message is matched, so the rest of its wording may change.
        EXPECT_NE(messages[0].find(problem.message), std::u16string::npos) << problem.text;
        EXPECT_EQ(questions, 1) << problem.text;
        // No to the question stops the parse: the next value is not read.
        EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum), 5);
        EXPECT_EQ(messages.size(), 1u);
    }
}

// With the tokenizer marked failed, each read answers its codec's problem value silently: 5 for
// air terminals, 1 for BOOLEAN, unset for an optional.
TEST_F(EnumerationCodec, AStoppedParseReadsNothing) {
    IfcParser& parser = tokens(".GRILLE.)");
    parser.tokenizer->failed = true;
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum), 5);
    EXPECT_EQ(ClassSupport::readEnumeration(parser, EnumerationCodecs::BooleanDataType), 1);
    EXPECT_FALSE(ClassSupport::readOptionalEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum).isSet);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(questions, 0);
}

TEST_F(EnumerationCodec, OptionalValues) {
    IfcParser& parser = tokens("$,*,.LOUVRE.)");
    // Both $ and * read as unset.
    for (int absent = 0; absent < 2; ++absent)
        EXPECT_FALSE(ClassSupport::readOptionalEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum).isSet);
    const IFC::Optional<std::int32_t> read =
        ClassSupport::readOptionalEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum);
    // LOUVRE is ordinal 2, as parseIfcAirTerminalTypeEnum also gives.
    EXPECT_TRUE(read.isSet);
    EXPECT_EQ(read.value, 2);
    // A ")" ahead is an absent value, left for the instance.
    EXPECT_FALSE(ClassSupport::readOptionalEnumeration(parser, EnumerationCodecs::IfcAirTerminalTypeEnum).isSet);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
