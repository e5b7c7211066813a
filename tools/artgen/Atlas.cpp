/*
 * Packs the sprites into one sheet, draws them there and writes the picture with a JSON index of
 * where each one lies. PackAtlas fixes the positions, and RenderAtlas and AtlasJson both read that
 * layout, so picture and index agree. Rects are matched to sprites by index, so both steps need
 * the same sprite list in the same order.
 */
#include "Atlas.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace artgen {
namespace {

// The smallest power of two not below v: 104 gives 128, and 128 stays 128.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

AtlasLayout PackAtlas(const std::vector<SpriteDef>& sprites, int width) {
    // Sorts indices rather than sprites, so the rects can be stored in the given order. The stable
    // sort keeps sprites of equal height in that order too.
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sprites[a].height > sprites[b].height;
    });

    AtlasLayout layout;
    layout.width = width;
    layout.rects.resize(sprites.size());
    int x = kAtlasPadding;
    int y = kAtlasPadding;
    int shelf = 0;
    for (std::size_t i : order) {
        const SpriteDef& s = sprites[i];
        if (s.width + 2 * kAtlasPadding > width) {
            throw std::runtime_error("sprite wider than the atlas: " + std::string(s.name));
        }
        // At width 100, a 60 wide sprite sits at x = 2 and moves x to 64. A 40 wide one would need
        // 64 + 40 + 2 = 106, so it starts a new shelf.
        if (x + s.width + kAtlasPadding > width) {
            x = kAtlasPadding;
            y += shelf + kAtlasPadding;
            shelf = 0;
        }
        layout.rects[i] = {std::string(s.name), x, y, s.width, s.height};
        x += s.width + kAtlasPadding;
        shelf = std::max(shelf, s.height);
    }
    layout.height = NextPowerOfTwo(y + shelf + kAtlasPadding);
    return layout;
}

Image RenderAtlas(const std::vector<SpriteDef>& sprites, const AtlasLayout& layout) {
    Image sheet(layout.width, layout.height);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteDef& s = sprites[i];
        const AtlasRect& r = layout.rects[i];
        // A picture of its own lets the sprite draw from (0, 0) and keeps its strokes off its
        // neighbours.
        Image picture(s.width, s.height);
        s.draw(Painter(picture), static_cast<float>(s.width), static_cast<float>(s.height));
        sheet.Place(picture, r.x, r.y);
        sheet.ExtrudeEdges(r.x, r.y, r.w, r.h, kAtlasPadding / 2);
    }
    return sheet;
}

// Names are written as they are, so they must not hold quotes or backslashes.
std::string AtlasJson(const AtlasLayout& layout) {
    std::ostringstream out;
    out << "{\"size\":[" << layout.width << "," << layout.height << "],\"sprites\":{";
    for (std::size_t i = 0; i < layout.rects.size(); ++i) {
        const AtlasRect& r = layout.rects[i];
        out << (i == 0 ? "\n" : ",\n") << "  \"" << r.name << "\":{\"x\":" << r.x
            << ",\"y\":" << r.y << ",\"w\":" << r.w << ",\"h\":" << r.h << "}";
    }
    out << "\n}}\n";
    return out.str();
}

void WriteAtlas(const std::filesystem::path& artDir) {
    const std::vector<SpriteDef> sprites = AllSprites();
    const AtlasLayout layout = PackAtlas(sprites, 2048);
    RenderAtlas(sprites, layout).SavePng(artDir / "atlas.png");
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream json(artDir / "atlas.json", std::ios::binary);
    json << AtlasJson(layout);
    if (!json) throw std::runtime_error("cannot write " + (artDir / "atlas.json").string());
}

}  // namespace artgen
