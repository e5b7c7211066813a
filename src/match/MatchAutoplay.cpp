/*
 * Plays the game unattended by working out, on each Update, which screen is up and acting once it
 * has been up long enough. Update derives the screen afresh from the game's live objects, then
 * hands the weapon choice and the results to their own methods and handles the rest itself. The
 * timer onScreen_ is shared by these steps and restarts whenever the screen changes. The flag
 * resultsDecided_ links the results with the advertisement opened from them.
 */
#include "match/MatchAutoplay.h"

#include <SDL.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "match/WeaponChoiceEntry.h"
#include "services/DesktopAdOverlay.h"
#include "services/GOSO.h"
#include "services/WatchVideoContinue.h"
#include "ui/MenuUI.h"

namespace {
// lastScreen_ starts at -1, which matches none of these, so the first Update counts as a screen
// change.
enum Screen { kOther, kMenu, kChoice, kFight, kOffer, kAdvert, kResults };
}

// Injects the press and its release in one call, so the key is not left held down.
void MatchAutoplay::PressKey(int scancode) {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return;
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    input->Inject(e);
  }
}

// With a share of 0.3, a draw of 0.2 accepts and a draw of 0.5 declines; a share of 0 never
// accepts.
bool MatchAutoplay::Chance(float share) const { return engine::Random::Range(0.0f, 1.0f) < share; }

void MatchAutoplay::ChooseWeapon() {
  IngameUI* hud = game->ingameUI;
  if (hud->freeWeaponOffer->ActiveInHierarchy() && Chance(freeWeaponShare)) {
    hud->TryFreeWeaponAndStart();
    // Without an ad after all, the offer is gone and the choice stays for the next think.
    return;
  }
  // Null entries are skipped; if no id remains, play starts without a UseWeapon call.
  std::vector<int> ids;
  for (const auto& entry : hud->currentListing) {
    if (entry) ids.push_back(entry->connectWeaponID);
  }
  if (!ids.empty()) hud->UseWeapon(ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
  hud->StartPlayGame();
}

void MatchAutoplay::LeaveResults() {
  IngameUI* hud = game->ingameUI;
  if (!resultsDecided_) {
    // Set before either draw, so a declined bonus or rating is not drawn again on these results.
    resultsDecided_ = true;
    if (hud->RateDialog->ActiveInHierarchy() && Chance(rateShare)) {
      // The store page would open a browser over the run; the link is only noted.
      if (GOSO* goso = gameObject->GetScene()->FindObjectOfType<GOSO>()) goso->linkOpener = &links_;
      hud->RateNow();
    }
    if (hud->x2CoinButton->ActiveInHierarchy() && Chance(bonusShare)) {
      hud->GetMoreCoinEndgame();
      // Gives the advertisement a full thinking pause to appear before the results can be left.
      onScreen_ = 0;
      return;  // the advertisement comes up; the results are left after it
    }
  }
  resultsDecided_ = false;
  if (menuAfterResults) {
    hud->ToMenu();
  } else {
    hud->Replay();
  }
}

DesktopAdOverlay* MatchAutoplay::ShowingAd() {
  // overlaysSeen_ carries the search position from one call to the next.
  gameObject->GetScene()->CollectNewOfType(overlays_, overlaysSeen_);
  std::erase_if(overlays_, [](const engine::Ref<DesktopAdOverlay>& o) { return !o; });
  DesktopAdOverlay* showing = nullptr;
  for (const auto& o : overlays_) {
    if (!o->IsDestroyed() && o->gameObject->ActiveInHierarchy() && o->Showing()) showing = o.get();
  }
  return showing;
}

void MatchAutoplay::Update() {
  if (!game) return;
  DesktopAdOverlay* ads = ShowingAd();
  IngameUI* hud = game->ingameUI;
  int screen = kOther;
  // The advertisement is tested first because the screen that asked for it can still be active
  // underneath.
  if (ads) {
    screen = kAdvert;
  } else if (game->menuUI && game->menuUI->Panel->ActiveSelf()) {
    screen = kMenu;
  } else if (game->watchToContinue && game->watchToContinue->counting) {
    screen = kOffer;
  } else if (hud && hud->panelSelectWeapon->ActiveInHierarchy()) {
    screen = kChoice;
  } else if (hud && hud->panelPostGame->ActiveInHierarchy()) {
    screen = kResults;
  } else if (game->pickups && game->pickups->AllowSpawn()) {
    screen = kFight;
  }
  if (screen != lastScreen_) onScreen_ = 0;
  // The decision survives the advertisement, so returning from it leads to leaving the results,
  // not to asking for a second bonus.
  if (screen != kResults && screen != kAdvert) resultsDecided_ = false;
  lastScreen_ = screen;
  // Unscaled time keeps the waits running even when game time is slowed or stopped.
  onScreen_ += engine::Time::UnscaledDeltaTime();

  switch (screen) {
    case kMenu:
      if (onScreen_ >= thinkSeconds) game->menuUI->Play();
      break;
    case kChoice:
      if (onScreen_ >= thinkSeconds) {
        onScreen_ = 0;
        ChooseWeapon();
      }
      break;
    case kOffer:
      if (onScreen_ >= thinkSeconds) game->watchToContinue->WatchAdsToRevive();
      break;
    case kAdvert:
      // A 15 second advertisement with thinkSeconds at 1.5 is closed after 16.5 seconds.
      if (onScreen_ >= ads->Length() + thinkSeconds) ads->Close();
      break;
    case kResults:
      if (onScreen_ >= thinkSeconds) LeaveResults();
      break;
    case kFight:
      sinceKey_ += engine::Time::DeltaTime();
      if (game->developerKeys && sinceKey_ >= developerKeyEvery) {
        sinceKey_ = 0;
        PressKey(SDL_SCANCODE_H);
      }
      break;
    default:
      break;
  }
}
