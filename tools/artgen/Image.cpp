/*
 * Stores a picture as premultiplied float pixels and writes it out as PNG. Blend composites
 * colours, while Place and ExtrudeEdges copy stored pixels unchanged. Alpha is divided out again
 * in At and ToRgba8, and rounding to bytes waits until ToRgba8, which SavePng calls.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

std::uint8_t ToByte(float v) {
    // Clamping comes before the cast, since a value above 1 would not fit a byte; 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

// Source-over blending; positions outside the image are ignored, so callers may draw across its
// edges. Red at half coverage on an empty pixel stores r 0.5 and a 0.5, which At returns as full
// red at alpha 0.5.
void Image::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Premultiplied& d = Pixel(x, y);
    const float keep = 1.0f - a;
    d.r = colour.r * a + d.r * keep;
    d.g = colour.g * a + d.g * keep;
    d.b = colour.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

Rgba Image::At(int x, int y) const {
    const Premultiplied& p = Pixel(x, y);
    if (p.a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Image::Place(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        for (int sx = 0; sx < source.width_; ++sx) {
            const int dx = x + sx;
            const int dy = y + sy;
            if (dx >= 0 && dy >= 0 && dx < width_ && dy < height_) {
                // Overwrites instead of blending, so transparent source pixels also replace what
                // was there.
                Pixel(dx, dy) = source.Pixel(sx, sy);
            }
        }
    }
}

void Image::ExtrudeEdges(int x, int y, int w, int h, int margin) {
    for (int dy = y - margin; dy < y + h + margin; ++dy) {
        for (int dx = x - margin; dx < x + w + margin; ++dx) {
            const bool inside = dx >= x && dx < x + w && dy >= y && dy < y + h;
            if (inside || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            // Clamping picks the nearest pixel of the rectangle: with x 10 and w 4, column 8
            // copies 10 and column 15 copies 13. The rectangle must not be empty and must lie
            // inside the image.
            Pixel(dx, dy) = Pixel(std::clamp(dx, x, x + w - 1), std::clamp(dy, y, y + h - 1));
        }
    }
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Premultiplied& p = pixels_[i];
        const float inv = p.a > 0.0f ? 1.0f / p.a : 0.0f;
        bytes[i * 4 + 0] = ToByte(p.r * inv);
        bytes[i * 4 + 1] = ToByte(p.g * inv);
        bytes[i * 4 + 2] = ToByte(p.b * inv);
        bytes[i * 4 + 3] = ToByte(p.a);
    }
    return bytes;
}

void Image::SavePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> bytes = ToRgba8();
    // The tolerance absorbs float error from repeated blending; 0.999 still rounds to 255, so
    // dropping alpha loses nothing.
    const bool opaque = std::all_of(pixels_.begin(), pixels_.end(),
                                    [](const Premultiplied& p) { return p.a >= 0.999f; });
    int pitch = width_ * 4;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (opaque) {
        // Dropping the alpha channel makes backgrounds a quarter smaller.
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            // Packing in place works because the write position i * 3 never passes the read
            // position i * 4.
            bytes[i * 3 + 0] = bytes[i * 4 + 0];
            bytes[i * 3 + 1] = bytes[i * 4 + 1];
            bytes[i * 3 + 2] = bytes[i * 4 + 2];
        }
        pitch = width_ * 3;
        format = SDL_PIXELFORMAT_RGB24;
    }
    // The surface uses the memory of `bytes` without copying it, so the vector must outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        bytes.data(), width_, height_, opaque ? 24 : 32, pitch, format);
    if (surface == nullptr) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, so the throw below does not leak it.
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

}  // namespace artgen
