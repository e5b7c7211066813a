#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture kept in memory as a surface and uploaded to the renderer on first use. Destroy
// textures before the renderer they were drawn with.
class Texture {
 public:
  // Takes ownership of the surface.
  explicit Texture(SDL_Surface* surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // A PNG (or any format SDL_image reads); on failure returns null and sets `error`, which
  // names the file.
  static std::unique_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Texture* For(SDL_Renderer* renderer);
  SDL_Surface* Surface() const { return surface_; }

  // The part `src` (pixels) resampled to w x h and multiplied by a colour (0xRRGGBB), for the
  // software renderer: it blits a picture at its own size many times faster than it scales or
  // tints one. The least recently used copies are dropped beyond a few hundred.
  SDL_Texture* ScaledFor(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int w, int h,
                         uint32_t rgb = 0xFFFFFF);
  size_t ScaledCount() const { return scaled_.size(); }

 private:
  struct Scaled {
    SDL_Texture* texture;
    uint64_t lastUse;
  };
  void DropScaled();

  SDL_Surface* surface_;
  int width_, height_;
  SDL_Renderer* uploadedFor_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::map<std::tuple<int, int, int, int, int, int, uint32_t>, Scaled> scaled_;
  uint64_t uses_ = 0;
};

}  // namespace engine
