#pragma once

#include <functional>
#include <memory>
#include <string>

#include "character/StickmanRecipe.h"
#include "engine/core/Template.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// Builds stickmen from the stickman content: one loop makes a body per bone, one loop joins
// them, then the hub and every component are wired to their bones. Every stickman of the game
// (the player's, the enemies, the menu's display ones) is an instance of this one template.
class StickmanTemplate {
 public:
  using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;
  // Adds what a layer above the body gives every stickman (its fighting), once the body stands.
  using Parts = std::function<void(engine::GameObject& root, const StickmanRecipe& recipe)>;

  static constexpr const char* kFileName = "stickman/stickman.json";

  // Reads the content file (a bad one throws engine::ContentError naming the file and the field)
  // and registers the template under its name in engine::TemplateLibrary.
  static const engine::Template* Register(const std::string& contentDir, ClipLookup clips = {}, Parts parts = {});
  static engine::Template Make(StickmanRecipe recipe, ClipLookup clips = {}, Parts parts = {});

  static void Build(engine::GameObject& root, const StickmanRecipe& recipe, const ClipLookup& clips);
};
