// The generic interfaces as IFC4X1 implements them, on the cases where a careless body would fail.
#include <deque>
#include <string>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/schemas/IFC4X1/Classes.h"
#include "schemas/SchemaFixture.h"

namespace {

using namespace IFC4X1;

// The fixture adds nothing of its own: each test reads its instance lines into a fresh current
// model with read(), and fetches instances by number with at<T>, which answers null when the
// number is absent or the instance is not a T.
class Interfaces : public SchemaFixture {};

TEST_F(Interfaces, OutermostPlacementEndsOnEveryChain) {
    // #3 has no parent, #5 hangs from #4 and #4 from #3, #6, #7 and #8 form a circle, and #9 names
    // itself as parent; #6 references #7 before #7 is defined.
    read(
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
        "#3=IFCLOCALPLACEMENT($,#2);\n#4=IFCLOCALPLACEMENT(#3,#2);\n#5=IFCLOCALPLACEMENT(#4,#2);\n"
        "#6=IFCLOCALPLACEMENT(#7,#2);\n#7=IFCLOCALPLACEMENT(#8,#2);\n#8=IFCLOCALPLACEMENT(#6,#2);\n"
        "#9=IFCLOCALPLACEMENT(#9,#2);\n");
    auto outermost = [&](std::int32_t n) { return at<IFC::VirtualLocalPlacement>(n)->getOutermostPlacement(); };
    // A placement with no parent has no outermost placement: the answer is null, not the placement
    // itself.
    EXPECT_EQ(outermost(3), nullptr);
    EXPECT_EQ(outermost(4), at<IFC::VirtualLocalPlacement>(3));
    // From #5 the walk passes #4 and stops at #3, the root of the chain.
    EXPECT_EQ(outermost(5), at<IFC::VirtualLocalPlacement>(3));
    // Circles end at the last placement not seen before.
    EXPECT_EQ(outermost(6), at<IFC::VirtualLocalPlacement>(8));
    // A placement that is its own parent answers null, like the root #3.
    EXPECT_EQ(outermost(9), nullptr);
    // The relative placement is the placement's second parameter, #2.
    EXPECT_EQ(at<IFC::VirtualLocalPlacement>(4)->getRelativePlacement(), at(2));
}

TEST_F(Interfaces, DirectionRatiosOfShortAndLongLists) {
    // The directions hold three, two, four, one and zero ratios.
    read(
        "#1=IFCDIRECTION((0.,0.,1.));\n#2=IFCDIRECTION((0.,0.));\n#3=IFCDIRECTION((1.,0.,0.,5.));\n"
        "#4=IFCDIRECTION((2.));\n#5=IFCDIRECTION(());\n");
    auto ratios = [&](std::int32_t n) { return at<IFC::VirtualIfcDirection>(n)->getDirectionRatios(); };
    EXPECT_EQ(ratios(1).z, 1.0);
    // nonZero is true only when some ratio differs from zero; #2 holds two zeros and #5 none.
    EXPECT_TRUE(ratios(1).nonZero);
    EXPECT_FALSE(ratios(2).nonZero);
    // Of four ratios only the first three are used: x is 1 and the fourth value, 5, reaches no
    // component.
    EXPECT_EQ(ratios(3).x, 1.0);
    EXPECT_EQ(ratios(3).z, 0.0);
    // A single ratio fills x and leaves y and z at zero.
    EXPECT_EQ(ratios(4).x, 2.0);
    EXPECT_EQ(ratios(4).y, 0.0);
    EXPECT_FALSE(ratios(5).nonZero);
    // #2 was read with two ratios and is written back with the three it is given.
    at<IFC::VirtualIfcDirection>(2)->setDirectionRatios(1.0, 0.0, 0.0);
    EXPECT_NE(written().find("=IFCDIRECTION((1.,0.,0.));"), std::string::npos);
}

TEST_F(Interfaces, PointsAndAxisPlacements) {
    // #3 has location #1, axis #2 and no reference direction.
    read("#1=IFCCARTESIANPOINT((1.,2.,3.));\n#2=IFCDIRECTION((0.,0.,1.));\n#3=IFCAXIS2PLACEMENT3D(#1,#2,$);\n");
    auto* point = at<IFC::VirtualIfcCartesianPoint>(1);
    EXPECT_EQ(point->getCoordinates(), (std::vector<double>{1.0, 2.0, 3.0}));
    auto* placement = at<IFC::VirtualIfcAxis2Placement3D>(3);
    EXPECT_EQ(placement->getAxis(), at(2));
    EXPECT_EQ(placement->getRefDirection(), nullptr);
    // A direction is no location, and a missing axis leaves Axis unset.
    placement->setPlacement(at(2), nullptr, at(2));
    // The written line that follows shows the location as "$" too, since #2 is a direction.
    EXPECT_EQ(placement->getAxis(), nullptr);
    EXPECT_EQ(placement->getRefDirection(), at(2));
    // Empty coordinates are written as "()" rather than left out.
    point->setCoordinates({});
    const std::string text = written();
    EXPECT_NE(text.find("=IFCAXIS2PLACEMENT3D($,$,#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCCARTESIANPOINT(());"), std::string::npos) << text;
}

TEST_F(Interfaces, RootProjectAndUnits) {
    // An SI length unit with a prefix, an SI time unit without one, an assignment holding only #1,
    // a project referencing it, a derived unit and a unit that depends on the context.
    read(
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCSIUNIT(*,.TIMEUNIT.,$,.SECOND.);\n"
        "#3=IFCUNITASSIGNMENT((#1));\n#4=IFCPROJECT('0Project00000000000000',$,$,$,$,$,$,$,#3);\n"
        "#5=IFCDERIVEDUNITELEMENT(#1,2);\n#6=IFCDERIVEDUNIT((#5),.AREADENSITYUNIT.,$);\n"
        "#7=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n#8=IFCCONTEXTDEPENDENTUNIT(#7,.USERDEFINED.,'pieces');\n");
    // The texts keep the STEP form, each value between dots and followed by a comma, so prefix and
    // name of #1 give ".MILLI.,.METRE.,".
    EXPECT_EQ(at<IFC::IfcUnit>(1)->getUnitTypeText(), u".LENGTHUNIT.,");
    EXPECT_EQ(at<IFC::IfcUnit>(1)->getUnitName(), u".MILLI.,.METRE.,");
    EXPECT_EQ(at<IFC::IfcUnit>(2)->getUnitName(), u".SECOND.,");
    // A unit that depends on the context is known by its name.
    EXPECT_EQ(at<IFC::IfcUnit>(8)->getUnitName(), u"pieces");
    EXPECT_EQ(at<IFC::IfcUnit>(8)->getUnitTypeText(), u".USERDEFINED.,");
    EXPECT_EQ(at<IFC::IfcUnit>(6)->getUnitTypeText(), u"");
    // The stored value differs from the one passed: 3 goes in, the field holds 1.
    at<IFC::IfcUnit>(6)->setUnitType(3);
    EXPECT_EQ(at<IfcDerivedUnit>(6)->UnitType, 1);
    auto* assignment = at<IFC::VirtualIfcUnitAssignment>(3);
    // A null unit is not added; adding #2 takes the list from one member to two.
    assignment->addUnit(nullptr);
    assignment->addUnit(at<IFC::IfcUnit>(2));
    EXPECT_EQ(at<IfcUnitAssignment>(3)->Units.items.size(), 2u);
    auto* root = at<IFC::VirtualIfcRoot>(4);
    // The project's name was read as "$", so the root answers null.
    EXPECT_EQ(root->getName(), nullptr);
    at<IFC::IfcProjectVirtual>(4)->setProjectName(u"Tower");
    EXPECT_EQ(std::u16string(root->getName()), u"Tower");
    EXPECT_EQ(std::string(root->getGlobalId()), "0Project00000000000000");
    const std::string text = written();
    // The name fills the third parameter and the others are written as read.
    EXPECT_NE(text.find("=IFCPROJECT('0Project00000000000000',$,'Tower',$,$,$,$,$,#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCUNITASSIGNMENT((#"), std::string::npos) << text;
}

TEST_F(Interfaces, PropertySetsPropertiesAndRelations) {
    // Two properties are named 'a' (#1 with a value, #3 without), the set holds all three, and the
    // relation links the wall #5 to the set.
    read(
        "#1=IFCPROPERTYSINGLEVALUE('a',$,IFCLABEL('x'),$);\n#2=IFCPROPERTYSINGLEVALUE('b',$,$,$);\n"
        "#3=IFCPROPERTYSINGLEVALUE('a',$,$,$);\n#4=IFCPROPERTYSET('0Pset00000000000000000',$,'P',$,(#1,#2,#3));\n"
        "#5=IFCWALL('0Wall000000000000000000',$,'W',$,$,$,$,$,$);\n"
        "#6=IFCRELDEFINESBYPROPERTIES('0Rel000000000000000000',$,$,$,(#5),#4);\n");
    auto* set = at<IFC::VirtualPropertySet>(4);
    set->addProperty(at(5));  // not a property: not added
    EXPECT_EQ(at<IfcPropertySet>(4)->HasProperties.items.size(), 3u);
    // Names match with case: "A" finds nothing.
    EXPECT_EQ(set->takePropertyByName(u"A"), nullptr);
    // Each take answers the first match and removes it, so the same name answers #1 and then #3.
    EXPECT_EQ(set->takePropertyByName(u"a"), at(1));
    EXPECT_EQ(set->takePropertyByName(u"a"), at(3));
    EXPECT_EQ(at<IFC::VirtualProperty>(2)->getPropertyName(), u"b");
    auto* relation = at<IFC::VirtualPropertyRelation>(6);
    relation->addRelatedObject(at(4));  // a property set is no object
    std::deque<IFC::IfcEntity*> related;
    // The related objects are appended to the deque and counted: the wall only, so one.
    EXPECT_EQ(relation->collectRelatedObjects(related), 1);
    EXPECT_EQ(related.front(), at(5));
}

TEST_F(Interfaces, CreatedInstancesBelongToTheParserAndAreWrittenSoundly) {
    // The wall is read with no placement, the property with no value and no unit.
    read("#1=IFCWALL('0Wall000000000000000000',$,'W',$,$,$,$,$,$);\n#2=IFCPROPERTYSINGLEVALUE('b',$,$,$);\n");
    auto* wall = at<IFC::VirtualIfcProduct>(1);
    // Asking a wall without placement for its root placement makes one, numbered -6.
    IFC::VirtualLocalPlacement* placement = wall->getRootPlacement();
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->id, -6);
    // A second call answers the same placement instead of making another.
    EXPECT_EQ(wall->getRootPlacement(), placement);
    // Two instances read plus the made placement.
    EXPECT_EQ(model->getEntityMap().size(), 3u);
    auto* property = at<IFC::VirtualProperty>(2);
    property->setNameAndValue(u"c", u"v");
    property->setUnit(0, 3, false, 0);
    // Setting name, value and unit adds one instance, the SI unit the written text shows.
    EXPECT_EQ(model->getEntityMap().size(), 4u);
    const std::string text = written();
    // The placement made for the wall is in no output: the wall keeps no placement rather than "#-6".
    EXPECT_EQ(text.find("-6"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCWALL('0Wall000000000000000000',$,'W',$,$,$,$,$,$);"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCPROPERTYSINGLEVALUE('c',$,IFCIDENTIFIER('v'),#"), std::string::npos) << text;
    EXPECT_NE(text.find("=IFCSIUNIT(*,"), std::string::npos) << text;
    // Every number the output references is defined there, made instances included.
    EXPECT_TRUE(undefinedReferences(text).empty()) << text;
    // Nothing to own them without a model: nothing is made.
    IfcModel::current = nullptr;
    // This wall is built directly, outside any reading.
    IfcWall loose;
    EXPECT_EQ(loose.getRootPlacement(), nullptr);
    EXPECT_FALSE(loose.ObjectPlacement.isSet);
}

}  // namespace
