#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

class Weapon;
namespace engine {
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// One entry of the weapon choice before a level: a weapon the player owns, or the choice to
// fight with fists. Touching it equips that weapon; the equipped entry wears the chosen frame.
class WeaponChoiceEntry : public engine::Behaviour {
 public:
  // `weapon` null: the "no weapon" entry (id -1). `onPick` is called with the entry's id.
  static WeaponChoiceEntry* Create(engine::UILayout& layout, engine::Transform* parent, const Weapon* weapon,
                                   std::function<void(int)> onPick);

  int connectWeaponID = -1;
  engine::UISprite* frame = nullptr;
  engine::UISprite* icon = nullptr;
  engine::Label* lbName = nullptr;

  // Frames the entry when its weapon is the one equipped now.
  void ShowUsing();
  bool InUse() const;
};
