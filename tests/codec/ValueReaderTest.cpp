// The parser's value readers, one table of cases per reader: what each returns, what it consumes (the kind of the
// token that comes next), and what it reports.
#include <cstring>
#include <string>
#include <vector>

#include "codec/CodecFixture.h"
#include "codecschema/CodecSchema.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"

namespace {

using namespace CODECTEST;

// Every case text ends in ",#9", so a reader that took exactly its value and the comma leaves the
// reference #9 next, and nextKind() gives this kind name for it.
const std::u16string kNextAttribute = u"IdentifierToken";
// A lone ")" stands for a parameter list that ends where the value would be; the reader has to
// leave the bracket unread for the instance reader.
const std::u16string kCloseBracket = u"CloseBracketToken";

class ValueReader : public CodecFixture {
protected:
    // A parser before the text, with the user answering Yes to one question: reading goes on after a problem.
    IfcParser& start(const std::string& text) {
        // The loops below reuse one fixture for every case, so the messages and the question count
        // from the previous case are cleared here, or expectReport would see them.
        messages.clear();
        questions = 0;
        IfcParser::ignoreErrors = false;
        // Exactly one Yes is queued, which is why expectReport accepts exactly one question for a
        // reported case.
        answers = {true};
        return tokens(text);
    }
    // An empty expected report means nothing was said and nothing was asked; any other text has to
    // appear in some message, together with the one question that start() answered.
    void expectReport(const std::u16string& text) {
        if (text.empty()) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(questions, 0);
        } else {
            EXPECT_TRUE(anyMessageContains(text));
            EXPECT_EQ(questions, 1);
        }
    }
};

TEST_F(ValueReader, Real) {
    // Each case gives the value read, the kind of the token left next, and a part of the report
    // ("" for none); a null, a derived "*", an early ")" and NAN in any letter case all give 0.0
    // without a report.
    const struct {
        std::string text;
        double value;
        std::u16string next;
        std::u16string report;
    } cases[] = {
        {"$,#9", 0.0, kNextAttribute, u""},
        {"*,#9", 0.0, kNextAttribute, u""},
        {")", 0.0, kCloseBracket, u""},
        {"5,#9", 5.0, kNextAttribute, u""},
        {"-2.5E-1,#9", -0.25, kNextAttribute, u""},
        {"NAN,#9", 0.0, kNextAttribute, u""},
        {"nan,#9", 0.0, kNextAttribute, u""},
        {"NaN,#9", 0.0, kNextAttribute, u""},
        {"IFCREAL(2.5),#9", 2.5, kNextAttribute, u""},
        {"IFCLENGTHMEASURE(2.5),#9", 2.5, kNextAttribute, u""},
        // Without a digit before the point, as some writers give it.
        {".5,#9", 0.5, kNextAttribute, u""},
        {"-.5E1,#9", -5.0, kNextAttribute, u""},
        {"IFCLENGTHMEASURE(.25),#9", 0.25, kNextAttribute, u""},
        // Reported, but the typed value is passed over whole: the next attribute is read from the right place.
        {"IFCREAL(2),#9", 0.0, kNextAttribute, u"Expected: IfcInteger or IfcReal. Got: IntegerDataTypeToken."},
        {"'abc',#9", 0.0, kNextAttribute, u"Got: StringToken."},
        {".T.,#9", 0.0, kNextAttribute, u"Got: enumeration value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // start() is called per case, so every case begins on a new parser with a fresh text.
        EXPECT_EQ(start(c.text).readReal(), c.value);
        EXPECT_EQ(nextKind(), c.next);
        expectReport(c.report);
    }
}

TEST_F(ValueReader, Integer) {
    // A real is cut toward zero: 7.9 gives 7 and -7.9 gives -7; a value out of range clamps, so
    // 1.E+12 gives 2147483647 and -1.E+12 gives the lowest int32, written as -2147483647 - 1
    // because 2147483648 does not fit in an int literal. Unlike readReal, a typed value such as
    // IFCINTEGER(7) is refused as an entity name.
    const struct {
        std::string text;
        std::int32_t value;
        std::u16string next;
        std::u16string report;
    } cases[] = {
        {"$,#9", 0, kNextAttribute, u""},
        {")", 0, kCloseBracket, u""},
        {"42,#9", 42, kNextAttribute, u""},
        {"7.9,#9", 7, kNextAttribute, u""},
        {"-7.9,#9", -7, kNextAttribute, u""},
        {"1.E+12,#9", 2147483647, kNextAttribute, u""},
        {"-1.E+12,#9", -2147483647 - 1, kNextAttribute, u""},
        {"NAN,#9", 0, kNextAttribute, u""},
        {"IFCINTEGER(7),#9", 0, kNextAttribute, u"Expected: IfcInteger. Got: entity name."},
        {"'7',#9", 0, kNextAttribute, u"Expected: IfcInteger. Got: StringToken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(start(c.text).readInteger(), c.value);
        EXPECT_EQ(nextKind(), c.next);
        expectReport(c.report);
    }
}

TEST_F(ValueReader, StringAndItsNullAfterAWrongToken) {
    const struct {
        // The two last cases return null and set textRejected, while "$" and ")" give an empty
        // text that is not null.
        std::string text;
        const char16_t* value;  // null: no text
        std::u16string next;
        std::u16string report;
    } cases[] = {
        {"'abc',#9", u"abc", kNextAttribute, u""},
        {"'It''s \\X2\\00C4\\X0\\',#9", u"It's \u00C4", kNextAttribute, u""},
        {"IFCLABEL('abc'),#9", u"abc", kNextAttribute, u""},
        {"$,#9", u"", kNextAttribute, u""},
        {")", u"", kCloseBracket, u""},
        {"5,#9", nullptr, kNextAttribute, u"Expected: String. Got: IntegerDataTypeToken."},
        {"IFCLABEL(5),#9", nullptr, kNextAttribute, u"Expected: String. Got: IntegerDataTypeToken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IfcParser& p = start(c.text);
        const char16_t* text = p.readString();
        // For a null expected value the pointer has to be null; otherwise it must not be null
        // before it is turned into a std::u16string.
        if (c.value) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(std::u16string(text), c.value);
        } else {
            EXPECT_EQ(text, nullptr);
        }
        // textRejected is set exactly in the cases where the reader refused the token, and is not
        // set for "$" or ")".
        EXPECT_EQ(p.textRejected, c.value == nullptr);
        EXPECT_EQ(nextKind(), c.next);
        expectReport(c.report);
    }
}

// Equal texts give one pointer, whether plain or inside IFCLABEL, so they can be compared by
// address; "$" gives the shared MemoryBlock::emptyWide and not a new empty text.
TEST_F(ValueReader, EqualTextsShareOneCopy) {
    IfcParser& p = start("'Wall','Wall',IFCLABEL('Wall'),$");
    const char16_t* first = p.readString();
    EXPECT_EQ(p.readString(), first);
    EXPECT_EQ(p.readString(), first);
    EXPECT_EQ(p.readString(), MemoryBlock::emptyWide);
}

TEST_F(ValueReader, GlobalIdIsNeverNull) {
    IfcParser& p = start("'2O2Fr$t4X7Zf8NOew3FLOH','x\\X2\\00E9\\X0\\',5,$");
    EXPECT_STREQ(p.readGlobalId(), "2O2Fr$t4X7Zf8NOew3FLOH");
    EXPECT_STREQ(p.readGlobalId(), "x\xC3\xA9");
    // The two string values above are accepted without any report.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(p.readGlobalId(), MemoryBlock::emptyNarrow);
    EXPECT_TRUE(anyMessageContains(u"Expected: CharString. Got: IntegerDataTypeToken."));
    EXPECT_EQ(p.readGlobalId(), MemoryBlock::emptyNarrow);
}

// Each call takes one value and its comma, so each expectation reads the next element of the text
// in turn.
TEST_F(ValueReader, Binary) {
    IfcParser& p = start("\"092A\",$,42,0,-1,'2A',#9");
    EXPECT_STREQ(p.readBinary(), "092A");
    EXPECT_STREQ(p.readBinary(), "");
    // An INTEGER, as writers that held BINARY values as integers gave them, reads as the literal of its 32 bits.
    EXPECT_STREQ(p.readBinary(), "02A");
    // Worked: 42 is 0x2A and is written after a leading 0 as "02A"; 0 gives "00"; -1 has all 32
    // bits set and gives "0FFFFFFFF".
    EXPECT_STREQ(p.readBinary(), "00");
    EXPECT_STREQ(p.readBinary(), "0FFFFFFFF");
    EXPECT_TRUE(messages.empty());
    // A quoted string is not a binary: it is reported and gives "", but it is still consumed, so
    // #9 comes next.
    EXPECT_STREQ(p.readBinary(), "");
    EXPECT_TRUE(anyMessageContains(u"Expected: IfcBinary. Got: StringToken."));
    EXPECT_EQ(nextKind(), kNextAttribute);
}

TEST_F(ValueReader, BooleanAndLogical) {
    // readBoolean gives 0 for .T. and 1 for .F., and 1 for anything it refuses. readLogical adds 2
    // for .U. and gives 2 for anything it refuses, so a refused value reads as false or as
    // unknown.
    const struct {
        std::string text;
        bool logical;
        std::int32_t value;
        std::u16string next;
        std::u16string report;
    } cases[] = {
        {".T.,#9", false, 0, kNextAttribute, u""},
        {".F.,#9", false, 1, kNextAttribute, u""},
        {".U.,#9", false, 1, kNextAttribute, u"Enume BooleanDataType does not contain: \"U\""},
        {"5,#9", false, 1, kNextAttribute, u"Expected: enumeration value. Got: IntegerDataTypeToken."},
        // A parameter list that ends early keeps its bracket for the instance reader.
        {")", false, 1, kCloseBracket, u"Got: closing bracket."},
        {".T.,#9", true, 0, kNextAttribute, u""},
        {".F.,#9", true, 1, kNextAttribute, u""},
        {".U.,#9", true, 2, kNextAttribute, u""},
        {".X.,#9", true, 2, kNextAttribute, u"Enume LogicalDataType does not contain: \"X\""},
        {"IFCLOGICAL(.T.),#9", true, 2, kNextAttribute, u"Got: entity name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IfcParser& p = start(c.text);
        EXPECT_EQ(c.logical ? p.readLogical() : p.readBoolean(), c.value);
        EXPECT_EQ(nextKind(), c.next);
        expectReport(c.report);
    }
}

TEST_F(ValueReader, ReadersDoNothingOnceTheParseIsStopped) {
    IfcParser& p = start("1.5,#9");
    // Marking the tokenizer failed stands for a parse already stopped: each reader then returns
    // its default (0, empty text, 1 for a boolean, 2 for a logical, null, an empty list, unset)
    // without reading or reporting.
    p.tokenizer->failed = true;
    EXPECT_EQ(p.readReal(), 0.0);
    EXPECT_EQ(p.readInteger(), 0);
    EXPECT_EQ(std::u16string(p.readString()), u"");
    EXPECT_STREQ(p.readGlobalId(), "");
    EXPECT_EQ(p.readBoolean(), 1);
    EXPECT_EQ(p.readLogical(), 2);
    EXPECT_EQ(p.readEntityRef<IfcCartesianPoint>(), nullptr);
    EXPECT_TRUE(p.readList<IfcLengthMeasure>().items.empty());
    EXPECT_FALSE(p.readOptional<IfcLabel>().isSet);
    EXPECT_FALSE(p.readOptionalList<IfcLabel>().isSet);
    // Once failed is cleared, the first token is still the real 1.5, which shows that none of the
    // readers above consumed anything.
    p.tokenizer->failed = false;
    EXPECT_EQ(nextKind(), u"RealDataTypeToken");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ValueReader, ScalarLists) {
    // The text holds eight values in a row, and each read below takes one of them with its comma.
    IfcParser& p = start("(1,$,3),(),$,('a',5),$,('a','b'),(),#9");
    const auto integers = p.readIntegerList();
    // A "$" inside an integer list is kept as 0, so the list keeps its length.
    EXPECT_EQ(integers.items, (IFC::ListItems<std::int32_t>{1, 0, 3}));
    // A list read from a file carries -1 for both bounds.
    EXPECT_EQ(integers.lowerBound, -1);
    EXPECT_EQ(integers.upperBound, -1);
    // "()" and "$" both read as an empty real list.
    EXPECT_TRUE(p.readRealList().items.empty());
    EXPECT_TRUE(p.readRealList().items.empty());
    // A wrong element is kept, as the empty text rather than as null.
    answers = {true};
    const auto texts = p.readStringList();
    ASSERT_EQ(texts.items.size(), 2u);
    EXPECT_EQ(std::u16string(texts.items[0]), u"a");
    ASSERT_NE(texts.items[1], nullptr);
    EXPECT_EQ(std::u16string(texts.items[1]), u"");
    // "$" gives an unset optional list, while "()" later gives a set one with no items, so "set"
    // and "empty" stay apart.
    EXPECT_FALSE(p.readOptionalStringList().isSet);
    const auto set = p.readOptionalStringList();
    EXPECT_TRUE(set.isSet);
    EXPECT_EQ(set.value.items.size(), 2u);
    const auto empty = p.readOptionalIntegerList();
    EXPECT_TRUE(empty.isSet);
    EXPECT_TRUE(empty.value.items.empty());
    EXPECT_EQ(nextKind(), kNextAttribute);
}

}  // namespace
