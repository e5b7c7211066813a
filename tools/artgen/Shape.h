#pragma once

#include <functional>
#include <vector>

#include "Vec2.h"

namespace artgen {

struct Bounds {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// A region of the plane as a signed distance: negative inside, positive outside, in drawing
// units. Combinators keep the distance exact or close to it near the edge, which is all the
// anti-aliasing needs. Bounds enclose the region so painting only visits pixels that can change.
class Shape {
public:
    using DistanceFn = std::function<float(Vec2)>;

    Shape(Bounds bounds, DistanceFn distance);

    float Distance(Vec2 p) const { return distance_(p); }
    const Bounds& bounds() const { return bounds_; }

private:
    Bounds bounds_;
    DistanceFn distance_;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape Ring(Vec2 centre, float radius, float thickness);
// Box from two corners; `radius` rounds the corners.
Shape Rect(float x0, float y0, float x1, float y1, float radius = 0.0f);
// Box around a centre, turned by `angle` radians.
Shape RotatedBox(Vec2 centre, Vec2 halfSize, float angle, float radius = 0.0f);
// A thick line with round caps.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A connected run of round-capped segments.
Shape Polyline(const std::vector<Vec2>& points, float radius);
// A stroked arc from angle a0 to a1 (radians, a0 < a1) with round caps.
Shape Arc(Vec2 centre, float radius, float thickness, float a0, float a1);
// Filled polygon (even-odd rule); `rounding` grows it and rounds its corners.
Shape Polygon(std::vector<Vec2> points, float rounding = 0.0f);
Shape Star(Vec2 centre, float outer, float inner, int points, float angle = -kPi / 2.0f,
           float rounding = 0.0f);
// Everything below the curve y = height(x), from x0 to x1 down to `bottom`.
Shape Ridge(std::function<float(float)> height, float x0, float x1, float bottom);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
Shape Grow(const Shape& a, float amount);
Shape Translate(const Shape& a, Vec2 offset);
Shape Rotate(const Shape& a, Vec2 pivot, float angle);
Shape MirrorX(const Shape& a, float axisX);

}  // namespace artgen
