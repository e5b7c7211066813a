#pragma once

#include <optional>
#include <cstdint>
#include <vector>

#include "character/DamageInfomation.h"
#include "combat/FightActions.h"
#include "combat/FightPolicy.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class AimHelper;
class CharacterFighting;
class CharacterHealth;
class CharacterInformation;
class CharacterMovement;
class CharacterStep;
class Weapon;

// Steers a computer stickman: whom to fight, whether to run for a weapon, which distance to keep,
// where to aim, when to attack and when to jump. It acts only through the operations the player's
// controls use. A stickman that makes no progress towards its goal takes another way round, and
// after a few ways round another opponent, so no two stickmen stay apart for ever.
class AIController : public engine::Behaviour {
 public:
  CharacterInformation* info = nullptr;     // scene
  AimHelper* aimHelper = nullptr;           // scene
  CharacterFighting* fighting = nullptr;    // scene
  CharacterHealth* health = nullptr;        // scene
  CharacterMovement* movement = nullptr;    // scene
  CharacterStep* step = nullptr;            // scene
  std::vector<engine::Ref<CharacterInformation>> listEnemy;  // every stickman of the match, itself included
  float rangeDelta = 0.0f;   // relative width of the preferred band, drawn at every RegisterEnemies
  float startDelay = 0.0f;   // seconds of idling left before it acts
  float delayCheck = 0.0f;   // seconds to the next look at who hurt it most
  bool canAttack = false;    // it stands inside its preferred band
  std::vector<DamageInfomation> damageInfos;  // one per entry of listEnemy
  engine::Ref<CharacterInformation> targetEnemy;
  engine::Ref<Weapon> targetWeapon;
  std::optional<engine::Vector3> specialTarget;  // scene; while set it does not move
  float idleSeconds = 0.0f;  // content; the start delay it is made with and a reset gives
  float minJumpGap = 0.0f;   // content; seconds between two jumps
  FightPolicy policy;

  // Preferred distance: the gun's when armed, the fists' otherwise.
  float playingRange() const;
  void RegisterEnemies(const std::vector<CharacterInformation*>& inputList);
  void ResetDelay() { startDelay = idleSeconds; }
  void ResetTarget();
  void OnStickmanTakeDamage(CharacterInformation* attacker, float damage);
  // A jump by the shared jump rules, at least minJumpGap after the last one.
  void AIJump();
  // One frame of decisions, acted out through `act`.
  void Think(FightActions& act, float dt);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Acts on its own stickman.
  class Body : public FightActions {
   public:
    explicit Body(AIController& ai) : ai_(ai) {}
    void Run(float direction) override;
    void Stand() override;
    void Jump() override { ai_.AIJump(); }
    void Aim(const engine::Vector3& target) override;
    void Attack() override;

   private:
    AIController& ai_;
  };

  Weapon* GetTargetWeapon() const;
  CharacterInformation* GetNearestTargetEnemy(const CharacterInformation* besides = nullptr) const;
  CharacterInformation* GetMostDamageEnemy();
  void ToTargetWeapon(FightActions& act);
  void KeepRangeWithStickman(FightActions& act);
  void AimTargetStickman(FightActions& act, CharacterInformation& target);
  void AttackTargetStickman(FightActions& act);
  // Runs `move`, jumping when a wall stands in that way.
  void RunTo(FightActions& act, float move);
  bool VoidAt(float move, float ahead) const;
  bool WallInTheWay(float move) const;
  float AttackDistance() const;
  bool InReach(const CharacterInformation& other) const;
  void WatchProgress(float dt);
  void TakeAnotherWay();
  void GoRound(FightActions& act, float dt);
  // Lying still off the ground for a while: standing needs a foot on the floor.
  bool Downed() const;
  bool GoingRound() const { return detourLeft_ > 0.0f || detourMore_ > 0.0f || leapLeft_ > 0.0f || holdLeft_ > 0.0f; }
  // Room to step back `move` (a world z sign): no wall close on that side, and floor there.
  bool RoomBehind(float move) const;
  // A roof over its head, or `ahead` world units along z from it: a jump here would hit it.
  bool UnderRoof(float ahead = 0.0f) const;
  // No scenery stands between the two main bodies.
  bool InSight(const CharacterInformation& other) const;
  bool Armed() const;  // holds a weapon
  // The line from its gun's muzzle passes close enough to `target` for a shot to hit; needs Armed().
  bool OnTarget(const CharacterInformation& target) const;

  Body body_{*this};
  engine::Event<CharacterInformation*, float>::Token damageToken_;
  int ticks_ = 0;                 // 1/60 s ticks of this frame, for its chances
  float dealt_ = 0.0f;            // its damage dealt when last seen
  engine::Vector3 lastWall_;      // normal of the last wall touched
  bool wallJumped_ = false;       // jumped for a wall and has not been away from walls since
  float sinceWallSeen_ = 0.0f;    // seconds since it last touched a wall
  int wallChain_ = 0;             // wall jumps in the air since the first, while it has not landed
  float detourLeft_ = 0.0f;       // seconds left of a way round
  float detourMore_ = 0.0f;       // seconds it may go on, to get out from under a roof
  float leapLeft_ = 0.0f;         // seconds left of the leap back
  float holdLeft_ = 0.0f;         // seconds left of holding its ground instead
  float detourDirection_ = 0.0f;  // world z sign of the way round
  float lastMove_ = 0.0f;         // world z sign it last ran to
  float voidLeap_ = 0.0f;         // seconds left of a leap across the void, steered all the way
  float edgeWait_ = 0.0f;         // seconds it has stood at the void's edge
  int detours_ = 0;               // ways round tried for the current opponent
  engine::Ref<Weapon> givenUpWeapon_;
  // Every weapon of the scene in creation order, kept current by asking for the new ones only.
  mutable std::vector<engine::Ref<Weapon>> weapons_;
  mutable uint64_t weaponsSeen_ = 0;
  float givenUpLeft_ = 0.0f;      // seconds the given-up weapon is left alone
};
