#pragma once

namespace engine {

// A subsystem that the frame loop calls at its fixed points (physics, rendering, input, the
// preference store). The core knows them only through this interface.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame() {}             // input events, before time advances
  virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate and fixed waits: the physics step
  virtual void Render() {}                 // after LateUpdate
  virtual void EndFrame() {}               // after due destructions (the store's flush)
};

}  // namespace engine
