/*
 * Keeps a picture's pixels in memory and makes SDL textures from them on demand. Load decodes at
 * once, while Open only checks the PNG and leaves decoding to the first Surface call, on which
 * For, ScaledFor and Opaque rely. For holds one full-size upload for one renderer; ScaledFor
 * caches cropped, scaled and tinted copies for that same renderer. A change of renderer, or a
 * ForgetUploads call, makes the next use discard both and build them again from the pixels.
 * Textures handed out stay owned here.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace engine {

namespace {

// SDL_image's reading, converted to the offscreen surface's format: SDL's software blitters
// have fast paths between like formats.
SDL_Surface* Converted(SDL_Surface* loaded, const std::filesystem::path& file, std::string& error) {
  // Takes over `loaded` and frees it whether or not the conversion works, so callers can pass
  // IMG_Load_RW's result straight in, null included.
  if (!loaded) {
    error = file.string() + ": cannot read the picture (" + IMG_GetError() + ")";
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) error = file.string() + ": cannot convert the picture (" + SDL_GetError() + ")";
  return rgba;
}

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The checksum every PNG chunk carries (the reflected polynomial 0xEDB88320).
uint32_t Crc32(const unsigned char* data, size_t size) {
  // Built once, on the first call: each entry is the effect of eight single-bit steps on one byte
  // value, so the loop below needs one lookup per byte.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Walks the PNG's chunks and checks each one's checksum: a missing, foreign, cut short or
// damaged file fails here, at a small fraction of the cost of decoding its pixels.
bool CheckPng(const std::vector<unsigned char>& bytes, int& width, int& height, std::string& why) {
  static constexpr std::array<unsigned char, 8> kSignature{137, 'P', 'N', 'G', 13, 10, 26, 10};
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    why = "not a PNG file";
    return false;
  }
  size_t at = kSignature.size();
  bool first = true;
  while (at < bytes.size()) {
    // Besides its data a chunk takes 12 bytes: length, type and checksum, four each.
    if (bytes.size() - at < 12) break;
    uint32_t length = BigEndian(&bytes[at]);
    // Subtracting from what is left, rather than adding to `at`, keeps a huge length from
    // overflowing. With 100 bytes left, the longest data accepted is 88.
    if (length > bytes.size() - at - 12) break;
    const unsigned char* type = &bytes[at + 4];
    // The checksum covers the type and the data but not the length, and is stored right after the
    // data.
    if (Crc32(type, length + 4) != BigEndian(type + 4 + length)) {
      why = "damaged: the chunk at byte " + std::to_string(at) + " fails its checksum";
      return false;
    }
    std::string name(reinterpret_cast<const char*>(type), 4);
    if (first) {
      if (name != "IHDR" || length != 13) {
        why = "not a PNG file";
        return false;
      }
      uint32_t w = BigEndian(type + 4), h = BigEndian(type + 8);
      // Checked while still unsigned, so the casts to int below cannot turn negative and an absurd
      // size is refused before any pixels are allocated.
      if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        why = "its header gives a size of " + std::to_string(w) + "x" + std::to_string(h);
        return false;
      }
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      first = false;
    }
    at += 12 + length;
    if (name == "IEND") {
      // Only an IEND chunk ending exactly at the last byte passes; running out of bytes without
      // one falls through to the error below.
      if (at == bytes.size()) return true;
      why = "data follows its end";
      return false;
    }
  }
  why = "the file is cut short";
  return false;
}

bool AllOpaque(SDL_Surface* s) {
  // A format without alpha bits cannot be transparent. Otherwise pixels are read as 32-bit values,
  // so the surface must have four bytes per pixel.
  if (!s->format->Amask) return true;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
    }
  }
  return true;
}

// Multiplies colour and alpha the way SDL's modulating blitter does (truncating), so a baked
// copy blends like the picture drawn with a colour and alpha mod.
void Tint(SDL_Surface* s, uint32_t rgb, uint8_t alpha) {
  // Integer division rounds down: a channel of 200 with a tint of 128 gives 25600 / 255 = 100.
  // Colour is not multiplied by alpha, so the result keeps straight alpha.
  Uint32 mr = (rgb >> 16) & 0xFF, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF, ma = alpha;
  bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (argb) {
        Uint32 a = (p >> 24) * ma / 255, r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255,
               b = (p & 0xFF) * mb / 255;
        row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        continue;
      }
      Uint8 r, g, b, a;
      SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(r * mr / 255), static_cast<Uint8>(g * mg / 255),
                           static_cast<Uint8>(b * mb / 255), static_cast<Uint8>(a * ma / 255));
    }
  }
}

void Resample(SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, const Texture::Nearest& n) {
  // Positions count in eighths of an output pixel, so `phase` shifts the sampling by less than a
  // pixel and `span` is the full drawn length in eighths. With size 20, span 80 and phase 4,
  // output pixel 3 reads (24 + 4) * 20 / 80 = 7. The clamp keeps edge pixels inside the source
  // rectangle, and 8.0 makes the product a double, which avoids int overflow.
  auto pick = [](int i, int phase, int span, int size) {
    int at = span > 0 ? static_cast<int>(std::floor((i * 8.0 + phase) * size / span)) : 0;
    return std::clamp(at, 0, size - 1);
  };
  std::vector<int> columns(static_cast<size_t>(to->w));
  for (int x = 0; x < to->w; ++x) columns[static_cast<size_t>(x)] = src.x + pick(x, n.phaseX, n.spanW, src.w);
  for (int y = 0; y < to->h; ++y) {
    int sy = src.y + pick(y, n.phaseY, n.spanH, src.h);
    auto* in = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(from->pixels) + sy * from->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < to->w; ++x) out[x] = in[columns[static_cast<size_t>(x)]];
  }
}

}  // namespace

namespace {
uint64_t gUploadGeneration = 0;
}

// Touches no texture itself: each one compares its own number with this counter the next time it
// is used.
void Texture::ForgetUploads() { ++gUploadGeneration; }

// A lost device left the old uploads meaningless; they are let go (SDL frees its handles) and
// made again from the pixels kept here.
void Texture::DropStaleUploads() {
  if (uploadGeneration_ == gUploadGeneration) return;
  uploadGeneration_ = gUploadGeneration;
  DropScaled();
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  uploadedFor_ = nullptr;
}

// Takes ownership of `surface`, which must not be null; the destructor frees it.
Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), opaque_(AllOpaque(surface)) {}

Texture::Texture(std::filesystem::path file, std::vector<unsigned char> encoded, int width, int height)
    : surface_(nullptr), width_(width), height_(height), file_(std::move(file)), encoded_(std::move(encoded)) {}

Texture::~Texture() {
  DropScaled();
  if (texture_) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Surface() {
  if (surface_ || decodeFailed_) return surface_;
  std::string error;
  SDL_Surface* decoded = Converted(IMG_Load_RW(SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size())), 1),
                                   file_, error);
  // Width and height were taken from the header when the file was opened and may already have been
  // used for layout, so decoded pixels of another size are refused.
  if (decoded && (decoded->w != width_ || decoded->h != height_)) {
    error = file_.string() + ": cannot read the picture (its pixels do not match the size in its header)";
    SDL_FreeSurface(decoded);
    decoded = nullptr;
  }
  if (!decoded) {
    // Remembered so that later calls return null at once instead of decoding and logging again.
    decodeFailed_ = true;
    std::vector<unsigned char>().swap(encoded_);
    Log::Error(error);
    return nullptr;
  }
  surface_ = decoded;
  opaque_ = AllOpaque(surface_);
  // Swapping with an empty vector releases the memory, which clear() would keep. The stream read
  // straight from these bytes, so they could not go before decoding finished.
  std::vector<unsigned char>().swap(encoded_);
  return surface_;
}

bool Texture::Opaque() {
  // Transparency is known only from the pixels, so this may trigger the decoding.
  Surface();
  return opaque_;
}

void Texture::DropScaled() {
  for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.texture);
  scaled_.clear();
  scaledBytes_ = 0;
}

// A tween that scales or fades a picture makes a new copy every frame; the copies in use this
// frame are the newest, so dropping the older half keeps them.
void Texture::DropOlderHalf() {
  std::vector<uint64_t> ages;
  ages.reserve(scaled_.size());
  for (const auto& [k, s] : scaled_) ages.push_back(s.lastUse);
  std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
  // The middle age is the cut: ages 1 to 5 give 3, so 1 and 2 go and 3, 4 and 5 stay. A lone copy
  // is never below its own age; the size test below drops it, so that ScaledFor's loop can end.
  // The cache must not be empty here.
  uint64_t cut = ages[ages.size() / 2];
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->second.lastUse < cut || scaled_.size() == 1) {
      SDL_DestroyTexture(it->second.texture);
      scaledBytes_ -= it->second.bytes;
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

std::unique_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string& error) {
  SDL_RWops* rw = DataFile::Open(file, error);
  if (!rw) return nullptr;
  SDL_Surface* rgba = Converted(IMG_Load_RW(rw, 1), file, error);
  return rgba ? std::make_unique<Texture>(rgba) : nullptr;
}

std::unique_ptr<Texture> Texture::Open(const std::filesystem::path& file, std::string& error, Limit limit) {
  std::string read, why;
  if (!DataFile::Read(file, read, why)) {
    error = file.string() + ": cannot read the picture (no such file, or it cannot be opened)";
    return nullptr;
  }
  std::vector<unsigned char> bytes(read.begin(), read.end());
  int width = 0, height = 0;
  if (!CheckPng(bytes, width, height, why)) {
    error = file.string() + ": cannot read the picture (" + why + ")";
    return nullptr;
  }
  // Judged from the header alone, so an oversized picture is never decoded.
  if (width > limit.width || height > limit.height) {
    error = file.string() + ": the picture is " + std::to_string(width) + "x" + std::to_string(height) +
            ", larger than the " + std::to_string(limit.width) + "x" + std::to_string(limit.height) +
            " the game takes for it";
    return nullptr;
  }
  return std::unique_ptr<Texture>(new Texture(file, std::move(bytes), width, height));
}

SDL_Texture* Texture::For(SDL_Renderer* renderer) {
  // Must come before the comparison, or an upload from a lost device would be returned for the
  // same renderer pointer.
  DropStaleUploads();
  if (texture_ && uploadedFor_ == renderer) return texture_;
  if (!Surface()) return nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  // The scaled copies were made for the previous renderer and cannot be drawn with the new one.
  DropScaled();
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  uploadedFor_ = renderer;
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  return texture_;
}

SDL_Texture* Texture::ScaledFor(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int w, int h,
                               uint32_t rgb, uint8_t alpha, const Nearest* nearest) {
  if (!Surface()) return nullptr;
  DropStaleUploads();
  // Called for its side effects: it drops copies made for another renderer and records this one in
  // uploadedFor_.
  if (renderer != uploadedFor_) For(renderer);
  auto key = std::make_tuple(srcX, srcY, srcW, srcH, w, h, rgb, alpha, nearest ? *nearest : Nearest{});
  // Serves as the clock for lastUse; since it rises on each lookup, no two copies share an age.
  ++uses_;
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUse = uses_;
    return it->second.texture;
  }
  // Four bytes per pixel, so a 100x50 copy counts 20000. Room is made before the copy exists; one
  // larger than the whole budget empties the cache and is still made.
  size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  while (!scaled_.empty() && (scaled_.size() >= kMaxScaled || scaledBytes_ + bytes > kMaxScaledBytes)) DropOlderHalf();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
  if (!out) return nullptr;
  SDL_Rect src{srcX, srcY, srcW, srcH};
  if (nearest) {
    Resample(surface_, src, out, *nearest);
  } else if (srcW == w && srcH == h) {
    // Blending is off for the copy so that alpha is carried over as it is, rather than mixed with
    // the empty surface, and is switched back on afterwards.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, &src, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
  } else {
    // The stretch needs both surfaces in one format, which is why `out` was created with the
    // source's.
    SDL_SoftStretchLinear(surface_, &src, out, nullptr);
  }
  if (rgb != 0xFFFFFF || alpha != 255) Tint(out, rgb, alpha);
  // Tested on the finished copy, not the whole picture: a crop may leave out the transparent
  // parts, and a tint alpha below 255 makes a solid picture translucent. Opaque copies can then
  // skip blending.
  bool opaque = AllOpaque(out);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
  SDL_FreeSurface(out);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The lookup above missed, so this never overwrites a live texture. The size is stored to let
  // DropOlderHalf subtract exactly what is added here.
  scaled_[key] = Scaled{texture, uses_, bytes};
  scaledBytes_ += bytes;
  return texture;
}

}  // namespace engine
