#include "progression/LevelReward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "progression/PersistenData.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Nearest whole coins, halves to the even neighbour; beyond an int's range the amount stays at
// its largest value rather than wrapping. Past the level where the growth overflows, a line with
// nothing in it (infinity × 0) still pays nothing.
int Coins(float amount) {
  if (std::isnan(amount)) return 0;
  if (!(amount < static_cast<float>(kIntMax))) return kIntMax;
  return std::max(0, engine::Mathf::RoundToInt(amount));
}

}  // namespace

int LevelReward::Payout::Total() const {
  return PersistenData::SaturatingAdd(PersistenData::SaturatingAdd(killCoins, levelCoins),
                                      PersistenData::SaturatingAdd(damageCoins, headShotCoins));
}

LevelReward::LevelReward(const Tuning& t) : tuning(t) {}

LevelReward::Payout LevelReward::Compute(int level, bool win, const Fight& fight) const {
  float m = win ? 1.0f : tuning.lossShare;
  float g = std::pow(tuning.levelGrowth, static_cast<float>(level));
  long long kills = static_cast<long long>(fight.kills) * tuning.killCoins;
  Payout p;
  long long levelCoins = win ? static_cast<long long>(tuning.levelCoins) * (level + 1LL) : 0;
  p.levelCoins = static_cast<int>(std::clamp<long long>(levelCoins, 0, kIntMax));
  p.killCoins = Coins(m * (g * static_cast<float>(kills)));
  p.damageCoins = Coins(m * ((fight.damage * tuning.damageCoins) * g));
  p.headShotCoins = Coins(m * (g * (static_cast<float>(fight.headShots) * tuning.headShotCoins)));
  return p;
}

int LevelReward::Bonus(int total, int multiplier) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) * multiplier, 0, kIntMax));
}

void LevelReward::NewLevel() {
  levelPaid_ = false;
  bonusPaid_ = false;
}

const LevelReward::Payout& LevelReward::Reckon(int level, bool win, const Fight& fight) {
  lines_ = Compute(level, win, fight);
  currentCoinEarned = lines_.Total();
  return lines_;
}

void LevelReward::PayLevel() {
  // Paid at once, whatever the player does next.
  if (!levelPaid_) {
    levelPaid_ = true;
    PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), currentCoinEarned));
  }
  currentMultiplier = engine::Random::Range(tuning.minMultiplier, tuning.maxMultiplier + 1);
}

// An ad for "+0" would cost the player its time for nothing.
bool LevelReward::OffersBonus() const { return levelPaid_ && !bonusPaid_ && currentCoinEarned > 0; }

bool LevelReward::PayBonus() {
  if (!OffersBonus()) return false;
  bonusPaid_ = true;
  PersistenData::SetCoin(PersistenData::SaturatingAdd(PersistenData::Coin(), BonusCoins()));
  return true;
}
