/*
 * Keeps the geometry instances the reader hands over, finds them by STEP number once all are in,
 * and works out a product's box by walking from its placement and representation. extentOf
 * composes the placement chain through objectPlacement. addRepresentation and addItem then descend
 * through representations, extruded solids, mapped items, boolean operands and bounding boxes.
 * Every other item goes to addReachablePoints, which collects the Cartesian points it can reach.
 * Each entry keeps its entity as its position in entityNames plus one, with a pointer to its
 * parameters parsed into values_. seen_ and walks_ are scratch state shared by every point walk.
 */
#include "host/ObjectBounds.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "platform/Memory.h"

namespace {

// Profiles whose extent is a rectangle of the two dimensions that follow their position (centred on it).
const std::set<std::string_view> kRectangleProfiles = {"IFCRECTANGLEPROFILEDEF",        "IFCRECTANGLEHOLLOWPROFILEDEF",
                                                       "IFCROUNDEDRECTANGLEPROFILEDEF", "IFCISHAPEPROFILEDEF",
                                                       "IFCASYMMETRICISHAPEPROFILEDEF", "IFCLSHAPEPROFILEDEF",
                                                       "IFCTSHAPEPROFILEDEF",           "IFCUSHAPEPROFILEDEF",
                                                       "IFCCSHAPEPROFILEDEF",           "IFCZSHAPEPROFILEDEF"};
// Circle profiles give their radius at parameter 3, used in both directions.
const std::set<std::string_view> kCircleProfiles = {"IFCCIRCLEPROFILEDEF", "IFCCIRCLEHOLLOWPROFILEDEF"};
// These profiles have no dimensions; their third parameter is a curve whose points are walked.
const std::set<std::string_view> kCurveProfiles = {"IFCARBITRARYCLOSEDPROFILEDEF", "IFCARBITRARYPROFILEDEFWITHVOIDS"};
// transformationOperator reads these operators' attributes by position, shifting the later scales
// when there is no third axis.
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
// Kept so that placements, directions, product shapes, representation maps and ellipse profiles
// can be found by number; no membership test looks at this group.
const std::set<std::string_view> kOther = {"IFCLOCALPLACEMENT",   "IFCAXIS2PLACEMENT3D",       "IFCAXIS2PLACEMENT2D",
                                           "IFCDIRECTION",        "IFCPRODUCTDEFINITIONSHAPE", "IFCREPRESENTATIONMAP",
                                           "IFCELLIPSEPROFILEDEF"};

// Nested shapes (mapped items, boolean operands) deeper than this are taken for a loop in a broken file.
constexpr int kMaxDepth = 32;

// Axes of length 1 with the third along z and the first as near to xHint as the third allows.
Placement orthonormalAxes(Vec3 origin, Vec3 z, Vec3 xHint) {
    // If normalizing leaves z with no length, the frame falls back to the model's z.
    z = normalized(z);
    if (length(z) == 0) z = {0, 0, 1};
    // The part of the hint along z is taken away: z (0,0,1) and hint (1,0,1) leave x (1,0,0).
    Vec3 x = xHint - z * dot(xHint, z);
    if (length(x) < 1e-12) {
        // A hint along z leaves nothing, so another axis not near z is used: x, unless z lies
        // mostly along x.
        const Vec3 other = std::abs(z.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        x = other - z * dot(other, z);
    }
    x = normalized(x);
    // y is z × x, which makes the frame right-handed.
    return {origin, {x, cross(z, x), z}};
}

bool isIdentifier(std::string_view text, std::string_view identifier) {
    // ASCII case is ignored, so "BODY" and "body" both match "Body".
    if (text.size() != identifier.size()) return false;
    for (size_t i = 0; i < identifier.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(identifier[i])))
            return false;
    return true;
}

// Every entity the table keeps, in the order of their numbers: the first is 1.
const std::vector<std::string_view>& entityNames() {
    // Built once; the numbers follow the group order and, within a group, the sorted order of the
    // set, so they stay the same through a run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const auto* group : {&kRectangleProfiles, &kCircleProfiles, &kCurveProfiles, &kOperators, &kPlacedItems,
                                  &kPointHolders, &kOther})
            result.insert(result.end(), group->begin(), group->end());
        return result;
    }();
    return names;
}

// Gives the vector room for `size` elements in memory asked for large pages before anything touches it: the
// tables of a large model take tens of megabytes, and a page fault per 4 KiB would cost more than filling them.
template <class T>
void reserveLargePages(std::vector<T>& vector, std::size_t size) {
    // Nothing is done when the room is already there, so only growth pays for the copy.
    if (size <= vector.capacity()) return;
    std::vector<T> larger;
    larger.reserve(size);
    // The advice comes before assign first writes to the pages.
    platform::adviseLargePages(larger.data(), size * sizeof(T));
    larger.assign(vector.begin(), vector.end());
    // After the swap, the old storage goes away with larger.
    vector.swap(larger);
}

}  // namespace

std::uint16_t GeometryTable::entityOf(std::string_view name) {
    // Each name maps to its position plus one, leaving 0 for instances the table does not keep.
    static const std::unordered_map<std::string_view, std::uint16_t> entities = [] {
        std::unordered_map<std::string_view, std::uint16_t> result;
        const std::vector<std::string_view>& names = entityNames();
        for (std::size_t i = 0; i < names.size(); ++i) result.emplace(names[i], static_cast<std::uint16_t>(i + 1));
        return result;
    }();
    const auto found = entities.find(name);
    return found == entities.end() ? 0 : found->second;
}

void GeometryTable::add(std::int32_t number, std::uint16_t entity, std::string_view parameters) {
    // Growth goes through reserveLargePages, to at least 65536 entries and then by doubling, so
    // push_back never reallocates on its own.
    if (entries_.size() == entries_.capacity())
        reserveLargePages(entries_, std::max<std::size_t>(1 << 16, 2 * entries_.size()));
    // The parameter text is parsed into values_ now, and the entry points at the parsed list.
    entries_.push_back(Entry{number, entity, &values_.addList(parameters)});
    // Any addition voids the index; extentOf rebuilds it before its next walk.
    indexed_ = false;
}

void GeometryTable::index() {
    indexed_ = true;
    dense_.clear();
    sparse_.clear();
    // seen_ starts at 0 for every entry, and walk numbers start at 1, so a fresh walk finds no
    // entry already passed.
    reserveLargePages(seen_, entries_.size());
    seen_.assign(entries_.size(), 0);
    if (entries_.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    lowest_ = lowest->number;
    // Worked in 64 bits, so numbers far apart cannot overflow; numbers 1 to 1000 give a range of
    // 1000.
    const std::uint64_t range = static_cast<std::uint64_t>(std::int64_t(highest->number) - lowest_) + 1;
    // Files number their instances one after the other, so that a table by number wastes little; a file with
    // numbers spread wider gets a hash table. A number given twice keeps its last instance.
    if (range <= 8 * entries_.size() + 65536) {
        // With 1000 entries numbered 1 to 1000, the range 1000 is within 8·1000 + 65536 = 73536,
        // so a direct table is used.
        reserveLargePages(dense_, range);
        dense_.assign(range, 0);
        // Positions are stored plus one, so 0 marks a number without an instance.
        for (std::size_t i = 0; i < entries_.size(); ++i)
            dense_[static_cast<std::size_t>(std::int64_t(entries_[i].number) - lowest_)] =
                static_cast<std::uint32_t>(i + 1);
    } else {
        // Two entries numbered 1 and 10,000,000 give a range far over 65552, so they go in the
        // hash table.
        sparse_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            sparse_[entries_[i].number] = static_cast<std::uint32_t>(i + 1);
    }
}

const GeometryTable::Entry* GeometryTable::find(const StepValue& reference) const {
    // Anything that is not a reference, such as a list, finds nothing.
    if (reference.kind != StepValue::Kind::Reference) return nullptr;
    std::uint32_t position = 0;
    // With no entries at all, both tables are empty and the hash lookup finds nothing.
    if (!dense_.empty()) {
        const std::int64_t offset = std::int64_t(reference.reference) - lowest_;
        if (offset >= 0 && offset < static_cast<std::int64_t>(dense_.size()))
            position = dense_[static_cast<std::size_t>(offset)];
    } else {
        const auto found = sparse_.find(reference.reference);
        if (found != sparse_.end()) position = found->second;
    }
    return position == 0 ? nullptr : &entries_[position - 1];
}

// Entity numbers start at 1, hence the - 1.
std::string_view GeometryTable::name(const Entry& entry) { return entityNames()[entry.entity - 1]; }

StepItems GeometryTable::parameters(const Entry& entry) const { return StepItems(*entry.parameters); }

const StepValue* GeometryTable::parameter(const Entry& entry, size_t index) const {
    return parameters(entry).at(index);
}

double GeometryTable::number(const Entry& entry, size_t index, double fallback) const {
    const StepValue* value = parameter(entry, index);
    // A missing parameter, or one that gives no number, yields the fallback.
    return value ? values_.number(*value).value_or(fallback) : fallback;
}

Vec3 GeometryTable::coordinates(const StepValue& list) const {
    double value[3] = {0, 0, 0};
    size_t i = 0;
    for (const StepValue& item : StepItems(list)) {
        // Numbers past the third are ignored, and a value that is no number counts as 0: (2.,3.)
        // gives (2,3,0).
        if (i == 3) break;
        value[i++] = values_.number(item).value_or(0);
    }
    return {value[0], value[1], value[2]};
}

std::optional<Vec3> GeometryTable::point(const StepValue& reference) const {
    const Entry* entry = find(reference);
    // Only a Cartesian point with coordinates counts; callers use the origin otherwise.
    if (!entry || name(*entry) != "IFCCARTESIANPOINT" || parameters(*entry).empty()) return std::nullopt;
    return coordinates(*parameter(*entry, 0));
}

Vec3 GeometryTable::direction(const StepValue& reference, Vec3 fallback) const {
    const Entry* entry = find(reference);
    if (!entry || name(*entry) != "IFCDIRECTION" || parameters(*entry).empty()) return fallback;
    const Vec3 ratios = coordinates(*parameter(*entry, 0));
    // The ratios are passed on without normalizing; a zero direction takes the fallback.
    return length(ratios) > 0 ? ratios : fallback;
}

Placement GeometryTable::axisPlacement(const StepValue& reference) const {
    const Entry* entry = find(reference);
    if (!entry || parameters(*entry).empty()) return {};
    // Location is parameter 0 of both axis placements; a missing one puts the frame at the origin.
    const Vec3 origin = point(*parameter(*entry, 0)).value_or(Vec3{});
    // Passed where an optional attribute is missing, so direction is called the same way either
    // way.
    const StepValue absent;
    if (name(*entry) == "IFCAXIS2PLACEMENT3D") {
        // Axis is parameter 1 and RefDirection parameter 2.
        const StepValue* axis = parameter(*entry, 1);
        const StepValue* refDirection = parameter(*entry, 2);
        return orthonormalAxes(origin, direction(axis ? *axis : absent, {0, 0, 1}),
                               direction(refDirection ? *refDirection : absent, {1, 0, 0}));
    }
    if (name(*entry) == "IFCAXIS2PLACEMENT2D") {
        const StepValue* refDirection = parameter(*entry, 1);
        Vec3 x = direction(refDirection ? *refDirection : absent, {1, 0, 0});
        // A 2D placement keeps z up and takes only the x and y of its RefDirection.
        return orthonormalAxes(origin, {0, 0, 1}, {x.x, x.y, 0});
    }
    return {};
}

Placement GeometryTable::objectPlacement(const StepValue& reference, int depth) const {
    const Entry* entry = find(reference);
    // PlacementRelTo is parameter 0 and RelativePlacement parameter 1; anything other than a local
    // placement gives the default Placement.
    if (!entry || name(*entry) != "IFCLOCALPLACEMENT" || !parameter(*entry, 1)) return {};
    const Placement relative = axisPlacement(*parameter(*entry, 1));
    // Without a parent reference, the placement stands alone; the depth limit ends a cycle of
    // placements.
    if (depth >= kMaxDepth || parameter(*entry, 0)->kind != StepValue::Kind::Reference) return relative;
    // Composed as parent × relative: a storey at z 3 and a wall at x 2 within it put the wall's
    // origin at (2,0,3).
    return objectPlacement(*parameter(*entry, 0), depth + 1) * relative;
}

Placement GeometryTable::transformationOperator(const StepValue& reference) const {
    const Entry* entry = find(reference);
    // Anything other than the four operators gives the default Placement.
    if (!entry || !kOperators.count(name(*entry))) return {};
    // The 2D operators have no Axis3, which moves their Scale2 down one place.
    const bool threeD = name(*entry).find("3D") != std::string::npos;
    const StepValue absent;
    const auto at = [&](size_t index) -> const StepValue& {
        const StepValue* value = parameter(*entry, index);
        return value ? *value : absent;
    };
    // Axis1 is parameter 0, Axis2 1, LocalOrigin 2, Scale 3, then Axis3 4 in 3D.
    const Vec3 origin = point(at(2)).value_or(Vec3{});
    const Vec3 z = threeD ? direction(at(4), {0, 0, 1}) : Vec3{0, 0, 1};
    // Axis1 sets x, and the frame is built right-handed before Axis2 is looked at.
    Placement axes = orthonormalAxes(origin, z, direction(at(0), {1, 0, 0}));
    // A second axis pointing the other way mirrors the mapped shape.
    if (dot(direction(at(1), axes.axes[1]), axes.axes[1]) < 0) axes.axes[1] = axes.axes[1] * -1;
    // Scale defaults to 1.
    const double scale = number(*entry, 3, 1);
    const bool nonUniform = name(*entry).find("NONUNIFORM") != std::string::npos;
    // Scale2 sits at 5 in 3D and at 4 in 2D; it and Scale3 default to Scale, so a uniform operator
    // scales all three axes alike.
    const double scale2 = nonUniform ? number(*entry, threeD ? 5 : 4, scale) : scale;
    const double scale3 = nonUniform && threeD ? number(*entry, 6, scale) : scale;
    // The scales are carried in the axes, so the result stretches what it places and its axes are
    // no longer of length 1.
    axes.axes[0] = axes.axes[0] * scale;
    axes.axes[1] = axes.axes[1] * scale2;
    axes.axes[2] = axes.axes[2] * scale3;
    return axes;
}

std::optional<Box> GeometryTable::extentOf(const StepValue& placement, const StepValue& representation) {
    // The index is built lazily, on the first query after the last add.
    if (!indexed_) index();
    Box box;
    // The placement chain is resolved once and passed down every branch of the shape.
    addRepresentation(representation, objectPlacement(placement, 0), box, 0);
    if (box.empty()) return std::nullopt;
    return box;
}

void GeometryTable::addRepresentation(const StepValue& reference, const Placement& placement, Box& box,
                                      int depth) const {
    const Entry* entry = find(reference);
    // A product definition shape lists its representations at parameter 2.
    if (!entry || name(*entry) != "IFCPRODUCTDEFINITIONSHAPE" || !parameter(*entry, 2)) return;
    // The body is the shape; axis lines, footprints and the like are drawn only when there is no body.
    std::vector<const StepValue*> bodies;
    std::vector<const StepValue*> all;
    for (const StepValue& item : StepItems(*parameter(*entry, 2))) {
        const Entry* shape = find(item);
        // Only shape and topology representations are considered.
        if (!shape || (name(*shape) != "IFCSHAPEREPRESENTATION" && name(*shape) != "IFCTOPOLOGYREPRESENTATION"))
            continue;
        all.push_back(&item);
        // RepresentationIdentifier is parameter 1; only a string can name the body.
        const StepValue* identifier = parameter(*shape, 1);
        if (identifier && identifier->kind == StepValue::Kind::String &&
            isIdentifier(values_.text(*identifier), "Body"))
            bodies.push_back(&item);
    }
    // Each chosen representation descends one level deeper.
    for (const StepValue* shape : bodies.empty() ? all : bodies) addItem(*shape, placement, box, depth + 1);
}

void GeometryTable::addItem(const StepValue& reference, const Placement& placement, Box& box, int depth) const {
    const Entry* entry = find(reference);
    // The depth bound stops a mapped item or boolean that refers back to itself.
    if (!entry || depth > kMaxDepth) return;
    const std::string_view name = GeometryTable::name(*entry);
    const StepValue absent;
    const auto at = [&](size_t index) -> const StepValue& {
        const StepValue* value = parameter(*entry, index);
        return value ? *value : absent;
    };
    if (name == "IFCSHAPEREPRESENTATION" || name == "IFCTOPOLOGYREPRESENTATION") {
        // A representation's items stand at parameter 3 and share its placement.
        for (const StepValue& item : StepItems(at(3))) addItem(item, placement, box, depth + 1);
    } else if (name == "IFCEXTRUDEDAREASOLID" || name == "IFCEXTRUDEDAREASOLIDTAPERED") {
        // SweptArea is parameter 0, Position 1, ExtrudedDirection 2 and Depth 3; the solid's
        // position is composed onto the product placement.
        const Placement solid = placement * axisPlacement(at(1));
        // The extrusion is the unit direction times the depth, in the solid's frame: (0,0,2) with
        // depth 3 gives (0,0,3).
        addProfile(at(0), solid, normalized(direction(at(2), {0, 0, 1})) * number(*entry, 3, 0), box, depth);
    } else if (name == "IFCBOOLEANRESULT" || name == "IFCBOOLEANCLIPPINGRESULT") {
        // What a difference or an intersection leaves lies within the first operand.
        addItem(at(1), placement, box, depth + 1);
    } else if (name == "IFCMAPPEDITEM") {
        // MappingSource is parameter 0 and must be a representation map with its
        // MappedRepresentation at 1.
        const Entry* source = find(at(0));
        if (!source || GeometryTable::name(*source) != "IFCREPRESENTATIONMAP" || !parameter(*source, 1)) return;
        // The mapped shape goes from the map's origin frame, through the target operator, into the
        // product's placement.
        const Placement mapped = placement * transformationOperator(at(1)) * axisPlacement(*parameter(*source, 0));
        addItem(*parameter(*source, 1), mapped, box, depth + 1);
    } else if (name == "IFCBOUNDINGBOX") {
        // Corner is parameter 0, with XDim, YDim and ZDim at 1 to 3.
        const Vec3 corner = point(at(0)).value_or(Vec3{});
        const Vec3 size{number(*entry, 1, 0), number(*entry, 2, 0), number(*entry, 3, 0)};
        Box local;
        local.add(corner);
        local.add(corner + size);
        // All eight corners are placed, so a rotated box is still enclosed.
        for (int i = 0; i < 8; ++i) box.add(placement.apply(local.corner(i)));
    } else {
        // Anything else, such as points, breps, curves and face sets, is walked for its points.
        addReachablePoints(reference, placement, {}, box, depth);
    }
}

void GeometryTable::addProfile(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box,
                               int depth) const {
    const Entry* entry = find(reference);
    if (!entry) return;
    const StepValue absent;
    // For parametric profiles parameter 2 is Position; for arbitrary profiles it is the outer
    // curve.
    const StepValue& third = parameter(*entry, 2) ? *parameter(*entry, 2) : absent;
    double halfX = 0;
    double halfY = 0;
    if (kRectangleProfiles.count(name(*entry))) {
        // These profiles are centred on their position, so half of each overall size lies on
        // either side.
        halfX = number(*entry, 3, 0) / 2;
        halfY = number(*entry, 4, 0) / 2;
    } else if (kCircleProfiles.count(name(*entry))) {
        // The radius at 3 gives a square around the circle.
        halfX = halfY = number(*entry, 3, 0);
    } else if (name(*entry) == "IFCELLIPSEPROFILEDEF") {
        // The semi-axes at 3 and 4 are already half sizes.
        halfX = number(*entry, 3, 0);
        halfY = number(*entry, 4, 0);
    } else if (kCurveProfiles.count(name(*entry))) {
        // The curve's points are walked in the profile's frame, with the extrusion added to each.
        addReachablePoints(third, placement, extrusion, box, depth);
        return;
    } else {
        // Any other profile adds nothing.
        return;
    }
    const Placement profile = placement * axisPlacement(third);
    // The extrusion is turned into model directions before it is added to each corner.
    const Vec3 pushed = placement.rotate(extrusion);
    // Four corners at both ends: a 4 by 2 rectangle extruded 3 along z, with identity placements,
    // spans (-2,-1,0) to (2,1,3).
    for (double x : {-halfX, halfX})
        for (double y : {-halfY, halfY}) {
            const Vec3 corner = profile.apply({x, y, 0});
            box.add(corner);
            box.add(corner + pushed);
        }
}

void GeometryTable::addReachablePoints(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box,
                                       int depth) const {
    // Each point is added at both ends of the extrusion; outside a profile the extrusion is zero,
    // and both ends are the same point.
    const auto addPoint = [&](Vec3 p) {
        box.add(placement.apply(p));
        box.add(placement.apply(p + extrusion));
    };
    // A stack of pending values lets a long chain of references be walked without recursion.
    std::vector<const StepValue*> pending{&reference};
    // Each walk marks what it has passed with a number of its own: a walk within a walk leaves at most a second
    // pass over the same points, which adds nothing to the box.
    const std::uint32_t walk = ++walks_;
    while (!pending.empty()) {
        const StepValue* value = pending.back();
        pending.pop_back();
        // Lists are opened, and their items are walked.
        if (value->kind == StepValue::Kind::List) {
            for (const StepValue& item : StepItems(*value)) pending.push_back(&item);
            continue;
        }
        const Entry* entry = find(*value);
        // Values that are not references, or that name an instance the table does not keep, end
        // here.
        if (!entry) continue;
        // The entry's position in entries_ indexes seen_.
        std::uint32_t& seen = seen_[static_cast<std::size_t>(entry - entries_.data())];
        // Points shared by several faces are added once per walk, and reference cycles end.
        if (seen == walk) continue;
        seen = walk;
        if (name(*entry) == "IFCCARTESIANPOINT") {
            if (!parameters(*entry).empty()) addPoint(coordinates(*parameter(*entry, 0)));
        } else if (name(*entry) == "IFCCARTESIANPOINTLIST2D" || name(*entry) == "IFCCARTESIANPOINTLIST3D") {
            // CoordList, at parameter 0, is a list of coordinate lists, one per point.
            if (!parameters(*entry).empty())
                for (const StepValue& coordinateList : StepItems(*parameter(*entry, 0)))
                    addPoint(coordinates(coordinateList));
        } else if (kPointHolders.count(name(*entry))) {
            // All parameters are pushed; numbers, strings and references the table lacks fall out
            // at find.
            for (const StepValue& item : parameters(*entry)) pending.push_back(&item);
        } else if (kPlacedItems.count(name(*entry))) {
            // Placed items go back to addItem with the walk's placement.
            addItem(*value, placement, box, depth + 1);
        }
    }
}
