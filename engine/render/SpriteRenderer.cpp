#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace engine {

void SpriteRenderer::Draw(const RenderContext& context) {
  if (!context.atlas || sprite.empty()) return;
  const AtlasSprite* s = context.atlas->Find(sprite);
  if (!s) return;
  Vector2 world = size;
  if (world.x <= 0.0f || world.y <= 0.0f) world = Vector2(s->w / pixelsPerUnit, s->h / pixelsPerUnit);
  Vector3 scale = transform->LossyScale();
  float ppu = context.PixelsPerUnit();
  float hw = world.x * std::fabs(scale.x) * ppu * 0.5f, hh = world.y * std::fabs(scale.y) * ppu * 0.5f;

  // The in-plane turn: the transform's up axis as the camera sees it (canvas y points down).
  Vector3 up = transform->Up();
  float ux = Vector3::Dot(up, context.camera.transform->Right());
  float uy = Vector3::Dot(up, context.camera.transform->Up());
  float angle = (ux * ux + uy * uy) > 1e-8f ? std::atan2(ux, uy) : 0.0f;
  float c = std::cos(angle), sn = std::sin(angle);
  SDL_FPoint centre = context.Project(transform->Position());
  Texture& picture = context.atlas->Picture();
  if (context.canvas.Software() && std::fabs(sn) < 1e-4f && c > 0.0f && !flipX && !flipY) {
    // Upright: a cached copy at this size and colour blits far faster than two textured
    // triangles, which the software renderer draws through temporary surfaces.
    context.canvas.Picture(picture, SDL_Rect{s->x, s->y, s->w, s->h},
                           SDL_FRect{centre.x - hw, centre.y - hh, 2.0f * hw, 2.0f * hh}, Canvas::ToSdl(color), true);
    return;
  }
  auto corner = [&](float x, float y) {  // x right, y down, before turning
    return SDL_FPoint{centre.x + x * c - y * sn, centre.y + x * sn + y * c};
  };
  SDL_FPoint corners[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};

  float u0 = static_cast<float>(s->x) / picture.Width(), u1 = static_cast<float>(s->x + s->w) / picture.Width();
  float v0 = static_cast<float>(s->y) / picture.Height(), v1 = static_cast<float>(s->y + s->h) / picture.Height();
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // A picture that failed to decode draws as nothing rather than as a plain quad.
  if (SDL_Texture* texture = picture.For(context.canvas.Sdl())) context.canvas.Quad(texture, corners, uv, Canvas::ToSdl(color));
}

}  // namespace engine
