/*
 * Clones weapons and exploding boxes from templates into the arena and keeps references to them so
 * they can be destroyed later. StartWeaponDrops launches the weapon loop with its gate,
 * allowSpawn_, shut; StartFight opens the gate and may launch the box loop. EndWave shuts the gate
 * and removes the boxes but leaves weapons and their loop alone, so the next StartFight can resume
 * the drops. Clear ends both loops and removes everything.
 */
#include "match/PickupSpawner.h"

#include <algorithm>

#include "character/CharacterInformation.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

// Peek reads the id from the template, so only the first match is instantiated. A weapon with a
// holder is offered to its CharacterFighting, one without is left loose in the arena, and both are
// recorded for ClearWeapons. Returns null when no template has the id.
Weapon* PickupSpawner::SpawnWeapon(int weaponID, CharacterInformation* holder, const Vector3& position, bool forcePick,
                                   int level) {
  for (const engine::Template* t : weaponPool) {
    const Weapon* peeked = t->Peek<Weapon>();
    if (!peeked || peeked->id != weaponID) continue;
    engine::GameObject* go = t->Instantiate(position, engine::Quaternion::AngleAxis(90, Vector3::Up()));
    auto* weapon = go->GetComponent<Weapon>();
    weapon->SetLevel(level);
    if (holder) {
      if (auto* fighting = holder->GetComponent<CharacterFighting>()) fighting->PickupWeapon(weapon, forcePick);
    } else if (engine::Rigidbody* body = weapon->body()) {
      body->AddTorque({1000000, 0, 0}, engine::ForceMode::Acceleration);  // a drop comes in spinning
    }
    weaponCreated_.emplace_back(weapon);
    return weapon;
  }
  return nullptr;
}

std::vector<int> PickupSpawner::WeaponIds() const {
  std::vector<int> ids;
  for (const engine::Template* t : weaponPool) {
    if (const Weapon* w = t->Peek<Weapon>()) ids.push_back(w->id);
  }
  return ids;
}

void PickupSpawner::StartWeaponDrops() {
  // Stopping the earlier loop first keeps two from counting down the same timer.
  StopCoroutine(spawnWeaponCoro_);
  allowSpawn_ = false;
  spawnWeaponCoro_ = StartCoroutine(coroSpawnWeapon(reDropTime));
}

void PickupSpawner::StartFight() {
  allowSpawn_ = true;
  // A zero timer makes the first drop due at the weapon loop's next step instead of after a full
  // delay.
  sinceSpawnWeapon_ = 0;
  // boxWaveChance is a percentage: at 25, about one fight in four gets boxes.
  if (engine::Random::Range(0.0f, 100.0f) < boxWaveChance) {
    sinceSpawnBox_ = boxFirstDelay;
    StopCoroutine(spawnExplodingBoxCoro_);
    spawnExplodingBoxCoro_ = StartCoroutine(coroSpawnExplodingBox(boxEvery));
  }
}

void PickupSpawner::EndWave() {
  StopCoroutine(spawnExplodingBoxCoro_);
  for (auto& b : createdBox_) {
    if (b) engine::Destroy(b.get());
  }
  createdBox_.clear();
  allowSpawn_ = false;
}

void PickupSpawner::StopDrops() {
  StopCoroutine(spawnExplodingBoxCoro_);
  StopCoroutine(spawnWeaponCoro_);
}

void PickupSpawner::ClearWeapons() {
  for (auto& w : weaponCreated_) {
    if (w) engine::Destroy(w->gameObject);
  }
  weaponCreated_.clear();
  previousSpawn_.clear();
}

void PickupSpawner::Clear() {
  StopAllCoroutines();
  // The handles are emptied because EndWave below passes one of them to StopCoroutine again.
  spawnWeaponCoro_ = spawnExplodingBoxCoro_ = {};
  ClearWeapons();
  EndWave();
}

// The timer counts down in fixed steps even while the gate is shut. With delayTime at 10 and a
// step of 0.02, drops come about 500 steps apart.
engine::Coroutine PickupSpawner::coroSpawnWeapon(float delayTime) {
  for (;;) {
    if (sinceSpawnWeapon_ <= 0 && allowSpawn_) {
      sinceSpawnWeapon_ = delayTime;
      for (auto& w : previousSpawn_) {
        // Weapons from the last drop that nobody owns make way for the new ones; an owned one
        // stays in weaponCreated_ until ClearWeapons.
        if (w && !w->owner) {
          Weapon* dead = w.get();
          std::erase_if(weaponCreated_, [dead](const engine::Ref<Weapon>& r) { return r.get() == dead; });
          engine::Destroy(dead->gameObject);
        }
      }
      previousSpawn_.clear();
      for (engine::Transform* point : weaponSpawns) {
        int id = engine::Random::Range(0, static_cast<int>(weaponPool.size()));
        Weapon* dropped = SpawnWeapon(id, nullptr, point->Position(), false, 0);
        // A null result is stored too, which the check on the next round skips.
        previousSpawn_.emplace_back(dropped);
        if (dropped) OnWeaponDropped.Raise(dropped);
      }
    }
    sinceSpawnWeapon_ -= engine::Time::FixedDeltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
}

engine::Coroutine PickupSpawner::coroSpawnExplodingBox(float delayTime) {
  for (;;) {
    if (sinceSpawnBox_ <= 0) {
      // Reset even when no box template is set, so the loop keeps its rhythm either way.
      sinceSpawnBox_ = delayTime;
      if (explodingBox) {
        float z = static_cast<float>(engine::Random::Range(-boxDropHalfWidth, boxDropHalfWidth));
        engine::GameObject* box = explodingBox->Instantiate({0, boxDropHeight, z}, engine::Quaternion::Identity());
        createdBox_.emplace_back(box);
        OnCrateDropped.Raise(box);
      }
    }
    sinceSpawnBox_ -= engine::Time::FixedDeltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
}
