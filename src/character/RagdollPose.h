#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecoveryHandler.h"

class CharacterInformation;
namespace engine {
class Rigidbody;
}

// Puts a stickman back together when the physics finds one of its bodies in a non-finite state:
// every body goes back to its place in the standing pose, at rest, around the spot where the main
// body last stood. Health and every other state are kept.
class RagdollPose : public engine::Behaviour, public engine::PhysicsRecoveryHandler {
 public:
  CharacterInformation* info = nullptr;  // scene

  // Where the main body was in the last frame in which the stickman stood on the ground.
  engine::Vector3 LastStand() const { return lastStand_; }
  // The main body's local position in the standing pose of the template: a stickman placed so
  // that its main body is at (spawn + this) stands with its feet on the spawn point.
  engine::Vector3 MainRestLocal() const { return mainRestLocal_; }
  int RebuildCount() const { return rebuilds_; }
  // How high the head is above the feet in the standing pose of the template.
  float HeadRestHeight() const;
  // Puts the whole body at rest in the standing pose with its feet on `feet` (a revival).
  void StandAt(const engine::Vector3& feet);
  // Moves the whole stickman, as it lies, over `seconds` so that it arrives standing where
  // StandAt(feet) would put it (a wave change's slide-in).
  void SlideTo(const engine::Vector3& feet, float seconds);

  void Awake() override;
  void LateUpdate() override;
  void OnPhysicsNonFinite(engine::Rigidbody& body) override;

 private:
  struct Rest {
    engine::Ref<engine::Rigidbody> body;
    engine::Vector3 position;  // relative to the main body, world axes at spawn
    engine::Quaternion rotation;
  };
  void PlaceAround(const engine::Vector3& main);
  void Rebuild();

  std::vector<Rest> rest_;
  engine::Vector3 lastStand_;
  engine::Vector3 mainRestLocal_;
  int64_t rebuiltStep_ = -1;
  int rebuilds_ = 0;
};
