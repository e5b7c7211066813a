/*
 * Joins the separate sprite groups into one list, keeping the order of the groups and of the
 * sprites inside each.
 */
#include "SpriteDef.h"

namespace artgen {

std::vector<SpriteDef> AllSprites() {
    std::vector<SpriteDef> all;
    for (auto group : {UiSprites, IconSprites, MissionSprites, WeaponSprites, OutfitSprites,
                       PropSprites, SlotMarkSprites}) {
        const std::vector<SpriteDef> sprites = group();
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

}  // namespace artgen
