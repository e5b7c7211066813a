#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/LinkOpener.h"

class DesktopAdOverlay;
class Game;

// Drives the screens around a match for demos and soak runs: presses Play in the menu, picks a
// weapon (or takes the free trial for an ad) before the fight, takes the revival offer through
// the advertisement, closes the advertisement once watched, takes the results' coin bonus when
// one is offered, now and then answers the rating request, and replays from the results (or
// goes back to the menu). In developer runs it also presses H now and then to finish waves
// quickly. It acts only through what a player can touch: the same buttons' operations and keys.
class MatchAutoplay : public engine::Behaviour {
 public:
  Game* game = nullptr;
  float thinkSeconds = 1.5f;    // real seconds it waits on a screen before acting
  float developerKeyEvery = 6;  // game seconds of fighting between presses of H
  bool menuAfterResults = false;  // leave the results for the menu instead of replaying
  float freeWeaponShare = 0.3f;   // of the trial offers it takes
  float bonusShare = 0.75f;       // of the bonus offers it takes
  float rateShare = 0.25f;        // of the rating requests it answers

  // The store pages the autoplay's Rate taps asked for: it cannot leave the game for one.
  const std::vector<std::string>& OpenedLinks() const { return links_.opened; }

  void Update() override;

 private:
  struct NotedLinks : engine::LinkOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url, std::string&) override {
      opened.push_back(url);
      return true;
    }
  };

  void PressKey(int scancode);
  void ChooseWeapon();
  void LeaveResults();
  bool Chance(float share) const;
  DesktopAdOverlay* ShowingAd();
  float onScreen_ = 0;
  float sinceKey_ = 0;
  int lastScreen_ = -1;
  bool resultsDecided_ = false;  // the bonus and rating were considered on this results screen
  NotedLinks links_;
  // The scene's advertisement overlays, kept up to date with the ones made since the last look
  // instead of searching all components every frame.
  std::vector<engine::Ref<DesktopAdOverlay>> overlays_;
  uint64_t overlaysSeen_ = 0;
};
