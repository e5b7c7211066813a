// libFuzzer target: arbitrary bytes as one of the game's content files. Every input must load or
// stop with a ContentError naming the file; nothing else may escape, crash or run away.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "character/GameActions.h"
#include "character/StickmanTemplate.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "match/ArenaLibrary.h"
#include "progression/Catalogue.h"

namespace fs = std::filesystem;

namespace {

// The first byte of an input picks the file it stands for.
const char* const kFiles[] = {"stickman/stickman.json", "arenas/arena_3.json", "catalogue/weapons.json",
                              "catalogue/outfits.json", "physics.json", "input.json", "arenas/hazards.json",
                              "catalogue/powerups.json", "catalogue/coinpacks.json", "arenas/index.json",
                              "catalogue/economy.json"};
constexpr size_t kFileCount = std::size(kFiles);

void LoadOne(const fs::path& dir, size_t which) {
  switch (which) {
    case 0:
      StickmanTemplate::Register(dir.string());
      break;
    case 1:
      ArenaLibrary::Load(dir.string());
      break;
    case 2:
      // The weapon file feeds the shop's records and the weapons' own shapes, shots and crates.
      WeaponCatalogue::Register(Catalogue::Load(dir), dir.string());
      break;
    case 3:
    case 7:
    case 8:
    case 10:
      Catalogue::Load(dir);
      break;
    case 4:
      engine::Physics::LoadLayerCollision(engine::ContentNode::Load((dir / kFiles[4]).string()));
      break;
    case 5:
      GameActions::LoadBindings((dir / kFiles[5]).string());
      break;
    default:
      // The arena list, and the hazard kinds that reach the start-up through the arenas that list
      // hazards.
      ArenaLibrary::Load(dir.string());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ContentCopy ws("content", kFiles);
  if (size < 1) return 0;
  size_t which = data[0] % kFileCount;
  ws.Replace(kFiles[which], data + 1, size - 1);
  try {
    LoadOne(ws.dir, which);
  } catch (const engine::ContentError&) {
    // The expected answer to a broken file.
  }
  ws.Restore(kFiles[which]);
  engine::TemplateLibrary::Clear();
  engine::Log::ClearLines();
  return 0;
}
