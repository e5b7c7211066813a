#pragma once

#include <array>
#include <map>
#include <string>

#include "ArenaBounds.h"
#include "character/StickmanLayers.h"
#include "engine/core/Event.h"

class Map;
class VersusDirector;
struct VersusReport;

// Watches one versus match after every frame: bodies stay finite, nobody lives outside the arena
// for long, each round ends once and the match ends once, with a winner who has the round wins
// it went to.
class VersusWatch {
 public:
  static constexpr double kOutsideLimit = 3;  // game seconds a living stickman may be outside

  VersusWatch(VersusDirector& director, VersusReport& report);
  ~VersusWatch();
  VersusWatch(const VersusWatch&) = delete;
  VersusWatch& operator=(const VersusWatch&) = delete;

  void AfterFrame();
  bool Ended() const { return matchEnds_ > 0; }

 private:

  VersusDirector& director_;
  VersusReport& report_;
  engine::EventToken started_, ended_, matchEnded_;
  int roundsStarted_ = 0;
  std::map<int, int> roundEnds_;  // per round number
  int matchEnds_ = 0;
  bool started_match_ = false;
  std::array<double, StickmanLayers::kSlots> outside_{};
  const Map* boundsOf_ = nullptr;
  ArenaBounds bounds_;
};
