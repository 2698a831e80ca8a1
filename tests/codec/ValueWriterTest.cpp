// The writer's value writers: the text each puts out for a table of values.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "codec/MemoryStream.h"
#include "codecschema/CodecSchema.h"
#include "ifc/core/IfcWriter.h"

namespace {

using namespace CODECTEST;

// lastNumber is static and shared by every writer, so it is zeroed before and after each test;
// otherwise numbers given in one test would carry over into the next.
class ValueWriter : public ::testing::Test {
protected:
    void SetUp() override { IfcWriter::lastNumber = 0; }
    void TearDown() override { IfcWriter::lastNumber = 0; }

    // What the writing puts out.
    std::string text(const std::function<void(IfcWriter&)>& write) {
        // The path is only a name and the two callbacks are null; nothing is written to disk
        // because the stream is replaced below.
        IfcWriter writer(u"unused.ifc", nullptr, nullptr);
        auto* memory = new MemoryStream;
        // The writer's stream takes ownership of the MemoryStream, so the raw pointer stays valid
        // only while the writer lives; the text is therefore read before the writer goes out of
        // scope.
        writer.stream.reset(memory);
        write(writer);
        return memory->text();
    }
};

template <class T>
T* numbered(T* entity, std::int32_t id) {
    entity->id = id;
    return entity;
}

TEST_F(ValueWriter, Scalars) {
    // Every value is followed by a comma. writeReal always uses the exponent form with a point
    // (0.5 gives "5.E-01", -7.0 gives "-7."), while writeNumber leaves out a point that is not
    // needed (1234567, 2.5).
    EXPECT_EQ(text([](IfcWriter& w) { w.writeReal(0.5); }), "5.E-01,");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeReal(-7.0); }), "-7.,");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeNumber(1234567.0); }), "1234567,");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeNumber(2.5); }), "2.5,");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeInteger(-42); }), "-42,");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeBinary("092A"); }), "\"092A\",");
    // An empty binary is written as "0" inside its double quotes, not as an empty literal.
    EXPECT_EQ(text([](IfcWriter& w) { w.writeBinary(""); }), "\"0\",");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeString(u"It's \u00C4"); }), "'It''s \\X2\\00C4\\X0\\',");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeString(nullptr); }), "'',");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeGlobalId("0K7w7JN4XD9uS$Zz1JpV2Y"); }), "'0K7w7JN4XD9uS$Zz1JpV2Y',");
    // A GlobalId is taken as UTF-8 bytes and written with the same escape as writeString.
    EXPECT_EQ(text([](IfcWriter& w) { w.writeGlobalId("\xC3\x83"); }), "'\\X2\\00C3\\X0\\',");
    EXPECT_EQ(text([](IfcWriter& w) { w.writeUnset(); }), "$,");
}

TEST_F(ValueWriter, ScalarLists) {
    // Lists are written in parentheses separated by commas, with the attribute comma after the
    // closing bracket.
    IFC::List<std::int32_t> integers;
    integers.items = {1, 2, 3};
    IFC::List<std::int32_t> one;
    one.items = {7};
    IFC::List<double> reals;
    reals.items = {0.5, 2.0};
    IFC::List<const char16_t*> texts;
    texts.items = {u"Arial", u"It's"};
    IFC::Optional<IFC::List<std::int32_t>> unset;
    IFC::Optional<IFC::List<std::int32_t>> setEmpty;
    setEmpty.isSet = true;
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeIntegerList(integers); }), "(1,2,3),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeIntegerList(one); }), "(7),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeIntegerList({}); }), "(),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeRealList(reals); }), "(5.E-01,2.),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeStringList(texts); }), "('Arial','It''s'),");
    // An unset optional list gives "$", but a set one with no items gives "()", so the two survive
    // a round trip.
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalIntegerList(unset); }), "$,");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalIntegerList(setEmpty); }), "(),");
}

TEST_F(ValueWriter, References) {
    // A positive id gives "#id"; a negative one marks a removed instance, which is written as "$".
    IfcCartesianPoint twelve;
    twelve.id = 12;
    IfcCartesianPoint removed;
    removed.id = -9;
    IfcParameterValue parameter;
    parameter.isInline = true;
    parameter.value = 0.5;
    IfcParameterValue removedInline;
    removedInline.isInline = true;
    removedInline.id = -9;
    // The bool result is true only when a removed instance was passed over; an instance written
    // normally and a null pointer both return false.
    EXPECT_EQ(text([&](IfcWriter& w) { EXPECT_FALSE(w.writeEntityRef(&twelve)); }), "#12,");
    // An inline entity is written in place as its type name with its value, not as a reference.
    EXPECT_EQ(text([&](IfcWriter& w) { EXPECT_FALSE(w.writeEntityRef(&parameter)); }), "IFCPARAMETERVALUE(5.E-01),");
    EXPECT_EQ(text([&](IfcWriter& w) { EXPECT_TRUE(w.writeEntityRef(&removed)); }), "$,");
    EXPECT_EQ(text([&](IfcWriter& w) { EXPECT_TRUE(w.writeEntityRef(&removedInline)); }), "$,");
    // "*" stands for derived values only; an unset reference is written as the file had it.
    EXPECT_EQ(text([&](IfcWriter& w) { EXPECT_FALSE(w.writeEntityRef(nullptr)); }), "$,");
}

// Instances with id 0 are numbered at their first mention, counting on from lastNumber: starting
// at 4, first becomes #5 and second #6, and mentioning first again reuses #5.
TEST_F(ValueWriter, AReferenceNumbersAnInstanceAtItsFirstMention) {
    IfcCartesianPoint first;
    IfcCartesianPoint second;
    IfcWriter::lastNumber = 4;
    EXPECT_EQ(text([&](IfcWriter& w) {
                  w.writeEntityRef(&first);
                  w.writeEntityRef(&second);
                  w.writeEntityRef(&first);
              }),
              "#5,#6,#5,");
    // The number is stored in the instance itself, and lastNumber keeps the highest number given
    // so far.
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(IfcWriter::lastNumber, 6);
}

TEST_F(ValueWriter, ReferenceLists) {
    IfcCartesianPoint p3, p8, gone1, gone2;
    p3.id = 3;
    p8.id = 8;
    gone1.id = gone2.id = -9;
    // A mandatory list is written with what is left of it; an OPTIONAL one left with nothing is unset.
    const struct {
        IFC::ListItems<IfcCartesianPoint*> members;
        const char* expected;
        const char* optional;
    } cases[] = {
        {{&p3, &p8}, "(#3,#8),", "(#3,#8),"},
        {{&p3, &gone1, &p8}, "(#3,#8),", "(#3,#8),"},
        {{&gone1, &gone2}, "(),", "$,"},
        {{}, "(),", "$,"},
        {{&p3, nullptr, &p8}, "(#3,#8),", "(#3,#8),"},
        {{nullptr, &gone1}, "(),", "$,"},
    };
    for (const auto& c : cases) {
        IFC::Optional<IFC::List<IfcCartesianPoint*>> holder;
        // The holder is set, so only its members decide whether "$" is written; writeOptionalList
        // has to agree with writeOptionalEntityRefList.
        holder.isSet = true;
        holder.value.items = c.members;
        EXPECT_EQ(text([&](IfcWriter& w) { w.writeEntityRefList(holder.value); }), c.expected);
        EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalEntityRefList(holder); }), c.optional);
        EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalList(holder); }), c.optional);
    }
    // A holder that is not set gives "$" whatever its members.
    IFC::Optional<IFC::List<IfcCartesianPoint*>> unset;
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalEntityRefList(unset); }), "$,");
}

TEST_F(ValueWriter, UnitsAreListedOnceAndNeverAsNull) {
    IfcSIUnit length, area;
    length.id = 1;
    area.id = 2;
    IFC::List<IFC::IfcUnit*> units;
    // Nulls and repeats are dropped, each unit kept at its first position, so {#1, null, #2, #1}
    // is written as (#1,#2).
    units.items = {&length, nullptr, &area, &length};
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeEntityRefList(units); }), "(#1,#2),");
    // What is kept in memory is not changed by writing it.
    EXPECT_EQ(units.items.size(), 4u);
}

TEST_F(ValueWriter, InlineValuesInAList) {
    IfcLabel a, b;
    a.isInline = b.isInline = true;
    a.value = u"a";
    b.value = u"b";
    IFC::List<IfcValue*> values;
    values.items = {&a, &b};
    // Inline values in a list are written in place as typed values.
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeEntityRefList(values); }), "(IFCLABEL('a'),IFCLABEL('b')),");
}

// writeOptional writes a set value as its type's own writer would and "$" when unset.
TEST_F(ValueWriter, OptionalAndDefinedTypeValues) {
    IFC::Optional<IfcLabel> unsetLabel;
    IFC::Optional<IfcLabel> label;
    label.isSet = true;
    label.value.value = u"Wall";
    IFC::Optional<IfcBoolean> yes;
    yes.isSet = true;
    // 0 is the value the reader gives for .T., so it is written back as .T.
    yes.value.value = 0;
    IFC::Optional<IfcBoolean> neither;
    neither.isSet = true;
    // 2, which is neither .T. nor .F. for a boolean, is written as "$".
    neither.value.value = 2;
    IFC::Optional<IfcCompoundPlaneAngleMeasure> angle;
    angle.isSet = true;
    angle.value.value.items = {51, 30, 15};
    IFC::Optional<const char16_t*> tag;
    tag.isSet = true;
    tag.value = u"T1";
    IFC::Optional<std::int32_t> count;
    count.isSet = true;
    count.value = 3;
    IfcPositiveLengthMeasure length;
    // IfcPositiveLengthMeasure holds a length measure, so its number is at value.value and is
    // written as a real: "200.".
    length.value.value = 200.0;
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(unsetLabel); }), "$,");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(label); }), "'Wall',");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(yes); }), ".T.,");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(neither); }), "$,");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(angle); }), "(51,30,15),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(tag); }), "'T1',");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(count); }), "3,");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeDefinedType(length); }), "200.,");
    // Writing leaves the value as it was: the same instance gives the same text again.
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptional(label); }), "'Wall',");
}

TEST_F(ValueWriter, ListsOfValues) {
    // Builds one IfcLengthMeasure holding the given number.
    auto length = [](double value) {
        IfcLengthMeasure measure;
        measure.value = value;
        return measure;
    };
    IFC::List<IfcLengthMeasure> coordinates;
    coordinates.items = {length(1.0), length(0.0), length(0.5)};
    IFC::List<IFC::List<IfcLengthMeasure>> points;
    points.items.resize(2);
    points.items[0].items = {length(0.0), length(0.0), length(0.0)};
    points.items[1] = coordinates;
    IFC::List<IFC::List<IfcLengthMeasure>> withEmpty;
    // The second inner list keeps its default, empty, and is written as "()" within the outer
    // list.
    withEmpty.items.resize(2);
    withEmpty.items[0].items = {length(1.0)};
    IFC::Optional<IFC::List<IfcLabel>> emptyLabels;
    emptyLabels.isSet = true;
    IFC::Optional<IFC::List<IfcLabel>> noLabels;
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeList(coordinates); }), "(1.,0.,5.E-01),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeListOfLists(points); }), "((0.,0.,0.),(1.,0.,5.E-01)),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeListOfLists(withEmpty); }), "((1.),()),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalList(emptyLabels); }), "(),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeOptionalList(noLabels); }), "$,");
    // Each list of numbers is written as its defined type writes one value: NUMBER without a needless point,
    // INTEGER as integers, a defined type over another one as that one.
    IFC::List<IfcCountMeasure> counts;
    // IfcCountMeasure is written as a NUMBER, so 5.0 gives "5" and 0.0001 stays in plain form.
    counts.items.numbers() = {5.0, 2.5, 0.0001};
    IFC::List<IFC::List<IfcPositiveInteger>> indices;
    indices.items.resize(2);
    indices.items[0].items.numbers() = {1, 2, 3};
    IFC::List<IfcPositiveLengthMeasure> thicknesses;
    thicknesses.items.numbers() = {200.0};
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeList(counts); }), "(5,2.5,0.0001),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeListOfLists(indices); }), "((1,2,3),()),");
    EXPECT_EQ(text([&](IfcWriter& w) { w.writeList(thicknesses); }), "(200.),");
}

}  // namespace
