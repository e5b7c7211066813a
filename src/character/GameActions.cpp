/*
 * Fills one action map from two sections, axes first. A new action must also join the list here,
 * or ReadSection refuses its name in the file.
 */
#include "character/GameActions.h"

engine::ActionMap GameActions::LoadBindings(const std::string& file) {
  engine::ContentNode root = engine::ContentNode::Load(file);
  engine::ActionMap map;
  ReadSection(root["axes"], {kMove}, "the game's",
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadAxis(name, n); });
  ReadSection(root["buttons"], {kJump, kAttack, kPowerUp1, kPowerUp2, kPowerUp3, kPause, kBackpack}, "the game's",
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadButton(name, n); });
  return map;
}
