#pragma once

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CharacterInformation;

// A ground sensor on a foot-end body part: tells floors from walls among the surfaces tagged
// "Ground" by the angle of the contact normal from world up.
class PartCheckCollision : public engine::Behaviour {
 public:
  bool isGrounded = false;
  engine::Vector3 collisionPosition;  // first contact point of the last floor contact
  bool JustSwitched = false;  // a floor contact was reported since the previous physics step
  CharacterInformation* info = nullptr;  // scene
  // scene; a floor under this part holds the stickman up, but it is no foot: it grounds no jump
  // and its walls give no wall jump.
  bool supportOnly = false;

  StickmanRecipe::GroundSensor tuning;  // the stickman content's "groundSensor"

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void Touch(const engine::Collision& collision);
};
