#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"
#include "SpriteDef.h"

namespace artgen {

struct AtlasRect {
    std::string name;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<AtlasRect> rects;  // in the order the sprites were given
};

// Gap kept between sprites; half of it is filled by each sprite's extruded edge.
inline constexpr int kAtlasPadding = 2;

// Shelf packing: tallest first, left to right, a new shelf when a row is full. The sheet is
// `width` wide and as tall as needed, rounded up to a power of two for older GPUs.
AtlasLayout PackAtlas(const std::vector<SpriteDef>& sprites, int width);

Image RenderAtlas(const std::vector<SpriteDef>& sprites, const AtlasLayout& layout);

std::string AtlasJson(const AtlasLayout& layout);

// Draws, packs and writes art/atlas.png and art/atlas.json under `artDir`.
void WriteAtlas(const std::filesystem::path& artDir);

}  // namespace artgen
