#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class BackpackUI;
namespace engine {
class Transform;
class UILayout;
}  // namespace engine

// One weapon tile of the backpack: a tap draws that weapon into the player's hands.
class BackPackItemPrefab : public engine::Behaviour {
 public:
  static BackPackItemPrefab* Create(engine::UILayout& layout, engine::Transform* parent, int weaponId,
                                    const std::string& sprite, BackpackUI* owner, int depth);

  int id = -1;
  BackpackUI* backpack = nullptr;

  void ClickThisItem();
};
