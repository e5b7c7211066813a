#pragma once

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/core/GameObject.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "services/AdService.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "ui/MenuUI.h"

namespace testing_support {

// The game scene for tests that play through a level: a scripted ad network whose rewarded ads
// run until the test ends them, and the steps such a test takes: into the fight, the enemies'
// deaths, what the HUD shows.
class MatchFlowFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    AdService::SetProvider(&ads);
    ads.rewardedEnding = ScriptedAdProvider::Ending::Hold;
    Frames(2);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    AdService::SetProvider(nullptr);
  }

  IngameUI* Hud() { return game->ingameUI; }
  CharacterInformation* Slot(int i) { return game->Players()[static_cast<size_t>(i)].get(); }
  CharacterHealth* Health(int i) { return Slot(i)->GetComponent<CharacterHealth>(); }
  // The countdown is over and the player's controls are live.
  bool FightOn() { return game->playerController->canControl && !Slot(1)->freeze; }
  bool ChoiceShown() { return Hud()->panelSelectWeapon->ActiveInHierarchy(); }
  bool ResultsShown() { return Hud()->panelPostGame->ActiveInHierarchy(); }

  // Past the weapon choice, when it is shown, with the weapon equipped.
  void PassWeaponChoice() {
    if (ChoiceShown()) Hud()->StartPlayGame();
  }
  void PressPlay() {
    game->menuUI->Play();
    PassWeaponChoice();
  }
  // From the menu through the countdown into the fight.
  void StartFight() {
    PressPlay();
    Seconds(3.0f);
    ASSERT_TRUE(FightOn()) << "the countdown has ended";
  }
  void KillEnemies(CharacterInformation* attacker) {
    for (int i = 1; i < 4; ++i) Health(i)->TakeDamage(1000, attacker, false);
    Frames(1);
  }
  void KillEnemies() { KillEnemies(Slot(0)); }

  ScriptedAdProvider ads;
};

}  // namespace testing_support
