#pragma once

#include <functional>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "support/GameSceneFixture.h"
#include "versus/VersusDirector.h"
#include "versus/VersusHud.h"

namespace testing_support {

// The whole game scene with its versus director, headless, the real stickmen and physics.
class VersusFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    versus = scene->FindObjectOfType<VersusDirector>();
    ASSERT_NE(versus, nullptr);
    Frames(2);  // the menu comes up
  }

  // `players` slots on no device of their own (the tests or the autoplay act for them), then
  // `computers` computer stickmen.
  VersusDirector::Setup MakeSetup(int players, int computers, int roundsToWin) {
    VersusDirector::Setup s;
    s.roundsToWin = roundsToWin;
    for (int i = 0; i < players + computers; ++i) {
      VersusDirector::Fighter f;
      f.computer = i >= players;
      s.slots[static_cast<size_t>(i)] = f;
    }
    return s;
  }

  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool RunUntilPhase(VersusDirector::Phase phase, float maxSeconds = 30) {
    return RunUntil([&] { return versus->CurrentPhase() == phase; }, maxSeconds);
  }

  CharacterInformation* Fighter(int slot) { return versus->Fighters()[static_cast<size_t>(slot)].get(); }
  void Kill(int slot, int by = -1) {
    Fighter(slot)->GetComponent<CharacterHealth>()->TakeDamage(5000, by >= 0 ? Fighter(by) : nullptr, false);
  }

  VersusDirector* versus = nullptr;
};

}  // namespace testing_support
