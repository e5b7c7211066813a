#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kFeather = 1.0f;  // pixels of alpha fringe around every edge
constexpr float kPi = 3.14159265f;

SDL_FPoint Add(SDL_FPoint a, SDL_FPoint b) { return {a.x + b.x, a.y + b.y}; }
SDL_FPoint Sub(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
SDL_FPoint Mul(SDL_FPoint a, float s) { return {a.x * s, a.y * s}; }
float Length(SDL_FPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
SDL_FPoint Normal(SDL_FPoint d) { return {-d.y, d.x}; }  // d turned a quarter towards +angle
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Enough segments that the chord error stays under a quarter pixel.
int ArcSegments(float radius, float sweep) {
  float step = radius > 0.5f ? 2.0f * std::acos(std::max(0.0f, 1.0f - 0.25f / radius)) : kPi / 2;
  return std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / std::max(step, 0.05f))), 2, 64);
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {
  batch_.reserve(4096);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Canvas::~Canvas() {
  if (softDisc_) SDL_DestroyTexture(softDisc_);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

void Canvas::Begin() {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (++frame_ % 120 == 0) std::erase_if(looks_, [this](const auto& entry) { return entry.second.frame < frame_ - 120; });
}

bool Canvas::Fading(const Texture& picture, const SDL_Rect& src, int w, int h, uint32_t rgb, uint8_t alpha) {
  auto [it, added] = looks_.try_emplace(std::make_tuple(&picture, src.x, src.y, src.w, src.h, w, h, rgb),
                                        Look{alpha, frame_, -1000});
  Look& look = it->second;
  if (!added && look.alpha != alpha) {
    look.alpha = alpha;
    look.alphaChanged = frame_;
  }
  look.frame = frame_;
  return frame_ - look.alphaChanged <= 1;
}

void Canvas::Clear(const Color& color) {
  Flush();
  SDL_SetRenderDrawColor(renderer_, color.R8(), color.G8(), color.B8(), 255);
  SDL_RenderClear(renderer_);
}

void Canvas::SetClip(const SDL_Rect* rect) {
  bool same = rect ? (clipped_ && rect->x == clip_.x && rect->y == clip_.y && rect->w == clip_.w && rect->h == clip_.h)
                   : !clipped_;
  if (same) return;
  Flush();
  clipped_ = rect != nullptr;
  if (rect) clip_ = *rect;
  SDL_RenderSetClipRect(renderer_, rect);
}

void Canvas::Flush() {
  if (batch_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  ++drawCalls_;
  batch_.clear();
}

void Canvas::Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  batch_.insert(batch_.end(), vertices.begin(), vertices.end());
}

void Canvas::PrepareUntextured() {
  if (batchTexture_ != nullptr) {
    Flush();
    batchTexture_ = nullptr;
  }
}

void Canvas::Vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv) { batch_.push_back(SDL_Vertex{p, c, uv}); }

void Canvas::Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
  SDL_Vertex v[6] = {{corners[0], color, uv[0]}, {corners[1], color, uv[1]}, {corners[2], color, uv[2]},
                     {corners[0], color, uv[0]}, {corners[2], color, uv[2]}, {corners[3], color, uv[3]}};
  Triangles(texture, v);
}

void Canvas::Blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color) {
  Flush();  // keeps the drawing order with the batched triangles
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyF(renderer_, texture, &src, &dst);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++drawCalls_;
}

// The software renderer blits pictures at their own size far faster than it draws textured
// triangles, and scales with blending slower still; accelerated renderers scale for free.
void Canvas::Image(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& uv, SDL_Color color) {
  if (!texture || dst.w <= 0.0f || dst.h <= 0.0f) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.w * tw)), static_cast<int>(std::lround(uv.h * th))};
  bool unscaled = std::fabs(dst.w - src.w) < 0.5f && std::fabs(dst.h - src.h) < 0.5f;
  if (unscaled) {
    Blit(texture, src, SDL_FRect{std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)}, color);
  } else if (!software_) {
    Blit(texture, src, dst, color);
  } else {
    SDL_FPoint c[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    SDL_FPoint t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    Quad(texture, c, t, color);
  }
}

void Canvas::Picture(Texture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color,
                     bool likeTriangles) {
  if (dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0 || src.h <= 0 || !picture.Surface()) return;
  bool unscaled = std::fabs(dst.w - src.w) < 0.5f && std::fabs(dst.h - src.h) < 0.5f;
  bool untinted = color.r == 255 && color.g == 255 && color.b == 255;
  if (!software_) {
    Blit(picture.For(renderer_), src, unscaled ? SDL_FRect{std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)} : dst,
         color);
    return;
  }
  if (unscaled && untinted && color.a == 255 && !likeTriangles) {
    // An opaque picture (a background) is copied; blending it would only cost time.
    SDL_Texture* texture = picture.For(renderer_);
    if (picture.Opaque()) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Blit(texture, src, SDL_FRect{std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)}, color);
    if (picture.Opaque()) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return;
  }
  // Any colour or alpha mod sends the software blitter to its slow modulating path, so both
  // are baked into a cached copy, drawn without a mod. Snap to whole pixels so neighbouring
  // pieces (a sliced panel) meet without gaps.
  int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  int w = static_cast<int>(std::lround(dst.x + dst.w)) - x0, h = static_cast<int>(std::lround(dst.y + dst.h)) - y0;
  if (likeTriangles) {
    // Its triangles cover the pixels between the corners' whole-pixel parts.
    x0 = static_cast<int>(std::floor(dst.x)), y0 = static_cast<int>(std::floor(dst.y));
    w = static_cast<int>(std::floor(dst.x + dst.w)) - x0, h = static_cast<int>(std::floor(dst.y + dst.h)) - y0;
  } else if (unscaled) {
    x0 = static_cast<int>(std::round(dst.x)), y0 = static_cast<int>(std::round(dst.y));
    w = src.w, h = src.h;
  }
  if (w <= 0 || h <= 0 || color.a == 0) return;
  Texture::Nearest nearest;
  auto eighths = [](float v) { return static_cast<int>(std::lround(v * 8.0f)); };
  bool sampleNearest = likeTriangles;
  if (likeTriangles) {
    // Each pixel shows the source pixel under its centre, in eighths of a pixel into the span.
    nearest = {eighths(x0 + 0.5f - dst.x), eighths(y0 + 0.5f - dst.y), eighths(dst.w), eighths(dst.h)};
  }
  if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > Texture::kMaxScaledBytes / 4) {
    // Far larger than the screen (a dimming layer reaching well past it): a whole copy would
    // take most of the budget and be made again every frame, so only the part that shows is
    // copied. So magnified, the nearest source pixel is as good as a filtered one.
    SDL_Rect full{x0, y0, w, h}, screen{0, 0, width_, height_}, shown{};
    if (!SDL_IntersectRect(&full, &screen, &shown)) return;
    x0 = shown.x, y0 = shown.y, w = shown.w, h = shown.h;
    nearest = {eighths(x0 + 0.5f - dst.x), eighths(y0 + 0.5f - dst.y), eighths(dst.w), eighths(dst.h)};
    sampleNearest = true;
  }
  uint32_t rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
  // While a fade runs, the copy stays at full alpha and the blit fades it (slower per pixel, but
  // no new copy every frame); once the alpha holds, it is baked in again.
  uint8_t baked = color.a, mod = 255;
  if (color.a != 255 && Fading(picture, src, w, h, rgb, color.a)) baked = 255, mod = color.a;
  if (SDL_Texture* copy = picture.ScaledFor(renderer_, src.x, src.y, src.w, src.h, w, h, rgb, baked,
                                            sampleNearest ? &nearest : nullptr)) {
    // A copy left opaque is drawn without blending, which would ignore the fade.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(copy, &mode);
    if (mod != 255) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    Blit(copy, SDL_Rect{0, 0, w, h}, SDL_FRect{float(x0), float(y0), float(w), float(h)}, SDL_Color{255, 255, 255, mod});
    SDL_SetTextureBlendMode(copy, mode);
  }
}

void Canvas::FillRect(const SDL_FRect& r, SDL_Color color) {
  SDL_FPoint uv[4] = {};
  SDL_FPoint c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  Quad(nullptr, c, uv, color);
}

void Canvas::Arc(SDL_FPoint centre, float radius, SDL_FPoint from, SDL_FPoint to, float sweep, SDL_Color color) {
  int n = ArcSegments(radius, sweep);
  float inner = std::max(radius - kFeather * 0.5f, 0.0f), outer = radius + kFeather * 0.5f;
  SDL_Color clear = Transparent(color);
  float start = std::atan2(from.y, from.x);
  SDL_FPoint prevDir = from;
  for (int i = 1; i <= n; ++i) {
    // The ends use the given vectors exactly, so the arc meets its segments without a seam.
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(n);
    SDL_FPoint dir = i == n ? to : SDL_FPoint{std::cos(a), std::sin(a)};
    SDL_FPoint p0 = Add(centre, Mul(prevDir, inner)), p1 = Add(centre, Mul(dir, inner));
    SDL_FPoint q0 = Add(centre, Mul(prevDir, outer)), q1 = Add(centre, Mul(dir, outer));
    Vertex(centre, color);
    Vertex(p0, color);
    Vertex(p1, color);
    Vertex(p0, color);
    Vertex(q0, clear);
    Vertex(q1, clear);
    Vertex(p0, color);
    Vertex(q1, clear);
    Vertex(p1, color);
    prevDir = dir;
  }
}

void Canvas::Arc(SDL_FPoint centre, float radius, float start, float sweep, SDL_Color color) {
  SDL_FPoint from{std::cos(start), std::sin(start)};
  SDL_FPoint to{std::cos(start + sweep), std::sin(start + sweep)};
  Arc(centre, radius, from, to, sweep, color);
}

void Canvas::FillDisc(SDL_FPoint centre, float radius, SDL_Color color) {
  PrepareUntextured();
  Arc(centre, radius, 0.0f, 2.0f * kPi, color);
}

void Canvas::FillSector(SDL_FPoint centre, float radius, float start, float sweep, SDL_Color color) {
  PrepareUntextured();
  Arc(centre, radius, start, sweep, color);
}

void Canvas::Segment(const StrokePoint& a, const StrokePoint& b) {
  SDL_FPoint d = Sub(b.position, a.position);
  float len = Length(d);
  if (len < 1e-4f) return;
  SDL_FPoint n = Mul(Normal(d), 1.0f / len);
  float ha = a.width * 0.5f, hb = b.width * 0.5f;
  float ia = std::max(ha - kFeather * 0.5f, 0.0f), ib = std::max(hb - kFeather * 0.5f, 0.0f);
  float oa = ha + kFeather * 0.5f, ob = hb + kFeather * 0.5f;
  SDL_Color ca = a.color, cb = b.color, ta = Transparent(ca), tb = Transparent(cb);
  SDL_FPoint a0 = Add(a.position, Mul(n, ia)), a1 = Sub(a.position, Mul(n, ia));
  SDL_FPoint b0 = Add(b.position, Mul(n, ib)), b1 = Sub(b.position, Mul(n, ib));
  SDL_FPoint ao0 = Add(a.position, Mul(n, oa)), ao1 = Sub(a.position, Mul(n, oa));
  SDL_FPoint bo0 = Add(b.position, Mul(n, ob)), bo1 = Sub(b.position, Mul(n, ob));
  auto quad = [this](SDL_FPoint p0, SDL_Color c0, SDL_FPoint p1, SDL_Color c1, SDL_FPoint p2, SDL_Color c2,
                     SDL_FPoint p3, SDL_Color c3) {
    Vertex(p0, c0);
    Vertex(p1, c1);
    Vertex(p2, c2);
    Vertex(p0, c0);
    Vertex(p2, c2);
    Vertex(p3, c3);
  };
  // The core is split along the centre line so that caps and joins, which fan out from the
  // end points, share whole edges with it: a T-junction leaves pixel gaps on some rasterisers.
  quad(a0, ca, b0, cb, b.position, cb, a.position, ca);
  quad(a.position, ca, b.position, cb, b1, cb, a1, ca);
  quad(ao0, ta, bo0, tb, b0, cb, a0, ca);
  quad(a1, ca, b1, cb, bo1, tb, ao1, ta);
}

void Canvas::Join(const StrokePoint& p, SDL_FPoint dirIn, SDL_FPoint dirOut) {
  SDL_FPoint n1 = Normal(dirIn), n2 = Normal(dirOut);
  // The outer side of the turn is the one the outgoing segment turns away from.
  float side = (n1.x * dirOut.x + n1.y * dirOut.y) > 0.0f ? -1.0f : 1.0f;
  SDL_FPoint e1 = Mul(n1, side), e2 = Mul(n2, side);
  float sweep = std::atan2(e1.x * e2.y - e1.y * e2.x, e1.x * e2.x + e1.y * e2.y);
  if (std::fabs(sweep) < 1e-3f) return;
  Arc(p.position, p.width * 0.5f, e1, e2, sweep, p.color);
}

void Canvas::Stroke(std::span<const StrokePoint> points, bool roundCaps, bool roundJoins) {
  if (points.empty()) return;
  if (software_ && rasterLines_ && roundCaps && roundJoins) {
    RasterStroke(points);
    return;
  }
  PrepareUntextured();
  // Drop repeated points so every segment has a direction.
  std::vector<StrokePoint> pts;
  pts.reserve(points.size());
  for (const StrokePoint& p : points) {
    if (pts.empty() || Length(Sub(p.position, pts.back().position)) > 1e-3f) pts.push_back(p);
  }
  if (pts.size() == 1) {
    if (roundCaps) Arc(pts[0].position, pts[0].width * 0.5f, 0.0f, 2.0f * kPi, pts[0].color);
    return;
  }
  auto dir = [&](size_t i) {
    SDL_FPoint d = Sub(pts[i + 1].position, pts[i].position);
    return Mul(d, 1.0f / Length(d));
  };
  for (size_t i = 0; i + 1 < pts.size(); ++i) Segment(pts[i], pts[i + 1]);
  if (roundJoins) {
    for (size_t i = 1; i + 1 < pts.size(); ++i) Join(pts[i], dir(i - 1), dir(i));
  }
  if (roundCaps) {
    SDL_FPoint n0 = Normal(dir(0));
    Arc(pts.front().position, pts.front().width * 0.5f, n0, Mul(n0, -1.0f), kPi, pts.front().color);
    SDL_FPoint n1 = Normal(dir(pts.size() - 2));
    Arc(pts.back().position, pts.back().width * 0.5f, Mul(n1, -1.0f), n1, kPi, pts.back().color);
  }
}

void Canvas::RasterStroke(std::span<const StrokePoint> points) {
  SDL_Rect limits{0, 0, width_, height_};
  if (clipped_ && !SDL_IntersectRect(&limits, &clip_, &limits)) return;
  if (!raster_.Rasterise(points, limits)) return;
  const SDL_Rect& box = raster_.Bounds();
  if (box.w > scratchW_ || box.h > scratchH_) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(box.w, scratchW_), scratchH_ = std::max(box.h, scratchH_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
    if (!scratch_) {
      scratchW_ = scratchH_ = 0;
      return;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  }
  Flush();
  // Locking a texture a queued copy still reads makes SDL draw the queue first, so one
  // scratch texture serves every line of the frame in order.
  SDL_Rect area{0, 0, box.w, box.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scratch_, &area, &pixels, &pitch) != 0) return;
  const uint32_t* from = raster_.Pixels().data();
  for (int y = 0; y < box.h; ++y)
    std::copy_n(from + static_cast<size_t>(y) * box.w, box.w, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch));
  SDL_UnlockTexture(scratch_);
  SDL_FRect at{float(box.x), float(box.y), float(box.w), float(box.h)};
  SDL_RenderCopyF(renderer_, scratch_, &area, &at);
  ++drawCalls_;
}

void Canvas::ForgetTextures() {
  Flush();
  if (softDisc_) SDL_DestroyTexture(softDisc_);
  if (scratch_) SDL_DestroyTexture(scratch_);
  softDisc_ = scratch_ = nullptr;
  scratchW_ = scratchH_ = 0;
}

SDL_Texture* Canvas::SoftDisc() {
  if (softDisc_) return softDisc_;
  constexpr int kSize = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp((1.0f - r) / 0.25f, 0.0f, 1.0f);  // solid core, soft outer quarter
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f);
    }
  }
  softDisc_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (softDisc_) SDL_SetTextureBlendMode(softDisc_, SDL_BLENDMODE_BLEND);
  return softDisc_;
}

}  // namespace engine
