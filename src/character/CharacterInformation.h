#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/StickmanRecipe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "progression/OutfitData.h"

class CharacterRenderer;
class PartCheckCollision;
class SoundGate;
namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
class TweenPosition;
}  // namespace engine

// The hub of one stickman: the state every other stickman component reads (alive, grounded,
// wall contact, jump bookkeeping, freeze, outfit, statistics) and the operations applied to a
// whole stickman. Fields marked "scene" are wired by the template and never assigned at run time.
class CharacterInformation : public engine::Behaviour {
 public:
  bool isAlive = false;
  bool isGrounded = false;
  float sinceGrounded = 0.0f;  // seconds; a jump sets it to kAfterJump
  float sinceWall = kAfterJump;  // seconds since the last wall contact; a jump sets it to kAfterJump
  // Standing timer, seconds: pinned at -10 while dead, 0 at respawn; balance and standing act
  // only while it is above 0.
  float isFallen = 0.0f;
  float shortestDistanceFromHeadToGround = 0.0f;  // world units, from the head to the foot contact
  // Any body part on a floor holds the stickman up, not only the feet that jump: a stickman on
  // its back or its knees stands up again by the same lift and balance that keep it standing.
  bool isSupported = false;
  float sinceSupported = 0.0f;  // seconds; a jump sets it to kAfterJump
  float supportHeight = 0.0f;   // world units the head is above its nearest floor contact; input of the stand-force curve
  float sinceJumped = 0.0f;                       // seconds
  // Seconds a jump puts the last floor and wall contacts in the past: longer than any window a
  // recent contact opens, so a stickman that jumped counts as airborne and off the wall.
  static constexpr float kAfterJump = 1.0f;
  bool freeze = false;
  int jumpTick = 0;  // air jumps left
  engine::Vector3 wallNormal;  // of the last wall contact; zero when there is none
  std::vector<PartCheckCollision*> groundCheckers;
  engine::Transform* headTransform = nullptr;  // scene
  engine::Rigidbody* mainRig = nullptr;        // scene; its position stands for the stickman's
  engine::Rigidbody* holderRig = nullptr;      // scene; takes a held weapon's recoil
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  CharacterRenderer* characterRenderer = nullptr;  // scene
  engine::TweenPosition* tweener = nullptr;        // scene; moves the whole stickman
  engine::CoroutineHandle cImmo;
  bool isDemo = false;  // scene
  bool isPlayer = false;  // set by whoever puts the player's stickman in its slot
  int kills = 0;
  int headShots = 0;
  float damage = 0.0f;  // dealt, before multipliers
  int waves = 0;
  engine::AudioSource* source = nullptr;
  std::shared_ptr<engine::AudioClip> gethit, jump, pickup, swing, die;  // scene
  const SoundGate* menuVisual = nullptr;  // scene; only on the menu's display stickmen
  std::vector<engine::GameObject*> OutfitSet;  // scene; index = OutfitData::id
  OutfitData activeOutfit;
  StickmanRecipe::Hub tuning;  // the stickman content's "hub"

  // Every frame: the main body's speed, world units per second.
  engine::Event<float> OnStickmanMove;

  void SetColor(const engine::Color& c);
  void SetSlotMark(int slot);
  void SetOutFit(const OutfitData& od);
  void Heal();
  void Immortal(float duration);
  void Freeze(bool enableCollider);
  void DeFreeze();
  void ShowHit();
  void PlayGetHit();
  void PlayJump();
  void PlayPickup();
  void PlaySwing();
  void PlayDie();
  // Also finds the support: see isSupported.
  void CheckIfGrounded();
  // A jump's bookkeeping, before the jump itself: see kAfterJump; sinceJumped starts again.
  void MarkJump();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int64_t jumpStep_ = -1;  // the physics step count when the last jump was made
  engine::Coroutine coroImmortal(float duration);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
};
