#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

// Sprites always face the camera, so a mirrored parent (a head slot scaled by -1 on x when the
// stickman faces screen-left) shows only when the picture itself is flipped.
class MirrorSprite : public engine::Behaviour {
 public:
  engine::SpriteRenderer* sprite = nullptr;  // scene

  void LateUpdate() override;
};
