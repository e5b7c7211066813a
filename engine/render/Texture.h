#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The largest picture a file may hold, in pixels.
struct PictureLimit {
  int width = 4096, height = 4096;
};

// A picture kept in memory as a surface and uploaded to the renderer on first use. One opened
// from a file is decoded when it is first drawn and kept after, so pictures that no screen shows
// yet cost nothing at start. Destroy textures before the renderer they were drawn with.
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
  // A PNG decoded on first use. Here the file is only read and its chunks' checksums checked: a
  // missing file, one that is not a PNG, one cut short or damaged returns null and sets `error`,
  // naming the file. Pixels that still fail to decode later (a file written wrongly but
  // consistently) are logged once, naming the file, and the picture draws as nothing.
  // A picture larger than `limit` is refused the same way, before anything is decoded: a
  // 16384 x 16384 file would take a gigabyte of memory, more than a phone has to give.
  using Limit = PictureLimit;
  static std::unique_ptr<Texture> Open(const std::filesystem::path& file, std::string& error, Limit limit = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Texture* For(SDL_Renderer* renderer);
  // The render device was lost (SDL_RENDER_DEVICE_RESET): every texture's upload and scaled
  // copies are made again from its pixels when next drawn.
  static void ForgetUploads();
  // Decodes a picture opened from a file; null if that failed.
  SDL_Surface* Surface();
  bool Decoded() const { return surface_ != nullptr; }

  // Every pixel fully opaque: such a picture needs no blending when drawn at full alpha.
  bool Opaque();

  // The part `src` (pixels) resampled to w x h, multiplied by a colour (0xRRGGBB) and by an
  // alpha, for the software renderer: it blits a picture at its own size many times faster
  // than it scales, tints or fades one. A copy left fully opaque is drawn without blending.
  // The least recently used copies are dropped beyond a few hundred or a few tens of megabytes.
  // Resampled smoothly unless `nearest` is given.
  struct Nearest {
    // Eighths of a pixel: where the copy's first pixel samples, from the start of the picture's
    // span on the screen, and that span's size. Pixel i takes the source pixel at
    // (i + phase) / span of the source.
    int phaseX = 0, phaseY = 0, spanW = 0, spanH = 0;
    auto operator<=>(const Nearest&) const = default;
  };
  SDL_Texture* ScaledFor(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int w, int h,
                         uint32_t rgb = 0xFFFFFF, uint8_t alpha = 255, const Nearest* nearest = nullptr);
  size_t ScaledCount() const { return scaled_.size(); }
  size_t ScaledBytes() const { return scaledBytes_; }
  static constexpr size_t kMaxScaled = 384;
  static constexpr size_t kMaxScaledBytes = size_t{48} << 20;

 private:
  struct Scaled {
    SDL_Texture* texture;
    uint64_t lastUse;
    size_t bytes;
  };
  Texture(std::filesystem::path file, std::vector<unsigned char> encoded, int width, int height);
  void DropScaled();
  void DropStaleUploads();
  void DropOlderHalf();

  SDL_Surface* surface_;
  int width_, height_;
  // A picture opened from a file: the file's bytes until they are decoded; its name for messages.
  std::filesystem::path file_;
  std::vector<unsigned char> encoded_;
  bool decodeFailed_ = false;
  SDL_Renderer* uploadedFor_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint64_t uploadGeneration_ = 0;  // ForgetUploads' count when texture_ and the copies were made
  bool opaque_ = false;
  std::map<std::tuple<int, int, int, int, int, int, uint32_t, uint8_t, Nearest>, Scaled> scaled_;
  size_t scaledBytes_ = 0;
  uint64_t uses_ = 0;
};

}  // namespace engine
