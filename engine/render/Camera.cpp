/*
 * Maps world positions to screen pixels and back for an orthographic view, and picks the main
 * camera. Each camera joins a shared list when built and leaves it when destroyed, so Main()
 * searches in construction order. Both mappings share PixelsPerUnit() and the transform's axes, so
 * they undo each other while those axes are orthonormal.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

std::vector<Camera*>& Camera::Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
    if (c->gameObject->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::PixelsPerUnit(int screenHeight) const {
  // Width plays no part: 720 pixels at size 5 give 720 / 10 = 72 pixels per unit. The floor keeps
  // a zero or negative size from dividing by zero or flipping the picture.
  return static_cast<float>(screenHeight) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return WorldToScreenPoint(world, Screen::Width(), Screen::Height());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const {
  Vector3 rel = world - transform->Position();
  float ppu = PixelsPerUnit(screenHeight);
  return {screenWidth * 0.5f + Vector3::Dot(rel, transform->Right()) * ppu,
          screenHeight * 0.5f + Vector3::Dot(rel, transform->Up()) * ppu, Vector3::Dot(rel, transform->Forward())};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ScreenToWorldPoint(screen, Screen::Width(), Screen::Height());
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, int screenWidth, int screenHeight) const {
  float ppu = PixelsPerUnit(screenHeight);
  float right = (screen.x - screenWidth * 0.5f) / ppu, up = (screen.y - screenHeight * 0.5f) / ppu;
  return transform->Position() + transform->Right() * right + transform->Up() * up + transform->Forward() * screen.z;
}

}  // namespace engine
