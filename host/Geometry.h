#pragma once
// The little 3D arithmetic the stand-in viewer needs to place and draw its objects: points, boxes and the
// placements (origin and three axes) that carry local coordinates into model coordinates.
#include <algorithm>
#include <cmath>
#include <limits>

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// The vector scaled to length 1; the zero vector stays zero.
inline Vec3 normalized(Vec3 a) {
    const double l = length(a);
    return l > 0 ? a * (1 / l) : a;
}
inline double component(Vec3 a, int axis) { return axis == 0 ? a.x : axis == 1 ? a.y : a.z; }

// An axis-aligned box; a new one is empty and grows with every point added.
struct Box {
    Vec3 min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::infinity()};
    Vec3 max{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity()};

    bool empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    void add(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void add(const Box& other) {
        if (other.empty()) return;
        add(other.min);
        add(other.max);
    }
    Box moved(Vec3 offset) const { return empty() ? *this : Box{min + offset, max + offset}; }
    Vec3 corner(int i) const { return {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}; }
};

// Local coordinates (x, y, z) go to origin + x * axes[0] + y * axes[1] + z * axes[2]. The axes need not be of
// length 1: a mapped representation may be scaled.
struct Placement {
    Vec3 origin;
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vec3 rotate(Vec3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vec3 apply(Vec3 p) const { return origin + rotate(p); }
};

// The placement that applies inner first and then outer.
inline Placement operator*(const Placement& outer, const Placement& inner) {
    return {outer.apply(inner.origin),
            {outer.rotate(inner.axes[0]), outer.rotate(inner.axes[1]), outer.rotate(inner.axes[2])}};
}
