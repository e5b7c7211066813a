#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

// One limb line through a chain of joints, flattened onto the play plane.
class PartRenderer : public engine::Behaviour {
 public:
  std::vector<engine::Transform*> transforms;  // scene; the joints, in order
  engine::LineRenderer* line = nullptr;

  void Start() override;
  void Update() override;
};
