#pragma once

#include <string>

#include "engine/platform/ActionMap.h"

// The versus players' bindings, from the "versus" section of content/input.json: the left and the
// right half of the keyboard, and one set every game controller gets for itself. Each set binds
// move (an axis), jump, attack, join, leave, pause and the join screen's two settings.
class VersusBindings {
 public:
  static constexpr const char* kJoin = "join";    // joins the join screen, then readies up
  static constexpr const char* kLeave = "leave";  // un-readies, then leaves the slot; unseated: back
  static constexpr const char* kComputers = "computers";  // the join screen's computer setting
  static constexpr const char* kRounds = "rounds";        // and its round wins

  engine::ActionMap keyboardLeft, keyboardRight, pad;
  // The keys of each set as the file names them, for the join screen: "move A D · jump W · …".
  std::string leftKeys, rightKeys, padButtons;

  // A missing, unknown or malformed binding throws engine::ContentError naming the file and field.
  static VersusBindings Load(const std::string& file);
};
