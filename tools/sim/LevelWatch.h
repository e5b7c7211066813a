#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ArenaBounds.h"
#include "LevelReport.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class CharacterInformation;
class Game;
class Map;
class Weapon;
namespace engine {
class GameObject;
}

// Watches one quick-play level through what a player sees, after every frame: the level ends in
// time (no wave outlasts its limit; a level takes as many waves as its target asks, more at high
// levels) and once, with at most one level-up; nobody lives outside the arena; bodies stay finite;
// nothing of the match is left on the menu afterwards; the coins move only on the results, once
// for the level (the total shown, the sum of its lines) and once more at most for the watched
// bonus (the amount it offered); what the store received over the level is what its results
// showed, whether or not the coins moved, and no ad is offered for a bonus of nothing. A fight in
// which nobody dies for a minute
// is a stalemate, a broken rule: the player quits it through the pause panel. It also counts the
// times a living stickman lay down in the fight and how many of those lasted more than 3 s after
// it went down or was last hit (a figure, not a rule).
class LevelWatch {
 public:
  static constexpr double kWaveLimit = 300;        // game seconds from a wave's start to its end
  static constexpr double kLevelLimit = 1800;      // game seconds from Play to the results
  static constexpr double kStalemate = 60;         // game seconds without a death
  static constexpr double kOutsideLimit = 3;       // game seconds a living stickman may be outside
  static constexpr double kMenuSettle = 0.5;       // real seconds on the menu before it is checked
  static constexpr double kDownLimit = 3;          // game seconds down before it counts as long
  static constexpr double kDownAtLeast = 0.5;      // shorter is a tuck in a jump, not a fall
  // A stickman is down while its head is less than this above its lowest part (standing it is
  // about 1.5; sitting with its legs along the floor about 0.8).
  static constexpr float kUpHeight = 1.2f;
  static constexpr float kStandingShare = 0.1f;  // of the standing head height, either way, at "Fight!"
  static constexpr float kOnSpawn = 0.5f;        // world units from its spawn point at "Fight!"
  // Down and this near another living stickman's main body, it counts as pinned by it.
  static constexpr float kPinnedWithin = 0.8f;

  LevelWatch(Game& game, LevelReport& report);
  ~LevelWatch();
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

  void AfterFrame();
  bool Done() const { return phase_ == Phase::Done; }
  // The level did not finish in time (or the run was cut short): the report says so.
  void GiveUp();

 private:
  enum class Phase { Menu, Match, Results, Leaving, Done };

  void StartMatch();
  void WatchMatch();
  void WatchBodies(float dt);
  void WatchDown(size_t slot, const CharacterInformation& c, float dt);
  // The stickmen fight: not in a wave change, an ending or a revival offer.
  bool Fighting() const;
  void WatchFightStart();
  void WatchEnding();
  void QuitStalemate();
  void CheckMenu();
  // The results as they come up: the store holds what they show, and their offer is worth an ad.
  void CheckResults();
  void WatchBonusOffer();
  // Over the whole level the store received the results' total and the bonus paid, nothing else.
  void CheckReceived();
  void OnCoinChange(int coins);
  void WatchWaves();
  void WatchPickups();
  static int Amount(const std::string& text);  // the number in "+123"

  Game& game_;
  LevelReport& report_;
  Phase phase_ = Phase::Menu;
  double matchStart_ = 0;
  double waveStart_ = 0;
  double sinceDeath_ = 0;
  double onMenu_ = 0;
  std::array<double, 4> outside_{};
  std::array<double, 4> downFor_{};  // game seconds since it went down
  std::array<double, 4> getUpIn_{};  // game seconds since it went down or was last hit
  std::array<double, 4> lastBlow_{-1e9, -1e9, -1e9, -1e9};  // game time of its last hit but the void's
  static constexpr double kOwnFall = 3;  // game seconds without a blow that make a fall into the void its own
  const Map* boundsOf_ = nullptr;
  ArenaBounds bounds_;
  int endings_ = 0;
  bool endingShown_ = false;
  bool resultsShown_ = false;
  int resultsCount_ = 0;
  bool playerAliveAtEnd_ = false;
  std::string endingText_;
  int storedLevel_ = 0;
  int levelChanges_ = 0;
  int coinsAtStart_ = 0;
  int coinsNow_ = 0;
  int shownTotal_ = -1;  // the results' total as shown; -1 before they came up
  bool zeroOfferSeen_ = false;
  engine::EventToken coinToken_, dropToken_, crateToken_;
  bool changingWave_ = false;
  bool slowSeen_ = false;
  bool crateWave_ = false;     // a crate fell in the wave now fought
  bool fightSeen_ = false;
  bool fightOn_ = false;  // the countdown's "Fight!" has let the stickmen go
  bool slidIn_ = false;   // a wave change has slid the next arena in since the last "Fight!"
  std::vector<std::pair<engine::Ref<Weapon>, bool>> drops_;  // and whether it was picked up
  std::vector<engine::Ref<engine::GameObject>> crates_;
};
