#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Color.h"

namespace artgen {

// An RGBA picture kept premultiplied in floats, so that layers of soft edges blend without
// dark fringes and only the final save rounds to bytes.
class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Source-over of `colour` at `coverage` (0..1) onto the pixel.
    void Blend(int x, int y, Rgba colour, float coverage);
    Rgba At(int x, int y) const;  // straight colour
    // Copies `source` so its top-left lands at (x, y), replacing what was there.
    void Place(const Image& source, int x, int y);
    // Repeats the edge pixels of the rectangle `margin` pixels outwards, so that filtered
    // sampling at a sprite's border never picks up its neighbours or transparency.
    void ExtrudeEdges(int x, int y, int w, int h, int margin);

    std::vector<std::uint8_t> ToRgba8() const;
    // Opaque images are written as RGB, the rest as RGBA. Throws on failure.
    void SavePng(const std::filesystem::path& path) const;

private:
    struct Premultiplied {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    Premultiplied& Pixel(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Premultiplied& Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

    int width_;
    int height_;
    std::vector<Premultiplied> pixels_;
};

}  // namespace artgen
