#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/platform/ActionMap.h"
#include "engine/platform/ContentNode.h"

// The player's actions by the names the bindings file (content/input.json) binds them under; the
// controller, the HUD's pause and the backpack read them.
class GameActions {
 public:
  static constexpr const char* kMove = "move";  // axis: -1 screen-left … +1 screen-right
  static constexpr const char* kJump = "jump";
  static constexpr const char* kAttack = "attack";
  static constexpr const char* kPowerUp1 = "power1";
  static constexpr const char* kPowerUp2 = "power2";
  static constexpr const char* kPowerUp3 = "power3";
  static constexpr const char* kPause = "pause";
  static constexpr const char* kBackpack = "backpack";  // opens and closes the in-play backpack

  // Reads {"axes": {"move": …}, "buttons": {"jump": …, …}}: every action above bound, and no
  // other. A missing, unknown or malformed binding throws engine::ContentError naming the file
  // and the field.
  static engine::ActionMap LoadBindings(const std::string& file);

  // Each of `names` is read from `section` by `load(name, node)`; a name not among them is an
  // error ("is not one of <whose> actions (…)"), since whatever it binds would do nothing.
  template <typename Load>
  static void ReadSection(const engine::ContentNode& section, std::initializer_list<std::string_view> names,
                          std::string_view whose, Load load) {
    for (const std::string& key : section.Keys()) {
      if (std::find(names.begin(), names.end(), key) != names.end()) continue;
      std::string list;
      for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
      section[key].Fail("is not one of " + std::string(whose) + " actions (" + list + ")");
    }
    for (std::string_view name : names) load(std::string(name), section[std::string(name)]);
  }
};
