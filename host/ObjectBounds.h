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
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Geometry.h"
#include "host/StepValue.h"

class GeometryTable {
public:
    // Whether instances of this entity (upper-case STEP name) take part in shapes or placements.
    static bool wanted(std::string_view upperName);
    void add(std::int32_t number, std::string upperName, std::vector<StepValue> parameters);
    // The box of a product from its ObjectPlacement and Representation values; nothing when its shape has no
    // point the table can place.
    std::optional<Box> extentOf(const StepValue& placement, const StepValue& representation) const;

private:
    struct Entry {
        std::string name;
        std::vector<StepValue> parameters;
    };
    const Entry* find(const StepValue& reference) const;
    const StepValue* parameter(const Entry& entry, size_t index) const;
    double number(const Entry& entry, size_t index, double fallback) const;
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

    std::unordered_map<std::int32_t, Entry> entries_;
};
