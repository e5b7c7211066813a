/*
 * Describes every shape as a distance function, negative inside, zero on the edge and positive
 * outside, together with a bounding box. Combining shapes wraps their functions in a new one, so
 * asking the result for a distance runs down through all its operands. Painter scans only the box
 * and reads the distance for its soft edges, so a builder must keep its box around everything it
 * wants painted and its distances close to true near the edge.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace artgen {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = Dot(ba, ba);
    // Clamping the projection makes points beyond an end measure to that end: from (13, 4) to the
    // segment (0, 0)-(10, 0), h is cut from 1.3 to 1 and the result is 5. A segment of no length
    // counts as a point, which avoids dividing by zero.
    const float h = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

Bounds Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }

Bounds Enclose(const std::vector<Vec2>& points, float pad) {
    // Starting inside out lets the first point set all four sides. It must be lowest() and not
    // min(), which for floats is the smallest positive value.
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec2 p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

// Takes p relative to the box centre and folds it into one quarter with fabs. For half sides 10
// and 5 with radius 2, the point (13, 0) gives qx = 5 and qy = -3, so the distance is 5 - 2 = 3.
float BoxDistance(Vec2 p, Vec2 half, float radius) {
    const float qx = std::fabs(p.x) - half.x + radius;
    const float qy = std::fabs(p.y) - half.y + radius;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

Shape::Shape(Bounds bounds, DistanceFn distance)
    : bounds_(bounds), distance_(std::move(distance)) {}

Shape Circle(Vec2 centre, float radius) {
    return {Around(centre, radius, radius),
            [centre, radius](Vec2 p) { return Length(p - centre) - radius; }};
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    // Quilez's first-order approximation: exact enough within a pixel of the edge.
    return {Around(centre, radii.x, radii.y), [centre, radii](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = Length({q.x / radii.x, q.y / radii.y});
                const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                // At the exact centre k1 is zero and the quotient has no value, so the shorter
                // radius stands in as the depth.
                return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
            }};
}

Shape Ring(Vec2 centre, float radius, float thickness) {
    // The band is centred on the radius: radius 20 with thickness 6 covers 17 to 23.
    const float half = thickness * 0.5f;
    return {Around(centre, radius + half, radius + half), [centre, radius, half](Vec2 p) {
                return std::fabs(Length(p - centre) - radius) - half;
            }};
}

Shape Rect(float x0, float y0, float x1, float y1, float radius) {
    const Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const Vec2 half{std::fabs(x1 - x0) * 0.5f, std::fabs(y1 - y0) * 0.5f};
    // A corner radius beyond half the shorter side would break the box formula, so a 10 by 4 box
    // asked for 6 gets 2.
    const float r = std::min({radius, half.x, half.y});
    return {Around(centre, half.x, half.y),
            [centre, half, r](Vec2 p) { return BoxDistance(p - centre, half, r); }};
}

Shape RotatedBox(Vec2 centre, Vec2 halfSize, float angle, float radius) {
    // Half the diagonal bounds the box at any angle.
    const float reach = Length(halfSize);
    const float r = std::min({radius, halfSize.x, halfSize.y});
    return {Around(centre, reach, reach), [centre, halfSize, angle, r](Vec2 p) {
                // Turning the point backwards is the same as turning the box forwards, and lets
                // the upright formula serve.
                return BoxDistance(Rotated(p - centre, -angle), halfSize, r);
            }};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return {Enclose({a, b}, radius),
            [a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; }};
}

Shape Polyline(const std::vector<Vec2>& points, float radius) {
    return {Enclose(points, radius), [points, radius](Vec2 p) {
                // With fewer than two points no segment is measured, so the distance stays huge
                // and nothing is painted.
                float d = std::numeric_limits<float>::max();
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
                }
                return d - radius;
            }};
}

Shape Arc(Vec2 centre, float radius, float thickness, float a0, float a1) {
    const float half = thickness * 0.5f;
    const Vec2 e0 = centre + FromAngle(a0, radius);
    const Vec2 e1 = centre + FromAngle(a1, radius);
    const float mid = (a0 + a1) * 0.5f;
    const float span = (a1 - a0) * 0.5f;
    return {Around(centre, radius + half, radius + half),
            [centre, radius, half, e0, e1, mid, span](Vec2 p) {
                const Vec2 q = p - centre;
                float rel = std::atan2(q.y, q.x) - mid;
                // Brings the difference into -pi to pi, so arcs can cross the jump in atan2. For
                // an arc from 3 to 4, a point at angle 3.8 reads as -2.48, its difference from 3.5
                // is -5.98, and this turns it into 0.3, inside the half span of 0.5. a0 must not
                // exceed a1.
                rel = std::remainder(rel, 2.0f * kPi);
                if (std::fabs(rel) <= span) return std::fabs(Length(q) - radius) - half;
                // Past either end the nearest end point counts, which rounds the caps.
                return std::min(Length(p - e0), Length(p - e1)) - half;
            }};
}

Shape Polygon(std::vector<Vec2> points, float rounding) {
    // The bounds must be taken before the points are moved away on the next line.
    const Bounds bounds = Enclose(points, rounding);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return {bounds, [pts, rounding](Vec2 p) {
                const std::vector<Vec2>& v = *pts;
                float d2 = std::numeric_limits<float>::max();
                bool inside = false;
                // j trails i and starts at the last point, so the outline closes itself.
                // Neighbouring points must differ, since the edge's squared length is a divisor.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    const Vec2 e = v[j] - v[i];
                    const Vec2 w = p - v[i];
                    const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                    const Vec2 b = w - e * h;
                    d2 = std::min(d2, Dot(b, b));
                    const bool c1 = p.y >= v[i].y;
                    const bool c2 = p.y < v[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    // Flips for each edge that crosses the point's height on one side of it; an
                    // odd number of flips means inside. This works for either winding and for
                    // hollow outlines such as stars. Testing one end with >= and the other with <
                    // counts a shared corner once.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
                }
                const float d = std::sqrt(d2);
                // Rounding pushes the edge outward, so the painted polygon is larger than its
                // points by that amount.
                return (inside ? -d : d) - rounding;
            }};
}

Shape Star(Vec2 centre, float outer, float inner, int points, float angle, float rounding) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Tips and notches alternate at half the tip spacing: five points give ten corners, 36
        // degrees apart.
        v.push_back(centre + FromAngle(angle + kPi * static_cast<float>(i) / points, r));
    }
    return Polygon(std::move(v), rounding);
}

Shape Ridge(std::function<float(float)> height, float x0, float x1, float bottom) {
    // The curve is sampled once on a fine grid: every pixel then costs a table lookup instead of
    // three evaluations of the curve.
    constexpr float kStep = 0.25f;
    // The two extra units at each end give the slope samples and the soft side edges real curve
    // values to read.
    const float first = x0 - 2.0f;
    auto table = std::make_shared<std::vector<float>>();
    for (float x = first; x <= x1 + 2.0f; x += kStep) table->push_back(height(x));
    // y grows downward, so the smallest height is the highest point of the curve.
    const float top = *std::min_element(table->begin(), table->end());
    const auto at = [table, first](float x) {
        // Stopping at size - 2 keeps the i + 1 lookup inside the table.
        const float f = std::clamp((x - first) / kStep, 0.0f, static_cast<float>(table->size() - 2));
        const auto i = static_cast<std::size_t>(f);
        return (*table)[i] + ((*table)[i + 1] - (*table)[i]) * (f - static_cast<float>(i));
    };
    return {Bounds{x0, top - 1.0f, x1, bottom}, [at, x0, x1, bottom](Vec2 p) {
                const float h = at(p.x);
                const float slope = at(p.x + 0.5f) - at(p.x - 0.5f);
                // The vertical gap overstates the distance on a slope: at slope 1 a gap of 10 is
                // really about 7.07. Without the correction steep edges would come out harder than
                // flat ones.
                const float vertical = (h - p.y) / std::sqrt(1.0f + slope * slope);
                const float sides = std::max(x0 - p.x, p.x - x1);
                // The largest of the three is negative only below the curve, between the sides and
                // above the bottom.
                return std::max({vertical, sides, p.y - bottom});
            }};
}

Shape Union(const Shape& a, const Shape& b) {
    const Bounds& ba = a.bounds();
    const Bounds& bb = b.bounds();
    return {Bounds{std::min(ba.x0, bb.x0), std::min(ba.y0, bb.y0), std::max(ba.x1, bb.x1),
                   std::max(ba.y1, bb.y1)},
            [a, b](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); }};
}

Shape Union(const std::vector<Shape>& shapes) {
    // The first shape seeds the result, so the list must not be empty.
    Shape result = shapes.front();
    for (std::size_t i = 1; i < shapes.size(); ++i) result = Union(result, shapes[i]);
    return result;
}

Shape Intersect(const Shape& a, const Shape& b) {
    const Bounds& ba = a.bounds();
    const Bounds& bb = b.bounds();
    // Shapes lying far apart give an inside-out box, over which Painter's loops do not run at all.
    return {Bounds{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1),
                   std::min(ba.y1, bb.y1)},
            [a, b](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); }};
}

Shape Subtract(const Shape& a, const Shape& cut) {
    // Negating the cut's distance swaps its inside and outside. Cutting never enlarges a shape, so
    // the bounds of a still hold.
    return {a.bounds(), [a, cut](Vec2 p) { return std::max(a.Distance(p), -cut.Distance(p)); }};
}

Shape Grow(const Shape& a, float amount) {
    const Bounds& b = a.bounds();
    return {Bounds{b.x0 - amount, b.y0 - amount, b.x1 + amount, b.y1 + amount},
            [a, amount](Vec2 p) { return a.Distance(p) - amount; }};
}

Shape Translate(const Shape& a, Vec2 offset) {
    const Bounds& b = a.bounds();
    return {Bounds{b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y},
            [a, offset](Vec2 p) { return a.Distance(p - offset); }};
}

Shape Rotate(const Shape& a, Vec2 pivot, float angle) {
    const Bounds& b = a.bounds();
    std::vector<Vec2> corners{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    // Bounds are always upright, so the turned corners are enclosed in a new box, which may be
    // looser than the shape.
    for (Vec2& c : corners) c = pivot + Rotated(c - pivot, angle);
    return {Enclose(corners, 0.0f), [a, pivot, angle](Vec2 p) {
                return a.Distance(pivot + Rotated(p - pivot, -angle));
            }};
}

Shape MirrorX(const Shape& a, float axisX) {
    const Bounds& b = a.bounds();
    // Mirroring swaps left and right, so the new left side comes from the old right one: about
    // axis 64, a box from 10 to 30 becomes 98 to 118.
    return {Bounds{2.0f * axisX - b.x1, b.y0, 2.0f * axisX - b.x0, b.y1},
            [a, axisX](Vec2 p) { return a.Distance({2.0f * axisX - p.x, p.y}); }};
}

}  // namespace artgen
