#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class CharacterInformation;
class Weapon;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What falls into a match besides the stickmen: a weapon on every drop point every `reDropTime`
// seconds of fighting (an unclaimed drop is removed by the next), and in some waves exploding crates.
class PickupSpawner : public engine::Behaviour {
 public:
  // Scene values, set where the scene is built.
  std::vector<const engine::Template*> weaponPool;
  std::vector<engine::Transform*> weaponSpawns;
  const engine::Template* explodingBox = nullptr;
  float reDropTime = 0.0f;      // seconds of fighting between weapon drops
  float boxWaveChance = 0.0f;   // percent of waves in which crates fall
  float boxFirstDelay = 0.0f;   // seconds from the fight's start to the first crate
  float boxEvery = 0.0f;        // seconds between crates
  float boxDropHeight = 0.0f;   // world units
  int boxDropHalfWidth = 0;     // crates fall at a whole z in [-this, this)

  // A weapon of a periodic drop, lying free, and a falling crate: for whoever counts them.
  engine::Event<Weapon*> OnWeaponDropped;
  engine::Event<engine::GameObject*> OnCrateDropped;

  // Creates weapon `weaponID` at `position`, in `holder`'s hand when one is given.
  Weapon* SpawnWeapon(int weaponID, CharacterInformation* holder, const engine::Vector3& position, bool forcePick,
                      int level);
  // The weapon drop loop of a new level; drops wait for AllowDrops.
  void StartWeaponDrops();
  // A fight begins: weapons drop from now on, and in some waves crates fall.
  void StartFight();
  // The wave is cleared: no more drops until the next fight, and its crates go.
  void EndWave();
  // The level ended: both loops stop.
  void StopDrops();
  void ClearWeapons();
  // Everything spawned and every loop stopped: the match is left.
  void Clear();
  // From the start of a wave's fight until it is cleared or the match is left.
  bool AllowSpawn() const { return allowSpawn_; }
  std::vector<int> WeaponIds() const;

 private:
  engine::Coroutine coroSpawnWeapon(float delayTime);
  engine::Coroutine coroSpawnExplodingBox(float delayTime);

  engine::CoroutineHandle spawnWeaponCoro_, spawnExplodingBoxCoro_;
  std::vector<engine::Ref<Weapon>> weaponCreated_;
  std::vector<engine::Ref<Weapon>> previousSpawn_;
  std::vector<engine::Ref<engine::GameObject>> createdBox_;
  bool allowSpawn_ = false;
  float sinceSpawnWeapon_ = 0.0f;  // seconds until the next weapon drop
  float sinceSpawnBox_ = 0.0f;     // seconds until the next crate
};
