#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"

// The generated art and sound the game loads at start: the atlas, the backgrounds, the sound
// effects and the music clips, from the asset folder the build wrote. The pictures are checked
// at start and decoded when first drawn: the menu shows one background of six.
class AppAssets {
 public:

  // Throws (engine::ContentError for the atlas index) with a message naming the file.
  void Load(const std::filesystem::path& folder);

  engine::Atlas* GetAtlas() const { return atlas.get(); }
  engine::Texture* Background(int index) const;

  std::unique_ptr<engine::Atlas> atlas;
  std::vector<std::unique_ptr<engine::Texture>> backgrounds;
  engine::AudioLibrary sounds;
  engine::AudioLibrary music;
};
