#pragma once
// Small IFC files for the facade tests, written by the tests themselves: a project, a site, a building and a
// storey, and in the storey products that are boxes (an extruded rectangle placed at the box's lowest corner).
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/Geometry.h"

struct FixtureProduct {
    std::string className;  // "IfcWall"
    std::string name;
    Box box;
    std::string voids;  // an opening: the name of the element it cuts
};

inline Box box(Vec3 low, Vec3 high) {
    Box result;
    result.add(low);
    result.add(high);
    return result;
}

class FixtureWriter {
public:
    explicit FixtureWriter(std::string schema) : schema_(std::move(schema)) {}

    std::string add(const std::string& entity, const std::string& attributes) {
        const std::string reference = "#" + std::to_string(++last_);
        data_ += reference + "=" + entity + "(" + attributes + ");\n";
        return reference;
    }
    std::string guid() {
        const std::string digits = std::to_string(++guids_);
        return "'0Fixture" + std::string(14 - digits.size(), '0') + digits + "'";
    }
    static std::string number(double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.6f", value);
        return text;
    }
    std::string point(Vec3 p) {
        return add("IFCCARTESIANPOINT", "(" + number(p.x) + "," + number(p.y) + "," + number(p.z) + ")");
    }
    std::string placement(const std::string& relativeTo, Vec3 at) {
        return add("IFCLOCALPLACEMENT", relativeTo + "," + add("IFCAXIS2PLACEMENT3D", point(at) + ",$,$"));
    }
    // The placement and the shape of a box standing at the placement's origin.
    std::string boxShape(const Box& b) {
        const Vec3 size = b.max - b.min;
        const std::string centre =
            add("IFCAXIS2PLACEMENT2D",
                add("IFCCARTESIANPOINT", "(" + number(size.x / 2) + "," + number(size.y / 2) + ")") + ",$");
        const std::string profile =
            add("IFCRECTANGLEPROFILEDEF", ".AREA.,$," + centre + "," + number(size.x) + "," + number(size.y));
        const std::string solid =
            add("IFCEXTRUDEDAREASOLID", profile + "," + add("IFCAXIS2PLACEMENT3D", point({}) + ",$,$") + "," +
                                            add("IFCDIRECTION", "(0.,0.,1.)") + "," + number(size.z));
        const std::string shape = add("IFCSHAPEREPRESENTATION", context() + ",'Body','SweptSolid',(" + solid + ")");
        return add("IFCPRODUCTDEFINITIONSHAPE", "$,$,(" + shape + ")");
    }
    std::string context() {
        if (context_.empty())
            context_ = add("IFCGEOMETRICREPRESENTATIONCONTEXT",
                           "$,'Model',3,1.E-05," + add("IFCAXIS2PLACEMENT3D", point({}) + ",$,$") + ",$");
        return context_;
    }
    std::string text() const {
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
               "FILE_NAME('fixture.ifc','2026-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('" +
               schema_ + "'));\nENDSEC;\nDATA;\n" + data_ + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

private:
    std::string schema_;
    std::string data_;
    std::string context_;
    int last_ = 0;
    int guids_ = 0;
};

// The trailing attributes after Representation of the classes the fixtures use, as IFC4 has them.
inline std::string trailingAttributes(const std::string& className) {
    static const std::map<std::string, std::string> trailing = {
        {"IfcSpace", ",$,.ELEMENT.,$,$"}, {"IfcSite", ",$,.ELEMENT.,$,$,$,$,$"}, {"IfcGrid", ",(),(),$,$"}};
    const auto found = trailing.find(className);
    return found == trailing.end() ? ",$,$" : found->second;
}

inline std::string upperName(const std::string& className) {
    std::string result = className;
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// A building whose storey holds the products; the site is one of them when the list has one.
inline std::string fixtureModel(const std::vector<FixtureProduct>& products, const std::string& schema = "IFC4") {
    FixtureWriter w(schema);
    const std::string units = w.add("IFCUNITASSIGNMENT", "(" + w.add("IFCSIUNIT", "*,.LENGTHUNIT.,$,.METRE.") + ")");
    const std::string project = w.add("IFCPROJECT", w.guid() + ",$,'Fixture',$,$,$,$,(" + w.context() + ")," + units);
    const std::string sitePlacement = w.placement("$", {});
    std::string site;
    for (const FixtureProduct& product : products)
        if (product.className == "IfcSite")
            site = w.add("IFCSITE", w.guid() + ",$,'" + product.name + "',$,$," + sitePlacement + "," +
                                        w.boxShape(product.box) + trailingAttributes("IfcSite"));
    if (site.empty())
        site = w.add("IFCSITE", w.guid() + ",$,'Site',$,$," + sitePlacement + ",$" + trailingAttributes("IfcSite"));
    w.add("IFCRELAGGREGATES", w.guid() + ",$,$,$," + project + ",(" + site + ")");
    const std::string buildingPlacement = w.placement(sitePlacement, {});
    const std::string building =
        w.add("IFCBUILDING", w.guid() + ",$,'Building',$,$," + buildingPlacement + ",$,$,.ELEMENT.,$,$,$");
    w.add("IFCRELAGGREGATES", w.guid() + ",$,$,$," + site + ",(" + building + ")");
    const std::string storeyPlacement = w.placement(buildingPlacement, {});
    const std::string storey =
        w.add("IFCBUILDINGSTOREY", w.guid() + ",$,'Ground floor',$,$," + storeyPlacement + ",$,$,.ELEMENT.,0.");
    w.add("IFCRELAGGREGATES", w.guid() + ",$,$,$," + building + ",(" + storey + ")");

    std::map<std::string, std::string> byName;
    std::string contained;
    for (const FixtureProduct& product : products) {
        if (product.className == "IfcSite") continue;
        const std::string placement = w.placement(storeyPlacement, product.box.min);
        const std::string reference =
            w.add(upperName(product.className), w.guid() + ",$,'" + product.name + "',$,$," + placement + "," +
                                                    w.boxShape(product.box) + trailingAttributes(product.className));
        byName[product.name] = reference;
        if (!product.voids.empty()) {
            w.add("IFCRELVOIDSELEMENT", w.guid() + ",$,$,$," + byName.at(product.voids) + "," + reference);
            continue;
        }
        contained += (contained.empty() ? "" : ",") + reference;
    }
    if (!contained.empty())
        w.add("IFCRELCONTAINEDINSPATIALSTRUCTURE", w.guid() + ",$,$,$,(" + contained + ")," + storey);
    return w.text();
}

// A house of 10 by 8 m: four outer walls on a ground slab, a roof over them, two inner walls and a space
// inside, an opening cut into the south wall, and a site whose terrain lies under it all. The east and west
// walls run the full length, so no two objects meet in the same face when seen from outside.
inline std::vector<FixtureProduct> fixtureHouse() {
    return {
        {"IfcSite", "Terrain", box({-20, -20, -1}, {30, 28, -0.3}), ""},
        {"IfcSlab", "Ground slab", box({0, 0, -0.3}, {10, 8, 0}), ""},
        {"IfcWall", "West wall", box({0, 0, 0}, {0.3, 8, 3}), ""},
        {"IfcWall", "East wall", box({9.7, 0, 0}, {10, 8, 3}), ""},
        {"IfcWall", "South wall", box({0.3, 0, 0}, {9.7, 0.3, 3}), ""},
        {"IfcWall", "North wall", box({0.3, 7.7, 0}, {9.7, 8, 3}), ""},
        {"IfcWall", "Inner wall north-south", box({4.9, 0.3, 0}, {5.1, 7.7, 3}), ""},
        {"IfcWall", "Inner wall east-west", box({0.3, 3.9, 0}, {4.9, 4.1, 3}), ""},
        {"IfcSpace", "Living room", box({0.3, 0.3, 0}, {9.7, 7.7, 3}), ""},
        {"IfcOpeningElement", "Door opening", box({2, -0.1, 0}, {3, 0.4, 2.1}), "South wall"},
        {"IfcRoof", "Roof", box({-0.5, -0.5, 3}, {10.5, 8.5, 3.3}), ""},
    };
}

// What of the house can be seen from outside.
inline const std::set<std::string> kFixtureHouseEnvelope = {"Ground slab", "West wall",  "East wall",
                                                            "South wall",  "North wall", "Roof"};
