#pragma once

#include "engine/core/Behaviour.h"

class CharacterInformation;
class Explosion;
namespace engine {
struct Collision;
}

// A crate that explodes when shot, when caught in an explosion, or by itself once its fuse has
// burnt down. The arenas' "Bomb" props are such crates too, without a fuse.
class BombCrate : public engine::Behaviour {
 public:
  // Every crate's blast, whatever its explosion says: content, the weapons' "crate".
  float blastDamage = 0.0f;  // health points at the centre, falling off to 0 at the radius
  float blastRadius = 0.0f;  // world units

  Explosion* explode = nullptr;  // the first Explosion among the descendants, taken on the first frame
  float damage = 0.0f;           // set on the first frame, to blastDamage
  bool autoExplode = false;      // content; a crate with a fuse
  float explodeAfter = 0.0f;     // content; seconds of fuse left, counting down only with autoExplode

  // Explodes now, crediting `shooter` (may be none). Once only.
  void Blow(CharacterInformation* shooter);

  void Start() override;
  void Update() override;
  // Keeps the crate turning only about the plane's normal.
  void FixedUpdate() override;
  // A crate that reaches the void below the arena is gone, without a blast: it would lie there
  // under the floor in sight for the rest of the wave.
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool blown_ = false;
};
