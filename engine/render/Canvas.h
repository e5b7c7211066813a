#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/StrokeRaster.h"

namespace engine {

class Texture;

// One point of a thick line, in canvas pixels.
struct StrokePoint {
  SDL_FPoint position;
  float width;  // full width in pixels
  SDL_Color color;
};

// Draws triangles with SDL_RenderGeometry, batched while the texture and clip stay the same.
// Coordinates are output pixels with the origin at the top-left corner and y down. Edges get a
// one-pixel alpha fringe so thick lines and discs look smooth on every renderer, including the
// software one.
class Canvas {
 public:
  explicit Canvas(SDL_Renderer* renderer);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* Sdl() const { return renderer_; }
  // Reads the output size and resets the clip; call once before drawing a frame.
  void Begin();
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear(const Color& color);

  // Null for no clip. Flushes the batch when the clip changes.
  void SetClip(const SDL_Rect* rect);

  // Appends whole triangles (three vertices each); a null texture draws plain colour.
  void Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);
  // Corners in order top-left, top-right, bottom-right, bottom-left; uv likewise, 0..1.
  void Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
  void Image(SDL_Texture* texture, const SDL_FRect& dst, const SDL_FRect& uv, SDL_Color color);
  // Part of a picture (source in pixels) drawn upright into `dst`, scaled as needed. With
  // `likeTriangles` the software renderer covers the pixels its triangles would cover for the
  // same quad and shows the nearest source pixel, unfiltered as the triangles show it.
  void Picture(Texture& picture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color,
               bool likeTriangles = false);
  bool Software() const { return software_; }
  void FillRect(const SDL_FRect& rect, SDL_Color color);
  void FillDisc(SDL_FPoint centre, float radius, SDL_Color color);
  // A pie slice from angle `start` (radians, measured as atan2 in canvas coordinates) over
  // `sweep` radians.
  void FillSector(SDL_FPoint centre, float radius, float start, float sweep, SDL_Color color);
  void Stroke(std::span<const StrokePoint> points, bool roundCaps, bool roundJoins);
  // On the software renderer round lines are rasterised on the CPU; off, they go out as
  // triangles as on the accelerated renderers (to compare the two).
  void SetRasterLines(bool on) { rasterLines_ = on; }
  void Flush();

  // A white disc with a soft rim, for particles.
  SDL_Texture* SoftDisc();
  // The render device was lost: the canvas's own textures are made again when next needed.
  void ForgetTextures();
  int64_t DrawCalls() const { return drawCalls_; }

  static SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

 private:
  void Vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0});
  void Arc(SDL_FPoint centre, float radius, float start, float sweep, SDL_Color color);
  // From unit vector `from` to unit vector `to`, turning by `sweep` radians.
  void Arc(SDL_FPoint centre, float radius, SDL_FPoint from, SDL_FPoint to, float sweep, SDL_Color color);
  void Segment(const StrokePoint& a, const StrokePoint& b);
  void Join(const StrokePoint& p, SDL_FPoint dirIn, SDL_FPoint dirOut);
  void PrepareUntextured();
  // Whether a picture's part at this size and colour changed its alpha since the last frame:
  // a fade would otherwise make a new copy every frame.
  bool Fading(const Texture& picture, const SDL_Rect& src, int w, int h, uint32_t rgb, uint8_t alpha);
  // The software renderer's round lines: rasterised on the CPU and blitted once.
  void RasterStroke(std::span<const StrokePoint> points);
  void Blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);

  SDL_Renderer* renderer_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_Texture* softDisc_ = nullptr;
  StrokeRaster raster_;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  bool software_ = false;
  bool rasterLines_ = true;
  bool clipped_ = false;
  SDL_Rect clip_{};
  int64_t drawCalls_ = 0;
  int64_t frame_ = 0;
  struct Look {
    uint8_t alpha;
    int64_t frame;         // last drawn
    int64_t alphaChanged;  // frame its alpha last changed
  };
  std::map<std::tuple<const Texture*, int, int, int, int, int, int, uint32_t>, Look> looks_;
};

}  // namespace engine
