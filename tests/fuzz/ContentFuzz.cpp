// libFuzzer target: arbitrary bytes as one of the game's content files. Every input must load or
// stop with a ContentError naming the file; nothing else may escape, crash or run away.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "character/GameActions.h"
#include "character/StickmanTemplate.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/Log.h"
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
                              "catalogue/powerups.json", "catalogue/coinpacks.json", "arenas/index.json"};
constexpr size_t kFileCount = std::size(kFiles);

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A private copy of the shipped content, so each input replaces one file and the rest are real.
struct Workspace {
  fs::path dir;
  std::map<std::string, std::string> originals;
  Workspace() {
    engine::Log::SetEcho(false);
    dir = fs::temp_directory_path() / ("tumbra-content-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(TUMBRA_CONTENT_DIR, dir, fs::copy_options::recursive);
    for (const char* f : kFiles) originals[f] = Read(dir / f);
  }
  void Write(const char* file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }
};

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
      WeaponCatalogue::Register(Catalogue::Load(dir).weapons, dir.string());
      break;
    case 3:
    case 7:
    case 8:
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
  static Workspace ws;
  if (size < 1) return 0;
  size_t which = data[0] % kFileCount;
  ws.Write(kFiles[which], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    LoadOne(ws.dir, which);
  } catch (const engine::ContentError&) {
    // The expected answer to a broken file.
  }
  ws.Write(kFiles[which], ws.originals[kFiles[which]]);
  engine::TemplateLibrary::Clear();
  engine::Log::ClearLines();
  return 0;
}
