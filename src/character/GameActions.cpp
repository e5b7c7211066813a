#include "character/GameActions.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/platform/ContentNode.h"

namespace {

// Each of `names` is read from `section` by `load`; a name the game does not read is an error,
// since whatever it binds would do nothing.
template <typename Load>
void ReadSection(const engine::ContentNode& section, std::initializer_list<std::string_view> names, Load load) {
  for (const std::string& key : section.Keys()) {
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    section[key].Fail("is not one of the game's actions here (" + list + ")");
  }
  for (std::string_view name : names) load(std::string(name), section[std::string(name)]);
}

}  // namespace

engine::ActionMap GameActions::LoadBindings(const std::string& file) {
  engine::ContentNode root = engine::ContentNode::Load(file);
  engine::ActionMap map;
  ReadSection(root["axes"], {kMove},
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadAxis(name, n); });
  ReadSection(root["buttons"], {kJump, kAttack, kPowerUp1, kPowerUp2, kPowerUp3, kPause, kBackpack},
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadButton(name, n); });
  return map;
}
