#include "combat/AIController.h"

#include <algorithm>
#include <cmath>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterStep.h"
#include "character/StickmanJump.h"
#include "character/StickmanLayers.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Scenery the AI looks for: everything but stickmen.
uint32_t SceneryMask() {
  uint32_t mask = engine::Physics::kAllLayers;
  for (int slot = 0; slot < StickmanLayers::kSlots; ++slot) mask &= ~(1u << (StickmanLayers::kFirst + slot));
  return mask;
}
bool StaticHit(const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 d = to - from;
  float length = d.Magnitude();
  if (length <= 0.0f) return false;
  auto hit = engine::Physics::Raycast(from, d / length, length, SceneryMask());
  return hit && !hit->rigidbody;
}
bool Alive(const CharacterInformation* c) { return c && c->isAlive && c->mainRig; }
float Z(const engine::Rigidbody* r) { return r->Position().z; }
}  // namespace

void AIController::Body::Run(float direction) {
  if (ai_.step) ai_.step->PlayRunAnimation();
  if (ai_.movement) ai_.movement->Move(direction);
}

void AIController::Body::Stand() {
  if (ai_.step) ai_.step->StopRunAnimation();
}

void AIController::Body::Aim(const engine::Vector3& target) {
  if (ai_.aimHelper) ai_.aimHelper->TargetAim(target);
}

void AIController::Body::Attack() {
  if (ai_.fighting) ai_.fighting->Attack();
}

void AIController::Awake() {
  delayCheck = policy.tuning.firstDamageCheck;
  if (health) {
    damageToken_ = health->OnStickmanTakeDamage.Subscribe(
        [this](CharacterInformation* attacker, float damage) { OnStickmanTakeDamage(attacker, damage); });
  }
}

void AIController::OnDestroy() {
  if (health) health->OnStickmanTakeDamage.Unsubscribe(damageToken_);
}

float AIController::playingRange() const {
  return Armed() ? policy.tuning.gunRange : policy.tuning.punchRange;
}

void AIController::RegisterEnemies(const std::vector<CharacterInformation*>& inputList) {
  listEnemy.assign(inputList.begin(), inputList.end());
  damageInfos.clear();
  for (CharacterInformation* c : inputList) damageInfos.emplace_back(c);
  rangeDelta = engine::Random::Range(policy.tuning.rangeDeltaMin, policy.tuning.rangeDeltaMax);
}

void AIController::ResetTarget() {
  targetEnemy = nullptr;
  for (DamageInfomation& d : damageInfos) d.Reset();
}

void AIController::OnStickmanTakeDamage(CharacterInformation* attacker, float damage) {
  if (!attacker) return;
  for (DamageInfomation& d : damageInfos) {
    if (d.attacker.get() == attacker) {
      d.totalDamage += damage;
      return;
    }
  }
}

void AIController::Update() { Think(body_, engine::Time::DeltaTime()); }

void AIController::Think(FightActions& act, float dt) {
  if (!info || info->freeze) return;
  if (startDelay > 0.0f) {
    startDelay -= dt;
    return;
  }
  if (!info->isAlive || !info->mainRig) return;
  voidLeap_ -= dt;
  if (!Armed()) targetWeapon = GetTargetWeapon();
  if (!Alive(targetEnemy.get())) targetEnemy = GetNearestTargetEnemy();
  delayCheck -= dt;
  if (delayCheck <= 0.0f) {
    delayCheck = policy.tuning.damageCheckEvery;
    // Revenge: whoever hurt it most in the last window becomes its opponent.
    if (!info->isDemo) {
      CharacterInformation* worst = GetMostDamageEnemy();
      if (Alive(worst) && worst != targetEnemy.get()) {
        targetEnemy = worst;
        detours_ = 0;
      }
    }
  }
  if (!Alive(targetEnemy.get())) {
    act.Stand();
    return;
  }
  sinceWallSeen_ += dt;
  if (info->wallNormal != engine::Vector3::Zero()) {
    lastWall_ = info->wallNormal;
    sinceWallSeen_ = 0.0f;
  }
  // Once away from walls for a while, the next wall in the way is worth a jump again.
  if (info->isGrounded && sinceWallSeen_ > policy.tuning.wallRearm) wallJumped_ = false;
  if (info->isGrounded) wallChain_ = policy.tuning.wallChain;  // standing, a wall is worth one jump
  ticks_ = policy.Ticks(dt);
  if (FightPolicy::Chance(ticks_, policy.tuning.jumpPerMille)) act.Jump();
  if (info->isDemo && FightPolicy::Chance(ticks_, policy.tuning.demoJumpPerMille)) act.Jump();
  if (!specialTarget) {
    WatchProgress(dt);
    bool forWeapon = targetWeapon && !Armed();
    if (GoingRound()) {
      GoRound(act, dt);
    } else if (forWeapon) {
      ToTargetWeapon(act);
      engine::Vector3 w = targetWeapon->transform->Position(), me = info->mainRig->Position();
      if (w.y > me.y && std::fabs(w.z - me.z) < policy.tuning.punchRange) act.Jump();
    } else {
      KeepRangeWithStickman(act);
    }
  }
  CharacterInformation& target = *targetEnemy;
  if (Downed()) {
    // Stuck off the ground (lying on the fallen, feet up on a prop): kick up and towards the
    // opponent until a foot finds the floor again.
    float way = engine::Mathf::Sign(Z(target.mainRig) - Z(info->mainRig));
    act.Aim(info->mainRig->Position() + engine::Vector3(0.0f, 1.0f, way) * 2.0f);
    act.Attack();
    return;
  }
  AimTargetStickman(act, target);
  if (((Armed() && canAttack) || InReach(target)) && (!Armed() || OnTarget(target))) AttackTargetStickman(act);
}

// Unarmed, anywhere inside the preferred band is near enough for a punch to reach, and so is an
// opponent lying at its feet; armed, the gun fires from the band and the fists only up close.
float AIController::AttackDistance() const {
  float reach = policy.tuning.punchRange;
  return Armed() ? reach : reach * (1.0f + rangeDelta);
}

bool AIController::InReach(const CharacterInformation& other) const {
  engine::Vector3 d = other.mainRig->Position() - info->mainRig->Position();
  if (Armed()) return d.Magnitude() < AttackDistance();
  return std::fabs(d.z) < AttackDistance() && std::fabs(d.y) < policy.tuning.climbHeight;
}

CharacterInformation* AIController::GetNearestTargetEnemy(const CharacterInformation* besides) const {
  std::vector<CharacterInformation*> alive;
  for (const auto& c : listEnemy) {
    if (c.get() != info && c.get() != besides && Alive(c.get())) alive.push_back(c.get());
  }
  if (alive.empty()) return nullptr;
  return alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
}

Weapon* AIController::GetTargetWeapon() const {
  engine::Scene* scene = gameObject->GetScene();
  if (!scene) return nullptr;
  Weapon* best = nullptr;
  float bestDistance = policy.tuning.weaponSearch;
  scene->CollectNewOfType(weapons_, weaponsSeen_);
  std::erase_if(weapons_, [](const engine::Ref<Weapon>& w) { return !w; });
  for (const engine::Ref<Weapon>& ref : weapons_) {
    Weapon* w = ref.get();
    if (w->IsDestroyed() || !w->gameObject->ActiveInHierarchy()) continue;
    // A weapon without a body of its own (a catalogue entry) cannot be touched, so not taken.
    if (w->owner || !w->body() || w == givenUpWeapon_.get()) continue;
    if (w->transform->Position().y <= policy.tuning.weaponFloor) continue;
    // A weapon up on a platform with scenery in between cannot be jumped at from below: under a
    // shelf the stickman would bounce off its underside for as long as the weapon lay there.
    const engine::Vector3 me = info->mainRig->Position(), at = w->transform->Position();
    if (at.y > me.y && StaticHit(me, at)) continue;
    float d = engine::Vector3::Distance(w->transform->Position(), info->mainRig->Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = w;
    }
  }
  return best;
}

CharacterInformation* AIController::GetMostDamageEnemy() {
  DamageInfomation* best = nullptr;
  float bestTotal = 0.0f;
  for (DamageInfomation& d : damageInfos) {
    if (d.attacker.get() == info) continue;
    if (d.totalDamage > bestTotal) {
      bestTotal = d.totalDamage;
      best = &d;
    }
    d.totalDamage = 0.0f;
  }
  return best ? best->attacker.get() : nullptr;
}

void AIController::ToTargetWeapon(FightActions& act) {
  RunTo(act, engine::Mathf::Sign(targetWeapon->transform->Position().z - Z(info->mainRig)));
}

void AIController::KeepRangeWithStickman(FightActions& act) {
  float gap = Z(targetEnemy->mainRig) - Z(info->mainRig);
  bool justPunched = fighting && !Armed() && fighting->sincePunch < policy.tuning.backOffSeconds;
  int k = policy.KeepRange(std::fabs(gap), playingRange(), rangeDelta, justPunched);
  float move = static_cast<float>(k) * engine::Mathf::Sign(gap);
  // With its back to a wall or to an edge there is no more room to keep: it holds its place and
  // fights from there instead of pressing into the wall or stepping off into the void.
  if (k < 0 && !RoomBehind(move)) move = 0.0f;
  float rise = targetEnemy->mainRig->Position().y - info->mainRig->Position().y;
  // Right above its opponent, it walks on over the edge to come down to it; right below one, it
  // jumps up unless a roof is in the way. A gun reaches up and down from where it stands.
  bool over = !Armed() && std::fabs(gap) < 2.0f * playingRange() * (1.0f + rangeDelta);
  if (over && rise < -policy.tuning.climbHeight) move = lastMove_ != 0.0f ? lastMove_ : 1.0f;
  if (over && rise > policy.tuning.climbHeight && !UnderRoof()) act.Jump();
  if (move == 0.0f) {
    act.Stand();
    canAttack = true;
    return;
  }
  RunTo(act, move);
  canAttack = false;
}

void AIController::RunTo(FightActions& act, float move) {
  lastMove_ = move;
  // It does not walk into the void by itself: across a narrow gap it leaps, else it stays.
  if (info->isGrounded && VoidAt(move, policy.tuning.edgeLook)) {
    // Kept from its opponent too long, it takes the leap: a fight must go on.
    if (VoidAt(move, policy.tuning.leapReach) && edgeWait_ < policy.tuning.voidPatience) {
      edgeWait_ += engine::Time::DeltaTime();
      act.Stand();
      return;
    }
    edgeWait_ = 0.0f;
    act.Jump();
    voidLeap_ = policy.tuning.leapSeconds;
  } else if (!info->isGrounded && voidLeap_ <= 0.0f && !VoidAt(move, 0.0f) && VoidAt(move, policy.tuning.edgeLook)) {
    // In the air over its own floor, a jump for any other reason is not steered out over the void.
    act.Stand();
    return;
  }
  act.Run(move);
  if (WallInTheWay(move)) {
    wallChain_ = wallJumped_ ? wallChain_ + 1 : 0;
    wallJumped_ = true;
    act.Jump();
  }
}

// A wall counts only when it stands on the side it runs to, and from the floor only once until it
// has been away from walls a while: brushing a wall or being pressed against one does not make it
// jump again and again. A wall met again in the air is a new take-off: that is how it climbs out
// of a shaft.
bool AIController::WallInTheWay(float move) const {
  bool again = !info->isGrounded && info->wallNormal != engine::Vector3::Zero() && wallChain_ < policy.tuning.wallChain;
  if ((wallJumped_ && !again) || info->sinceWall >= policy.tuning.wallWindow) return false;
  return lastWall_.z * move < 0.0f;
}

// The aim runs from the aim helper, but shots leave the muzzle a hand's length away: armed, it
// aims past its opponent by that offset, so that the line from the muzzle meets the opponent.
void AIController::AimTargetStickman(FightActions& act, CharacterInformation& target) {
  engine::Vector3 at = target.mainRig->Position();
  const engine::Transform* muzzle = Armed() ? fighting->weapon->muzzleTransform : nullptr;
  if (muzzle && aimHelper) at += aimHelper->transform->Position() - muzzle->Position();
  act.Aim(at);
}

void AIController::AttackTargetStickman(FightActions& act) {
  if (FightPolicy::Chance(ticks_, policy.tuning.attackJumpPerMille)) act.Jump();
  act.Attack();
}

void AIController::WatchProgress(float dt) {
  if (givenUpLeft_ > 0.0f && (givenUpLeft_ -= dt) <= 0.0f) givenUpWeapon_ = nullptr;
  if (GoingRound()) {
    // A way round leads away first: the watch starts again once it has turned back.
    policy.ForgetGoal();
    return;
  }
  bool hurt = info->damage > dealt_;
  dealt_ = info->damage;
  if (hurt) detours_ = 0;
  bool forWeapon = targetWeapon && !Armed();
  const void* goal = forWeapon ? static_cast<const void*>(targetWeapon.get()) : targetEnemy.get();
  engine::Vector3 at = forWeapon ? targetWeapon->transform->Position() : targetEnemy->mainRig->Position();
  float distance = engine::Vector3::Distance(at, info->mainRig->Position());
  // Within reach of its opponent, or armed in its band, the fists or the gun are at work:
  // nothing to find a way to while the opponent is in sight.
  if (!forWeapon && (InReach(*targetEnemy) || (Armed() && canAttack)) && InSight(*targetEnemy)) hurt = true;
  if (!policy.Stalled(goal, Z(info->mainRig), at.z, distance, hurt, dt)) return;
  if (forWeapon) {
    // Out of reach from here: leave it for a while and fight instead.
    givenUpWeapon_ = targetWeapon;
    givenUpLeft_ = policy.tuning.weaponGiveUp;
    targetWeapon = nullptr;
    return;
  }
  TakeAnotherWay();
}

void AIController::TakeAnotherWay() {
  ++detours_;
  if (detours_ > policy.tuning.detoursPerTarget) {
    if (CharacterInformation* other = GetNearestTargetEnemy(targetEnemy.get())) {
      targetEnemy = other;
      detours_ = 0;
      policy.ForgetGoal();
      return;
    }
  }
  // Away from the opponent, further each time and out from under any roof, then back with a leap.
  float gap = Z(targetEnemy->mainRig) - Z(info->mainRig);
  detourDirection_ = -engine::Mathf::Sign(gap);
  int longer = std::min(detours_, policy.tuning.detoursPerTarget + 1);
  detourLeft_ = engine::Random::Range(policy.tuning.detourMin, policy.tuning.detourMax) * static_cast<float>(longer);
  detourMore_ = policy.tuning.roofEscape;
  // Two stickmen stalled against each other would go round in step and meet at the same wall
  // again: half the time it holds its ground for the way round's time instead.
  if (engine::Random::Range(0, 2) == 0) {
    holdLeft_ = detourLeft_;
    detourLeft_ = 0.0f;
    detourMore_ = 0.0f;
  }
}

void AIController::GoRound(FightActions& act, float dt) {
  if (holdLeft_ > 0.0f) {
    holdLeft_ -= dt;
    act.Stand();
    return;
  }
  float leap = -detourDirection_ * policy.tuning.leapClear;
  if (detourLeft_ > 0.0f || detourMore_ > 0.0f) {
    // Away for its time, and on while a roof would stop the leap back. The way away ends wherever
    // that stops being so, also when it came out from under the roof since the last frame.
    if (detourLeft_ > 0.0f || UnderRoof(leap)) {
      detourLeft_ -= dt;
      detourMore_ -= dt;
      RunTo(act, detourDirection_);
      if (detourLeft_ > 0.0f || (detourMore_ > 0.0f && UnderRoof(leap))) return;
    }
    // Turn back with a leap, and leap again at its top: up onto whatever stood in the way.
    detourLeft_ = 0.0f;
    detourMore_ = 0.0f;
    leapLeft_ = policy.tuning.leapSeconds;
    act.Jump();
    return;
  }
  // Nor does a leap back take it off into the void.
  if (info->isGrounded && VoidAt(-detourDirection_, policy.tuning.edgeLook) &&
      VoidAt(-detourDirection_, policy.tuning.leapReach)) {
    leapLeft_ = 0.0f;
    act.Stand();
    return;
  }
  float before = leapLeft_;
  leapLeft_ -= dt;
  act.Run(-detourDirection_);
  float second = policy.tuning.leapSeconds - policy.tuning.airJumpAfter;
  if (before > second && leapLeft_ <= second) act.Jump();
}

bool AIController::RoomBehind(float move) const {
  engine::Vector3 at = info->mainRig->Position();
  engine::Vector3 behind = at + engine::Vector3(0.0f, 0.0f, move * policy.tuning.edgeLook);
  if (StaticHit(at, behind)) return false;
  return StaticHit(behind, behind - engine::Vector3::Up() * policy.tuning.edgeDepth);
}

bool AIController::VoidAt(float move, float ahead) const {
  engine::Vector3 from = info->mainRig->Position() + engine::Vector3(0.0f, 0.0f, move * ahead);
  auto hit = engine::Physics::Raycast(from, engine::Vector3::Down(), policy.tuning.voidDepth, SceneryMask());
  return !hit || (hit->collider && hit->collider->gameObject->CompareTag("KillOnTouch"));
}

bool AIController::UnderRoof(float ahead) const {
  if (!info->headTransform) return false;
  engine::Vector3 head = info->headTransform->Position();
  engine::Vector3 up = engine::Vector3::Up() * policy.tuning.roofCheck;
  // Also over the first part of a leap that way: a roof edge there stops the leap as well.
  for (float dz : {0.0f, 0.5f * ahead, ahead}) {
    engine::Vector3 from = head + engine::Vector3(0, 0, dz);
    if (StaticHit(from, from + up)) return true;
  }
  return false;
}

// The held gun swings after the aim as its holder moves: a trigger pulled while it still swings
// sent most shots wide.
bool AIController::OnTarget(const CharacterInformation& target) const {
  const engine::Transform* muzzle = fighting->weapon->muzzleTransform;
  if (!muzzle) return true;
  engine::Vector3 to = target.mainRig->Position() - muzzle->Position();
  float along = engine::Vector3::Dot(to, muzzle->Forward());
  return along > 0.0f && (to - muzzle->Forward() * along).Magnitude() <= policy.tuning.fireMiss;
}

bool AIController::Armed() const { return fighting && fighting->hasWeapon(); }

bool AIController::InSight(const CharacterInformation& other) const {
  return !StaticHit(info->mainRig->Position(), other.mainRig->Position());
}

bool AIController::Downed() const {
  return !info->isGrounded && info->sinceGrounded > policy.tuning.downedSeconds &&
         info->mainRig->Velocity().Magnitude() < policy.tuning.downedSpeed;
}

void AIController::AIJump() {
  if (info && movement) StickmanJump::Try(*info, *movement, minJumpGap);
}
