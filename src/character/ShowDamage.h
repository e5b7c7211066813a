#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Label;
}  // namespace engine

// The floating damage numbers of the scene: each hit makes one label that drifts up, fades and
// removes itself. Hits on one stickman close together (a burst, a shotgun's pellets, a burn) show
// as one number with their sum, so the numbers do not pile up over its head.
class ShowDamage : public engine::Behaviour {
 public:
  // scene; an inactive template number whose own text is the prefix of every number, carrying a
  // position tween and an alpha tween
  engine::Label* sampleLabel = nullptr;
  engine::Vector2 moveAmount;  // content; UI units: x the largest sideways drift, y the rise
  float duration = 0.0f;       // content; seconds a number fades over
  float moveShare = 0.0f;      // content; of the duration spent drifting
  float lifeShare = 0.0f;      // content; of the duration after which the number is removed
  float fontSize = 0.0f;          // content
  engine::Color color;            // content
  float criticalFontSize = 0.0f;  // content; a headshot's number
  engine::Color criticalColor;    // content; a headshot's number
  engine::Camera* gameMainCamera = nullptr;  // scene
  float mergeSeconds = 0.0f;  // content; a hit this soon after the last on the same stickman adds to its number

  // `who`: the stickman hit, any key that tells one from another (-1: never merged).
  void OnTakeDamage(float damage, bool isHeadshot, const engine::Vector3& worldPosition, int who = -1);
  // `position` is in UI units from the screen centre.
  engine::Label* Show(int damage, bool isCritical, const engine::Vector2& position);

 private:
  struct Recent {
    engine::Ref<engine::Label> label;
    float total = 0.0f;
    bool critical = false;
    float at = 0.0f;  // game seconds of the last hit in it
  };
  std::map<int, Recent> recent_;  // by stickman
};
