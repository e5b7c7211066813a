#pragma once

#include "engine/core/Behaviour.h"

class CharacterPart;
namespace engine {
struct Collision;
}

// A surface that hurts a body part when it first touches it, and a little more every physics step
// it stays on it. A step's share is offered like any hit, so a low `damage` hurts only on contact
// (the intake ignores hits below its minimum) and a high one keeps hurting.
class TouchMeAndTakeDamage : public engine::Behaviour {
 public:
  float damage = 0.0f;       // content; health points on first contact
  float stayPerSecond = 0.0f;  // content; share of `damage` per second of continued contact
  bool armed = true;           // false: it is stood on like any floor and hurts nobody

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  CharacterPart* PartOf(const engine::Collision& collision) const;
};
