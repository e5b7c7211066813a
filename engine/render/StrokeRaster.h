#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct StrokePoint;

// A thick line with round caps and joins turned into pixels on the CPU, for the software
// renderer: it draws each triangle through a temporary surface of its own, and a round cap is
// dozens of triangles, while this covers the whole line in one pass and one blit. Coverage
// and colour match the triangles' (a one-pixel alpha fringe, colour and width blending along
// each segment); where segments overlap the stronger coverage wins, as the triangles' opaque
// cores would.
class StrokeRaster {
 public:
  // Rasterises the points inside `limits` (canvas pixels); false when nothing shows.
  bool Rasterise(std::span<const StrokePoint> points, const SDL_Rect& limits);
  // The pixels' box on the canvas, and its pixels in ARGB8888 with straight alpha, row by row.
  const SDL_Rect& Bounds() const { return bounds_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  std::vector<float> coverage_;
  std::vector<uint32_t> pixels_;
  SDL_Rect bounds_{};
};

}  // namespace engine
