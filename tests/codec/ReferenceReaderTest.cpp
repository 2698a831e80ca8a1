// References, selects and values written in place, single and in lists.
#include <algorithm>
#include <string>

#include "codec/CodecFixture.h"
#include "codecschema/CodecSchema.h"
#include "ifc/core/Tokenizer.h"

namespace {

using namespace CODECTEST;

// A parser over a test text, with a small entity map made by hand in place of instances read from
// a file.
class ReferenceReader : public CodecFixture {
protected:
    // A parser before the text whose entity map holds #1 and #2 (points), #3 and #4 (units) and #7 (a polyline).
    IfcParser& start(const std::string& text) {
        // Tests call start several times, so the record is reset here; the one scripted Yes lets
        // reading go on after a single problem.
        messages.clear();
        questions = 0;
        answers = {true};
        IfcParser::ignoreErrors = false;
        IfcParser& p = tokens(text);
        // Inserted straight into the parser's map; each id is set to its instance number below,
        // unlike values written in place, which keep id 0.
        p.entities.insert(1, point1 = new IfcCartesianPoint);
        p.entities.insert(2, point2 = new IfcCartesianPoint);
        p.entities.insert(3, unit3 = new IfcSIUnit);
        p.entities.insert(4, unit4 = new IfcSIUnit);
        p.entities.insert(7, polyline = new IfcPolyline);
        for (auto [number, entity] : p.entities) entity->id = number;
        return p;
    }

    // A linear search of the parser's entity map by pointer.
    bool inEntityMap(IFC::IfcEntity* entity) const {
        for (auto [number, member] : parser->entities)
            if (member == entity) return true;
        return false;
    }

    IfcCartesianPoint* point1 = nullptr;
    IfcCartesianPoint* point2 = nullptr;
    IfcSIUnit* unit3 = nullptr;
    IfcSIUnit* unit4 = nullptr;
    IfcPolyline* polyline = nullptr;
};

TEST_F(ReferenceReader, AbsentValues) {
    // "$", "*" and an empty bracket each give null, leave #9 unread and make nothing in place.
    for (const char* text : {"$,#9", "*,#9", "(),#9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(start(text).readEntityRef<IfcValue>(), nullptr);
        EXPECT_EQ(nextKind(), u"IdentifierToken");
        EXPECT_TRUE(parser->inlineEntities.empty());
    }
    // A closing bracket is not consumed: it belongs to the statement's parameter list.
    EXPECT_EQ(start(")").readEntityRef<IfcValue>(), nullptr);
    EXPECT_EQ(nextKind(), u"CloseBracketToken");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceReader, InstanceNumbers) {
    // #1 read as a point, as a select and as a polyline, then #3 as a unit, #99 (not in the map)
    // and #2; only #99 sets unresolvedReference.
    IfcParser& p = start("#1,#1,#1,#3,#99,#2");
    EXPECT_EQ(p.readEntityRef<IfcCartesianPoint>(), point1);
    EXPECT_EQ(p.readEntityRef<IfcTrimmingSelect>(), static_cast<IfcTrimmingSelect*>(point1));
    // Of another class: null, with no message and no flag.
    EXPECT_EQ(p.readEntityRef<IfcPolyline>(), nullptr);
    EXPECT_FALSE(p.unresolvedReference);
    EXPECT_EQ(p.readEntityRef<IFC::IfcUnit>(), static_cast<IFC::IfcUnit*>(unit3));
    // Not read yet: null, and the statement will be read again.
    EXPECT_EQ(p.readEntityRef<IfcCartesianPoint>(), nullptr);
    EXPECT_TRUE(p.unresolvedReference);
    EXPECT_EQ(p.readEntityRef<IfcCartesianPoint>(), point2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceReader, ValuesWrittenInPlace) {
    // The bare and the bracketed form give the same label: made in place, appended to
    // inlineEntities, id 0, and not in the entity map.
    for (const char* text : {"IFCLABEL('Wall'),#9", "(IFCLABEL('Wall')),#9"}) {
        SCOPED_TRACE(text);
        IfcValue* value = start(text).readEntityRef<IfcValue>();
        auto* label = dynamic_cast<IfcLabel*>(value);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::u16string(label->value), u"Wall");
        EXPECT_TRUE(label->isInline);
        EXPECT_EQ(label->id, 0);
        EXPECT_EQ(parser->inlineEntities.back(), static_cast<IFC::IfcEntity*>(label));
        EXPECT_FALSE(inEntityMap(label));
        EXPECT_EQ(nextKind(), u"IdentifierToken");
    }
    // Of another class: the label is made, kept by the parser, and the result is null.
    EXPECT_EQ(start("IFCLABEL('Wall'),#9").readEntityRef<IfcCartesianPoint>(), nullptr);
    // Even when the result is null, the label made stays with the parser: exactly one entry.
    EXPECT_EQ(parser->inlineEntities.size(), 1u);
    EXPECT_EQ(nextKind(), u"IdentifierToken");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceReader, BareRealsAreParameterValues) {
    // For a select that takes parameter values, a bare real or a bracketed one is read as an
    // IfcParameterValue made in place.
    for (const char* text : {"0.5,#9", "(0.5),#9", "IFCPARAMETERVALUE(0.5),#9"}) {
        SCOPED_TRACE(text);
        auto* parameter = dynamic_cast<IfcParameterValue*>(start(text).readEntityRef<IfcTrimmingSelect>());
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->value, 0.5);
        EXPECT_TRUE(parameter->isInline);
        // The bracketed form consumes its closing bracket too.
        EXPECT_EQ(nextKind(), u"IdentifierToken");
    }
    // For a class that is no such select the value is still made and kept, and the result is null.
    EXPECT_EQ(start("0.5,#9").readEntityRef<IfcCartesianPoint>(), nullptr);
    EXPECT_EQ(parser->inlineEntities.size(), 1u);
}

TEST_F(ReferenceReader, NestedValuesWrittenInPlace) {
    // The property made in place comes first in inlineEntities, the width inside it second; its
    // unit #3 resolves through the map.
    auto* property = start("IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(2.5),#3),#9")
                         .readEntityRef<IfcPropertySingleValue>();
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(parser->inlineEntities.size(), 2u);
    EXPECT_EQ(parser->inlineEntities[0], static_cast<IFC::IfcEntity*>(property));
    auto* width = dynamic_cast<IfcPositiveLengthMeasure*>(property->nominalValue.value);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->value.value, 2.5);
    EXPECT_EQ(property->unit.value, static_cast<IFC::IfcUnit*>(unit3));
    EXPECT_EQ(nextKind(), u"IdentifierToken");
}

TEST_F(ReferenceReader, WrongValuesAreReportedAndPassedOver) {
    // Each case must give null, a report containing the text, exactly one question, and reading
    // that resumes at #9.
    const struct {
        const char* text;
        const char16_t* report;
    } cases[] = {
        {"5,#9", u"Expected: #, entity name or REAL type. Got: IntegerDataTypeToken."},
        {"'abc',#9", u"Got: StringToken."},
        {".T.,#9", u"Got: enumeration value."},
        // In brackets the whole bracketed value is passed over, so that the next attribute is not read from it.
        {"(#5),#9", u"Got: IdentifierToken."},
        {"('a','b'),#9", u"Got: StringToken."},
        // A text type whose text cannot be read gives no value.
        {"IFCLABEL(5),#9", u"Expected: String. Got: IntegerDataTypeToken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(start(c.text).readEntityRef<IfcValue>(), nullptr);
        EXPECT_TRUE(anyMessageContains(c.report));
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(nextKind(), u"IdentifierToken");
    }
}

TEST_F(ReferenceReader, AnUnknownTypeNameIsReportedAndItsParametersPassedOver) {
    // "NAN" is taken as a type name too. No factory is added for an unknown name, and nothing is
    // made in place.
    for (const char* text : {"IFCNOSUCHTYPE(1.,(2.,'x'),$),#9", "(IFCNOSUCHTYPE(1.)),#9", "NAN,#9"}) {
        SCOPED_TRACE(text);
        IfcParser& p = start(text);
        const std::size_t factories = p.factories.size();
        EXPECT_EQ(p.readEntityRef<IfcValue>(), nullptr);
        // Only the "NAN" case starts with 'N', so it picks the name to look for in the report.
        const std::u16string name = text[0] == 'N' ? u"NAN" : u"IFCNOSUCHTYPE";
        EXPECT_TRUE(anyMessageContains(u"Entity named: " + name + u" not found"));
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(p.factories.size(), factories);
        EXPECT_TRUE(p.inlineEntities.empty());
        EXPECT_EQ(nextKind(), u"IdentifierToken");
    }
}

TEST_F(ReferenceReader, NoAfterAProblemStopsTheReading) {
    // With no scripted answer the question gets No: the parser fails and later reads give null.
    // Clearing the tokenizer's flag shows #1 was left unread.
    answers = {};
    IfcParser& p = tokens("5,#1");
    EXPECT_EQ(p.readEntityRef<IfcValue>(), nullptr);
    EXPECT_TRUE(p.hasFailed());
    EXPECT_EQ(p.readEntityRef<IfcCartesianPoint>(), nullptr);
    p.tokenizer->failed = false;
    EXPECT_EQ(nextKind(), u"IdentifierToken");
}

TEST_F(ReferenceReader, ReferenceLists) {
    // In the list of points, #99, $ and #7 (a polyline) are all dropped, leaving point1 and
    // point2, and #99 sets unresolvedReference.
    IfcParser& p = start("(#1,#99,$,#7,#2),(#3,#99,$,#4),(#1,0.5),(IFCLABEL('a'),IFCLABEL('b')),$,(),#9");
    const auto points = p.readList<IfcCartesianPoint>();
    EXPECT_EQ(points.items, (IFC::ListItems<IfcCartesianPoint*>{point1, point2}));
    EXPECT_EQ(points.lowerBound, -1);
    EXPECT_TRUE(p.unresolvedReference);
    // The units keep a null in the place of each unit that could not be resolved.
    const auto units = p.readList<IFC::IfcUnit>();
    EXPECT_EQ(units.items, (IFC::ListItems<IFC::IfcUnit*>{unit3, nullptr, nullptr, unit4}));
    // A reference and a bare real mixed in one list of the select.
    const auto trims = p.readList<IfcTrimmingSelect>();
    ASSERT_EQ(trims.items.size(), 2u);
    EXPECT_EQ(trims.items[0], static_cast<IfcTrimmingSelect*>(point1));
    EXPECT_NE(dynamic_cast<IfcParameterValue*>(trims.items[1]), nullptr);
    const auto values = p.readList<IfcValue>();
    ASSERT_EQ(values.items.size(), 2u);
    EXPECT_EQ(std::u16string(dynamic_cast<IfcLabel*>(values.items[1])->value), u"b");
    // "$" gives an unset list, "()" a set, empty one.
    EXPECT_FALSE(p.readOptionalList<IfcValue>().isSet);
    const auto empty = p.readOptionalList<IfcValue>();
    EXPECT_TRUE(empty.isSet);
    EXPECT_TRUE(empty.value.items.empty());
    EXPECT_EQ(nextKind(), u"IdentifierToken");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReferenceReader, OptionalReferences) {
    // "$", "#99" (not read) and "#7" (a polyline, not a unit) all leave the optional unset; only
    // #3 sets it.
    IfcParser& p = start("$,#3,#99,#7");
    EXPECT_FALSE(p.readOptional<IFC::IfcUnit>().isSet);
    const auto unit = p.readOptional<IFC::IfcUnit>();
    EXPECT_TRUE(unit.isSet);
    EXPECT_EQ(unit.value, static_cast<IFC::IfcUnit*>(unit3));
    EXPECT_FALSE(p.readOptional<IFC::IfcUnit>().isSet);
    // Set only when an instance of the class was read.
    EXPECT_FALSE(p.readOptional<IFC::IfcUnit>().isSet);
}

}  // namespace
