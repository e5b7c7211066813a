/*
 * Turns the catalogue's list of daily rewards into a table, refusing an empty list or one longer
 * than kMaxDays before it reads each day as a whole number from 1 to kMaxReward.
 */
#include "progression/DailyRewardTable.h"

#include <string>

#include "engine/platform/ContentNode.h"

DailyRewardTable DailyRewardTable::Load(const std::filesystem::path& contentDir) {
  engine::ContentNode root = engine::ContentNode::Load((contentDir / "catalogue" / "dailyrewards.json").string());
  engine::ContentNode list = root["rewards"];
  if (list.Size() == 0) list.Fail("needs at least one day");
  if (list.Size() > static_cast<size_t>(kMaxDays)) list.Fail("has more than " + std::to_string(kMaxDays) + " days");
  DailyRewardTable table;
  for (size_t i = 0; i < list.Size(); ++i) table.rewards.push_back(list[i].Int(1, kMaxReward));
  return table;
}
