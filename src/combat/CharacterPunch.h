#pragma once

#include "engine/core/Behaviour.h"

class AimHelper;
class CharacterFighting;
class CharacterInformation;

// Sits on a punching limb (a hand or the left knee) and turns a fast first contact of that limb,
// while its punch runs, into damage to the stickman part it struck. Scenery struck ends the punch.
class CharacterPunch : public engine::Behaviour {
 public:
  AimHelper* aimHelper = nullptr;          // scene; the owner's aim
  CharacterFighting* fighting = nullptr;   // found among the limb's ancestors
  CharacterInformation* info = nullptr;    // found among the limb's ancestors
  float forceMultiplier = 1.0f;            // scales the knock-back of a hit
  bool isSetPunch = false;                 // a punch of this limb is running

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // The timing rules of a contact: fast enough, in the punch's live part, by a punching limb.
  bool Counts(const engine::Collision& collision) const;
};
