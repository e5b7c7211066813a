#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Label;
}  // namespace engine

// The floating damage numbers of the scene: each hit makes one label that drifts up, fades and
// removes itself.
class ShowDamage : public engine::Behaviour {
 public:
  // scene; an inactive template number whose own text is the prefix of every number, carrying a
  // position tween and an alpha tween
  engine::Label* sampleLabel = nullptr;
  engine::Vector2 moveAmount{40.0f, 90.0f};  // scene; UI units: x the largest sideways drift, y the rise
  float duration = 1.0f;                     // scene; seconds a number lives
  engine::Camera* gameMainCamera = nullptr;  // scene

  static constexpr float kCriticalFontSize = 50.0f;
  static constexpr float kNormalFontSize = 30.0f;

  void OnTakeDamage(float damage, bool isHeadshot, const engine::Vector3& worldPosition);
  // `position` is in UI units from the screen centre.
  engine::Label* Show(int damage, bool isCritical, const engine::Vector2& position);
};
