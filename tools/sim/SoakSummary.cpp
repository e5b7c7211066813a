/*
 * Turns a level's report into a JSON line and back, and folds a list of reports into one summary
 * object. LevelLine and FromLine must agree on key names and on which keys may be absent, or a
 * report does not survive the trip. Seconds and damage are rounded on writing, so a summary over
 * reports read back works from the rounded numbers. Summary walks the reports once, adding each to
 * the soak-wide totals and to its arena's, and derives shares and percentiles after the walk.
 */
#include "SoakSummary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The death keys a level line carries, in printed order. LevelLine looks up just these names, so a
// cause missing here is dropped from the line and from sums made of lines read back.
const char* const kCauses[] = {"punch", "bullet", "explosion", "kill_zone", "hazard", "other"};

// Nearest-rank percentile: it returns a value from the list and never interpolates. With five
// values, p 0.5 gives ceil(2.5) - 1 = 2, the third smallest, and p 0.9 gives ceil(4.5) - 1 = 4,
// the largest. The list is taken by value, so sorting leaves the caller's order alone. An empty
// list gives 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

// Two decimals, halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
double Rounded(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

namespace SoakSummary {

nlohmann::ordered_json LevelLine(const LevelReport& r) {
  nlohmann::ordered_json j;
  j["seed"] = r.seed;
  j["start_level"] = r.startLevel;
  j["arena"] = r.arena;
  j["waves"] = r.waves;
  j["result"] = r.result;
  j["game_seconds"] = Rounded(r.gameSeconds);
  nlohmann::ordered_json deaths;
  // Causes the level did not see are written as 0, so each line has the same death keys.
  for (const char* cause : kCauses) {
    auto it = r.deaths.find(cause);
    deaths[cause] = it == r.deaths.end() ? 0 : it->second;
  }
  j["deaths"] = deaths;
  j["kills"] = r.kills;
  j["enemy_on_enemy"] = r.enemyOnEnemy;
  j["fighter_seconds"] = Rounded(r.fighterSeconds);
  j["armed_seconds"] = Rounded(r.armedSeconds);
  j["coins"] = r.coins;
  j["result_coins"] = r.resultCoins;
  j["bonus_coins"] = r.bonusCoins;
  j["coin_payments"] = r.coinPayments;
  j["waves_cleared"] = r.wavesCleared;
  j["slow_motion_waves"] = r.slowMotionWaves;
  j["weapons_dropped"] = r.weaponsDropped;
  j["weapons_picked_up"] = r.weaponsPickedUp;
  j["crate_waves"] = r.crateWaves;
  j["crates_dropped"] = r.cratesDropped;
  j["crates_exploded"] = r.cratesExploded;
  j["hazard_damage"] = Rounded(r.hazardDamage);
  j["downs"] = r.downs;
  j["downs_over_3s"] = r.downsOver3s;
  j["downs_over_3s_pinned"] = r.downsOver3sPinned;
  j["self_inflicted_falls"] = r.selfInflictedFalls;
  j["longest_down_seconds"] = Rounded(r.longestDown);
  j["start_weapon"] = r.startWeapon;
  j["free_trial"] = r.freeTrial;
  j["stalemate"] = r.stalemate;
  // Left out when empty; FromLine checks for the key before reading it.
  if (!r.pauses.empty()) j["pauses"] = r.pauses;
  j["broken"] = r.broken;
  return j;
}

// Keys read with at() are required and throw when absent; those read with value() fall back to a
// default, so a line without them still loads.
LevelReport FromLine(const nlohmann::json& j) {
  LevelReport r;
  r.seed = j.at("seed").get<unsigned long long>();
  r.startLevel = j.at("start_level").get<int>();
  r.arena = j.at("arena").get<std::string>();
  r.waves = j.at("waves").get<int>();
  r.result = j.at("result").get<std::string>();
  r.gameSeconds = j.at("game_seconds").get<double>();
  for (const auto& [cause, n] : j.at("deaths").items()) r.deaths[cause] = n.get<int>();
  r.kills = j.value("kills", 0);
  r.enemyOnEnemy = j.value("enemy_on_enemy", 0);
  r.fighterSeconds = j.value("fighter_seconds", 0.0);
  r.armedSeconds = j.value("armed_seconds", 0.0);
  r.coins = j.at("coins").get<int>();
  r.resultCoins = j.value("result_coins", 0);
  r.bonusCoins = j.value("bonus_coins", 0);
  r.coinPayments = j.value("coin_payments", 0);
  r.wavesCleared = j.value("waves_cleared", 0);
  r.slowMotionWaves = j.value("slow_motion_waves", 0);
  r.weaponsDropped = j.value("weapons_dropped", 0);
  r.weaponsPickedUp = j.value("weapons_picked_up", 0);
  r.crateWaves = j.value("crate_waves", 0);
  r.cratesDropped = j.value("crates_dropped", 0);
  r.cratesExploded = j.value("crates_exploded", 0);
  r.hazardDamage = j.value("hazard_damage", 0.0);
  r.downs = j.value("downs", 0);
  r.downsOver3s = j.value("downs_over_3s", 0);
  r.downsOver3sPinned = j.value("downs_over_3s_pinned", 0);
  r.selfInflictedFalls = j.value("self_inflicted_falls", 0);
  r.longestDown = j.value("longest_down_seconds", 0.0);
  // The fallback is negative, so a line without this key does not count among the armed starts in
  // Summary, which takes 0 and up.
  r.startWeapon = j.value("start_weapon", -2);
  r.freeTrial = j.value("free_trial", false);
  r.stalemate = j.at("stalemate").get<bool>();
  if (j.contains("pauses")) r.pauses = j.at("pauses").get<std::map<std::string, int>>();
  r.broken = j.at("broken").get<std::vector<std::string>>();
  return r;
}

// Looks at the rules alone, not at the result, so a stuck level counts here through the rule noted
// for it.
bool Broken(const LevelReport& r) { return !r.broken.empty(); }

nlohmann::ordered_json Summary(const std::vector<LevelReport>& reports, std::string (*replay)(const LevelReport&)) {
  int won = 0, lost = 0, stuck = 0, stalemates = 0;
  struct Totals {
    // Coin sums are wider than the per-level int counts they add up.
    long long coins = 0, resultCoins = 0, bonusCoins = 0;
    double hazardDamage = 0, longestDown = 0;
    int downs = 0, downsOver3s = 0, downsOver3sPinned = 0, deaths = 0, selfInflictedFalls = 0;
    int bonuses = 0, wavesCleared = 0, slowMotionWaves = 0, weaponsDropped = 0, weaponsPickedUp = 0;
    int wavesFought = 0, crateWaves = 0, cratesDropped = 0, cratesExploded = 0, armedStarts = 0, freeTrials = 0;
  } t;
  std::vector<double> seconds;
  struct Arena {
    int levels = 0, won = 0, kills = 0, enemyOnEnemy = 0, selfInflictedFalls = 0;
    double fighterSeconds = 0, armedSeconds = 0;
    std::vector<double> seconds;
    std::map<std::string, int> deaths;
  };
  std::map<std::string, Arena> arenas;
  std::map<std::string, int> pauses;
  // Made an array up front, so a soak with no broken rule prints [] and not null.
  nlohmann::ordered_json broken = nlohmann::ordered_json::array();
  for (const LevelReport& r : reports) {
    won += r.result == "won";
    lost += r.result == "lost";
    stuck += r.result == "stuck";
    stalemates += r.stalemate;
    for (const auto& [moment, n] : r.pauses) pauses[moment] += n;
    t.coins += r.coins;
    t.resultCoins += r.resultCoins;
    t.bonusCoins += r.bonusCoins;
    // Counts levels, not coins: bonuses of 0, 50 and 20 add 2 here and 70 to the bonus coins.
    t.bonuses += r.bonusCoins > 0;
    t.wavesCleared += r.wavesCleared;
    t.slowMotionWaves += r.slowMotionWaves;
    t.weaponsDropped += r.weaponsDropped;
    t.weaponsPickedUp += r.weaponsPickedUp;
    t.wavesFought += r.waves;
    t.crateWaves += r.crateWaves;
    t.cratesDropped += r.cratesDropped;
    t.cratesExploded += r.cratesExploded;
    t.hazardDamage += r.hazardDamage;
    t.downs += r.downs;
    t.downsOver3s += r.downsOver3s;
    t.downsOver3sPinned += r.downsOver3sPinned;
    t.selfInflictedFalls += r.selfInflictedFalls;
    for (const auto& [cause, n] : r.deaths) t.deaths += n;
    // The one total that is a maximum over the levels and not a sum.
    t.longestDown = std::max(t.longestDown, r.longestDown);
    t.armedStarts += r.startWeapon >= 0;
    t.freeTrials += r.freeTrial;
    // Only won and lost levels give a length to the percentiles; a stuck level's time would tell
    // when it was cut off, not how long a fight lasts. It still counts in the level totals.
    bool ended = r.result == "won" || r.result == "lost";
    if (ended) seconds.push_back(r.gameSeconds);
    Arena& a = arenas[r.arena.empty() ? "(none)" : r.arena];
    ++a.levels;
    a.won += r.result == "won";
    if (ended) a.seconds.push_back(r.gameSeconds);
    for (const auto& [cause, n] : r.deaths) a.deaths[cause] += n;
    a.kills += r.kills;
    a.enemyOnEnemy += r.enemyOnEnemy;
    a.selfInflictedFalls += r.selfInflictedFalls;
    a.fighterSeconds += r.fighterSeconds;
    a.armedSeconds += r.armedSeconds;
    // One entry per broken rule, so a level that broke two is listed twice with the same replay
    // command.
    for (const std::string& rule : r.broken)
      broken.push_back({{"seed", r.seed}, {"start_level", r.startLevel}, {"rule", rule}, {"replay", replay(r)}});
  }
  nlohmann::ordered_json perArena;
  // The map is sorted by name, so arenas print in the same order whatever order the reports came
  // in.
  for (const auto& [name, a] : arenas) {
    // Each inner pair starts with a string, which makes the JSON library build an object here and
    // not an array of arrays.
    perArena[name] = {{"levels", a.levels},
                      {"won_share", Rounded(a.levels ? static_cast<double>(a.won) / a.levels : 0)},
                      {"median_game_seconds", Rounded(Percentile(a.seconds, 0.5))},
                      {"p90_game_seconds", Rounded(Percentile(a.seconds, 0.9))},
                      {"deaths", a.deaths},
                      {"self_inflicted_falls", a.selfInflictedFalls},
                      {"enemy_on_enemy_kill_share",
                       Rounded(a.kills ? static_cast<double>(a.enemyOnEnemy) / a.kills : 0)},
                      // The share of the living stickmen holding a weapon at a moment of the fight.
                      {"armed_share", Rounded(a.fighterSeconds > 0 ? a.armedSeconds / a.fighterSeconds : 0)}};
  }
  nlohmann::ordered_json s;
  s["levels"] = reports.size();
  s["won"] = won;
  s["lost"] = lost;
  s["stuck"] = stuck;
  s["stalemates"] = stalemates;
  s["broken"] = broken;
  s["median_game_seconds"] = Rounded(Percentile(seconds, 0.5));
  s["p90_game_seconds"] = Rounded(Percentile(seconds, 0.9));
  // Stuck levels stay in the divisor: 6 won, 2 lost and 2 stuck give 0.6.
  s["won_share"] = Rounded(reports.empty() ? 0 : static_cast<double>(won) / static_cast<double>(reports.size()));
  // 1 for an empty soak, so the coins per level come out as 0 and not as a division by zero.
  double n = reports.empty() ? 1.0 : static_cast<double>(reports.size());
  s["coins"] = t.coins;
  s["coins_per_level"] = Rounded(static_cast<double>(t.coins) / n);
  s["result_coins"] = t.resultCoins;
  s["bonus_coins"] = t.bonusCoins;
  s["bonuses_watched"] = t.bonuses;
  s["waves_cleared"] = t.wavesCleared;
  s["slow_motion_waves"] = t.slowMotionWaves;
  s["weapons_dropped"] = t.weaponsDropped;
  s["weapons_picked_up"] = t.weaponsPickedUp;
  s["waves_fought"] = t.wavesFought;
  s["crate_waves"] = t.crateWaves;
  // Weighted by waves, not by level: 12 crate waves in 48 fought give 0.25.
  s["crate_wave_share"] = Rounded(t.wavesFought ? static_cast<double>(t.crateWaves) / t.wavesFought : 0);
  s["crates_dropped"] = t.cratesDropped;
  s["crates_exploded"] = t.cratesExploded;
  s["hazard_damage"] = Rounded(t.hazardDamage);
  s["downs"] = t.downs;
  s["downs_over_3s"] = t.downsOver3s;
  s["downs_over_3s_pinned"] = t.downsOver3sPinned;
  s["longest_down_seconds"] = Rounded(t.longestDown);
  s["self_inflicted_falls"] = t.selfInflictedFalls;
  // Measured against deaths of all causes, and 0 when nobody died.
  s["self_inflicted_fall_share"] = Rounded(t.deaths ? static_cast<double>(t.selfInflictedFalls) / t.deaths : 0);
  s["armed_starts"] = t.armedStarts;
  s["free_trials"] = t.freeTrials;
  s["per_arena"] = perArena;
  if (!pauses.empty()) s["pauses"] = pauses;
  return s;
}

}  // namespace SoakSummary
