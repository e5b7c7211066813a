#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType text rendered once per (text, pixel size, style, colour) into a texture. The colour
// is baked in rather than applied as a tint when drawing: SDL's software renderer blits
// untinted pictures several times faster. Entries unused for a while are dropped, so changing
// counters cannot grow it without bound.
class TextCache {
 public:
  enum class Style : uint8_t { Regular, Bold };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Both files must open; on failure returns false and sets `error`, which names the file.
  bool SetFonts(const std::filesystem::path& regular, const std::filesystem::path& bold, std::string& error);
  bool HasFonts() const { return !regularFile_.empty(); }

  // Null for empty text or when no font is set. Valid until the next Trim.
  const Entry* Get(SDL_Renderer* renderer, std::string_view text, int pixelSize, Style style, SDL_Color color);
  // Width in pixels of `text`, without making a texture.
  int MeasureWidth(std::string_view text, int pixelSize, Style style);
  int LineHeight(int pixelSize, Style style);

  // Drops entries not used in the last `keepFrames` calls of Trim.
  void Trim(int keepFrames = 300);
  size_t Size() const { return entries_.size(); }
  void Clear();

 private:
  TTF_Font* Font(int pixelSize, Style style);
  static TTF_Font* Open(const std::string& bytes, int pixelSize);

  std::filesystem::path regularFile_, boldFile_;
  std::string regularBytes_, boldBytes_;  // the font files, which every open size reads from
  std::map<std::pair<int, Style>, TTF_Font*> fonts_;
  // Looked up by a string_view key without making a string. Compared field by field: clang 14
  // cannot compare a tuple holding a string with one holding a string_view through libstdc++ 12.
  struct EntryLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      int text = std::string_view(std::get<0>(a)).compare(std::string_view(std::get<0>(b)));
      if (text != 0) return text < 0;
      return std::make_tuple(std::get<1>(a), static_cast<uint8_t>(std::get<2>(a)), std::get<3>(a)) <
             std::make_tuple(std::get<1>(b), static_cast<uint8_t>(std::get<2>(b)), std::get<3>(b));
    }
  };
  std::map<std::tuple<std::string, int, Style, uint32_t>, Entry, EntryLess> entries_;
  SDL_Renderer* renderer_ = nullptr;
  int64_t frame_ = 0;
};

}  // namespace engine
