#pragma once

#include <string_view>
#include <vector>

#include "Painter.h"

namespace artgen {

// One named picture in the atlas. `draw` paints in units of the sprite's own pixels, with the
// origin at its top-left corner; `width` and `height` are the sprite's size in the atlas.
struct SpriteDef {
    std::string_view name;
    int width;
    int height;
    void (*draw)(const Painter& painter, float width, float height);
};

// The groups of sprites, each drawn in its own file.
std::vector<SpriteDef> UiSprites();
std::vector<SpriteDef> IconSprites();
std::vector<SpriteDef> MissionSprites();
std::vector<SpriteDef> WeaponSprites();
std::vector<SpriteDef> OutfitSprites();
std::vector<SpriteDef> PropSprites();
std::vector<SpriteDef> SlotMarkSprites();

std::vector<SpriteDef> AllSprites();

}  // namespace artgen
