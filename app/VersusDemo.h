#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class Game;
class JoinScreen;
class VersusDirector;

// A developer's look at local versus (`tumbra --versus-demo STAGE`, for screenshots): four
// players on one screen, both keyboard halves and two game controllers that SDL makes in
// software, seated on the join screen ("join"), then playing themselves through their own
// controls: a round under way ("round"), the banner after it, held ("banner"), or the results of
// a match to one round win ("results").
class VersusDemo : public engine::Behaviour {
 public:
  static const std::vector<std::string>& Stages();

  Game* game = nullptr;
  VersusDirector* versus = nullptr;
  JoinScreen* join = nullptr;
  std::string stage;

  void Update() override;
  void OnDestroy() override;

 private:
  void Seat();
  int frames_ = 0;
  bool seated_ = false;
  std::vector<SDL_Joystick*> pads_;
};
