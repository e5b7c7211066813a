#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

// Kicks the arena camera's body; the scene's spring and the restoring turn bring it back. One
// shaker exists: a second one removes its own object when it is created.
class CameraShakeController : public engine::Behaviour {
 public:
  static CameraShakeController* Instance() { return instance_.get(); }

  const engine::GameObject* menuVisualEffect = nullptr;  // scene; the menu decoration's visual object
  engine::Rigidbody* rig = nullptr;

  // Content (the camera's "shake").
  float shakeScale = 0.0f;         // of a kick's direction, before the gain
  float kickGain = 0.0f;           // units/s of kick per unit of scaled direction
  float kickFade = 0.0f;           // per unit/s of the camera's speed: above 1, a kick is divided by it
  float turnBackGain = 0.0f;       // rad/s² per degree, before the step
  float slowMotionDamping = 0.0f;  // of the camera's speed kept every step of slow motion

  void AddShake(const engine::Vector3& direction);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<CameraShakeController> instance_;
};
