/*
 * Writes an IFC STEP file in memory. StepWriter numbers each instance as it is added and appends
 * it to the data text. An instance's reference exists only once it is added, so parts are added
 * inside the argument that names them and always get lower numbers. The generator writes the owner
 * history, the units and one shared placement and context, then the project, the site and an
 * optional building. For each storey it writes a wall with its opening, window, slab and
 * properties. After the loop it writes the relations that list all storeys and walls, and it wraps
 * the header around the collected text.
 */
#include "host/SampleBuilding.h"

#include <cstdio>

namespace {

class StepWriter {
public:
    // Adds the instance and answers its reference.
    std::string add(const std::string& entity, const std::string& attributes) {
        // The pre-increment makes the first reference "#1", and each later instance gets the next
        // number.
        const std::string reference = "#" + std::to_string(++last_);
        text_ += reference + "=" + entity + "(" + attributes + ");\n";
        return reference;
    }
    // A GlobalId of 22 characters of the IFC alphabet, different for each call.
    std::string guid() {
        char digits[16];
        // "%015d" pads the counter to 15 digits, and with the 7-character prefix the id is 22
        // characters: the first call gives '3Sample000000000000001'.
        std::snprintf(digits, sizeof digits, "%015d", ++guids_);
        return "'3Sample" + std::string(digits) + "'";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int last_ = 0;
    int guids_ = 0;
};

// Joins the items with commas inside parentheses: {"#1","#2"} gives "(#1,#2)" and an empty vector
// gives "()".
std::string list(const std::vector<std::string>& items) {
    std::string result = "(";
    for (size_t i = 0; i < items.size(); ++i) result += (i ? "," : "") + items[i];
    return result + ")";
}

// Always one decimal place: 2500 gives "2500.0" and -200 gives "-200.0".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

// Doubles each apostrophe and backslash and keeps printable ASCII. Every other UTF-16 unit becomes
// \X2\, four upper-case hex digits and \X0\: "é" becomes \X2\00E9\X0\, and each half of a
// surrogate pair gets its own group.
std::string stepString(const std::u16string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string result = "'";
    for (char16_t c : text) {
        if (c == u'\'' || c == u'\\') {
            result += static_cast<char>(c);
            result += static_cast<char>(c);
        } else if (c >= 32 && c <= 126) {
            result += static_cast<char>(c);
        } else {
            result += "\\X2\\";
            // Shifts of 12, 8, 4 and 0 take the four hex digits from high to low.
            for (int shift = 12; shift >= 0; shift -= 4) result += hex[(c >> shift) & 0xF];
            result += "\\X0\\";
        }
    }
    return result + "'";
}

std::string sampleBuildingText(const SampleBuilding& sample) {
    // IFC2X3 differs only in the trailing attributes of the wall, opening and window written
    // below.
    const bool ifc2x3 = sample.schema == "IFC2X3";
    // Releases are compared exactly, so "ifc4" gives an empty text.
    if (!ifc2x3 && sample.schema != "IFC4" && sample.schema != "IFC4X1" && sample.schema != "IFC4X2") return {};
    StepWriter w;
    const std::string person = w.add("IFCPERSON", "$,'Builder','Sam',$,$,$,$,$");
    const std::string organization = w.add("IFCORGANIZATION", "$,'Korvane',$,$,$");
    const std::string user = w.add("IFCPERSONANDORGANIZATION", person + "," + organization + ",$");
    const std::string application = w.add("IFCAPPLICATION", organization + ",'1.0','Cleavix sample','CleavixSample'");
    const std::string owner = w.add("IFCOWNERHISTORY", user + "," + application + ",$,.ADDED.,$,$,$,1700000000");
    // The four SI units are added while the list argument is built, so they get lower numbers than
    // the assignment that lists them.
    const std::string units = w.add("IFCUNITASSIGNMENT", list({w.add("IFCSIUNIT", "*,.LENGTHUNIT.,.MILLI.,.METRE."),
                                                               w.add("IFCSIUNIT", "*,.AREAUNIT.,$,.SQUARE_METRE."),
                                                               w.add("IFCSIUNIT", "*,.VOLUMEUNIT.,$,.CUBIC_METRE."),
                                                               w.add("IFCSIUNIT", "*,.PLANEANGLEUNIT.,$,.RADIAN.")}));
    const std::string origin = w.add("IFCCARTESIANPOINT", "(0.,0.,0.)");
    const std::string up = w.add("IFCDIRECTION", "(0.,0.,1.)");
    const std::string east = w.add("IFCDIRECTION", "(1.,0.,0.)");
    // This one placement at the origin, with z up and x east, serves the context, the site and
    // every extrusion.
    const std::string axes = w.add("IFCAXIS2PLACEMENT3D", origin + "," + up + "," + east);
    const std::string context = w.add("IFCGEOMETRICREPRESENTATIONCONTEXT", "$,'Model',3,1.E-05," + axes + ",$");
    const std::string project = w.add("IFCPROJECT", w.guid() + "," + owner + "," + stepString(sample.projectName) +
                                                        ",$,$,$,$,(" + context + ")," + units);
    // "$" as the parent makes the site placement absolute; every other placement is relative to
    // it, directly or through a chain.
    const std::string sitePlacement = w.add("IFCLOCALPLACEMENT", "$," + axes);
    const std::string site =
        w.add("IFCSITE", w.guid() + "," + owner + ",'Site',$,$," + sitePlacement + ",$,$,.ELEMENT.,$,$,$,$,$");
    w.add("IFCRELAGGREGATES", w.guid() + "," + owner + ",$,$," + project + ",(" + site + ")");
    // Without a building, the storeys are aggregated by the site and placed relative to the site
    // placement.
    std::string storeyParent = site;
    std::string storeyParentPlacement = sitePlacement;
    if (sample.buildingName) {
        storeyParentPlacement = w.add("IFCLOCALPLACEMENT", sitePlacement + "," + axes);
        storeyParent = w.add("IFCBUILDING", w.guid() + "," + owner + "," + stepString(*sample.buildingName) + ",$,$," +
                                                storeyParentPlacement + ",$,$,.ELEMENT.,$,$,$");
        w.add("IFCRELAGGREGATES", w.guid() + "," + owner + ",$,$," + site + ",(" + storeyParent + ")");
    }

    // A box of the given size standing on the placement's origin.
    const auto body = [&](double x, double y, double height) {
        // The rectangle profile is centred on its position, so moving the centre to half the size
        // puts a corner on the origin: body(5000, 200, 3000) centres at (2500.0,100.0) and
        // extrudes 3000.0 up.
        const std::string profilePlacement = w.add(
            "IFCAXIS2PLACEMENT2D", w.add("IFCCARTESIANPOINT", "(" + number(x / 2) + "," + number(y / 2) + ")") + ",$");
        const std::string profile =
            w.add("IFCRECTANGLEPROFILEDEF", ".AREA.,$," + profilePlacement + "," + number(x) + "," + number(y));
        const std::string solid = w.add("IFCEXTRUDEDAREASOLID", profile + "," + axes + "," + up + "," + number(height));
        const std::string shape = w.add("IFCSHAPEREPRESENTATION", context + ",'Body','SweptSolid',(" + solid + ")");
        return w.add("IFCPRODUCTDEFINITIONSHAPE", "$,$,(" + shape + ")");
    };
    const auto placedAt = [&](const std::string& relativeTo, double x, double y, double z) {
        // Each call adds a new point and placement, with default axes ($,$), relative to the given
        // placement.
        const std::string point = w.add("IFCCARTESIANPOINT", "(" + number(x) + "," + number(y) + "," + number(z) + ")");
        return w.add("IFCLOCALPLACEMENT", relativeTo + "," + w.add("IFCAXIS2PLACEMENT3D", point + ",$,$"));
    };

    std::vector<std::string> storeys;
    std::vector<std::string> walls;
    for (size_t k = 0; k < sample.storeyNames.size(); ++k) {
        // Storeys are 3000 millimetres apart: the third storey (k = 2) is at 6000.0.
        const double elevation = 3000.0 * static_cast<double>(k);
        // Levels count from 1 in the element names: "Wall 1", "Slab 1".
        const std::string level = std::to_string(k + 1);
        const std::string storeyPlacement = placedAt(storeyParentPlacement, 0, 0, elevation);
        const auto& name = sample.storeyNames[k];
        const std::string storey =
            w.add("IFCBUILDINGSTOREY", w.guid() + "," + owner + "," + (name ? stepString(*name) : "$") + ",$,$," +
                                           storeyPlacement + ",$,$,.ELEMENT.," + number(elevation));
        storeys.push_back(storey);

        const std::string wallPlacement = placedAt(storeyPlacement, 0, 0, 0);
        const std::string wall =
            w.add("IFCWALL", w.guid() + "," + owner + ",'Wall " + level + "',$,$," + wallPlacement + "," +
                                 body(5000, 200, 3000) + ",$" + (ifc2x3 ? "" : ",.STANDARD."));
        walls.push_back(wall);
        // The opening sits 2000 along the wall and 900 up, relative to the wall's placement, so it
        // moves with the wall.
        const std::string openingPlacement = placedAt(wallPlacement, 2000, 0, 900);
        const std::string opening =
            w.add("IFCOPENINGELEMENT", w.guid() + "," + owner + ",'Opening " + level + "',$,$," + openingPlacement +
                                           "," + body(1000, 200, 1200) + ",$" + (ifc2x3 ? "" : ",.OPENING."));
        w.add("IFCRELVOIDSELEMENT", w.guid() + "," + owner + ",$,$," + wall + "," + opening);
        const std::string window =
            w.add("IFCWINDOW", w.guid() + "," + owner + ",'Window " + level + "',$,$," +
                                   placedAt(openingPlacement, 0, 50, 0) + "," + body(1000, 100, 1200) +
                                   ",$,1200.,1000." + (ifc2x3 ? "" : ",$,$,$"));
        w.add("IFCRELFILLSELEMENT", w.guid() + "," + owner + ",$,$," + opening + "," + window);
        const std::string slab =
            w.add("IFCSLAB", w.guid() + "," + owner + ",'Slab " + level + "',$,$," +
                                 placedAt(storeyPlacement, 0, 0, -200) + "," + body(5000, 5000, 200) + ",$,.FLOOR.");
        // The opening is left out of the storey's contents; only the voids relation ties it to the
        // wall.
        w.add("IFCRELCONTAINEDINSPATIALSTRUCTURE",
              w.guid() + "," + owner + ",$,$," + list({wall, window, slab}) + "," + storey);
        // Each storey gets its own property and set, attached to that storey's wall only.
        const std::string external = w.add("IFCPROPERTYSINGLEVALUE", "'IsExternal',$,IFCBOOLEAN(.T.),$");
        const std::string properties =
            w.add("IFCPROPERTYSET", w.guid() + "," + owner + ",'Pset_WallCommon',$,(" + external + ")");
        w.add("IFCRELDEFINESBYPROPERTIES", w.guid() + "," + owner + ",$,$,(" + wall + ")," + properties);
    }
    // Written after the loop so that one relation lists every storey; with no storeys it is not
    // written.
    if (!storeys.empty())
        w.add("IFCRELAGGREGATES", w.guid() + "," + owner + ",$,$," + storeyParent + "," + list(storeys));
    if (!walls.empty()) {
        // One wall type is shared by every wall and exists only when there is at least one storey.
        const std::string wallType =
            w.add("IFCWALLTYPE", w.guid() + "," + owner + ",'Basic wall',$,$,$,$,$,$,.STANDARD.");
        w.add("IFCRELDEFINESBYTYPE", w.guid() + "," + owner + ",$,$," + list(walls) + "," + wallType);
    }

    // FILE_SCHEMA names the requested release, and the data text follows the header unchanged.
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('sample-building.ifc','2026-01-01T00:00:00',('Sam Builder'),('Korvane'),"
           "'cleavix-sample','Cleavix sample building generator','');\n"
           "FILE_SCHEMA(('" +
           sample.schema + "'));\nENDSEC;\nDATA;\n" + w.text() + "ENDSEC;\nEND-ISO-10303-21;\n";
}
