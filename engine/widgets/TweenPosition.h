#pragma once

#include "engine/math/Vector3.h"
#include "engine/widgets/Tweener.h"

namespace engine {

// Moves the object's local position from `from` to `to`.
class TweenPosition : public Tweener {
 public:
  Vector3 from, to;

 protected:
  void Apply(float value) override;
};

}  // namespace engine
