// Where the stand-in viewer finds a product: its box from the placement chain and the shape's points.
#include <gtest/gtest.h>

#include <string>

#include "FixtureModel.h"
#include "host/ModelReader.h"

namespace {

// Wraps a DATA section in the smallest ISO-10303-21 frame the reader takes, with empty header
// strings; only the schema name changes, so one data section can be read under each release.
std::string file(const std::string& schema, const std::string& data) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('" +
           schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// The box of product #100 of the data, read as the viewer reads the file.
std::optional<Box> extentOf(const std::string& data, const std::string& schema = "IFC4") {
    // Reads the whole text as the viewer would, then picks instance 100 (the product in kProduct)
    // out of the extents, which are keyed by instance number.
    std::string error;
    const std::optional<ModelContent> content = readModelContent(file(schema, data), error);
    // EXPECT rather than ASSERT: gtest's ASSERT macros need a void function, and this one returns
    // a box. A parse failure is recorded here and also shows up to the caller as no box.
    EXPECT_TRUE(content) << error;
    if (!content) return std::nullopt;
    // A file that parses but gives #100 no extent yields nullopt too, which
    // ProductsWithoutAShapeHaveNoBox relies on.
    const auto found = content->extents.find(100);
    if (found == content->extents.end()) return std::nullopt;
    return found->second;
}

// #100 stands at the placement #20 with the shape of representation #30.
const std::string kProduct = "#100=IFCBUILDINGELEMENTPROXY('0Fixture00000000000001',$,'Proxy',$,$,#20,#30,$,$);\n";

// One table row: the name labels every failure message, data is the DATA section alone, and
// expected is compared axis by axis with a tolerance of 1e-9.
struct Case {
    const char* name;
    std::string data;
    Box expected;
};

// Product shape #30 with one 'Body' representation #31 holding the given items; the cases name
// their solid #40 and define it after this.
std::string body(const std::string& items) {
    return "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#31));\n#31=IFCSHAPEREPRESENTATION($,'Body','Brep',(" + items + "));\n";
}

// Placement #20 at the origin with no parent and default axes, so a shape's own coordinates are
// the expected box. Several cases also reuse #22 as a zero point and #21 as a plane's position.
const std::string kAtOrigin =
    "#20=IFCLOCALPLACEMENT($,#21);\n#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
    "#22=IFCCARTESIANPOINT((0.,0.,0.));\n";

// First case traced: outer origin (10,0,0) plus (0,5,0) gives (10,5,0); local x is (0,1,0) and
// local y is z×x = (-1,0,0). The 2×1 rectangle centred at (1,0.5) spans local x 0..2 and y 0..1,
// so model y is 5..7, x is 10−1..10 = 9..10, and z is 0..3. In the second case a depth of 2 along
// (0,0,2) ends at z 3, not 5, so the direction counts only for its sense.
std::vector<Case> cases() {
    // Other expected boxes: the mapped item is 10 + 2×(1..2) = 12..14 on x; a clipping result
    // keeps only its first operand's 0..2; the lower-case 'body' wins over a 100 m axis; and the
    // second of two #1500000000 definitions gives the point (1,2,3).
    return {
        {"rectangle extruded in a turned placement that stands in another",
         // The product comes first: its placement and shape are read later in the file.
         kProduct +
             "#1=IFCCARTESIANPOINT((10.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n#3=IFCLOCALPLACEMENT($,#2);\n"
             "#4=IFCCARTESIANPOINT((0.,5.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n#6=IFCDIRECTION((0.,1.,0.));\n"
             "#7=IFCAXIS2PLACEMENT3D(#4,#5,#6);\n#20=IFCLOCALPLACEMENT(#3,#7);\n" +
             body("#40") +
             "#41=IFCCARTESIANPOINT((1.,0.5));\n#42=IFCAXIS2PLACEMENT2D(#41,$);\n"
             "#43=IFCRECTANGLEPROFILEDEF(.AREA.,$,#42,2.,1.);\n#44=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
             "#22=IFCCARTESIANPOINT((0.,0.,0.));\n#45=IFCDIRECTION((0.,0.,1.));\n"
             "#40=IFCEXTRUDEDAREASOLID(#43,#44,#45,3.);\n",
         // Local x runs along the model's y and local y against its x.
         box({9, 5, 0}, {10, 7, 3})},
        {"circle pushed along a direction that is not of length 1",
         "#20=IFCLOCALPLACEMENT($,#21);\n#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n#22=IFCCARTESIANPOINT((0.,0.,1.));\n" +
             body("#40") +
             "#43=IFCCIRCLEPROFILEDEF(.AREA.,$,$,0.5);\n#44=IFCAXIS2PLACEMENT3D(#46,$,$);\n"
             "#46=IFCCARTESIANPOINT((0.,0.,0.));\n#45=IFCDIRECTION((0.,0.,2.));\n"
             "#40=IFCEXTRUDEDAREASOLID(#43,#44,#45,2.);\n" +
             kProduct,
         box({-0.5, -0.5, 1}, {0.5, 0.5, 3})},
        {"arbitrary closed profile",
         kAtOrigin + body("#40") +
             "#50=IFCCARTESIANPOINT((0.,0.));\n#51=IFCCARTESIANPOINT((4.,0.));\n#52=IFCCARTESIANPOINT((4.,1.));\n"
             "#53=IFCPOLYLINE((#50,#51,#52,#50));\n#43=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#53);\n"
             "#44=IFCAXIS2PLACEMENT3D(#22,$,$);\n#45=IFCDIRECTION((0.,0.,1.));\n"
             "#40=IFCEXTRUDEDAREASOLID(#43,#44,#45,2.5);\n" +
             kProduct,
         box({0, 0, 0}, {4, 1, 2.5})},
        {"faceted brep",
         kAtOrigin + body("#40") +
             "#50=IFCCARTESIANPOINT((1.,1.,1.));\n#51=IFCCARTESIANPOINT((2.,3.,1.));\n"
             "#52=IFCCARTESIANPOINT((2.,3.,4.));\n#53=IFCPOLYLOOP((#50,#51,#52));\n"
             "#54=IFCFACEOUTERBOUND(#53,.T.);\n#55=IFCFACE((#54));\n#56=IFCCLOSEDSHELL((#55));\n"
             "#40=IFCFACETEDBREP(#56);\n" +
             kProduct,
         box({1, 1, 1}, {2, 3, 4})},
        {"bounding box",
         kAtOrigin + body("#40") + "#50=IFCCARTESIANPOINT((1.,2.,3.));\n#40=IFCBOUNDINGBOX(#50,4.,5.,6.);\n" + kProduct,
         box({1, 2, 3}, {5, 7, 9})},
        {"axis line only",
         "#20=IFCLOCALPLACEMENT($,#21);\n#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n#22=IFCCARTESIANPOINT((0.,0.,2.));\n"
         "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#31));\n#31=IFCSHAPEREPRESENTATION($,'Axis','Curve2D',(#40));\n"
         "#50=IFCCARTESIANPOINT((0.,0.));\n#51=IFCCARTESIANPOINT((5.,0.));\n#40=IFCPOLYLINE((#50,#51));\n" +
             kProduct,
         box({0, 0, 2}, {5, 0, 2})},
        {"the body rather than the axis",
         kAtOrigin +
             "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#32,#31));\n#32=IFCSHAPEREPRESENTATION($,'Axis','Curve2D',(#41));\n"
             "#31=IFCSHAPEREPRESENTATION($,'body','SweptSolid',(#40));\n#50=IFCCARTESIANPOINT((0.,0.,0.));\n"
             "#40=IFCBOUNDINGBOX(#50,1.,1.,1.);\n#51=IFCCARTESIANPOINT((100.,0.));\n#41=IFCPOLYLINE((#50,#51));\n" +
             kProduct,
         box({0, 0, 0}, {1, 1, 1})},
        {"mapped item, moved and scaled",
         kAtOrigin + body("#40") +
             "#50=IFCCARTESIANPOINT((1.,0.,0.));\n#51=IFCAXIS2PLACEMENT3D(#50,$,$);\n"
             "#52=IFCSHAPEREPRESENTATION($,'Body','BoundingBox',(#53));\n#53=IFCBOUNDINGBOX(#22,1.,1.,1.);\n"
             "#54=IFCREPRESENTATIONMAP(#51,#52);\n#55=IFCCARTESIANPOINT((10.,0.,0.));\n"
             "#56=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#55,2.,$);\n#40=IFCMAPPEDITEM(#54,#56);\n" +
             kProduct,
         box({12, 0, 0}, {14, 2, 2})},
        {"clipped solid",
         kAtOrigin + body("#40") +
             "#50=IFCBOUNDINGBOX(#22,2.,2.,2.);\n#51=IFCCARTESIANPOINT((10.,10.,10.));\n"
             "#52=IFCBOUNDINGBOX(#51,1.,1.,1.);\n#40=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#50,#52);\n" +
             kProduct,
         box({0, 0, 0}, {2, 2, 2})},
        {"topology of a structural member",
         kAtOrigin +
             "#30=IFCPRODUCTDEFINITIONSHAPE($,$,(#31));\n#31=IFCTOPOLOGYREPRESENTATION($,'Reference','Face',(#40));\n"
             "#50=IFCCARTESIANPOINT((0.,0.,0.));\n#51=IFCCARTESIANPOINT((6.,0.,0.));\n"
             "#52=IFCCARTESIANPOINT((6.,0.,3.));\n#53=IFCPOLYLOOP((#50,#51,#52));\n#54=IFCFACEOUTERBOUND(#53,.T.);\n"
             "#55=IFCPLANE(#21);\n#40=IFCFACESURFACE((#54),#55,.T.);\n" +
             kProduct,
         box({0, 0, 0}, {6, 0, 3})},
        {"instances numbered far apart, a number given twice and typed numbers",
         kAtOrigin + body("#40") + "#1500000000=IFCCARTESIANPOINT((100.,100.,100.));\n" +
             "#1500000000=IFCCARTESIANPOINT((1.,2.,3.));\n"
             "#40=IFCBOUNDINGBOX(#1500000000,IFCPOSITIVELENGTHMEASURE(4.),+5.,6.);\n" +
             kProduct,
         box({1, 2, 3}, {5, 7, 9})},
        {"triangulated face set",
         kAtOrigin + body("#40") +
             "#50=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,2.,3.),(-1.,0.,5.)));\n"
             "#40=IFCTRIANGULATEDFACESET(#50,$,.T.,((1,2,3)),$);\n" +
             kProduct,
         box({-1, 0, 0}, {1, 2, 5})},
    };
}

// ASSERT stops the test at the first case with no box, since the per-axis checks would read
// through an empty optional.
TEST(ObjectBoundsTest, ShapesAndPlacements) {
    for (const Case& c : cases()) {
        const std::optional<Box> found = extentOf(c.data);
        ASSERT_TRUE(found) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            // component() picks x, y or z by index, so the name and axis in the message locate any
            // mismatch.
            EXPECT_NEAR(component(found->min, axis), component(c.expected.min, axis), 1e-9) << c.name << " " << axis;
            EXPECT_NEAR(component(found->max, axis), component(c.expected.max, axis), 1e-9) << c.name << " " << axis;
        }
    }
}

// Only the turned-placement case is rerun; min.x 9 and max.y 7 are the two values that come out
// only if the rotation is applied.
TEST(ObjectBoundsTest, EveryReleaseReadsTheSameBox) {
    const Case first = cases().front();
    for (const char* schema :
         {"IFC2X_FINAL", "IFC2X2_PLATFORM", "IFC2X2_FINAL", "IFC2X3", "IFC4", "IFC4X1", "IFC4X2"}) {
        // Each schema name goes into FILE_SCHEMA while the data stays the same.
        const std::optional<Box> found = extentOf(first.data, schema);
        ASSERT_TRUE(found) << schema;
        EXPECT_NEAR(found->min.x, 9, 1e-9) << schema;
        EXPECT_NEAR(found->max.y, 7, 1e-9) << schema;
    }
}

// Three ways to end without a box: no representation at all ($ in the shape slot), a solid the
// reader finds no points in, and references that loop back on themselves.
TEST(ObjectBoundsTest, ProductsWithoutAShapeHaveNoBox) {
    // Placement #20 names itself as parent and #40 uses itself as both operands; the read must
    // still finish.
    EXPECT_FALSE(extentOf(kAtOrigin + "#100=IFCBUILDINGELEMENTPROXY('x',$,'P',$,$,#20,$,$,$);\n"));
    // A shape whose points the viewer cannot find.
    EXPECT_FALSE(extentOf(kAtOrigin + body("#40") + "#40=IFCSPHERE(#21,1.);\n" + kProduct));
    // References that run in a circle come to an end.
    EXPECT_FALSE(
        extentOf("#20=IFCLOCALPLACEMENT(#20,#21);\n#21=IFCAXIS2PLACEMENT3D(#22,$,$);\n"
                 "#22=IFCCARTESIANPOINT((0.,0.,0.));\n" +
                 body("#40") + "#40=IFCBOOLEANRESULT(.UNION.,#40,#40);\n" + kProduct));
}

}  // namespace
