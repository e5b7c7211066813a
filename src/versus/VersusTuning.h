#pragma once

#include <string>
#include <vector>

namespace engine {
class ContentNode;
}

// The numbers of local versus, from content/versus.json.
struct VersusTuning {
  struct ComputerLevel {
    std::string name;         // shown on the join screen
    float startDelay = 0;     // seconds a computer stickman idles when a round starts
    float fireMissScale = 0;  // of the stickman's own aim tolerance: below 1 it waits for a cleaner line
  };

  float health = 0;            // every fighter's, whatever the outfit: health points
  int roundsToWin = 0;         // default wins a match goes to
  int minRoundsToWin = 0, maxRoundsToWin = 0;
  float quietRoundSeconds = 0;  // game seconds without a death before the round is a draw
  float togetherSeconds = 0;    // game seconds in which the last deaths count as one (a draw)
  float bannerSeconds = 0;      // real seconds the round's banner stands
  float resultsDelay = 0;       // game seconds from the match's last death to the results
  float readySeconds = 0;       // real seconds from everyone ready to the match's start
  std::vector<ComputerLevel> levels;  // the computer stickmen's levels, easiest first
  int defaultLevel = 0;               // index into levels

  // Every field is required; a bad one throws engine::ContentError naming the file and field.
  static VersusTuning Read(const engine::ContentNode& versus);
};
