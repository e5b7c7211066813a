/*
 * Turns a picture and its JSON index into a name-to-rectangle map. Loading checks the two against
 * each other before an Atlas exists, and lookups afterwards only read the finished map.
 */
#include "engine/render/Atlas.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"

namespace engine {

Atlas::Atlas(std::unique_ptr<Texture> texture, std::unordered_map<std::string, AtlasSprite> sprites)
    : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

std::unique_ptr<Atlas> Atlas::Load(const std::filesystem::path& picture, const std::filesystem::path& index,
                                   Texture::Limit limit) {
  ContentNode root = ContentNode::Load(index.string());
  ContentNode size = root["size"];
  int sheetW = size[0].Int(), sheetH = size[1].Int();
  std::string error;
  auto texture = Texture::Open(picture, error, limit);
  if (!texture) throw ContentError(picture.string(), "", error);
  // The rectangles below are tested against the index's size, so this match is what makes those
  // tests hold for the picture too.
  if (texture->Width() != sheetW || texture->Height() != sheetH)
    size.Fail("says " + std::to_string(sheetW) + "x" + std::to_string(sheetH) + " but the picture is " +
              std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()));
  std::unordered_map<std::string, AtlasSprite> sprites;
  ContentNode list = root["sprites"];
  if (!list.IsObject()) list.Fail("must be an object of named rectangles");
  for (const std::string& name : list.Keys()) {
    ContentNode s = list[name];
    AtlasSprite r{s["x"].Int(), s["y"].Int(), s["w"].Int(), s["h"].Int()};
    // Touching the far edge is allowed: on a sheet 64 wide, x 48 with w 16 passes and w 17 fails.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > sheetW || r.y + r.h > sheetH)
      s.Fail("lies outside the sheet");
    sprites.emplace(name, r);
  }
  return std::make_unique<Atlas>(std::move(texture), std::move(sprites));
}

const AtlasSprite* Atlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  // The pointer stays good for the atlas's lifetime, since nothing alters the map after
  // construction.
  if (it != sprites_.end()) return &it->second;
  // Shared by every atlas, so a name missed in one is not logged again for another.
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::Warning("the atlas has no sprite \"", name, "\"");
  return nullptr;
}

}  // namespace engine
