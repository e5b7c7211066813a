#pragma once

#include <vector>

#include "character/StickmanRecipe.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class CharacterInformation;

// What a stickman should do this frame.
struct FightIntent {
  bool hasTarget = false;
  bool run = false;
  float move = 0.0f;  // sign of the world z direction to drive in, when running
  bool jump = false;
  bool attack = false;
  engine::Vector3 aim;  // world point to aim at
};

// The one simple fighting policy shared by the computer opponents and the player's autoplay:
// pick an opponent, walk to it, jump now and then, over obstacles and up to it, and attack when
// close. It only decides; the caller acts through the stickman's usual operations.
class FightPolicy {
 public:
  enum class Choice { Random, Nearest };

  Choice choice = Choice::Random;
  StickmanRecipe::Policy tuning;  // content: the stickman's "ai"
  engine::Ref<CharacterInformation> target;

  FightIntent Decide(CharacterInformation& self, const std::vector<CharacterInformation*>& all, float dt);
  void ResetTarget() { target = nullptr; }

 private:
  CharacterInformation* Choose(CharacterInformation& self, const std::vector<CharacterInformation*>& all) const;
  bool IdleJump(float dt);

  float stuck_ = 0.0f;
  float idleClock_ = 0.0f;  // game time not yet given its idle-jump draws
};
