#include "engine/render/StrokeRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"

namespace engine {

namespace {

constexpr float kFeather = 1.0f;  // as the triangles' fringe
// SDL's software triangles cover a pixel by the point half a pixel past its centre (right and
// down); sampling there keeps the lines where the triangles put them, next to sprites drawn as
// triangles.
constexpr float kSample = 1.0f;

struct Piece {
  float ax, ay, ux, uy, length;  // start, unit direction, length
  float ra, rb;                  // half widths at the ends
  SDL_Color ca, cb;
};

// Rounds a value known to be in 0..255; std::lround is a library call, too slow per pixel.
uint32_t Round8(float v) { return static_cast<uint32_t>(v + 0.5f); }
uint32_t Mix(uint8_t a, uint8_t b, float t) { return Round8(a + (b - a) * t); }

}  // namespace

bool StrokeRaster::Rasterise(std::span<const StrokePoint> points, const SDL_Rect& limits) {
  if (points.empty()) return false;
  std::vector<Piece> pieces;
  pieces.reserve(points.size());
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  auto grow = [&](const StrokePoint& p) {
    float r = p.width * 0.5f + kFeather;
    minX = std::min(minX, p.position.x - r), maxX = std::max(maxX, p.position.x + r);
    minY = std::min(minY, p.position.y - r), maxY = std::max(maxY, p.position.y + r);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    const StrokePoint& a = points[i];
    const StrokePoint& b = points[i + 1 < points.size() ? i + 1 : i];
    grow(a);
    if (i + 1 == points.size() && points.size() > 1) break;
    float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    float length = std::sqrt(dx * dx + dy * dy);
    float ux = length > 1e-6f ? dx / length : 1.0f, uy = length > 1e-6f ? dy / length : 0.0f;
    pieces.push_back({a.position.x, a.position.y, ux, uy, length, a.width * 0.5f, b.width * 0.5f, a.color, b.color});
  }
  int x0 = std::max(limits.x, static_cast<int>(std::floor(minX)));
  int y0 = std::max(limits.y, static_cast<int>(std::floor(minY)));
  int x1 = std::min(limits.x + limits.w, static_cast<int>(std::ceil(maxX)));
  int y1 = std::min(limits.y + limits.h, static_cast<int>(std::ceil(maxY)));
  if (x1 <= x0 || y1 <= y0) return false;
  bounds_ = {x0, y0, x1 - x0, y1 - y0};
  size_t area = static_cast<size_t>(bounds_.w) * static_cast<size_t>(bounds_.h);
  coverage_.assign(area, 0.0f);
  pixels_.assign(area, 0u);

  for (const Piece& s : pieces) {
    float reach = std::max(s.ra, s.rb) + kFeather;
    float bx = s.ax + s.ux * s.length, by = s.ay + s.uy * s.length;
    int py0 = std::max(y0, static_cast<int>(std::floor(std::min(s.ay, by) - reach)));
    int py1 = std::min(y1, static_cast<int>(std::ceil(std::max(s.ay, by) + reach)));
    int bx0 = std::max(x0, static_cast<int>(std::floor(std::min(s.ax, bx) - reach)));
    int bx1 = std::min(x1, static_cast<int>(std::ceil(std::max(s.ax, bx) + reach)));
    // The piece lies within `reach` of its centre line and of its extent along it: on each
    // row both bound a span of x.
    float nx = -s.uy, ny = s.ux;
    float reach2 = reach * reach;
    bool uniform = s.ra == s.rb && s.ca.r == s.cb.r && s.ca.g == s.cb.g && s.ca.b == s.cb.b && s.ca.a == s.cb.a;
    for (int y = py0; y < py1; ++y) {
      float cy = y + kSample - s.ay;
      float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1);
      auto bound = [&](float k, float offset, float from, float to) {  // from <= k * (x + 0.5 - ax) + offset <= to
        if (std::fabs(k) < 1e-4f) return;
        float e0 = (from - offset) / k, e1 = (to - offset) / k;
        if (e0 > e1) std::swap(e0, e1);
        lo = std::max(lo, s.ax + e0 - 0.5f), hi = std::min(hi, s.ax + e1 + 0.5f);
      };
      bound(nx, ny * cy, -reach, reach);
      bound(s.ux, s.uy * cy, -reach, s.length + reach);
      int sx0 = static_cast<int>(std::floor(lo)), sx1 = static_cast<int>(std::ceil(hi));
      sx0 = std::max(sx0, bx0), sx1 = std::min(sx1, bx1);
      float* cov = coverage_.data() + static_cast<size_t>(y - y0) * bounds_.w - x0;
      uint32_t* px = pixels_.data() + static_cast<size_t>(y - y0) * bounds_.w - x0;
      for (int x = sx0; x < sx1; ++x) {
        float cx = x + kSample - s.ax;
        float along = std::clamp(cx * s.ux + cy * s.uy, 0.0f, s.length);
        float ox = cx - s.ux * along, oy = cy - s.uy * along;
        float d2 = ox * ox + oy * oy;
        if (d2 >= reach2 || cov[x] >= 1.0f) continue;
        float t = s.length > 0.0f ? along / s.length : 0.0f;
        float d = std::sqrt(d2);
        float r = s.ra + (s.rb - s.ra) * t;
        float inner = std::max(r - kFeather * 0.5f, 0.0f), outer = r + kFeather * 0.5f;
        float c = std::clamp((outer - d) / (outer - inner), 0.0f, 1.0f);
        if (c <= cov[x]) continue;
        cov[x] = c;
        uint32_t r8 = s.ca.r, g8 = s.ca.g, b8 = s.ca.b, a8 = s.ca.a;
        if (!uniform) r8 = Mix(s.ca.r, s.cb.r, t), g8 = Mix(s.ca.g, s.cb.g, t), b8 = Mix(s.ca.b, s.cb.b, t),
                      a8 = Mix(s.ca.a, s.cb.a, t);
        px[x] = (Round8(a8 * c) << 24) | (r8 << 16) | (g8 << 8) | b8;
      }
    }
  }
  return true;
}

}  // namespace engine
