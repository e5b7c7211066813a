#include "LevelWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/FightingControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "match/Map.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "services/WatchVideoContinue.h"
#include "ui/MenuUI.h"

namespace {

constexpr const char* kWonText = "Level Competed!";
constexpr const char* kLostText = "Level Failed!";
constexpr float kArenaMargin = 1.5f;     // world units beside the outermost floor or wall
constexpr float kBelowFloor = 2.5f;      // world units under the lowest floor
constexpr float kAboveArena = 20.0f;     // world units over the highest block: jumps, flights

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int StoredLevel() { return engine::Prefs::GetInt(PrefKeys::QuickPlayLevel, 0); }

}  // namespace

void LevelWatch::GiveUp() {
  if (phase_ == Phase::Match || phase_ == Phase::Menu) {
    report_.result = "stuck";
    if (game_.Players()[0]) report_.waves = game_.Players()[0]->waves + 1;
    report_.gameSeconds = phase_ == Phase::Match ? engine::Time::TimeAsDouble() - matchStart_ : 0;
    report_.Break("the level did not end within " + std::to_string(static_cast<int>(kLevelLimit)) + " s");
  } else if (phase_ != Phase::Done) {
    report_.Break("the menu did not come back after the results");
  }
  phase_ = Phase::Done;
}

// The region a living stickman can be in: the arena's floors and walls with a margin, open
// above for jumps. A body below the lowest floor is in a pit or on a kill zone.
LevelWatch::Bounds LevelWatch::ArenaBounds(const Map& map) {
  Bounds b{1e9f, -1e9f, 1e9f, -1e9f};
  engine::Vector3 root = map.transform->Position();
  for (engine::BoxCollider* box : map.gameObject->GetComponentsInChildren<engine::BoxCollider>()) {
    if (!box->gameObject->CompareTag("Ground")) continue;
    engine::Vector3 c = box->transform->Position() + box->center - root;  // arena blocks are unscaled
    engine::Vector3 half = box->size * 0.5f;
    b.zMin = std::min(b.zMin, c.z - half.z);
    b.zMax = std::max(b.zMax, c.z + half.z);
    b.yMin = std::min(b.yMin, c.y - half.y);
    b.yMax = std::max(b.yMax, c.y + half.y);
  }
  return {b.zMin - kArenaMargin, b.zMax + kArenaMargin, b.yMin - kBelowFloor, b.yMax + kAboveArena};
}

void LevelWatch::AfterFrame() {
  switch (phase_) {
    case Phase::Menu:
      if (game_.ingameUI->Panel->ActiveSelf() && game_.Players()[0]) StartMatch();
      break;
    case Phase::Match:
    case Phase::Results:
      WatchMatch();
      break;
    case Phase::Leaving:
      CheckMenu();
      break;
    case Phase::Done:
      break;
  }
}

void LevelWatch::StartMatch() {
  phase_ = Phase::Match;
  matchStart_ = engine::Time::TimeAsDouble();
  storedLevel_ = StoredLevel();
  report_.startLevel = storedLevel_;
  coinsAtStart_ = PersistenData::Coin();
  if (game_.PlayingMap()) report_.arena = game_.PlayingMap()->gameObject->name;
  CharacterInformation* player = game_.Players()[0].get();
  for (auto& p : game_.Players()) {
    auto* health = p->GetComponent<CharacterHealth>();
    health->OnStickmanDie.Subscribe([this, health, player](CharacterInformation* dead, CharacterInformation* killer) {
      if (phase_ != Phase::Match) return;
      report_.deaths[DamageKindName(health->lastDamageKind)] += 1;
      if (killer && killer != dead) {
        ++report_.kills;
        report_.enemyOnEnemy += killer != player && dead != player;
      }
      sinceDeath_ = 0;
    });
  }
}

void LevelWatch::WatchMatch() {
  float dt = engine::Time::DeltaTime();
  double elapsed = engine::Time::TimeAsDouble() - matchStart_;
  if (phase_ == Phase::Match && elapsed > kLevelLimit) {
    GiveUp();
    return;
  }
  if (StoredLevel() != storedLevel_) {
    storedLevel_ = StoredLevel();
    if (++levelChanges_ > 1) report_.Break("the stored level changed twice");
  }
  WatchBodies(dt);
  if (phase_ == Phase::Leaving) return;  // quit as a stalemate
  WatchEnding();
  if (game_.menuUI->Panel->ActiveSelf()) {
    if (phase_ != Phase::Results) report_.Break("the match was left before its results");
    phase_ = Phase::Leaving;
    onMenu_ = 0;
  }
}

void LevelWatch::WatchBodies(float dt) {
  if (game_.PlayingMap() && game_.PlayingMap() != boundsOf_) {
    boundsOf_ = game_.PlayingMap();
    bounds_ = ArenaBounds(*boundsOf_);
  }
  int alive = 0;
  for (size_t i = 0; i < game_.Players().size(); ++i) {
    CharacterInformation* c = game_.Players()[i].get();
    if (!c) continue;
    for (const auto& body : c->rigidbodies) {
      if (body && (!Finite(body->Position()) || !Finite(body->Velocity()))) report_.Break("a body went non-finite");
    }
    if (!c->isAlive || !c->mainRig) {
      outside_[i] = 0;
      continue;
    }
    ++alive;
    if (Fighting()) {
      report_.fighterSeconds += dt;
      if (const auto* f = c->GetComponent<FightingControls>(); f && f->hasWeapon()) report_.armedSeconds += dt;
    }
    outside_[i] = boundsOf_ && !bounds_.Contains(c->mainRig->Position()) ? outside_[i] + dt : 0;
    if (outside_[i] > kOutsideLimit && outside_[i] - dt <= kOutsideLimit) {
      engine::Vector3 at = c->mainRig->Position();
      char where[96];
      std::snprintf(where, sizeof where, " (slot %zu at y %.1f, z %.1f)", i, at.y, at.z);
      report_.Break("a living stickman stayed outside the arena for more than 3 s" + std::string(where));
    }
  }
  sinceDeath_ = Fighting() && alive >= 2 ? sinceDeath_ + dt : 0;
  if (sinceDeath_ >= kStalemate) QuitStalemate();
}

bool LevelWatch::Fighting() const {
  return game_.pickups && game_.pickups->AllowSpawn() && !game_.LevelEnded() && !game_.watchToContinue->counting;
}

// Nobody can reach anybody: the player gives up the way a player does, pause and then Menu. The
// fight should never come to this, so it breaks the soak; the way back to the menu is checked
// like any other.
void LevelWatch::QuitStalemate() {
  report_.stalemate = true;
  report_.Break("a stalemate: no death for " + std::to_string(static_cast<int>(kStalemate)) +
                " s while two or more lived");
  report_.result = "stalemate";
  report_.gameSeconds = engine::Time::TimeAsDouble() - matchStart_;
  if (game_.Players()[0]) report_.waves = game_.Players()[0]->waves + 1;
  if (!game_.ingameUI->IsPaused()) game_.ingameUI->TogglePause();
  game_.ingameUI->ToMenu();
  phase_ = Phase::Leaving;
  onMenu_ = 0;
}

void LevelWatch::WatchEnding() {
  const std::string& text = game_.ingameUI->lbTime->text;
  bool ending = text == kWonText || text == kLostText;
  if (ending && !endingShown_) {
    if (++endings_ > 1) report_.Break("a second ending text after \"" + endingText_ + "\"");
    endingText_ = text;
    if (endings_ == 1) {
      CharacterInformation* player = game_.Players()[0].get();
      playerAliveAtEnd_ = player && player->isAlive;
    }
  }
  endingShown_ = ending;
  if (endings_ > 0) {
    if (game_.watchToContinue->counting) report_.Break("a revival offer after the level ended");
    CharacterInformation* player = game_.Players()[0].get();
    bool alive = player && player->isAlive;
    if (alive && !playerAliveAtEnd_) report_.Break("a revival after the level ended");
    playerAliveAtEnd_ = alive;
  }
  bool results = game_.ingameUI->panelPostGame->ActiveInHierarchy();
  if (results && !resultsShown_) {
    if (++resultsCount_ > 1) report_.Break("the results were shown twice");
    if (resultsCount_ == 1) {
      bool won = game_.ingameUI->lbWinOrLose->text == "You Win";
      report_.result = won ? "won" : "lost";
      report_.gameSeconds = engine::Time::TimeAsDouble() - matchStart_;
      report_.waves = game_.Players()[0] ? game_.Players()[0]->waves + 1 : 0;
      if (endingText_ != (won ? kWonText : kLostText))
        report_.Break("the results do not match the ending \"" + endingText_ + "\"");
      phase_ = Phase::Results;
    }
  }
  resultsShown_ = results;
}

void LevelWatch::CheckMenu() {
  onMenu_ += engine::Time::UnscaledDeltaTime();
  if (onMenu_ < kMenuSettle) return;
  Controller* controls = game_.playerController;
  if (controls->gameObject->ActiveInHierarchy() || controls->canControl)
    report_.Break("match controls are live on the menu");
  for (engine::Button* b : game_.ingameUI->Panel->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject->ActiveInHierarchy()) report_.Break("a HUD button is live on the menu");
  }
  int expected = report_.startLevel + (report_.result == "won" ? 1 : 0);
  if (StoredLevel() != expected)
    report_.Break("stored level " + std::to_string(StoredLevel()) + " after a " + report_.result + " level " +
          std::to_string(report_.startLevel));
  report_.coins = PersistenData::Coin() - coinsAtStart_;
  phase_ = Phase::Done;
}
