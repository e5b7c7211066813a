#pragma once

#include "engine/core/Ref.h"

class CharacterInformation;

// One attacker and the damage it has dealt since the record was last reset; the AI ranks its
// attackers by these.
class DamageInfomation {
 public:
  explicit DamageInfomation(CharacterInformation* attacker);

  engine::Ref<CharacterInformation> attacker;
  float totalDamage = 0.0f;  // health points, before the victim's reduction

  void Reset();
};
