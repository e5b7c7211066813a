/*
 * Turns shapes into pixels by measuring how far each nearby pixel centre lies from a shape's edge.
 * The fill that takes a Paint does the blending, and the other drawing methods reach it with
 * grown, cut or recoloured shapes. Paint goes straight into the image, so later calls cover
 * earlier ones.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace artgen {

Painter::Painter(Image& image, float scale, Vec2 offset)
    : image_(&image), scale_(scale), offset_(offset) {}

Painter Painter::Within(Vec2 origin, float scale) const {
    return Painter(*image_, scale_ * scale, offset_ + origin * scale_);
}

void Painter::Fill(const Shape& shape, Rgba colour) const {
    Fill(shape, [colour](Vec2) { return colour; });
}

void Painter::Fill(const Shape& shape, const Paint& paint) const {
    const Bounds& b = shape.bounds();
    // The spare pixel on each side leaves room for the soft edge outside the bounds, and the
    // clamps keep the loops inside the image.
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 * scale_ + offset_.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 * scale_ + offset_.y)) - 1);
    const int x1 = std::min(image_->width(), static_cast<int>(std::ceil(b.x1 * scale_ + offset_.x)) + 1);
    const int y1 = std::min(image_->height(), static_cast<int>(std::ceil(b.y1 * scale_ + offset_.y)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f - offset_.x) / scale_,
                         (static_cast<float>(y) + 0.5f - offset_.y) / scale_};
            // Scaling turns the distance into pixels: an edge through the pixel centre gives 0.5,
            // and a centre half a pixel inside gives 1.
            const float coverage = std::clamp(0.5f - shape.Distance(p) * scale_, 0.0f, 1.0f);
            if (coverage > 0.0f) image_->Blend(x, y, paint(p), coverage);
        }
    }
}

void Painter::Outline(const Shape& shape, float width, Rgba colour) const {
    Fill(Grow(shape, width), colour);
}

void Painter::Figure(std::initializer_list<Part> parts) const {
    for (const Part& part : parts) Outline(part.shape, palette::kOutline, palette::kInk);
    for (const Part& part : parts) Fill(part.shape, part.colour);
}

void Painter::Solid(const Shape& shape, Rgba colour) const {
    Outline(shape, palette::kOutline, palette::kInk);
    Fill(shape, colour);
}

void Painter::Band(const Shape& shape, float depth, Rgba colour) const {
    // Cutting away a copy moved up by depth leaves the lower crescent; a negative depth moves it
    // down and leaves the upper one.
    Fill(Subtract(shape, Translate(shape, {0.0f, -depth})), colour);
}

void Painter::Shaded(const Shape& shape, Rgba colour, float depth) const {
    Solid(shape, colour);
    Band(shape, depth, Darker(colour, 0.22f));
    Band(shape, -depth * 0.6f, Lighter(colour, 0.35f));
}

}  // namespace artgen
