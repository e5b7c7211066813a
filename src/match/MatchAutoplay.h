#pragma once

#include "engine/core/Behaviour.h"

class Game;

// Drives the screens around a match for demos and soak runs: presses Play in the menu, takes the
// revival offer through the advertisement, closes the advertisement once watched, and replays
// from the results (or goes back to the menu). In developer runs it also presses H now and then
// to finish waves quickly. It acts only through what a player can touch: the same buttons'
// operations and keys.
class MatchAutoplay : public engine::Behaviour {
 public:
  Game* game = nullptr;
  float thinkSeconds = 1.5f;    // real seconds it waits on a screen before acting
  float developerKeyEvery = 6;  // game seconds of fighting between presses of H
  bool menuAfterResults = false;  // leave the results for the menu instead of replaying

  void Update() override;

 private:
  void PressKey(int scancode);
  float onScreen_ = 0;
  float sinceKey_ = 0;
  int lastScreen_ = -1;
};
