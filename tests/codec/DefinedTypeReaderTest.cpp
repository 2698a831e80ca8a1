// Defined-type values, OPTIONAL values and lists of values, read through the templates the generated classes use.
#include <string>
#include <vector>

#include "codec/CodecFixture.h"
#include "codecschema/CodecSchema.h"

namespace {

using namespace CODECTEST;

class DefinedTypeReader : public CodecFixture {
protected:
    IfcParser& start(const std::string& text) {
        messages.clear();
        answers = {true};
        IfcParser::ignoreErrors = false;
        return tokens(text);
    }
};

TEST_F(DefinedTypeReader, ValuesAndTheirDefaults) {
    IfcParser& p = start("2.5,3,$,IFCLENGTHMEASURE(4.5),'Wall',$,5,#9");
    EXPECT_EQ(p.readDefinedType<IfcPositiveLengthMeasure>().value.value, 2.5);
    EXPECT_EQ(p.readDefinedType<IfcPositiveLengthMeasure>().value.value, 3.0);
    EXPECT_EQ(p.readDefinedType<IfcPositiveLengthMeasure>().value.value, 0.0);
    EXPECT_EQ(p.readDefinedType<IfcLengthMeasure>().value, 4.5);
    EXPECT_EQ(std::u16string(p.readDefinedType<IfcLabel>().value), u"Wall");
    EXPECT_EQ(p.readDefinedType<IfcLabel>().value, MemoryBlock::emptyWide);
    EXPECT_TRUE(messages.empty());
    // A mandatory text that cannot be read holds the shared empty text, never null.
    const IfcLabel wrong = p.readDefinedType<IfcLabel>();
    EXPECT_EQ(wrong.value, MemoryBlock::emptyWide);
    EXPECT_TRUE(anyMessageContains(u"Expected: String. Got: IntegerDataTypeToken."));
    EXPECT_EQ(nextKind(), u"IdentifierToken");
}

TEST_F(DefinedTypeReader, AParameterListThatEndsEarlyLeavesItsBracket) {
    IfcParser& p = start(")");
    EXPECT_EQ(p.readDefinedType<IfcInteger>().value, 0);
    EXPECT_FALSE(p.readOptional<IfcLabel>().isSet);
    EXPECT_TRUE(p.readList<IfcLengthMeasure>().items.empty());
    EXPECT_FALSE(p.readOptionalList<IfcLabel>().isSet);
    EXPECT_EQ(nextKind(), u"CloseBracketToken");
}

TEST_F(DefinedTypeReader, OptionalValues) {
    IfcParser& p = start("$,*,'x',.T.,5,#9");
    EXPECT_FALSE(p.readOptional<IfcLabel>().isSet);
    EXPECT_FALSE(p.readOptional<IfcLabel>().isSet);
    const auto text = p.readOptional<IfcLabel>();
    EXPECT_TRUE(text.isSet);
    EXPECT_EQ(std::u16string(text.value.value), u"x");
    const auto flag = p.readOptional<IfcBoolean>();
    EXPECT_TRUE(flag.isSet);
    EXPECT_EQ(flag.value.value, 0);
    // A text that cannot be read leaves the attribute unset, not set to nothing.
    const auto wrong = p.readOptional<IfcLabel>();
    EXPECT_FALSE(wrong.isSet);
    EXPECT_EQ(wrong.value.value, MemoryBlock::emptyWide);
    EXPECT_EQ(nextKind(), u"IdentifierToken");
}

TEST_F(DefinedTypeReader, ReadInPlaceAValueReplacesWhatTheAttributeHeld) {
    // As the classes read their attributes, into members that may hold what an earlier reading of the statement put
    // there: every outcome leaves what a fresh member would hold.
    IfcParser& p = start("2.5,$,'x',$,'y',5,'z',5,#9");
    IfcPositiveLengthMeasure length;
    length.value.value = 7.0;
    p.readDefinedType(length);
    EXPECT_EQ(length.value.value, 2.5);
    p.readDefinedType(length);
    EXPECT_EQ(length.value.value, 0.0);
    IFC::Optional<IfcLabel> label;
    p.readOptional(label);
    EXPECT_TRUE(label.isSet);
    EXPECT_EQ(std::u16string(label.value.value), u"x");
    p.readOptional(label);
    EXPECT_FALSE(label.isSet);
    EXPECT_EQ(label.value.value, MemoryBlock::emptyWide);
    p.readOptional(label);
    EXPECT_TRUE(label.isSet);
    EXPECT_TRUE(messages.empty());
    // A text that cannot be read: unset, or the mandatory attribute's empty text.
    p.readOptional(label);
    EXPECT_FALSE(label.isSet);
    EXPECT_EQ(label.value.value, MemoryBlock::emptyWide);
    IfcLabel name;
    p.readDefinedType(name);
    EXPECT_EQ(std::u16string(name.value), u"z");
    p.readDefinedType(name);
    EXPECT_EQ(name.value, MemoryBlock::emptyWide);
    EXPECT_EQ(nextKind(), u"IdentifierToken");
}

TEST_F(DefinedTypeReader, ListsOfValues) {
    IfcParser& p = start("(1.,$,2.),(1,2,3),((1.,2.,3.),$,(4.,5.,6.)),(),$,('a','b'),#9");
    const auto coordinates = p.readList<IfcLengthMeasure>();
    ASSERT_EQ(coordinates.items.size(), 3u);
    EXPECT_EQ(coordinates.items[0].value, 1.0);
    EXPECT_EQ(coordinates.items[1].value, 0.0);
    EXPECT_EQ(coordinates.items[2].value, 2.0);
    EXPECT_EQ(coordinates.lowerBound, -1);
    EXPECT_EQ(coordinates.upperBound, -1);

    const auto indices = p.readList<IfcPositiveInteger>();
    ASSERT_EQ(indices.items.size(), 3u);
    EXPECT_EQ(indices.items[2].value.value, 3);

    const auto points = p.readListOfLists<IfcLengthMeasure>();
    ASSERT_EQ(points.items.size(), 3u);
    EXPECT_EQ(points.items[0].items.size(), 3u);
    EXPECT_TRUE(points.items[1].items.empty());
    EXPECT_EQ(points.items[2].items[1].value, 5.0);
    EXPECT_EQ(points.lowerBound, -1);
    EXPECT_EQ(points.items[0].lowerBound, -1);
    EXPECT_EQ(points.items[0].upperBound, -1);

    // An empty OPTIONAL list and an absent one stay apart.
    const auto empty = p.readOptionalList<IfcLabel>();
    EXPECT_TRUE(empty.isSet);
    EXPECT_TRUE(empty.value.items.empty());
    EXPECT_FALSE(p.readOptionalList<IfcLabel>().isSet);
    const auto labels = p.readOptionalList<IfcLabel>();
    ASSERT_TRUE(labels.isSet);
    ASSERT_EQ(labels.value.items.size(), 2u);
    EXPECT_EQ(std::u16string(labels.value.items[1].value), u"b");
    EXPECT_EQ(nextKind(), u"IdentifierToken");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DefinedTypeReader, AListOfNumbersShowsItsElementsAsTheirType) {
    // Such a list holds plain numbers; its elements still read and write as values of the defined type.
    IfcParser& p = start("(1,2,3)");
    auto indices = p.readList<IfcPositiveInteger>();
    indices.items[0].value.value = 7;  // through the inner defined type's value
    IfcPositiveInteger four;
    four.value.value = 4;
    indices.items[1] = four;
    const IfcPositiveInteger third = indices.items[2];
    EXPECT_EQ(third.value.value, 3);
    indices.items[2] = indices.items[0];
    EXPECT_EQ(indices.items.numbers(), (IFC::ListItems<std::int32_t>{7, 4, 7}));
    std::vector<std::int32_t> seen;
    for (const IfcPositiveInteger& index : indices.items) seen.push_back(index.value.value);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{7, 4, 7}));
}

// The lengths of a list of lists, list by list.
std::vector<std::vector<double>> lengths(const IFC::List<IFC::List<IfcLengthMeasure>>& lists) {
    std::vector<std::vector<double>> result;
    for (const auto& list : lists.items) {
        result.emplace_back();
        for (const IfcLengthMeasure& length : list.items) result.back().push_back(length.value);
    }
    return result;
}

TEST_F(DefinedTypeReader, AListReadIsEditedAndCopiedLikeAnyOther) {
    // The elements of a list read live in the parser's store until an edit needs more room, when they move to a
    // block of the list's own; a copy always has its own block, so it outlives the parser.
    IFC::List<IFC::List<IfcLengthMeasure>> copy;
    {
        IfcParser& p = start("((1.,2.),(3.,4.,5.),(6.))");
        auto lists = p.readListOfLists<IfcLengthMeasure>();
        copy = lists;
        IfcLengthMeasure nine;
        nine.value = 9.0;
        lists.items[0].items.push_back(nine);
        lists.items[1].items.erase(lists.items[1].items.begin() + 1);
        // An element of the list itself, added while the list moves out of the store.
        lists.items.push_back(lists.items[2]);
        lists.items[2].items.clear();
        lists.items[2].items.push_back(nine);
        EXPECT_EQ(lengths(lists), (std::vector<std::vector<double>>{{1.0, 2.0, 9.0}, {3.0, 5.0}, {9.0}, {6.0}}));
    }
    tokens("");  // the parser that read the list, and its store, are gone
    EXPECT_EQ(lengths(copy), (std::vector<std::vector<double>>{{1.0, 2.0}, {3.0, 4.0, 5.0}, {6.0}}));
    copy.items.resize(1);
    copy.items[0].items.resize(3);
    EXPECT_EQ(lengths(copy), (std::vector<std::vector<double>>{{1.0, 2.0, 0.0}}));
}

TEST_F(DefinedTypeReader, AListStillOpenAtTheEndOfTheInputEnds) {
    // With every problem ignored, each element past the end is a wrong token; the list must end all the same.
    IfcParser::ignoreErrors = true;
    // Each list read goes before its parser: its elements live in the parser's store.
    {
        tokens("(1.,2.,");
        const auto values = parser->readList<IfcLengthMeasure>();
        ASSERT_GE(values.items.size(), 2u);
        EXPECT_EQ(values.items[1].value, 2.0);
    }
    {
        tokens("((1,2),(3");
        EXPECT_EQ(parser->readListOfLists<IfcPositiveInteger>().items.size(), 2u);
    }
    tokens("(#1,#2");
    EXPECT_TRUE(parser->readList<IfcCartesianPoint>().items.empty());
    EXPECT_EQ(nextKind(), u"EndOfFileToken");
}

}  // namespace
