#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class MenuUI;

// Developer help for screenshots and checks: opens one menu screen by name once the menu is up
// (tumbra --screen NAME). The daily reward that comes up on its own is put away first unless it
// is the one asked for.
class DevScreenOpener : public engine::Behaviour {
 public:
  // "menu", "reward", "shop", "shop-outfits", "shop-powerups", "shop-bundles", "coins",
  // "missions", "options", "starter", "special", "quit".
  static const std::vector<std::string>& Names();

  MenuUI* menu = nullptr;
  std::string screen;

  void Update() override;

 private:
  int frames_ = 0;
};
