#pragma once

#include <vector>

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"

class CharacterHealth;
class CharacterInformation;
namespace engine {
class Rigidbody;
}

// Gets a living stickman that has lain on the floor for a while back onto its feet by forces,
// the way a brawler scrambles up: head and body lifted, feet drawn in under the hip, pushed free
// of a stickman lying on or against it. Never in the air, never while it is thrown or a blow
// still pushes it, so the falls that blows make still play out.
class CharacterGetUp : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;     // scene
  CharacterHealth* health = nullptr;        // scene
  engine::Rigidbody* head = nullptr;        // scene; lifted
  engine::Rigidbody* torso = nullptr;       // scene; lifted and turned upright
  engine::Rigidbody* hip = nullptr;         // scene; lifted
  std::vector<engine::Rigidbody*> feet;     // scene; drawn in under the hip
  StickmanRecipe::GetUp tuning;             // the stickman content's "getUp"

  float downFor = 0.0f;        // seconds it has lain down, pauses while thrown or hit
  float scrambleLeft = 0.0f;   // seconds of the running get-up, 0 when none runs
  int getUps = 0;              // get-ups started, for whoever watches

  // Whether it lies down now: the head less than tuning.downHeight above its lowest body.
  bool IsDown() const;

  void FixedUpdate() override;

 private:
  bool Calm() const;  // on a floor, not thrown, no blow pushing it
  void Scramble(float dt);
  float LowestBody() const;
};
