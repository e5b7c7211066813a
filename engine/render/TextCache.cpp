/*
 * Renders text through SDL_ttf and keeps the textures by text, size, style and colour. SetFonts
 * must succeed before Get returns anything; Font then opens each size on first use from the bytes
 * held in memory. Get stamps entries with frame_, which only Trim advances, so Trim has to be
 * called regularly, such as once a frame, for unused entries to age out. The cached textures
 * belong to one renderer at a time.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"

namespace engine {

TextCache::TextCache() {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("cannot start the font library: ", TTF_GetError());
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// Each size of a face is opened from the bytes read once, so a font is read from the data
// folder (or the package) one time, however many sizes the screens ask for.
TTF_Font* TextCache::Open(const std::string& bytes, int pixelSize) {
  // SDL_RWFromConstMem does not copy, so `bytes` must outlive the font. The 1 makes SDL_ttf close
  // the stream together with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

bool TextCache::SetFonts(const std::filesystem::path& regular, const std::filesystem::path& bold,
                         std::string& error) {
  // Both faces are read and probed in locals first, so a failure leaves the current fonts and
  // textures in use.
  std::string faces[2];
  int i = 0;
  for (const auto& file : {regular, bold}) {
    std::string& bytes = faces[i++];
    std::string why;
    if (!DataFile::Read(file, bytes, why)) {
      error = file.string() + ": cannot open the font (" + why + ")";
      return false;
    }
    TTF_Font* probe = Open(bytes, 12);
    if (!probe) {
      error = file.string() + ": cannot open the font (" + TTF_GetError() + ")";
      return false;
    }
    TTF_CloseFont(probe);
  }
  // Cached texts do not record their font file, so they go too. The old fonts still read from the
  // byte strings and must be closed before those are replaced.
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  regularFile_ = regular;
  boldFile_ = bold;
  regularBytes_ = std::move(faces[0]);
  boldBytes_ = std::move(faces[1]);
  return true;
}

TTF_Font* TextCache::Font(int pixelSize, Style style) {
  if (regularFile_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const bool bold = style == Style::Bold;
  TTF_Font* font = Open(bold ? boldBytes_ : regularBytes_, pixelSize);
  if (!font) Log::Error((bold ? boldFile_ : regularFile_).string(), ": cannot open the font (", TTF_GetError(), ")");
  // A failed open is stored as null, so its error is logged once for each size and style, not on
  // every call.
  fonts_[key] = font;
  return font;
}

const TextCache::Entry* TextCache::Get(SDL_Renderer* renderer, std::string_view text, int pixelSize, Style style,
                                       SDL_Color color) {
  if (text.empty()) return nullptr;
  if (renderer != renderer_) {
    Clear();
    renderer_ = renderer;
  }
  uint32_t rgba = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a;
  auto it = entries_.find(std::make_tuple(text, pixelSize, style, rgba));
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize, style);
  if (!font) return nullptr;
  // SDL_ttf needs a terminated string, which a string_view need not be.
  std::string s(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), color);
  if (!surface) return nullptr;
  Entry e;
  e.texture = SDL_CreateTextureFromSurface(renderer, surface);
  e.width = surface->w;
  e.height = surface->h;
  e.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!e.texture) return nullptr;
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  // Map nodes stay put, so the returned pointer survives later insertions, but not Clear, a
  // successful SetFonts or a Get with another renderer.
  auto [pos, ok] = entries_.emplace(std::make_tuple(std::move(s), pixelSize, style, rgba), e);
  return &pos->second;
}

int TextCache::MeasureWidth(std::string_view text, int pixelSize, Style style) {
  TTF_Font* font = Font(pixelSize, style);
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  std::string s(text);
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return w;
}

int TextCache::LineHeight(int pixelSize, Style style) {
  TTF_Font* font = Font(pixelSize, style);
  return font ? TTF_FontHeight(font) : pixelSize;
}

void TextCache::Trim(int keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With keepFrames 300, an entry last used at frame_ 10 stays at 310 and goes at 311.
    if (frame_ - it->second.lastUsed > keepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace engine
