#pragma once

#include "engine/math/Vector3.h"
#include "engine/widgets/Tweener.h"

namespace engine {

// Scales the object's local scale, from `from` to `to`.
class TweenScale : public Tweener {
 public:
  Vector3 from = Vector3::One(), to = Vector3::One();

 protected:
  void Apply(float value) override;
};

}  // namespace engine
