#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

bool AllOpaque(SDL_Surface* s) {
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

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), opaque_(AllOpaque(surface)) {}

Texture::~Texture() {
  DropScaled();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_FreeSurface(surface_);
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
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    error = file.string() + ": cannot read the picture (" + IMG_GetError() + ")";
    return nullptr;
  }
  // The offscreen surface's format: SDL's software blitters have fast paths between like formats.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = file.string() + ": cannot convert the picture (" + SDL_GetError() + ")";
    return nullptr;
  }
  return std::make_unique<Texture>(rgba);
}

SDL_Texture* Texture::For(SDL_Renderer* renderer) {
  if (texture_ && uploadedFor_ == renderer) return texture_;
  if (texture_) SDL_DestroyTexture(texture_);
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
  if (renderer != uploadedFor_) For(renderer);
  auto key = std::make_tuple(srcX, srcY, srcW, srcH, w, h, rgb, alpha, nearest ? *nearest : Nearest{});
  ++uses_;
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUse = uses_;
    return it->second.texture;
  }
  size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  while (!scaled_.empty() && (scaled_.size() >= kMaxScaled || scaledBytes_ + bytes > kMaxScaledBytes)) DropOlderHalf();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
  if (!out) return nullptr;
  SDL_Rect src{srcX, srcY, srcW, srcH};
  if (nearest) {
    Resample(surface_, src, out, *nearest);
  } else if (srcW == w && srcH == h) {
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, &src, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SoftStretchLinear(surface_, &src, out, nullptr);
  }
  if (rgb != 0xFFFFFF || alpha != 255) Tint(out, rgb, alpha);
  bool opaque = AllOpaque(out);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
  SDL_FreeSurface(out);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  scaled_[key] = Scaled{texture, uses_, bytes};
  scaledBytes_ += bytes;
  return texture;
}

}  // namespace engine
