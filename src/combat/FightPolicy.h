#pragma once

#include <vector>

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
  float punchRange = 1.2f;       // world units between main bodies at which an attack lands
  float closeEnough = 0.8f;      // world units of horizontal distance at which it stops walking
  int jumpPerMille = 3;          // chance per frame of a jump for no reason
  float climbHeight = 1.2f;      // world units the target stands higher to jump up to it
  float stuckSpeed = 0.3f;       // units/s below which a walking stickman counts as blocked
  float stuckTime = 0.6f;        // seconds blocked before it jumps
  float jumpInterval = 0.4f;     // seconds from one jump to the next, so an air jump comes near the top
  engine::Ref<CharacterInformation> target;

  FightIntent Decide(CharacterInformation& self, const std::vector<CharacterInformation*>& all, float dt);
  void ResetTarget() { target = nullptr; }

 private:
  CharacterInformation* Choose(CharacterInformation& self, const std::vector<CharacterInformation*>& all) const;
  float stuck_ = 0.0f;
};
