// IFC4 through its generated classes: its factories, representative classes read and written back with the
// generic interfaces they carry, those interfaces on IFC4's holders, a set of property sets kept and dropped with
// its object, and the lists of lists written back unchanged.
#include <deque>
#include <string>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/SchemaRegistry.h"
#include "ifc/schemas/IFC4/Classes.h"
#include "schemas/FactoryChecks.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC4;

// The generic interfaces an instance may implement.
enum Interface : unsigned {
    // One bit per generic interface, so a class's whole set is compared in one EXPECT_EQ.
    kRoot = 1u << 0,
    kProduct = 1u << 1,
    kLocalPlacement = 1u << 2,
    kAxis2Placement3D = 1u << 3,
    kCartesianPoint = 1u << 4,
    kDirection = 1u << 5,
    kPropertySet = 1u << 6,
    kProperty = 1u << 7,
    kPropertyRelation = 1u << 8,
    kProject = 1u << 9,
    kUnitAssignment = 1u << 10,
    kUnit = 1u << 11,
};

// Each cast is tried on its own, so a class implementing several interfaces answers the OR of
// their bits. A wall, for example, gives kRoot | kProduct = 3, and a class with none gives 0.
unsigned interfacesOf(IFC::IfcEntity* entity) {
    const std::pair<bool, unsigned> casts[] = {
        {dynamic_cast<IFC::VirtualIfcRoot*>(entity) != nullptr, kRoot},
        {dynamic_cast<IFC::VirtualIfcProduct*>(entity) != nullptr, kProduct},
        {dynamic_cast<IFC::VirtualLocalPlacement*>(entity) != nullptr, kLocalPlacement},
        {dynamic_cast<IFC::VirtualIfcAxis2Placement3D*>(entity) != nullptr, kAxis2Placement3D},
        {dynamic_cast<IFC::VirtualIfcCartesianPoint*>(entity) != nullptr, kCartesianPoint},
        {dynamic_cast<IFC::VirtualIfcDirection*>(entity) != nullptr, kDirection},
        {dynamic_cast<IFC::VirtualPropertySet*>(entity) != nullptr, kPropertySet},
        {dynamic_cast<IFC::VirtualProperty*>(entity) != nullptr, kProperty},
        {dynamic_cast<IFC::VirtualPropertyRelation*>(entity) != nullptr, kPropertyRelation},
        {dynamic_cast<IFC::IfcProjectVirtual*>(entity) != nullptr, kProject},
        {dynamic_cast<IFC::VirtualIfcUnitAssignment*>(entity) != nullptr, kUnitAssignment},
        {dynamic_cast<IFC::IfcUnit*>(entity) != nullptr, kUnit},
    };
    unsigned found = 0;
    for (const auto& [implemented, bit] : casts)
        if (implemented) found |= bit;
    return found;
}

// A row's place fixes its instance number, so the #n references inside the lines point at other
// rows by position; moving or inserting a row changes what they refer to.
struct ClassRow {
    const char* line;     // the instance as read, without "#n="; row i is instance i + 1
    const char* written;  // null when written back as read
    const char16_t* typeName;
    // The exact set interfacesOf must answer: an extra interface fails the row as much as a
    // missing one.
    unsigned interfaces;
};

// The units come first and the assignment lists them last to first, the order in which the writer puts them
// ahead of the other lines, so that every instance keeps its number.
const ClassRow kClasses[] = {
    {"IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)", nullptr, u"IfcSIUnit", kUnit},
    // Dimensions is derived in a SI unit: written "*" whatever the file gave.
    {"IFCSIUNIT(#4,.PLANEANGLEUNIT.,$,.RADIAN.)", "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)", u"IfcSIUnit", kUnit},
    {"IFCUNITASSIGNMENT((#2,#1))", nullptr, u"IfcUnitAssignment", kUnitAssignment},
    {"IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0)", nullptr, u"IfcDimensionalExponents", 0},
    {"IFCCARTESIANPOINT((0.,0.,0.))", nullptr, u"IfcCartesianPoint", kCartesianPoint},
    {"IFCDIRECTION((0.,0.,1.))", nullptr, u"IfcDirection", kDirection},
    {"IFCDIRECTION((1.,0.,0.))", nullptr, u"IfcDirection", kDirection},
    {"IFCAXIS2PLACEMENT3D(#5,#6,#7)", nullptr, u"IfcAxis2Placement3D", kAxis2Placement3D},
    {"IFCLOCALPLACEMENT($,#8)", nullptr, u"IfcLocalPlacement", kLocalPlacement},
    {"IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#8,$)", nullptr, u"IfcGeometricRepresentationContext", 0},
    // The four attributes a subcontext derives from its parent are written "*".
    {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',3,1.E-05,#8,#6,#10,$,.MODEL_VIEW.,$)",
     "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#10,$,.MODEL_VIEW.,$)",
     u"IfcGeometricRepresentationSubContext", 0},
    {"IFCPROJECT('0Project00000000000000',$,'P',$,$,$,$,(#10),#3)", nullptr, u"IfcProject", kRoot | kProject},
    {"IFCWALL('0Wall000000000000000000',$,'W',$,$,#9,$,$,.SOLIDWALL.)", nullptr, u"IfcWall", kRoot | kProduct},
    {"IFCDOOR('0Door000000000000000000',$,$,$,$,$,$,$,2100.,900.,.DOOR.,.SINGLE_SWING_LEFT.,$)", nullptr, u"IfcDoor",
     kRoot | kProduct},
    {"IFCSPACE('0Space00000000000000000',$,'S',$,$,$,$,'Long',.ELEMENT.,.SPACE.,$)", nullptr, u"IfcSpace",
     kRoot | kProduct},
    {"IFCPROPERTYSINGLEVALUE('Load',$,IFCBOOLEAN(.T.),$)", nullptr, u"IfcPropertySingleValue", kProperty},
    {"IFCPROPERTYSET('0Pset00000000000000000',$,'Pset_WallCommon',$,(#16))", nullptr, u"IfcPropertySet",
     kRoot | kPropertySet},
    {"IFCRELDEFINESBYPROPERTIES('0Rel000000000000000000',$,$,$,(#13),#17)", nullptr, u"IfcRelDefinesByProperties",
     kRoot | kPropertyRelation},
    {"IFCVERTEXPOINT(#5)", nullptr, u"IfcVertexPoint", 0},
    {"IFCCARTESIANPOINT((1.,0.,0.))", nullptr, u"IfcCartesianPoint", kCartesianPoint},
    {"IFCVERTEXPOINT(#20)", nullptr, u"IfcVertexPoint", 0},
    {"IFCEDGE(#19,#21)", nullptr, u"IfcEdge", 0},
    // Both ends of an oriented edge are derived.
    {"IFCORIENTEDEDGE(#19,#21,#22,.F.)", "IFCORIENTEDEDGE(*,*,#22,.F.)", u"IfcOrientedEdge", 0},
    {"IFCRECTANGLEPROFILEDEF(.AREA.,$,$,1.,2.5E+00)", nullptr, u"IfcRectangleProfileDef", 0},
    {"IFCMIRROREDPROFILEDEF(.AREA.,$,#24,*,'M')", nullptr, u"IfcMirroredProfileDef", 0},
    {"IFCMATERIAL('Brick',$,$)", nullptr, u"IfcMaterial", 0},
    // IFC4's layer: a non-negative thickness and an integer priority.
    {"IFCMATERIALLAYER(#26,200.,$,'Core',$,$,2)", nullptr, u"IfcMaterialLayer", 0},
    // URI references are plain texts.
    {"IFCTELECOMADDRESS($,$,$,$,$,$,$,'http://example.org',('im:a'))", nullptr, u"IfcTelecomAddress", 0},
    {"IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)))", nullptr, u"IfcPresentationStyleAssignment", 0},
    {"IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.),(1.,1.)))", nullptr, u"IfcCartesianPointList2D", 0},
    {"IFCINDEXEDPOLYCURVE(#30,(IFCLINEINDEX((1,2)),IFCARCINDEX((1,2,3))),.F.)", nullptr, u"IfcIndexedPolyCurve", 0},
    {"IFCPROPERTYSINGLEVALUE('Ratio',$,IFCNORMALISEDRATIOMEASURE(5.E-01),$)", nullptr, u"IfcPropertySingleValue",
     kProperty},
    // Three offsets where the schema has room for two: kept, not cut.
    {"IFCMATERIALLAYERWITHOFFSETS(#26,200.,$,$,$,$,$,.AXIS1.,(1.,2.,3.))", nullptr, u"IfcMaterialLayerWithOffsets", 0},
    {"IFCCOLOURRGB($,1.,0.,0.)", nullptr, u"IfcColourRgb", 0},
    // Transparency belongs to the shading, ahead of the rendering's own colours.
    {"IFCSURFACESTYLERENDERING(#34,5.E-01,IFCNORMALISEDRATIOMEASURE(5.E-01),$,$,$,$,IFCSPECULAREXPONENT(10.),.PHONG.)",
     nullptr, u"IfcSurfaceStyleRendering", 0},
};

class Ifc4 : public SchemaFixture {
protected:
    // Numbers the rows from #1 and reads them as one IFC4 data section. The parse must end in
    // kParsed with no message before any instance is looked up.
    void readClasses() {
        std::string data;
        for (std::size_t i = 0; i < std::size(kClasses); ++i)
            data += "#" + std::to_string(i + 1) + "=" + kClasses[i].line + ";\n";
        read(data, "IFC4");
        ASSERT_EQ(model->parser->status, IfcParser::kParsed);
        ASSERT_TRUE(messages.empty()) << std::string(messages[0].begin(), messages[0].end());
    }
};

TEST_F(Ifc4, EveryFactoryMakesAnEmptyInstanceOfTheClassOfItsName) {
    FactoryMap factories;
    IFC4::registerFactories(factories);
    // Both counts are fixed by the generated registry: 890 factories, of which 776 make entities.
    // Adding or removing a generated class changes them.
    EXPECT_EQ(factories.size(), 890u);
    EXPECT_EQ(expectEveryFactoryMakesAnEmptyInstance(factories), 776);
}

// Builds the expected output from each row's written form, or its line when that is null. Matching
// the whole text checks both the attribute forms and that every instance keeps its number.
TEST_F(Ifc4, RepresentativeClassesAreWrittenBackWithTheirInterfaces) {
    readClasses();
    std::string expected;
    for (std::size_t i = 0; i < std::size(kClasses); ++i) {
        const ClassRow& row = kClasses[i];
        const auto number = static_cast<std::int32_t>(i + 1);
        expected += "#" + std::to_string(number) + "=" + (row.written ? row.written : row.line) + ";\n";
        IFC::IfcEntity* entity = at(number);
        ASSERT_NE(entity, nullptr) << row.line;
        EXPECT_EQ(std::u16string(entity->getTypeName()), row.typeName) << row.line;
        EXPECT_TRUE(entity->isEntity()) << row.line;
        EXPECT_EQ(interfacesOf(entity), row.interfaces) << row.line;
    }
    EXPECT_EQ(written(), expected);
}

TEST_F(Ifc4, InterfacesWorkOnIfc4Holders) {
    readClasses();
    // A SI unit's name joins the prefix and the name literal, each with its trailing comma.
    EXPECT_EQ(at<IFC::IfcUnit>(1)->getUnitName(), u".MILLI.,.METRE.,");
    EXPECT_EQ(at<IFC::IfcUnit>(2)->getUnitTypeText(), u".PLANEANGLEUNIT.,");
    // A null unit is not added: the assignment keeps its two units.
    at<IFC::VirtualIfcUnitAssignment>(3)->addUnit(nullptr);
    EXPECT_EQ(at<IfcUnitAssignment>(3)->Units.items.size(), 2u);
    EXPECT_EQ(at<IFC::VirtualIfcCartesianPoint>(20)->getCoordinates(), (std::vector<double>{1.0, 0.0, 0.0}));
    EXPECT_EQ(at<IFC::VirtualIfcDirection>(6)->getDirectionRatios().z, 1.0);
    // #8's third attribute, the reference direction, is #7.
    EXPECT_EQ(at<IFC::VirtualIfcAxis2Placement3D>(8)->getRefDirection(), at(7));
    // The wall's root placement is its ObjectPlacement, #9.
    EXPECT_EQ(at<IFC::VirtualIfcProduct>(13)->getRootPlacement(), at<IFC::VirtualLocalPlacement>(9));
    // A door without a name answers no text rather than an empty or dangling one.
    EXPECT_EQ(at<IFC::VirtualIfcRoot>(14)->getName(), nullptr);
    // The new project name is read back through the root interface and shows as 'Tower' in the
    // written text below.
    at<IFC::IfcProjectVirtual>(12)->setProjectName(u"Tower");
    EXPECT_EQ(std::u16string(at<IFC::VirtualIfcRoot>(12)->getName()), u"Tower");
    // Neither a wall in a property set nor a property set among the related objects is appended.
    auto* set = at<IFC::VirtualPropertySet>(17);
    // A wall is not a property, so the set keeps its one property.
    set->addProperty(at(13));
    EXPECT_EQ(at<IfcPropertySet>(17)->HasProperties.items.size(), 1u);
    // Taking Load by name answers #16 and removes it from the set, which is then written with ().
    EXPECT_EQ(set->takePropertyByName(u"Load"), at(16));
    auto* relation = at<IFC::VirtualPropertyRelation>(18);
    // The property set and the null are refused; only the space #15 is appended after the wall
    // #13.
    relation->addRelatedObject(at(17));
    relation->addRelatedObject(nullptr);
    relation->addRelatedObject(at(15));
    std::deque<IFC::IfcEntity*> related;
    // The answer is the count of related objects, the wall and the space, with #15 last.
    EXPECT_EQ(relation->collectRelatedObjects(related), 2);
    EXPECT_EQ(related.back(), at(15));
    // #17 is already the relating definition; the check is that it is held as a property set
    // definition select.
    relation->setRelatingPropertyDefinition(at(17));
    EXPECT_EQ(at<IfcRelDefinesByProperties>(18)->RelatingPropertyDefinition, at<IfcPropertySetDefinitionSelect>(17));
    // setNameAndValue replaces both attributes; the value is written as an IFCIDENTIFIER, as
    // checked below.
    at<IFC::VirtualProperty>(32)->setNameAndValue(u"Name", u"Value");
    EXPECT_EQ(at<IFC::VirtualProperty>(32)->getPropertyName(), u"Name");
    const std::string text = written();
    EXPECT_NE(text.find("=IFCPROJECT('0Project00000000000000',$,'Tower',"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCPROPERTYSET('0Pset00000000000000000',$,'Pset_WallCommon',$,());"), std::string::npos)
        << text;
    EXPECT_NE(text.find("=IFCRELDEFINESBYPROPERTIES('0Rel000000000000000000',$,$,$,(#13,#15),#17);"), std::string::npos)
        << text;
    EXPECT_NE(text.find("=IFCPROPERTYSINGLEVALUE('Name',$,IFCIDENTIFIER('Value'),$);"), std::string::npos) << text;
}

// The marked proxy #11 sits outside the building, yet the split must keep the project with its
// context-dependent unit and the assignment, and drop the building and its aggregation.
TEST_F(Ifc4, AnElementOutsideTheSpatialStructureKeepsTheProjectAndItsUnits) {
    read(
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
        "#2=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
        "#3=IFCCONTEXTDEPENDENTUNIT(#2,.USERDEFINED.,'pieces');\n"
        "#4=IFCUNITASSIGNMENT((#1,#3));\n"
        "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#6=IFCAXIS2PLACEMENT3D(#5,$,$);\n"
        "#7=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#6,$);\n"
        "#8=IFCPROJECT('0Project00000000000000',$,'P',$,$,$,$,(#7),#4);\n"
        "#9=IFCBUILDING('0Building0000000000000',$,'B',$,$,$,$,$,.ELEMENT.,$,$,$);\n"
        "#10=IFCRELAGGREGATES('0Aggregates00000000000',$,$,$,#8,(#9));\n"
        "#11=IFCBUILDINGELEMENTPROXY('0Proxy0000000000000000',$,'Loose',$,$,$,$,$,$);\n",
        "IFC4");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    // A context-dependent unit's name is its label text, without dots or comma.
    EXPECT_EQ(at<IFC::IfcUnit>(3)->getUnitName(), u"pieces");
    // mark takes a predicate over products; here only #11 answers true.
    mark([this](IFC::IfcEntity& product) { return &product == at(11); });
    const std::string text = written("loose.ifc");
    // Checked only up to "(#", so the test does not fix the numbers the written file gives.
    EXPECT_NE(text.find("=IFCPROJECT('0Project00000000000000',$,'P',$,$,$,$,(#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCCONTEXTDEPENDENTUNIT(#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCUNITASSIGNMENT((#"), std::string::npos) << text;
    EXPECT_EQ(text.find("IFCBUILDING("), std::string::npos) << text;
    EXPECT_EQ(text.find("IFCRELAGGREGATES("), std::string::npos) << text;
}

// Two walls sharing an owner history; the first one's relation names two property sets through a set given in
// place. Only that relation connects the second set to what a split keeps; the first set is also connected through
// the owner history, so only the relation's going removes it.
const std::string kPropertySets =
    "#1=IFCPERSON($,'Doe',$,$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Org',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1','App','App');\n"
    "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
    "#6=IFCWALL('0WallA00000000000000000',#5,'A',$,$,$,$,$,$);\n"
    "#7=IFCWALL('0WallB00000000000000000',#5,'B',$,$,$,$,$,$);\n"
    "#8=IFCPROPERTYSINGLEVALUE('First',$,IFCLABEL('x'),$);\n"
    "#9=IFCPROPERTYSINGLEVALUE('Second',$,IFCLABEL('y'),$);\n"
    "#10=IFCPROPERTYSET('0PsetA00000000000000000',#5,'A',$,(#8));\n"
    "#11=IFCPROPERTYSET('0PsetB00000000000000000',$,'B',$,(#9));\n"
    "#12=IFCRELDEFINESBYPROPERTIES('0RelA000000000000000000',#5,$,$,(#6),IFCPROPERTYSETDEFINITIONSET((#10,#11)));\n"
    "#13=IFCPROPERTYSINGLEVALUE('Third',$,IFCLABEL('z'),$);\n"
    "#14=IFCPROPERTYSET('0PsetC00000000000000000',#5,'C',$,(#13));\n"
    "#15=IFCRELDEFINESBYPROPERTIES('0RelB000000000000000000',#5,$,$,(#7),#14);\n";

// Wall A's relation names both sets through a set given in place; wall B's has its own set C.
TEST_F(Ifc4, ASetOfPropertySetsStaysAndGoesWithItsObject) {
    read(kPropertySets, "IFC4");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    mark([this](IFC::IfcEntity& product) { return &product == at(6); });
    // Keeping wall A keeps its relation's set in place and both sets with their properties, and
    // nothing of wall B.
    std::string text = written("kept.ifc");
    for (const char* present :
         {"'0WallA", "IFCPROPERTYSETDEFINITIONSET((#", "'0PsetA", "'0PsetB", "'First'", "'Second'"})
        EXPECT_NE(text.find(present), std::string::npos) << present << "\n" << text;
    for (const char* absent : {"'0WallB", "'0RelB", "'0PsetC", "'Third'"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    // Every #n the written text refers to must also be defined there.
    EXPECT_TRUE(undefinedReferences(text).empty()) << text;

    // Keeping only wall B keeps the owner history #5, which set A also uses. Set A must still go,
    // since its relation went with wall A.
    mark([this](IFC::IfcEntity& product) { return &product == at(7); });
    text = written("dropped.ifc");
    for (const char* absent :
         {"'0WallA", "'0RelA", "IFCPROPERTYSETDEFINITIONSET", "'0PsetA", "'0PsetB", "'First'", "'Second'"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    for (const char* present : {"'0WallB", "'0RelB", "'0PsetC", "'Third'"})
        EXPECT_NE(text.find(present), std::string::npos) << present << "\n" << text;
    EXPECT_TRUE(undefinedReferences(text).empty()) << text;
}

// Every holder of a list of lists, with values in the forms the writer gives them.
const std::string kListsOfLists =
    "#1=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,0.,0.),(1.,1.,0.),(0.,1.,-2.5E+00)));\n"
    "#2=IFCTRIANGULATEDFACESET(#1,((0.,0.,1.),(0.,0.,1.),(0.,0.,1.),(0.,7.07106781186548E-01,7.07106781186548E-01)),"
    ".T.,((1,2,3),(1,3,4)),(1,2,3,4));\n"
    "#3=IFCTRIANGULATEDFACESET(#1,(),$,((1,2,3)),$);\n"
    "#4=IFCINDEXEDPOLYGONALFACE((1,2,3,4));\n"
    "#5=IFCINDEXEDPOLYGONALFACEWITHVOIDS((1,2,3,4),((1,2,3),(2,3,4)));\n"
    "#6=IFCPOLYGONALFACESET(#1,.F.,(#4,#5),$);\n"
    "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#8=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#9=IFCCARTESIANPOINT((0.,1.,0.));\n"
    "#10=IFCCARTESIANPOINT((1.,1.,5.E-01));\n"
    "#11=IFCBSPLINESURFACEWITHKNOTS(1,1,((#7,#8),(#9,#10)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),(0.,1.),"
    ".UNSPECIFIED.);\n"
    "#12=IFCRATIONALBSPLINESURFACEWITHKNOTS(1,1,((#7,#8),(#9,#10)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),"
    "(0.,1.),.UNSPECIFIED.,((1.,2.),(2.,1.)));\n"
    "#13=IFCCOLOURRGBLIST(((1.,0.,0.),(0.,1.,5.E-01)));\n"
    "#14=IFCINDEXEDCOLOURMAP(#2,$,#13,(1,2));\n"
    "#15=IFCTEXTUREVERTEXLIST(((0.,0.),(1.,0.),(1.,1.)));\n"
    "#16=IFCIMAGETEXTURE(.T.,.T.,$,$,$,'t.png');\n"
    "#17=IFCINDEXEDTRIANGLETEXTUREMAP((#16),#2,#15,((1,2,3),(1,3,2)));\n"
    "#18=IFCSTRUCTURALLOADSINGLEFORCE($,1.,0.,-1000.,$,$,$);\n"
    "#19=IFCSTRUCTURALLOADCONFIGURATION('C',(#18,#18),((0.),(2.5E+00,1.)));\n"
    "#20=IFCSTRUCTURALLOADCONFIGURATION($,(#18),$);\n";

// Each holder of a list of lists must come back exactly as read, including the empty normals of
// #3.
TEST_F(Ifc4, ListsOfListsAreWrittenBackByteForByte) {
    read(kListsOfLists, "IFC4");
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(written(), kListsOfLists);
    // The control points are the surface's loose members, row by row.
    ReferenceList references;
    // The four control points of the 2×2 grid come back row by row, as #7 to #10, each weak and a
    // loose member.
    at(11)->collectReferences(references);
    ASSERT_EQ(references.size(), 4u);
    for (std::size_t i = 0; i < references.size(); ++i) {
        EXPECT_EQ(references[i].entity, at(static_cast<std::int32_t>(7 + i)));
        EXPECT_TRUE(references[i].weak);
        EXPECT_TRUE(references[i].looseMember);
    }
    const auto& indices = at<IfcTriangulatedFaceSet>(2)->CoordIndex.items;
    ASSERT_EQ(indices.size(), 2u);
    // The second triangle is (1,2,4)? No: it is (1,3,4), so its third index is 4.
    EXPECT_EQ(indices[1].items[2].value.value, 4);
    // The empty list () of #3 reads as a set value, unlike $.
    EXPECT_TRUE(at<IfcTriangulatedFaceSet>(3)->Normals.isSet);
}

}  // namespace
