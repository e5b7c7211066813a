// libFuzzer target: arbitrary bytes as content/catalogue/missions.json. Every input must load or
// stop with a ContentError naming the file; a table that loads must draw a day of missions that
// pay within the limit and describe their targets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"
#include "progression/Mission.h"
#include "progression/MissionTable.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

const fs::path& Dir() {
  static const fs::path dir = [] {
    fs::path d = fuzz::PrivateDir("missions");
    fs::create_directories(d / "catalogue");
    engine::Prefs::OpenInMemory();
    return d;
  }();
  return dir;
}

void CheckDraw(const MissionTable& table, uint32_t seed) {
  Check(table.slots >= 1 && table.slots <= kMissionTypeCount);
  engine::Random::InitState(seed);
  for (int i = 0; i < table.slots; ++i) {
    auto type = static_cast<MissionType>(engine::Random::Range(0, kMissionTypeCount));
    const MissionTable::Kind& k = table.Of(type);
    Check(!k.targets.empty() && k.targets.size() <= static_cast<size_t>(MissionTable::kMaxTargets));
    Mission m = Mission::Draw(i, type, k);
    Check(m.Amount() >= 1 && !m.IsDone() && !m.Collected());
    Check(m.Reward() >= 0 && m.Reward() <= MissionTable::kMaxReward);
    Check(m.Description() != k.description);
    std::optional<Mission> back = Mission::Read(i, table);
    Check(back && back->type == type);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Dir();
  fuzz::Write(dir / "catalogue" / "missions.json", data, size);
  try {
    MissionTable table = MissionTable::Load(dir);
    CheckDraw(table, size > 0 ? data[0] : 0);
  } catch (const engine::ContentError& e) {
    Check(fs::path(e.File()).filename() == "missions.json");
  }
  engine::Log::ClearLines();
  return 0;
}
