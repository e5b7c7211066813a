#pragma once

#include "engine/core/Behaviour.h"

class CharacterInformation;
namespace engine {
class Rigidbody;
}

// The damping a living stickman's muscles give one of its limbs: every physics step the velocity
// is multiplied by 1 / (1 + step × drag), the common engines' linear drag, and the body turns with
// its content's angular drag. It keeps a driven stickman at a walking pace and a pushed one from
// sliding across the arena. A dead stickman has no muscles: no drag and a slack angular drag, so
// it falls limp instead of sinking slowly.
class LimbDamping : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;  // scene
  float drag = 0.0f;             // content; per second, while alive
  float angularDrag = 0.0f;      // content; per second, while alive
  float limpAngularDrag = 0.0f;  // content; per second, while dead

  void FixedUpdate() override;

 private:
  engine::Rigidbody* rig_ = nullptr;
};
