#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// One named picture of the atlas, in atlas pixels.
struct AtlasSprite {
  int x = 0, y = 0, w = 0, h = 0;
};

// A sheet of named sprites: a picture and a JSON index
// {"size":[w,h],"sprites":{"name":{"x":..,"y":..,"w":..,"h":..}}}.
class Atlas {
 public:
  Atlas(std::unique_ptr<Texture> texture, std::unordered_map<std::string, AtlasSprite> sprites);

  // Throws ContentError naming the file and the field when the index or the picture is unusable.
  // The picture is checked here and decoded when first drawn (a headless run never draws).
  static std::unique_ptr<Atlas> Load(const std::filesystem::path& picture, const std::filesystem::path& index,
                                     Texture::Limit limit = {});

  // Null for an unknown name; the first miss of each name is logged once.
  const AtlasSprite* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  Texture& Picture() const { return *texture_; }
  size_t Count() const { return sprites_.size(); }

 private:
  std::unique_ptr<Texture> texture_;
  std::unordered_map<std::string, AtlasSprite> sprites_;
};

}  // namespace engine
