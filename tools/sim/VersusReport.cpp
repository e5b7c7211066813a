/*
 * Collects the broken rules of a versus match, carries its report through a JSON line and back,
 * and sums up many matches. Line and FromLine share their key names and must change together.
 * VersusSummary needs nothing but the reports and the round setting it puts into the replay
 * commands.
 */
#include "VersusReport.h"

#include <algorithm>
#include <cmath>

#include "character/StickmanLayers.h"

// Keeps the first of equal texts, so a rule broken on many frames is listed once. Texts that
// differ, say by a key name, stay separate.
void VersusReport::Break(const std::string& rule) {
  if (std::find(broken.begin(), broken.end(), rule) == broken.end()) broken.push_back(rule);
}

nlohmann::ordered_json VersusReport::Line() const {
  nlohmann::ordered_json j;
  j["seed"] = seed;
  j["players"] = players;
  j["rounds"] = rounds;
  j["round_wins"] = roundWins;
  j["draws"] = draws;
  j["winner"] = winner;
  j["game_seconds"] = std::round(gameSeconds * 10.0) / 10.0;
  j["deaths"] = deaths;
  j["stuck"] = stuck;
  j["broken"] = broken;
  return j;
}

// Every key is required: at() throws when one is absent.
VersusReport VersusReport::FromLine(const nlohmann::json& j) {
  VersusReport r;
  r.seed = j.at("seed").get<uint64_t>();
  r.players = j.at("players").get<int>();
  r.rounds = j.at("rounds").get<int>();
  r.roundWins = j.at("round_wins").get<std::vector<int>>();
  r.draws = j.at("draws").get<int>();
  r.winner = j.at("winner").get<int>();
  r.gameSeconds = j.at("game_seconds").get<double>();
  r.deaths = j.at("deaths").get<std::map<std::string, int>>();
  r.stuck = j.at("stuck").get<bool>();
  r.broken = j.at("broken").get<std::vector<std::string>>();
  return r;
}

// `rounds` goes into the replay commands only; the printed "rounds" is the sum of rounds played.
nlohmann::ordered_json VersusSummary(const std::vector<VersusReport>& reports, int rounds) {
  nlohmann::ordered_json j;
  int stuck = 0, rounds_played = 0, draws = 0;
  std::vector<int> wins(StickmanLayers::kSlots, 0);
  std::vector<double> lengths;
  nlohmann::ordered_json broken = nlohmann::ordered_json::array();
  for (const VersusReport& r : reports) {
    stuck += r.stuck;
    rounds_played += r.rounds;
    draws += r.draws;
    // A match without a winner holds -1 and adds to no slot, so the percentages may total less
    // than 100.
    if (r.winner >= 0 && r.winner < StickmanLayers::kSlots) ++wins[static_cast<size_t>(r.winner)];
    lengths.push_back(r.gameSeconds);
    for (const std::string& rule : r.broken) {
      broken.push_back({{"seed", r.seed},
                        {"rule", rule},
                        {"replay", "tumbra-sim --versus " + std::to_string(r.players) + " --matches 1 --seed " +
                                       std::to_string(r.seed) + " --rounds " + std::to_string(rounds)}});
    }
  }
  std::sort(lengths.begin(), lengths.end());
  double median = 0;
  if (!lengths.empty()) {
    size_t n = lengths.size();
    // An even count takes the mean of the middle two: 60 and 70 give 65.
    median = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2.0;
  }
  nlohmann::ordered_json share = nlohmann::ordered_json::array();
  // Percent to one decimal: 1 win in 3 matches gives 333.3, then 333, then 33.3.
  for (int w : wins) share.push_back(reports.empty() ? 0.0 : std::round(1000.0 * w / reports.size()) / 10.0);
  j["matches"] = reports.size();
  j["stuck"] = stuck;
  j["broken"] = broken;
  j["wins_per_slot"] = wins;
  j["win_percent_per_slot"] = share;
  j["median_match_seconds"] = std::round(median * 10.0) / 10.0;
  j["rounds"] = rounds_played;
  j["draws"] = draws;
  // Three decimals: 2 draws in 7 rounds give 0.286.
  j["draws_per_round"] = rounds_played ? std::round(1000.0 * draws / rounds_played) / 1000.0 : 0.0;
  return j;
}
