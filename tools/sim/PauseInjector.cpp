#include "PauseInjector.h"

#include <SDL.h>

#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "services/AdService.h"
#include "services/WatchVideoContinue.h"

namespace {
constexpr double kMomentChance = 0.5;    // of pausing when a delicate moment begins
constexpr double kFrameChance = 1.0 / 400;  // of pausing in any other frame of play
constexpr int kMinHold = 5, kMaxHold = 150;  // frames a pause lasts
}  // namespace

PauseInjector::PauseInjector(Game& game, engine::InputSystem& input, uint64_t seed, LevelReport& report)
    : game_(game), input_(input), report_(report), random_(seed ^ 0x9e3779b97f4a7c15ull) {
  overlayToken_ = AdService::AdOverlayChanged.Subscribe([this](bool) { ++overlayChanges_; });
}

PauseInjector::~PauseInjector() { AdService::AdOverlayChanged.Unsubscribe(overlayToken_); }

// The pause control is there while the in-play HUD is up (fight, countdown, wave change, ending,
// offer, and advertisements over them).
bool PauseInjector::InPlay() const {
  return game_.ingameUI->Panel->ActiveSelf() && game_.ingameUI->panelInplay->ActiveSelf();
}

std::string PauseInjector::Moment() const {
  if (AdService::AdOverlayShowing()) return "advertisement";
  if (game_.watchToContinue->counting) return "offer";
  if (game_.LevelEnded()) return "ending";
  if (game_.ChangingWave()) return "wave change";
  const std::string& text = game_.ingameUI->lbTime->text;
  if (text == "3" || text == "2" || text == "1" || text == "Fight!") return "countdown " + text;
  return "fight";
}

PauseInjector::Snapshot PauseInjector::Take() const {
  const auto& player = game_.Players()[0];
  return {engine::Time::TimeScale(), engine::Time::FixedDeltaTime(), game_.playerController->gameObject->ActiveSelf(),
          player && player->isAlive};
}

void PauseInjector::PressEscape() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    input_.Inject(e);
  }
}

void PauseInjector::BeforeFrame() {
  if (paused_ && !InPlay()) {
    // The level was left from the pause panel: nothing to resume.
    if (focusLost_) input_.Lifecycle().Resume();
    focusLost_ = paused_ = false;
    return;
  }
  if (paused_) {
    if (--framesLeft_ > 0) return;
    if (focusLost_) input_.Lifecycle().Resume();
    focusLost_ = false;
    paused_ = false;
    if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
      PressEscape();  // takes hold in this frame's update
      resuming_ = true;
    } else {
      game_.ingameUI->TogglePause();  // the panel's Resume button, at once
      CheckResumed(true);
    }
    return;
  }
  if (!InPlay() || game_.ingameUI->IsPaused()) {
    lastMoment_.clear();
    return;
  }
  std::string moment = Moment();
  double chance = moment != lastMoment_ ? kMomentChance : kFrameChance;
  lastMoment_ = moment;
  if (std::uniform_real_distribution<double>(0, 1)(random_) >= chance) return;
  before_ = Take();
  overlayChanges_ = 0;
  auto method = static_cast<Method>(std::uniform_int_distribution<int>(0, 2)(random_));
  switch (method) {
    case Method::Escape:
      PressEscape();
      break;
    case Method::Button:
      game_.ingameUI->TogglePause();
      break;
    case Method::FocusLoss:
      input_.Lifecycle().Pause(engine::PauseReason::FocusLost);
      focusLost_ = true;
      break;
  }
  pausing_ = true;
}

void PauseInjector::AfterFrame() {
  if (pausing_) {
    pausing_ = false;
    if (!game_.ingameUI->IsPaused() || !game_.IsPaused()) {
      // The HUD changed screens under the press (the results came up): nothing was paused.
      if (focusLost_) input_.Lifecycle().Resume();
      focusLost_ = false;
      return;
    }
    ++report_.pauses[lastMoment_.rfind("countdown", 0) == 0 ? "countdown" : lastMoment_];
    paused_ = true;
    heldAt_ = engine::Time::TimeAsDouble();
    heldStep_ = engine::Time::FixedDeltaTime();
    heldAlive_ = Take().playerAlive;
    framesLeft_ = std::uniform_int_distribution<int>(kMinHold, kMaxHold)(random_);
    return;
  }
  if (paused_ && InPlay()) {
    if (engine::Time::TimeAsDouble() != heldAt_ || engine::Time::TimeScale() != 0.0f ||
        (overlayChanges_ == 0 && engine::Time::FixedDeltaTime() != heldStep_))
      report_.Break("game time ran during a pause (" + lastMoment_ + ")");
    Controller* c = game_.playerController;
    if (c->gameObject->ActiveSelf() || c->canControl)
      report_.Break("controls were live during a pause (" + lastMoment_ + ")");
    return;
  }
  if (!resuming_) return;
  resuming_ = false;
  // Only the frame's update ran (a paused frame has no physics steps); a wave change's
  // slow-motion second that ran out in it has moved on, as it should.
  CheckResumed(engine::Time::FixedDeltaTime() == before_.fixedStep);
}

void PauseInjector::CheckResumed(bool compare) {
  if (game_.IsPaused() || game_.ingameUI->IsPaused()) {
    report_.Break("resuming did not resume (" + lastMoment_ + ")");
    return;
  }
  // An advertisement that opened or closed meanwhile (and what it paid) changes what should run.
  // Escape takes hold in the frame's update, after its physics steps: a wave change that began
  // or ended in those steps, or a death in them, is what was running when the pause took hold.
  bool changedAtPress = heldStep_ != before_.fixedStep || heldAlive_ != before_.playerAlive;
  // The frame that resumed with Escape ran game time: a moment that ran out in it (a death's
  // offer delay ending the level, a countdown step) has moved on, as it should.
  bool movedOn = Moment() != lastMoment_;
  if (!compare || overlayChanges_ != 0 || changedAtPress || movedOn) return;
  Snapshot now = Take();
  if (now.timeScale != before_.timeScale || now.fixedStep != before_.fixedStep)
    report_.Break("resuming did not restore the time scale and step (" + lastMoment_ + ")");
  if (now.controlsShown != before_.controlsShown)
    report_.Break("resuming changed whether the controls show (" + lastMoment_ + ")");
}
