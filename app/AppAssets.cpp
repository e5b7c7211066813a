#include "AppAssets.h"

#include <stdexcept>

#include "art/BackgroundCount.h"

namespace {

// The largest pictures the game takes: twice each side of the largest shipped one (the atlas is
// 2048 x 1024, the backgrounds 1280 x 720), room for sharper art, and at most 32 MiB decoded.
constexpr engine::Texture::Limit kAtlasLimit{4096, 2048};
constexpr engine::Texture::Limit kBackgroundLimit{2560, 1440};

}  // namespace

void AppAssets::Load(const std::filesystem::path& folder) {
  atlas = engine::Atlas::Load(folder / "art" / "atlas.png", folder / "art" / "atlas.json", kAtlasLimit);
  for (int i = 0; i < kBackgroundCount; ++i) {
    std::filesystem::path file = folder / "art" / ("bg_" + std::to_string(i) + ".png");
    std::string error;
    auto picture = engine::Texture::Open(file, error, kBackgroundLimit);
    if (!picture) throw std::runtime_error(error);
    backgrounds.push_back(std::move(picture));
  }
  std::string error;
  if (!sounds.LoadFolder(folder / "sound", error)) throw std::runtime_error(error);
  if (!music.LoadFolder(folder / "music", error)) throw std::runtime_error(error);
}

engine::Texture* AppAssets::Background(int index) const {
  // The vector keeps ownership of the picture; a bad index gives null.
  if (index < 0 || index >= static_cast<int>(backgrounds.size())) return nullptr;
  return backgrounds[static_cast<size_t>(index)].get();
}
