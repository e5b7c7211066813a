#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

// An atlas sprite in the world, always facing the camera; it turns in the screen plane with
// its transform's up axis and scales with the transform.
class SpriteRenderer : public Renderer {
 public:
  std::string sprite;  // atlas name
  Color color = Color::White();
  Vector2 size;  // world units; zero means the sprite's natural size at pixelsPerUnit
  float pixelsPerUnit = 100.0f;  // atlas pixels per world unit for the natural size
  bool flipX = false, flipY = false;

  void Draw(const RenderContext& context) override;
};

}  // namespace engine
