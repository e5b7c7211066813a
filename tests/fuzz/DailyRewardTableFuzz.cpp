// libFuzzer target: arbitrary bytes as content/catalogue/dailyrewards.json. Every input must load
// or stop with a ContentError naming the file; a table that loads offers, whatever the stored
// progress, a day of the cycle whose doubled coins still fit the balance.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardTable.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

const fs::path& Dir() {
  static const fs::path dir = [] {
    fs::path d = fuzz::PrivateDir("rewards");
    fs::create_directories(d / "catalogue");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Dir();
  fuzz::Write(dir / "catalogue" / "dailyrewards.json", data, size);
  try {
    DailyRewardTable table = DailyRewardTable::Load(dir);
    Check(!table.rewards.empty() && table.rewards.size() <= static_cast<size_t>(DailyRewardTable::kMaxDays));
    DailyReward reward(table.rewards, nullptr);
    for (int progress : {-1, 0, static_cast<int>(table.rewards.size()) - 1, static_cast<int>(table.rewards.size()),
                         2147483647}) {
      reward.Show(progress == 2147483647 ? progress : progress + 1);
      Check(reward.rewardDay >= 0 && reward.rewardDay < static_cast<int>(table.rewards.size()));
      int coins = reward.OfferedCoins();
      Check(coins >= 1 && coins <= DailyRewardTable::kMaxReward);
    }
  } catch (const engine::ContentError& e) {
    Check(fs::path(e.File()).filename() == "dailyrewards.json");
  }
  engine::Log::ClearLines();
  return 0;
}
