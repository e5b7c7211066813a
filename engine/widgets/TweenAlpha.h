#pragma once

#include "engine/widgets/Tweener.h"

namespace engine {

// Fades the first widget on its object (and so everything below it) from `from` to `to`.
class TweenAlpha : public Tweener {
 public:
  float from = 1.0f, to = 1.0f;

 protected:
  void Apply(float value) override;
};

}  // namespace engine
