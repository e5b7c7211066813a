#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine
class CharacterInformation;
class Weapon;

// The arena the fight cases share: a floor between two walls and four of the game's stickmen,
// each on its own layer, holding a catalogue weapon (shotgun, uzi, bazooka, pistol) with the
// given ammunition, their computer brains set on one another. Seeded, so every run is the same
// fight.
class ArmedArena {
 public:
  static constexpr int kFighters = 4;
  static constexpr float kStep = 1.0f / 60.0f;

  ArmedArena(unsigned seed, float health, int ammo);
  ~ArmedArena();
  ArmedArena(const ArmedArena&) = delete;
  ArmedArena& operator=(const ArmedArena&) = delete;

  engine::Scene& Scene() { return *scene_; }
  engine::PhysicsWorld& World() { return *world_; }
  const std::vector<CharacterInformation*>& Fighters() const { return fighters_; }
  const std::vector<Weapon*>& Weapons() const { return weapons_; }

 private:
  void Static(const engine::Vector3& at, const engine::Vector3& size);

  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::PhysicsWorld> world_;
  std::vector<CharacterInformation*> fighters_;
  std::vector<Weapon*> weapons_;
};

double Median(std::vector<double> v);
