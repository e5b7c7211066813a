#include "combat/FightPolicy.h"

#include <cmath>

#include "character/CharacterInformation.h"
#include "character/TunedStep.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace {
bool Fightable(const CharacterInformation* c) { return c && c->isAlive && c->mainRig; }
}  // namespace

CharacterInformation* FightPolicy::Choose(CharacterInformation& self,
                                          const std::vector<CharacterInformation*>& all) const {
  std::vector<CharacterInformation*> alive;
  for (CharacterInformation* c : all) {
    if (c != &self && Fightable(c)) alive.push_back(c);
  }
  if (alive.empty()) return nullptr;
  if (choice == Choice::Random) return alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
  CharacterInformation* best = nullptr;
  float bestDistance = 0.0f;
  for (CharacterInformation* c : alive) {
    float d = engine::Vector3::Distance(c->mainRig->Position(), self.mainRig->Position());
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

FightIntent FightPolicy::Decide(CharacterInformation& self, const std::vector<CharacterInformation*>& all, float dt) {
  FightIntent intent;
  if (!Fightable(&self) || self.freeze) return intent;
  if (!Fightable(target.get()) || choice == Choice::Nearest) target = Choose(self, all);
  if (!target) return intent;
  intent.hasTarget = true;
  engine::Vector3 me = self.mainRig->Position(), them = target->mainRig->Position();
  float dz = them.z - me.z;
  intent.aim = them;
  const StickmanRecipe::Policy& t = tuning;
  intent.run = std::fabs(dz) > t.closeEnough;
  intent.move = engine::Mathf::Sign(dz);
  intent.attack = engine::Vector3::Distance(me, them) < t.punchRange;
  // Blocked: walking but hardly moving (a crate, a step, a wall) for a while.
  bool blocked = intent.run && std::fabs(self.mainRig->Velocity().z) < t.stuckSpeed;
  stuck_ = blocked ? stuck_ + dt : 0.0f;
  bool climb = them.y - me.y > t.climbHeight && std::fabs(dz) < t.climbReach * t.climbHeight;
  bool wall = intent.run && self.wallNormal != engine::Vector3::Zero();
  bool wantJump = IdleJump(dt) || climb || wall || stuck_ > t.stuckTime;
  intent.jump = wantJump && self.sinceJumped > t.jumpInterval;
  if (stuck_ > t.stuckTime) stuck_ = 0.0f;
  return intent;
}

bool FightPolicy::IdleJump(float dt) {
  // One draw per tuned step of game time, so neither the frame rate nor the physics step changes
  // how often it jumps.
  bool jump = false;
  idleClock_ += dt;
  while (idleClock_ >= tuned_step::kSeconds) {
    idleClock_ -= tuned_step::kSeconds;
    jump = engine::Random::Range(0, 1000) < tuning.jumpPerMille || jump;
  }
  return jump;
}
