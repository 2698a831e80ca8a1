// The generated class pattern on IFC4X1: every kind of value read and written back, selects that take exactly
// their members, the reference records and the orphan rules of representative classes.
#include <string>
#include <vector>

#include "ifc/core/IfcWriter.h"
#include "ifc/schemas/IFC4X1/Classes.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC4X1;

// The model covers each kind of value: typed measures in place, lists of lists, binary strings,
// inline entities inside selects, derived "*" attributes, and forward references such as #24
// naming #25 and #26 before they are defined.
const std::string kModel =
    "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#2=IFCUNITASSIGNMENT((#1));\n"
    "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#4=IFCAXIS2PLACEMENT3D(#3,$,$);\n"
    "#5=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$);\n"
    // The schema derives the four attributes in the subcontext: written "*" whatever the file says.
    "#6=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',3,*,*,*,#5,$,.MODEL_VIEW.,$);\n"
    "#7=IFCPROJECT('0Project00000000000000',$,'P',$,$,$,$,(#5,#6),#2);\n"
    "#8=IFCPROPERTYSINGLEVALUE('a',$,IFCAREAMEASURE(2.),$);\n"
    "#9=IFCPROPERTYSINGLEVALUE('b',$,IFCCOUNTMEASURE(2.),$);\n"
    "#10=IFCPROPERTYSINGLEVALUE('c',$,IFCLABEL('x'),$);\n"
    "#11=IFCPROPERTYSINGLEVALUE('d',$,IFCBOOLEAN(.F.),$);\n"
    "#12=IFCPROPERTYSINGLEVALUE('e',$,IFCLOGICAL(.U.),$);\n"
    "#13=IFCPROPERTYSINGLEVALUE('f',$,IFCPOSITIVEINTEGER(5),$);\n"
    "#14=IFCPROPERTYSINGLEVALUE('g',$,IFCCOMPLEXNUMBER((1.,2.)),$);\n"
    "#15=IFCPROPERTYSINGLEVALUE('h',$,IFCCOMPOUNDPLANEANGLEMEASURE((1,2,3,4,5)),$);\n"
    "#16=IFCPROPERTYSINGLEVALUE('i',$,IFCBINARY(\"092A\"),$);\n"
    "#17=IFCPROPERTYSINGLEVALUE('j',$,IFCNORMALISEDRATIOMEASURE(0.5),$);\n"
    "#18=IFCPROPERTYSINGLEVALUE('k',$,IFCTIMESTAMP(17),$);\n"
    "#19=IFCPROPERTYSINGLEVALUE('l',$,IFCDATETIME('2024-01-01T00:00:00'),$);\n"
    "#20=IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)));\n"
    "#21=IFCBLOBTEXTURE(.T.,.F.,$,$,$,'PNG',\"092A\");\n"
    "#22=IFCPROPERTYSET('0Pset00000000000000000',$,'Pset',$,(#8,#9,#10));\n"
    "#23=IFCRELDEFINESBYPROPERTIES('0Rel000000000000000000',$,$,$,(#7),IFCPROPERTYSETDEFINITIONSET((#22)));\n"
    "#24=IFCAXIS2PLACEMENT3D(#3,#25,#26);\n"
    "#25=IFCDIRECTION((0.,0.,1.));\n"
    "#26=IFCDIRECTION((1.,0.,0.));\n"
    "#27=IFCRELAGGREGATES('0Aggregates0000000000',$,$,$,#7,(#28,#29));\n"
    "#28=IFCSITE('0Site000000000000000000',$,'S',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#29=IFCSITE('0Site100000000000000000',$,'T',$,$,$,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#30=IFCPOLYLINE((#3,#31));\n"
    "#31=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#32=IFCTRIMMEDCURVE(#30,(#3),(#31),.T.,.CARTESIAN.);\n"
    "#33=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,2.);\n"
    "#34=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,3.,4.);\n"
    "#35=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#33,#34),$);\n"
    "#36=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(3.),#1);\n"
    "#37=IFCBSPLINESURFACEWITHKNOTS(1,1,$,.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);\n";

class ClassPattern : public SchemaFixture {};

// Several values come back in a canonical form rather than as typed. The count measure 2. is
// written as 2, 0.5 as 5.E-01, and the subcontext's dimension 3 as "*" because the schema derives
// it.
TEST_F(ClassPattern, EveryKindOfValueIsWrittenBackAsItWasRead) {
    read(kModel);
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : std::string(messages[0].begin(), messages[0].end()));
    const std::string text = written();
    for (const char* expected : {
             "=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
             "=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#",
             "IFCAREAMEASURE(2.)",
             "IFCCOUNTMEASURE(2)",
             "IFCLABEL('x')",
             "IFCBOOLEAN(.F.)",
             "IFCLOGICAL(.U.)",
             "IFCPOSITIVEINTEGER(5)",
             "IFCCOMPLEXNUMBER((1.,2.))",
             "IFCCOMPOUNDPLANEANGLEMEASURE((1,2,3,4,5))",
             "IFCBINARY(\"092A\")",
             "IFCNORMALISEDRATIOMEASURE(5.E-01)",
             "IFCTIMESTAMP(17)",
             "IFCDATETIME('2024-01-01T00:00:00')",
             "=IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)));",
             "=IFCBLOBTEXTURE(.T.,.F.,$,$,$,'PNG',\"092A\");",
             ",IFCPROPERTYSETDEFINITIONSET((#",
             "=IFCTRIMMEDCURVE(#",
             // A "$" for the mandatory control points reads as an empty list, not as the start of one.
             "=IFCBSPLINESURFACEWITHKNOTS(1,1,(),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.);",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Every "#n" the writer emits must name an instance it also wrote.
    EXPECT_TRUE(undefinedReferences(text).empty());
}

// at(n) returns the instance numbered n. Entities report their schema-cased type name with
// isEntity true, while a defined type such as a length measure reports false. A
// default-constructed label holds an empty string.
TEST_F(ClassPattern, NamesAndKinds) {
    read(kModel);
    struct Row {
        std::int32_t number;
        const char16_t* typeName;
    };
    for (const Row& row : {Row{1, u"IfcSIUnit"}, Row{6, u"IfcGeometricRepresentationSubContext"},
                           Row{23, u"IfcRelDefinesByProperties"}, Row{35, u"IfcCompositeProfileDef"}}) {
        IFC::IfcEntity* entity = at(row.number);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(std::u16string(entity->getTypeName()), row.typeName);
        EXPECT_TRUE(entity->isEntity());
    }
    IfcPositiveLengthMeasure length;
    EXPECT_EQ(std::u16string(length.getTypeName()), u"IfcPositiveLengthMeasure");
    EXPECT_FALSE(length.isEntity());
    IfcLabel label;
    EXPECT_EQ(std::u16string(label.value), u"");
}

// One expected reference record. The number is that of the instance referred to, or 0 for a value
// built in place, which is then checked for isInline. It also holds the expected weak and
// looseMember flags.
struct Record {
    std::int32_t number;  // 0 for a value written in place
    bool weak;
    bool looseMember;
};

TEST_F(ClassPattern, ReferenceRecordsCarryTheAttributesFlags) {
    read(kModel);
    struct Row {
        std::int32_t number;
        std::vector<Record> records;
    };
    // Records appear in attribute order, and "$" attributes give none. For example, #4 yields only
    // its location #3, while #24 also yields its two directions, marked weak. #36 yields its
    // in-place measure first and then the unit #1. #25 refers to nothing.
    const Row rows[] = {
        {4, {{3, false, false}}},
        {24, {{3, false, false}, {25, true, false}, {26, true, false}}},
        {2, {{1, true, true}}},
        {7, {{5, true, true}, {6, true, true}, {2, true, false}}},
        // The "*" of the derived placement reads as no reference.
        {6, {{5, false, false}}},
        {22, {{8, true, false}, {9, true, false}, {10, true, false}}},
        // The members of a set of property sets given in place are reported by the relation itself.
        {23, {{7, true, false}, {0, false, false}, {22, true, false}}},
        {27, {{7, false, false}, {28, true, false}, {29, true, false}}},
        {32, {{30, false, false}, {3, true, true}, {31, true, true}}},
        {36, {{0, false, false}, {1, false, false}}},
        {25, {}},
    };
    for (const Row& row : rows) {
        ReferenceList references;
        at(row.number)->collectReferences(references);
        ASSERT_EQ(references.size(), row.records.size()) << "#" << row.number;
        for (std::size_t i = 0; i < references.size(); ++i) {
            const Record& expected = row.records[i];
            if (expected.number)
                EXPECT_EQ(references[i].entity, at(expected.number)) << "#" << row.number << " record " << i;
            else
                EXPECT_TRUE(references[i].entity && references[i].entity->isInline) << "#" << row.number;
            EXPECT_EQ(references[i].weak, expected.weak) << "#" << row.number << " record " << i;
            EXPECT_EQ(references[i].looseMember, expected.looseMember) << "#" << row.number << " record " << i;
        }
    }
}

// Each row gives a container, its members and whether isOrphaned holds with none, the first, or
// all members removed. For #35, removing one of its two profiles leaves one, which is already
// orphaned. #22 is orphaned only when all three properties are gone. For #2, which has one member,
// "first" and "all" are the same case.
TEST_F(ClassPattern, OrphanedWhenTooFewMembersAreLive) {
    read(kModel);
    struct Row {
        std::int32_t number;
        std::vector<std::int32_t> members;
        // Orphaned with none, the first, and all of the members removed.
        bool none, first, all;
    };
    const Row rows[] = {
        {22, {8, 9, 10}, false, false, true}, {27, {28, 29}, false, false, true},
        {2, {1}, false, true, true},          {35, {33, 34}, false, true, true},  // two profiles at least
        {32, {3, 31}, false, true, true},                                         // either trimming set
        {7, {5, 6}, false, false, false},                                         // no rule on a project's contexts
        {4, {3}, false, false, false},
    };
    for (const Row& row : rows) {
        for (const auto& [count, expected] :
             {std::pair<std::size_t, bool>{0, row.none}, {1, row.first}, {row.members.size(), row.all}}) {
            // Marks the first count members removed by giving them id -9 and gives the rest id 1,
            // so only the count varies between the three checks.
            for (std::size_t i = 0; i < row.members.size(); ++i) at(row.members[i])->id = i < count ? -9 : 1;
            EXPECT_EQ(at(row.number)->isOrphaned(), expected) << "#" << row.number << " with " << count << " removed";
        }
        // Restores the real numbers, because rows share members: #3 belongs to both #32 and #4,
        // and the next row must start with every member live.
        for (std::int32_t member : row.members) at(member)->id = member;
    }
}

// Each readEntityRef consumes one item of the token list and returns null when that value or
// instance is not a member of the requested select. The length measure is accepted as a size
// select and as a value but not as a specular highlight. The point #7 is accepted for a geometric
// set but not as a placement. Units #8 and #9 are accepted as units, and #8 is then refused as a
// value.
TEST_F(ClassPattern, SelectsTakeExactlyTheirMembers) {
    IfcParser& parser = tokens("IFCLENGTHMEASURE(3.),IFCLENGTHMEASURE(3.),IFCLENGTHMEASURE(3.),#7,#7,#8,#9,#8)");
    IFC4X1::registerFactories(parser.factories);
    // References resolve against parser.entities, so the instances must be registered before they
    // are read.
    parser.entities.insert(7, new IfcCartesianPoint());
    parser.entities.insert(8, new IfcSIUnit());
    parser.entities.insert(9, new IfcDerivedUnit());
    EXPECT_NE(parser.readEntityRef<IfcSizeSelect>(), nullptr);
    EXPECT_NE(parser.readEntityRef<IfcValue>(), nullptr);
    EXPECT_EQ(parser.readEntityRef<IfcSpecularHighlightSelect>(), nullptr);
    EXPECT_NE(parser.readEntityRef<IfcGeometricSetSelect>(), nullptr);
    EXPECT_EQ(parser.readEntityRef<IfcAxis2Placement>(), nullptr);
    EXPECT_NE(parser.readEntityRef<IFC::IfcUnit>(), nullptr);
    EXPECT_NE(parser.readEntityRef<IFC::IfcUnit>(), nullptr);
    EXPECT_EQ(parser.readEntityRef<IfcValue>(), nullptr);
}

TEST_F(ClassPattern, AbsentAndUnresolvedReferences) {
    // #99 is reported as a reference to no instance; the user goes on.
    answers = {true};
    read("#1=IFCAXIS2PLACEMENT3D($,#99,$);\n#2=IFCDIRECTION((0.,0.,1.));\n#3=IFCVECTOR(#2,1.);\n");
    EXPECT_EQ(messages, std::vector<std::u16string>{u"#1 refers to #99, which the file does not define (1 reference)"});
    auto* placement = at<IfcAxis2Placement3D>(1);
    ASSERT_NE(placement, nullptr);
    // The unresolved #99 leaves the axis unset and the location null, so the placement reports no
    // reference records at all.
    EXPECT_EQ(placement->Location, nullptr);
    EXPECT_FALSE(placement->Axis.isSet);
    ReferenceList references;
    placement->collectReferences(references);
    EXPECT_TRUE(references.empty());
    // Marking #2 removed makes the vector's reference empty, which is then written as "$".
    at(2)->id = -9;
    const std::string text = written();
    // An empty reference is written as the file left it: "*" stands for derived values only.
    EXPECT_NE(text.find("=IFCAXIS2PLACEMENT3D($,$,$);"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCVECTOR($,1.);"), std::string::npos) << text;
}

}  // namespace
