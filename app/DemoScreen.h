#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class Transform;
}  // namespace engine

class AppAssets;

// What the app shows until the menu exists: an arena backdrop, two stickmen trading blows with
// sparks, pickups, and a menu-like UI (mission list, weapon shop, power-ups, a pulsing play
// button) that puts every part of the toolkit on screen.
class DemoScreen : public engine::Behaviour {
 public:
  // Builds the demo's world and UI in `scene`; the render system must already have the atlas
  // and fonts.
  static DemoScreen* Build(engine::Scene& scene, AppAssets& assets);

  void Update() override;

 private:
  struct Fighter {
    engine::Vector2 hip;  // screen-plane world units: x right, y up
    float facing;         // +1 looks screen-right
    std::vector<engine::LineRenderer*> limbs;
    engine::SpriteRenderer* head = nullptr;
  };

  void BuildWorld(engine::Scene& scene);
  void BuildUi(engine::Scene& scene);
  void BuildMissions(engine::Scene& scene, engine::Transform* panel);
  void BuildShop(engine::Scene& scene, engine::Transform* panel);
  void BuildControls(engine::Scene& scene, engine::Transform* root);
  Fighter MakeFighter(engine::Scene& scene, engine::Vector2 hip, float facing, const engine::Color& color);
  struct Stance {
    float punch = 0.0f;   // 0..1: the front arm stretches out
    float recoil = 0.0f;  // 0..1: the body is thrown back
  };
  void Pose(Fighter& f, const Stance& stance, float time);
  void Burst();

  AppAssets* assets_ = nullptr;
  std::vector<Fighter> fighters_;
  engine::ParticleSystem* sparks_ = nullptr;
  engine::SpriteRenderer* pickup_ = nullptr;
  float nextBurst_ = 0.0f;
};
