#pragma once

#include <string>

#include "character/StickmanTemplate.h"

// The stickman template with its fighting: the aim, the fists and a weapon hand, and the computer
// controls every stickman carries (switched off on the player's). Every stickman of a match is an
// instance of this template.
class FighterTemplate {
 public:
  static const engine::Template* Register(const std::string& contentDir, StickmanTemplate::ClipLookup clips = {});
  static engine::Template Make(StickmanRecipe recipe, StickmanTemplate::ClipLookup clips = {});

  // Adds and wires the fighting parts to a stickman body built from `recipe`.
  static void AddFighting(engine::GameObject& root, const StickmanRecipe& recipe);
};
