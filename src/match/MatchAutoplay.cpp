#include "match/MatchAutoplay.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "services/DesktopAdOverlay.h"
#include "services/WatchVideoContinue.h"
#include "ui/MenuUI.h"

namespace {
enum Screen { kOther, kMenu, kFight, kOffer, kAdvert, kResults };
}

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

void MatchAutoplay::Update() {
  if (!game) return;
  DesktopAdOverlay* ads = nullptr;
  for (DesktopAdOverlay* o : gameObject->GetScene()->FindObjectsOfType<DesktopAdOverlay>()) {
    if (o->Showing()) ads = o;
  }
  int screen = kOther;
  if (ads) {
    screen = kAdvert;
  } else if (game->menuUI && game->menuUI->Panel->ActiveSelf()) {
    screen = kMenu;
  } else if (game->watchToContinue && game->watchToContinue->counting) {
    screen = kOffer;
  } else if (game->ingameUI && game->ingameUI->panelPostGame->ActiveInHierarchy()) {
    screen = kResults;
  } else if (game->pickups && game->pickups->AllowSpawn()) {
    screen = kFight;
  }
  if (screen != lastScreen_) onScreen_ = 0;
  lastScreen_ = screen;
  onScreen_ += engine::Time::UnscaledDeltaTime();

  switch (screen) {
    case kMenu:
      if (onScreen_ >= thinkSeconds) game->menuUI->Play();
      break;
    case kOffer:
      if (onScreen_ >= thinkSeconds) game->watchToContinue->WatchAdsToRevive();
      break;
    case kAdvert:
      if (onScreen_ >= ads->Length() + thinkSeconds) ads->Close();
      break;
    case kResults:
      if (onScreen_ < thinkSeconds) break;
      if (menuAfterResults) {
        game->ingameUI->ToMenu();
      } else {
        game->ingameUI->Replay();
      }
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
