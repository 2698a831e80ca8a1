#pragma once
// Where a product stands: the axis-aligned box, in model coordinates, around the points of its shape carried
// through its placement chain. The reader hands over the instances a shape can be built from while it scans
// the file; the boxes are worked out once the whole file is read, as references may point forward.
//
// What is understood: local placements relative to others, 3D and 2D axis placements; shape and topology
// representations (the "Body" ones when there are any, else all); extruded area solids over rectangle-like,
// circle, ellipse and arbitrary closed profiles; boolean results (their first operand); mapped items; bounding
// boxes; and any other item through the Cartesian points and point lists it reaches (polylines, faceted and
// advanced breps, poly loops, edges and vertices, face sets, curve sets, B-spline control points). The geometry
// entities have the same attributes in every release.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Geometry.h"
#include "host/StepValue.h"

class GeometryTable {
public:
    // The entity (upper-case STEP name) as the table knows it when its instances take part in shapes or
    // placements; 0 when they do not.
    static std::uint16_t entityOf(std::string_view upperName);
    // Keeps an instance of such an entity: its parameter list is the text from its opening parenthesis on.
    void add(std::int32_t number, std::uint16_t entity, std::string_view parameters);
    // The box of a product from its ObjectPlacement and Representation values; nothing when its shape has no
    // point the table can place.
    std::optional<Box> extentOf(const StepValue& placement, const StepValue& representation);

private:
    struct Entry {
        std::int32_t number = 0;
        std::uint16_t entity = 0;
        const StepValue* parameters = nullptr;
    };
    // Makes the instances findable by number, once they are all added.
    void index();
    const Entry* find(const StepValue& reference) const;
    static std::string_view name(const Entry& entry);
    StepItems parameters(const Entry& entry) const;
    const StepValue* parameter(const Entry& entry, size_t index) const;
    double number(const Entry& entry, size_t index, double fallback) const;
    // The point or direction a list of up to three numbers gives; missing numbers are 0.
    Vec3 coordinates(const StepValue& list) const;
    Placement objectPlacement(const StepValue& reference, int depth) const;
    Placement axisPlacement(const StepValue& reference) const;
    Placement transformationOperator(const StepValue& reference) const;
    std::optional<Vec3> point(const StepValue& reference) const;
    Vec3 direction(const StepValue& reference, Vec3 fallback) const;
    void addRepresentation(const StepValue& reference, const Placement& placement, Box& box, int depth) const;
    void addItem(const StepValue& reference, const Placement& placement, Box& box, int depth) const;
    // The points of a profile in its own plane, pushed along the extrusion as well.
    void addProfile(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box, int depth) const;
    // Every point that the instance reaches through references, placed as given.
    void addReachablePoints(const StepValue& reference, const Placement& placement, Vec3 extrusion, Box& box,
                            int depth) const;

    StepValues values_;
    // In the order they were added.
    std::vector<Entry> entries_;
    // Position + 1 of each number's instance in entries_ (0: none): by number from lowest_ when the numbers are
    // close together, in a hash table otherwise.
    std::vector<std::uint32_t> dense_;
    std::int32_t lowest_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
    bool indexed_ = false;
    // The last walk over an instance's points that passed it (see addReachablePoints).
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t walks_ = 0;
};
