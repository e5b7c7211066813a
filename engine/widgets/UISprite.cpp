/*
 * Draws one picture from the atlas of the current RenderSystem into the widget's rectangle. Draw
 * looks the sprite up by name on each call, so a missing render system, atlas or sprite simply
 * draws nothing. It then picks one path: nine stretched pieces, a cut from the left, a fan of
 * triangles, or a plain stretch. Each path turns the reference rectangle into canvas pixels
 * through the root and takes its colour from Final.
 */
#include "engine/widgets/UISprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Atlas.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

namespace {
Atlas* CurrentAtlas() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->GetAtlas() : nullptr;
}
}  // namespace

void UISprite::MakePixelPerfect() {
  Atlas* atlas = CurrentAtlas();
  if (!atlas) return;
  if (const AtlasSprite* s = atlas->Find(spriteName)) size = Vector2(static_cast<float>(s->w), static_cast<float>(s->h));
}

void UISprite::Draw(const DrawArgs& args) {
  Atlas* atlas = CurrentAtlas();
  if (!atlas || spriteName.empty()) return;
  const AtlasSprite* s = atlas->Find(spriteName);
  if (!s) return;
  // A sliced sprite without a border has no corners to keep, so it falls through to the plain
  // stretch.
  if (type == Type::Sliced && border > 0.0f) {
    DrawSliced(args, *atlas, *s);
  } else if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
    DrawHorizontal(args, *atlas, *s);
  } else if (type == Type::Filled) {
    DrawRadial(args, *atlas, *s);
  } else {
    args.canvas.Picture(atlas->Picture(), SDL_Rect{s->x, s->y, s->w, s->h}, args.root.RectToCanvas(args.rect),
                        Final(color, args));
  }
}

void UISprite::DrawHorizontal(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s) {
  float amount = Mathf::Clamp01(fillAmount);
  // The cut is rounded to whole atlas pixels, and the target shrinks by the same share so the
  // picture is not squeezed. A quarter of a 50 pixel sprite is 12.5, so 13 pixels show in 26% of
  // the width. A zero-width sprite returns below, before the division.
  int shown = static_cast<int>(std::lround(s.w * amount));
  if (shown <= 0) return;
  SDL_FRect dst = args.root.RectToCanvas(args.rect);
  dst.w *= static_cast<float>(shown) / static_cast<float>(s.w);
  args.canvas.Picture(atlas.Picture(), SDL_Rect{s.x, s.y, shown, s.h}, dst, Final(color, args));
}

void UISprite::DrawSliced(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s) {
  SDL_FRect dst = args.root.RectToCanvas(args.rect);
  // rect.w over size.x recovers the widget's own horizontal scale, which sizes the corners on both
  // axes; the floor avoids dividing by zero.
  float scale = args.root.Scale() * (args.rect.w / std::max(size.x, 1e-4f));
  // Opposite corners may meet in the sprite but not overlap: a border of 20 on a sprite 30 pixels
  // wide becomes 15, leaving an empty middle column.
  int b = static_cast<int>(std::min({border, s.w * 0.5f, s.h * 0.5f}));
  float bx = std::min(b * scale, dst.w * 0.5f), by = std::min(b * scale, dst.h * 0.5f);
  float xs[4] = {dst.x, dst.x + bx, dst.x + dst.w - bx, dst.x + dst.w};
  float ys[4] = {dst.y, dst.y + by, dst.y + dst.h - by, dst.y + dst.h};
  int us[4] = {s.x, s.x + b, s.x + s.w - b, s.x + s.w};
  int vs[4] = {s.y, s.y + b, s.y + s.h - b, s.y + s.h};
  SDL_Color c = Final(color, args);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_FRect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      SDL_Rect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      args.canvas.Picture(atlas.Picture(), src, d, c);
    }
  }
}

void UISprite::DrawRadial(const DrawArgs& args, Atlas& atlas, const AtlasSprite& s) {
  SDL_Texture* texture = atlas.Picture().For(args.canvas.Sdl());
  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0.0f || !texture) return;
  float W = static_cast<float>(atlas.Picture().Width()), H = static_cast<float>(atlas.Picture().Height());
  SDL_FRect dst = args.root.RectToCanvas(args.rect);
  // Angles run clockwise from the top in the unit square; the square's corners are included so
  // its edges stay straight.
  float sweep = amount * 2.0f * Mathf::PI;
  std::vector<float> angles;
  for (int i = 0; i <= 64; ++i) angles.push_back(sweep * static_cast<float>(i) / 64.0f);
  // Corners matter only inside the sweep: at half fill it is PI, so 0.25 and 0.75 are added and
  // the other two are not. The list must then be sorted, because neighbouring angles form the
  // triangles.
  for (float corner : {0.25f, 0.75f, 1.25f, 1.75f}) {
    if (corner * Mathf::PI < sweep) angles.push_back(corner * Mathf::PI);
  }
  std::sort(angles.begin(), angles.end());
  auto edgePoint = [](float a) {  // on the square [-1,1]^2, y up
    float dx = std::sin(a), dy = std::cos(a);
    // Dividing by the larger part pushes the circle point out to the square: 45 degrees lands on
    // (1, 1). Sine and cosine are never both zero, so m is never zero.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return Vector2(dx / m, dy / m);
  };
  SDL_Color c = Final(color, args);
  auto vertex = [&](Vector2 q) {  // q in [-1,1]^2, y up
    float fx = (q.x + 1.0f) * 0.5f, fy = (1.0f - q.y) * 0.5f;
    return SDL_Vertex{{dst.x + fx * dst.w, dst.y + fy * dst.h}, c, {(s.x + fx * s.w) / W, (s.y + fy * s.h) / H}};
  };
  std::vector<SDL_Vertex> tris;
  SDL_Vertex centre = vertex(Vector2::Zero());
  for (size_t i = 1; i < angles.size(); ++i) {
    tris.push_back(centre);
    tris.push_back(vertex(edgePoint(angles[i - 1])));
    tris.push_back(vertex(edgePoint(angles[i])));
  }
  args.canvas.Triangles(texture, tris);
}

}  // namespace engine
