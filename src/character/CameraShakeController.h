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

  static constexpr float kShakeScale = 0.01f * 5.0f;  // direction to kick, before the 100 below
  static constexpr float kKickGain = 100.0f;          // units/s of kick per unit of scaled direction
  static constexpr float kTurnBackGain = 100000.0f;   // rad/s² per degree, before the step

  void AddShake(const engine::Vector3& direction);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<CameraShakeController> instance_;
};
