#pragma once

#include <array>
#include <map>
#include <string>

#include "character/StickmanLayers.h"

// The score of one versus match: round wins, kills and falls into the void per slot, the rounds
// and draws played, and the deaths by cause. A round is scored once; the match is over once a
// slot has the wins it goes to, and that slot is its winner.
class VersusScore {
 public:
  static constexpr int kNoWinner = -1;

  explicit VersusScore(int roundsToWin = 1) : roundsToWin_(roundsToWin) {}

  void RoundWon(int slot);
  void RoundDrawn();
  void Killed(int killer);  // a death credited to another stickman
  void Fell(int slot);      // into the void
  void Died(const std::string& cause) { ++deaths_[cause]; }

  int RoundsToWin() const { return roundsToWin_; }
  int Rounds() const { return rounds_; }
  int Draws() const { return draws_; }
  int RoundWins(int slot) const { return wins_[static_cast<size_t>(slot)]; }
  int Kills(int slot) const { return kills_[static_cast<size_t>(slot)]; }
  int Falls(int slot) const { return falls_[static_cast<size_t>(slot)]; }
  const std::map<std::string, int>& Deaths() const { return deaths_; }
  bool Over() const { return Winner() != kNoWinner; }
  int Winner() const;

 private:
  int roundsToWin_ = 1;
  int rounds_ = 0, draws_ = 0;
  std::array<int, StickmanLayers::kSlots> wins_{}, kills_{}, falls_{};
  std::map<std::string, int> deaths_;
};
