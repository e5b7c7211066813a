#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "character/StickmanLayers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/ActionMap.h"
#include "versus/ArenaRotation.h"
#include "versus/InputDevice.h"
#include "versus/VersusScore.h"
#include "versus/VersusTuning.h"

class CharacterInformation;
class Controller;
class Game;
class Map;
class VersusDevices;
class VersusHud;

// The director of local versus: two to four fighters on one screen, each player on a device of
// their own and computer stickmen in the other slots. It fights rounds in the arenas of quick play
// with its drops, crates and hazards; the last stickman standing wins the round (the last ones
// dying together draw it, and so does a round with no death for a while), and the match goes to a
// number of round wins. It keeps every slot's colour and mark for the whole match, pauses for any
// player's Start and for a pad pulled out, and never pays, stores progress or counts missions.
class VersusDirector : public engine::Behaviour {
 public:
  struct Fighter {
    bool computer = false;
    InputDevice device;  // a player's; none for a computer (or a player only the autoplay drives)
    int outfit = 0;      // looks only
  };
  struct Setup {
    std::array<std::optional<Fighter>, StickmanLayers::kSlots> slots;
    int roundsToWin = 3;
    int computerLevel = 0;  // index into the tuning's levels
    int Count() const;
  };
  enum class Phase { Idle, Countdown, Fight, RoundOver, Banner, Results };

  // Scene values.
  Game* game = nullptr;
  VersusDevices* devices = nullptr;
  VersusHud* hud = nullptr;
  VersusTuning tuning;
  bool autoplay = false;  // the players' slots play themselves through their controls (soak, demo)

  engine::Event<> OnMatchStarted;
  engine::Event<int> OnRoundStarted;  // the round's number, from 1
  engine::Event<int> OnRoundEnded;    // its winner's slot, or VersusScore::kNoWinner for a draw
  engine::Event<int> OnMatchEnded;    // the winner's slot

  // Starts a match; needs at least two fighters.
  bool Begin(const Setup& setup);
  // Same fighters, new match.
  void Rematch();
  // Leaves the match (or the results) for the main menu.
  void ToMenu();
  // `slot`: who asked, or -1 (the window lost the focus).
  void Pause(int slot);
  void Resume();
  // The slot whose pad was pulled out goes on as a computer stickman.
  void ContinueWithComputer();
  // Focus loss and going to the background pause a match in play.
  void PauseForLifecycle();

  bool InMatch() const { return phase_ != Phase::Idle; }
  Phase CurrentPhase() const { return phase_; }
  bool Paused() const { return paused_; }
  int PausedBy() const { return pausedBy_; }
  int MissingPad() const { return missing_; }  // the slot waiting for its pad, or -1
  int Round() const { return round_; }
  const VersusScore& Score() const { return score_; }
  const Setup& CurrentSetup() const { return setup_; }
  const std::array<engine::Ref<CharacterInformation>, StickmanLayers::kSlots>& Fighters() const { return fighters_; }
  Controller* Controls(int slot) const { return controls_[static_cast<size_t>(slot)].get(); }
  Map* Arena() const { return arena_.get(); }
  int Alive() const;

  void Update() override;
  void OnDestroy() override;

 private:
  void SpawnFighters();
  void SetUpFighter(size_t slot, CharacterInformation& info);
  void MakeComputer(size_t slot);
  void SpawnArena(int id);
  void PlaceAtSpawns();
  // A new order of the arena's spawn points for the round's fighters.
  void DrawSpawnOrder();
  void SetControlsLive(bool live);
  void OnDeath(CharacterInformation* who, CharacterInformation* attacker);
  int SlotOf(const CharacterInformation* info) const;
  void EndRound(bool quiet);
  void ClearMatch();
  void ApplyTime();
  void WatchDevices();
  std::vector<CharacterInformation*> Everyone() const;
  engine::Coroutine coroRound(bool first);
  engine::Coroutine coroRoundEnd(bool quiet);
  engine::Coroutine WaitRealSecondsOfPlay(float seconds);

  Setup setup_;
  Phase phase_ = Phase::Idle;
  VersusScore score_;
  std::unique_ptr<ArenaRotation> rotation_;
  std::array<engine::Ref<CharacterInformation>, StickmanLayers::kSlots> fighters_{};
  std::array<engine::Ref<Controller>, StickmanLayers::kSlots> controls_{};
  std::array<engine::EventToken, StickmanLayers::kSlots> dieTokens_{};
  engine::Ref<Map> arena_;
  engine::CoroutineHandle roundCoro_, endCoro_;
  engine::ActionMap noKeys_;  // a player's controls that only the autoplay drives
  std::array<size_t, StickmanLayers::kSlots> spawnOf_{0, 1, 2, 3};  // slot -> spawn point this round
  int round_ = 0;
  float quiet_ = 0;  // game seconds since the last death of the round
  bool paused_ = false;
  int pausedBy_ = -1;
  int missing_ = -1;
  bool roundEnding_ = false;
};
