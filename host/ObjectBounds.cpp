#include "host/ObjectBounds.h"

#include <cctype>
#include <set>
#include <unordered_set>

namespace {

// Profiles whose extent is a rectangle of the two dimensions that follow their position (centred on it).
const std::set<std::string_view> kRectangleProfiles = {"IFCRECTANGLEPROFILEDEF",        "IFCRECTANGLEHOLLOWPROFILEDEF",
                                                       "IFCROUNDEDRECTANGLEPROFILEDEF", "IFCISHAPEPROFILEDEF",
                                                       "IFCASYMMETRICISHAPEPROFILEDEF", "IFCLSHAPEPROFILEDEF",
                                                       "IFCTSHAPEPROFILEDEF",           "IFCUSHAPEPROFILEDEF",
                                                       "IFCCSHAPEPROFILEDEF",           "IFCZSHAPEPROFILEDEF"};
const std::set<std::string_view> kCircleProfiles = {"IFCCIRCLEPROFILEDEF", "IFCCIRCLEHOLLOWPROFILEDEF"};
const std::set<std::string_view> kCurveProfiles = {"IFCARBITRARYCLOSEDPROFILEDEF", "IFCARBITRARYPROFILEDEFWITHVOIDS"};
const std::set<std::string_view> kOperators = {
    "IFCCARTESIANTRANSFORMATIONOPERATOR3D", "IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM",
    "IFCCARTESIANTRANSFORMATIONOPERATOR2D", "IFCCARTESIANTRANSFORMATIONOPERATOR2DNONUNIFORM"};
// Items that carry a placement or dimensions of their own and so cannot be read as a cloud of points.
const std::set<std::string_view> kPlacedItems = {"IFCEXTRUDEDAREASOLID",   "IFCEXTRUDEDAREASOLIDTAPERED",
                                                 "IFCBOOLEANRESULT",       "IFCBOOLEANCLIPPINGRESULT",
                                                 "IFCMAPPEDITEM",          "IFCBOUNDINGBOX",
                                                 "IFCSHAPEREPRESENTATION", "IFCTOPOLOGYREPRESENTATION"};
// Instances whose points are their shape: the walk goes through their references down to the points.
const std::set<std::string_view> kPointHolders = {
    "IFCCARTESIANPOINT", "IFCCARTESIANPOINTLIST2D", "IFCCARTESIANPOINTLIST3D", "IFCPOLYLINE", "IFCPOLYLOOP", "IFCFACE",
    "IFCFACEBOUND", "IFCFACEOUTERBOUND", "IFCCLOSEDSHELL", "IFCOPENSHELL", "IFCCONNECTEDFACESET", "IFCFACETEDBREP",
    "IFCFACETEDBREPWITHVOIDS", "IFCFACEBASEDSURFACEMODEL", "IFCSHELLBASEDSURFACEMODEL", "IFCGEOMETRICSET",
    "IFCGEOMETRICCURVESET", "IFCTRIANGULATEDFACESET", "IFCPOLYGONALFACESET", "IFCINDEXEDPOLYCURVE", "IFCCOMPOSITECURVE",
    "IFCCOMPOSITECURVESEGMENT", "IFCFACESURFACE", "IFCADVANCEDFACE", "IFCADVANCEDBREP", "IFCADVANCEDBREPWITHVOIDS",
    "IFCEDGELOOP", "IFCORIENTEDEDGE", "IFCEDGE", "IFCEDGECURVE", "IFCVERTEXPOINT", "IFCVERTEXLOOP",
    // A B-spline lies within the hull of its control points.
    "IFCBSPLINECURVEWITHKNOTS", "IFCRATIONALBSPLINECURVEWITHKNOTS", "IFCBSPLINESURFACEWITHKNOTS",
    "IFCRATIONALBSPLINESURFACEWITHKNOTS"};
const std::set<std::string_view> kOther = {"IFCLOCALPLACEMENT",   "IFCAXIS2PLACEMENT3D",       "IFCAXIS2PLACEMENT2D",
                                           "IFCDIRECTION",        "IFCPRODUCTDEFINITIONSHAPE", "IFCREPRESENTATIONMAP",
                                           "IFCELLIPSEPROFILEDEF"};

// Nested shapes (mapped items, boolean operands) deeper than this are taken for a loop in a broken file.
constexpr int kMaxDepth = 32;

Vec3 coordinates(const StepValue& list) {
    double value[3] = {0, 0, 0};
    for (size_t i = 0; i < list.items.size() && i < 3; ++i) value[i] = stepNumber(list.items[i]).value_or(0);
    return {value[0], value[1], value[2]};
}

// Axes of length 1 with the third along z and the first as near to xHint as the third allows.
Placement orthonormalAxes(Vec3 origin, Vec3 z, Vec3 xHint) {
    z = normalized(z);
    if (length(z) == 0) z = {0, 0, 1};
    Vec3 x = xHint - z * dot(xHint, z);
    if (length(x) < 1e-12) {
        const Vec3 other = std::abs(z.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        x = other - z * dot(other, z);
    }
    x = normalized(x);
    return {origin, {x, cross(z, x), z}};
}

bool isIdentifier(const StepValue& value, std::string_view identifier) {
    if (value.kind != StepValue::Kind::String || value.text.size() != identifier.size()) return false;
    for (size_t i = 0; i < identifier.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(value.text[i])) !=
            std::tolower(static_cast<unsigned char>(identifier[i])))
            return false;
    return true;
}

}  // namespace

bool GeometryTable::wanted(std::string_view name) {
    for (const auto* names :
         {&kRectangleProfiles, &kCircleProfiles, &kCurveProfiles, &kOperators, &kPlacedItems, &kPointHolders, &kOther})
        if (names->count(name)) return true;
    return false;
}

void GeometryTable::add(std::int32_t number, std::string upperName, std::vector<StepValue> parameters) {
    entries_[number] = Entry{std::move(upperName), std::move(parameters)};
}

const GeometryTable::Entry* GeometryTable::find(const StepValue& reference) const {
    if (reference.kind != StepValue::Kind::Reference) return nullptr;
    const auto found = entries_.find(reference.reference);
    return found == entries_.end() ? nullptr : &found->second;
}

const StepValue* GeometryTable::parameter(const Entry& entry, size_t index) const {
    return index < entry.parameters.size() ? &entry.parameters[index] : nullptr;
}

double GeometryTable::number(const Entry& entry, size_t index, double fallback) const {
    const StepValue* value = parameter(entry, index);
    return value ? stepNumber(*value).value_or(fallback) : fallback;
}

std::optional<Vec3> GeometryTable::point(const StepValue& reference) const {
    const Entry* entry = find(reference);
    if (!entry || entry->name != "IFCCARTESIANPOINT" || entry->parameters.empty()) return std::nullopt;
    return coordinates(entry->parameters[0]);
}

Vec3 GeometryTable::direction(const StepValue& reference, Vec3 fallback) const {
    const Entry* entry = find(reference);
    if (!entry || entry->name != "IFCDIRECTION" || entry->parameters.empty()) return fallback;
    const Vec3 ratios = coordinates(entry->parameters[0]);
    return length(ratios) > 0 ? ratios : fallback;
}

Placement GeometryTable::axisPlacement(const StepValue& reference) const {
    const Entry* entry = find(reference);
    if (!entry || entry->parameters.empty()) return {};
    const Vec3 origin = point(entry->parameters[0]).value_or(Vec3{});
    const StepValue absent;
    if (entry->name == "IFCAXIS2PLACEMENT3D") {
        const StepValue* axis = parameter(*entry, 1);
        const StepValue* refDirection = parameter(*entry, 2);
        return orthonormalAxes(origin, direction(axis ? *axis : absent, {0, 0, 1}),
                               direction(refDirection ? *refDirection : absent, {1, 0, 0}));
    }
    if (entry->name == "IFCAXIS2PLACEMENT2D") {
        const StepValue* refDirection = parameter(*entry, 1);
        Vec3 x = direction(refDirection ? *refDirection : absent, {1, 0, 0});
        return orthonormalAxes(origin, {0, 0, 1}, {x.x, x.y, 0});
    }
    return {};
}

Placement GeometryTable::objectPlacement(const StepValue& reference, int depth) const {
    const Entry* entry = find(reference);
    if (!entry || entry->name != "IFCLOCALPLACEMENT" || entry->parameters.size() < 2) return {};
    const Placement relative = axisPlacement(entry->parameters[1]);
    if (depth >= kMaxDepth || entry->parameters[0].kind != StepValue::Kind::Reference) return relative;
    return objectPlacement(entry->parameters[0], depth + 1) * relative;
}

Placement GeometryTable::transformationOperator(const StepValue& reference) const {
    const Entry* entry = find(reference);
    if (!entry || !kOperators.count(entry->name)) return {};
    const bool threeD = entry->name.find("3D") != std::string::npos;
    const StepValue absent;
    const auto at = [&](size_t index) -> const StepValue& {
        const StepValue* value = parameter(*entry, index);
        return value ? *value : absent;
    };
    const Vec3 origin = point(at(2)).value_or(Vec3{});
    const Vec3 z = threeD ? direction(at(4), {0, 0, 1}) : Vec3{0, 0, 1};
    Placement axes = orthonormalAxes(origin, z, direction(at(0), {1, 0, 0}));
    // A second axis pointing the other way mirrors the mapped shape.
    if (dot(direction(at(1), axes.axes[1]), axes.axes[1]) < 0) axes.axes[1] = axes.axes[1] * -1;
    const double scale = number(*entry, 3, 1);
    const bool nonUniform = entry->name.find("NONUNIFORM") != std::string::npos;
    const double scale2 = nonUniform ? number(*entry, threeD ? 5 : 4, scale) : scale;
    const double scale3 = nonUniform && threeD ? number(*entry, 6, scale) : scale;
    axes.axes[0] = axes.axes[0] * scale;
    axes.axes[1] = axes.axes[1] * scale2;
    axes.axes[2] = axes.axes[2] * scale3;
    return axes;
}

std::optional<Box> GeometryTable::extentOf(const StepValue& placement, const StepValue& representation) const {
    Box box;
    addRepresentation(representation, objectPlacement(placement, 0), box, 0);
    if (box.empty()) return std::nullopt;
    return box;
}

void GeometryTable::addRepresentation(const StepValue& reference, const Placement& placement, Box& box,
                                      int depth) const {
    const Entry* entry = find(reference);
    if (!entry || entry->name != "IFCPRODUCTDEFINITIONSHAPE" || entry->parameters.size() < 3) return;
    // The body is the shape; axis lines, footprints and the like are drawn only when there is no body.
    std::vector<const StepValue*> bodies;
    std::vector<const StepValue*> all;
    for (const StepValue& item : entry->parameters[2].items) {
        const Entry* shape = find(item);
        if (!shape || (shape->name != "IFCSHAPEREPRESENTATION" && shape->name != "IFCTOPOLOGYREPRESENTATION")) continue;
        all.push_back(&item);
        if (shape->parameters.size() > 1 && isIdentifier(shape->parameters[1], "Body")) bodies.push_back(&item);
    }
    for (const StepValue* shape : bodies.empty() ? all : bodies) addItem(*shape, placement, box, depth + 1);
}

void GeometryTable::addItem(const StepValue& reference, const Placement& placement, Box& box, int depth) const {
    const Entry* entry = find(reference);
    if (!entry || depth > kMaxDepth) return;
    const std::string& name = entry->name;
    const StepValue absent;
    const auto at = [&](size_t index) -> const StepValue& {
        const StepValue* value = parameter(*entry, index);
        return value ? *value : absent;
    };
    if (name == "IFCSHAPEREPRESENTATION" || name == "IFCTOPOLOGYREPRESENTATION") {
        for (const StepValue& item : at(3).items) addItem(item, placement, box, depth + 1);
    } else if (name == "IFCEXTRUDEDAREASOLID" || name == "IFCEXTRUDEDAREASOLIDTAPERED") {
        const Placement solid = placement * axisPlacement(at(1));
        addProfile(at(0), solid, normalized(direction(at(2), {0, 0, 1})) * number(*entry, 3, 0), box, depth);
    } else if (name == "IFCBOOLEANRESULT" || name == "IFCBOOLEANCLIPPINGRESULT") {
        // What a difference or an intersection leaves lies within the first operand.
        addItem(at(1), placement, box, depth + 1);
    } else if (name == "IFCMAPPEDITEM") {
        const Entry* source = find(at(0));
        if (!source || source->name != "IFCREPRESENTATIONMAP" || source->parameters.size() < 2) return;
        const Placement mapped = placement * transformationOperator(at(1)) * axisPlacement(source->parameters[0]);
        addItem(source->parameters[1], mapped, box, depth + 1);
    } else if (name == "IFCBOUNDINGBOX") {
        const Vec3 corner = point(at(0)).value_or(Vec3{});
        const Vec3 size{number(*entry, 1, 0), number(*entry, 2, 0), number(*entry, 3, 0)};
        Box local;
        local.add(corner);
        local.add(corner + size);
        for (int i = 0; i < 8; ++i) box.add(placement.apply(local.corner(i)));
    } else {
        addReachablePoints(reference, placement, {}, box, depth);
    }
}

void GeometryTable::addProfile(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box,
                               int depth) const {
    const Entry* entry = find(reference);
    if (!entry) return;
    const StepValue absent;
    const StepValue& third = entry->parameters.size() > 2 ? entry->parameters[2] : absent;
    double halfX = 0;
    double halfY = 0;
    if (kRectangleProfiles.count(entry->name)) {
        halfX = number(*entry, 3, 0) / 2;
        halfY = number(*entry, 4, 0) / 2;
    } else if (kCircleProfiles.count(entry->name)) {
        halfX = halfY = number(*entry, 3, 0);
    } else if (entry->name == "IFCELLIPSEPROFILEDEF") {
        halfX = number(*entry, 3, 0);
        halfY = number(*entry, 4, 0);
    } else if (kCurveProfiles.count(entry->name)) {
        addReachablePoints(third, placement, extrusion, box, depth);
        return;
    } else {
        return;
    }
    const Placement profile = placement * axisPlacement(third);
    const Vec3 pushed = placement.rotate(extrusion);
    for (double x : {-halfX, halfX})
        for (double y : {-halfY, halfY}) {
            const Vec3 corner = profile.apply({x, y, 0});
            box.add(corner);
            box.add(corner + pushed);
        }
}

void GeometryTable::addReachablePoints(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box,
                                       int depth) const {
    const auto addPoint = [&](Vec3 p) {
        box.add(placement.apply(p));
        box.add(placement.apply(p + extrusion));
    };
    std::vector<const StepValue*> pending{&reference};
    std::unordered_set<std::int32_t> seen;
    while (!pending.empty()) {
        const StepValue* value = pending.back();
        pending.pop_back();
        if (value->kind == StepValue::Kind::List) {
            for (const StepValue& item : value->items) pending.push_back(&item);
            continue;
        }
        const Entry* entry = find(*value);
        if (!entry || !seen.insert(value->reference).second) continue;
        if (entry->name == "IFCCARTESIANPOINT") {
            if (!entry->parameters.empty()) addPoint(coordinates(entry->parameters[0]));
        } else if (entry->name == "IFCCARTESIANPOINTLIST2D" || entry->name == "IFCCARTESIANPOINTLIST3D") {
            if (!entry->parameters.empty())
                for (const StepValue& coordinateList : entry->parameters[0].items)
                    addPoint(coordinates(coordinateList));
        } else if (kPointHolders.count(entry->name)) {
            for (const StepValue& parameter : entry->parameters) pending.push_back(&parameter);
        } else if (kPlacedItems.count(entry->name)) {
            addItem(*value, placement, box, depth + 1);
        }
    }
}
