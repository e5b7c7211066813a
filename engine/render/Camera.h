#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// An orthographic camera. It looks along its transform's forward axis; screen right is its
// right axis and screen up its up axis (at rest the game's camera looks along world +x, so
// screen right is world -z). Screen points are pixels with the origin at the bottom-left corner
// and y up; their z is the distance along the view axis.
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;  // half the view height, world units
  Color backgroundColor{0.09f, 0.1f, 0.13f, 1.0f};  // shown where no background picture is set

  // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* Main();

  float PixelsPerUnit(int screenHeight) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;  // at the current Screen size
  Vector3 WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen, int screenWidth, int screenHeight) const;

 private:
  static std::vector<Camera*>& Registry();
};

}  // namespace engine
