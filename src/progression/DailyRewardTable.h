#pragma once

#include <filesystem>
#include <vector>

// The coins of each day of the daily-reward cycle, as content/catalogue/dailyrewards.json gives
// them; the cycle is as long as the list.
class DailyRewardTable {
 public:
  std::vector<int> rewards;  // coins for day 1, day 2, ...

  // Reads `contentDir`/catalogue/dailyrewards.json; a broken file throws engine::ContentError
  // naming the file and the field.
  static DailyRewardTable Load(const std::filesystem::path& contentDir);

  // Doubled by an ad, the largest day still fits a coin balance with room to spare.
  static constexpr int kMaxReward = 1000000;
  static constexpr int kMaxDays = 366;
};
