#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class ContentNode;
class GameObject;
class ParticleSystem;
class Template;
}  // namespace engine

// The templates of what weapons fire and of the exploding crates, built from the weapon
// content's "projectiles" and "crate" and registered in engine::TemplateLibrary by these names.
class ProjectileTemplates {
 public:
  using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;

  static constexpr const char* kBullet = "Bullet";
  static constexpr const char* kBounceBullet = "BounceBullet";
  static constexpr const char* kGrenade = "Grenade";
  // "Bomb" in the names: an arena sliding in leaves its live explosives dynamic.
  static constexpr const char* kCrate = "BombCrate";
  static constexpr const char* kFusedCrate = "BombCrateFuse";
  // The crate's explosion and blast on their own, to arm a prop of an arena as a bomb.
  static constexpr const char* kBombCharge = "BombCharge";

  const engine::Template* bullet = nullptr;
  const engine::Template* bounceBullet = nullptr;
  const engine::Template* grenade = nullptr;
  const engine::Template* crate = nullptr;       // blows when shot or caught in a blast
  const engine::Template* fusedCrate = nullptr;  // and by itself once its fuse has burnt down

  // `content` is the weapon content file's root; a bad value throws engine::ContentError.
  static ProjectileTemplates Register(const engine::ContentNode& content, const ClipLookup& clips);

  // Makes `prop`, a body with a collider, a live explosive like a crate without a fuse: it blows
  // when shot or caught in a blast. Needs the templates registered (Register).
  static void ArmAsBomb(engine::GameObject& prop);

  // A particle effect on a new child of `parent`, tuned from content.
  static engine::ParticleSystem* MakeEffect(engine::GameObject& parent, const std::string& name,
                                            const engine::ContentNode& n);
};
