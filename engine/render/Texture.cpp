#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

Texture::Texture(SDL_Surface* surface) : surface_(surface), width_(surface->w), height_(surface->h) {}

namespace {
constexpr size_t kMaxScaled = 384;

void Tint(SDL_Surface* s, uint32_t rgb) {
  Uint32 mr = (rgb >> 16) & 0xFF, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(r * mr / 255), static_cast<Uint8>(g * mg / 255),
                           static_cast<Uint8>(b * mb / 255), a);
    }
  }
}
}  // namespace

Texture::~Texture() {
  DropScaled();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_FreeSurface(surface_);
}

void Texture::DropScaled() {
  for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.texture);
  scaled_.clear();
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

}  // namespace engine

namespace engine {

SDL_Texture* Texture::ScaledFor(SDL_Renderer* renderer, int srcX, int srcY, int srcW, int srcH, int w, int h,
                               uint32_t rgb) {
  if (renderer != uploadedFor_) For(renderer);
  auto key = std::make_tuple(srcX, srcY, srcW, srcH, w, h, rgb);
  ++uses_;
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUse = uses_;
    return it->second.texture;
  }
  if (scaled_.size() >= kMaxScaled) {
    // Drop the older half: a tween that scales a sprite makes a new size every frame.
    std::vector<uint64_t> ages;
    for (const auto& [k, s] : scaled_) ages.push_back(s.lastUse);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    uint64_t cut = ages[ages.size() / 2];
    for (auto it = scaled_.begin(); it != scaled_.end();) {
      if (it->second.lastUse < cut) {
        SDL_DestroyTexture(it->second.texture);
        it = scaled_.erase(it);
      } else {
        ++it;
      }
    }
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
  if (!out) return nullptr;
  SDL_Rect src{srcX, srcY, srcW, srcH};
  SDL_SoftStretchLinear(surface_, &src, out, nullptr);
  if (rgb != 0xFFFFFF) Tint(out, rgb);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, out);
  SDL_FreeSurface(out);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  scaled_[key] = Scaled{texture, uses_};
  return texture;
}

}  // namespace engine
