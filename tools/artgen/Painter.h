#pragma once

#include <functional>
#include <initializer_list>

#include "Color.h"
#include "Image.h"
#include "Shape.h"

namespace artgen {

// Paints shapes into an image with anti-aliased edges taken from the shapes' distances.
// Drawing code works in its own units; the painter maps them to pixels (unit * scale + offset),
// so one drawing can be reused at another size or place through Within().
class Painter {
public:
    struct Part {
        Shape shape;
        Rgba colour;
    };
    using Paint = std::function<Rgba(Vec2)>;

    explicit Painter(Image& image, float scale = 1.0f, Vec2 offset = {});

    Image& image() const { return *image_; }
    // A painter for a sub-drawing whose origin is at `origin` and whose units are `scale` of ours.
    Painter Within(Vec2 origin, float scale = 1.0f) const;

    void Fill(const Shape& shape, Rgba colour) const;
    void Fill(const Shape& shape, const Paint& paint) const;
    // Dark outline of `width` units around the shape, drawn under it.
    void Outline(const Shape& shape, float width, Rgba colour) const;
    // Several parts sharing one outline: every outline first, then every fill, so the parts
    // read as one silhouette with inner seams left to the caller.
    void Figure(std::initializer_list<Part> parts) const;
    // Outline and fill in one go.
    void Solid(const Shape& shape, Rgba colour) const;
    // A crescent along the bottom (depth > 0) or top (depth < 0) edge inside the shape.
    void Band(const Shape& shape, float depth, Rgba colour) const;
    // Solid with a darker lower band and a lighter upper band: the house "flat but round" look.
    void Shaded(const Shape& shape, Rgba colour, float depth = 6.0f) const;

private:
    Image* image_;
    float scale_;
    Vec2 offset_;
};

}  // namespace artgen
