#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What one soak match of local versus came to, and its JSON line.
struct VersusReport {
  uint64_t seed = 0;
  int players = 0;
  int rounds = 0;  // played
  std::vector<int> roundWins;
  int draws = 0;
  int winner = -1;
  double gameSeconds = 0;  // from the match's start to its results
  std::map<std::string, int> deaths;  // by cause
  bool stuck = false;                 // the match did not end in time
  std::vector<std::string> broken;

  void Break(const std::string& rule);
  nlohmann::ordered_json Line() const;
  static VersusReport FromLine(const nlohmann::json& line);
};

// The summary line: matches, stuck, broken (with the command that replays each), wins per slot,
// the median match length and draws per round.
nlohmann::ordered_json VersusSummary(const std::vector<VersusReport>& reports, int rounds);
