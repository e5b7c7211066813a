#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {
class TweenPosition;
}

// The root of an arena: its id, its background (which is also its rotation group) and the four
// spawn points of the stickman slots (0 the player, 1-3 the enemies).
class Map : public engine::Behaviour {
 public:
  int id = 0;
  int backgroundID = 0;
  std::vector<engine::Transform*> spawnPosition;  // children of this arena, so they ride its slide-in
  // Where fighters can stand, in the arena's own coordinates: from the lowest floor top to the
  // highest place to stand (a platform's top or a spawn point), across every floor, platform and
  // spawn point. Walls, thin uprights at the sides, are not places to stand.
  struct Playfield {
    float lowest = 0.0f, highest = 0.0f;  // y
    float nearZ = 0.0f, farZ = 0.0f;      // z, nearZ <= farZ
  };
  Playfield playfield;
  engine::TweenPosition* tweener = nullptr;  // moves the whole arena during the slide-in

  // The arena's live explosives are the bodies with "Bomb" in their own object name (case
  // sensitive): they blow like crates and stay dynamic while the arena slides.
  static bool IsLiveExplosive(const std::string& objectName);
  // Every rigid body of the arena except the live explosives ("Bomb" in the object name, case
  // sensitive) is held still, so props ride the slide-in instead of falling off.
  void PrepareToTween();
  // The same bodies become dynamic again.
  void DoneTween();
  // Disarmed, the hazards burn and hurt nobody (beams still shine and turn): a wave's arena is
  // harmless until its fight begins.
  void ArmHazards(bool armed);
};
