#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "LevelReport.h"
#include "engine/core/Event.h"

class Game;
namespace engine {
class InputSystem;
}

// Pauses and resumes a level at random moments, the way a player does: the pause button, Escape,
// or the window losing focus, with the resume button or Escape afterwards. It prefers the
// moments where time is delicate (wave changes, countdowns, endings, advertisements, the revival
// offer) and checks that a pause holds game time and hides the controls, and that resuming
// hands back the time scale, step and controls that were running.
class PauseInjector {
 public:
  PauseInjector(Game& game, engine::InputSystem& input, uint64_t seed, LevelReport& report);
  ~PauseInjector();

  void BeforeFrame();
  void AfterFrame();

 private:
  enum class Method { Escape, Button, FocusLoss };
  struct Snapshot {
    float timeScale = 0, fixedStep = 0;
    bool controlsShown = false;
    bool playerAlive = false;
  };

  std::string Moment() const;
  bool InPlay() const;
  Snapshot Take() const;
  void PressEscape();
  // `compare`: nothing but the resume can have changed the time since the pause took hold.
  void CheckResumed(bool compare);

  Game& game_;
  engine::InputSystem& input_;
  LevelReport& report_;
  std::mt19937_64 random_;
  std::string lastMoment_;
  Snapshot before_;
  bool pausing_ = false;    // a pause was asked for this frame
  bool paused_ = false;     // the game is held by this injector
  bool resuming_ = false;   // a resume was asked for this frame
  bool focusLost_ = false;
  int framesLeft_ = 0;
  double heldAt_ = 0;       // game time when the pause took hold
  float heldStep_ = 0;      // physics step then, seconds
  bool heldAlive_ = false;  // whether the player lived then
  int overlayChanges_ = 0;  // advertisements opened or closed since the pause
  engine::EventToken overlayToken_;
};
