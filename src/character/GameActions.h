#pragma once

#include <string>

#include "engine/platform/ActionMap.h"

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
};
