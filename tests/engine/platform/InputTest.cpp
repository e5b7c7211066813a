#include <gtest/gtest.h>

#include <SDL.h>

#include "support/SceneFixture.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"

namespace {

using engine::ActionMap;

class InputTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
  }
  void TearDown() override {
    scene.reset();
    input.reset();
    SceneFixture::TearDown();
  }
  void Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    input->Inject(e);
  }
  void PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    input->Inject(e);
  }
  void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    input->Inject(e);
  }
  const ActionMap& Actions() const { return input->Actions(); }
  std::unique_ptr<engine::InputSystem> input;
};

TEST_F(InputTest, MoveAxisFromKeysAndSticks) {
  struct Case {
    std::vector<SDL_Scancode> keys;
    Sint16 stick;
    float expected;
  };
  const Case cases[] = {
      {{}, 0, 0.0f},
      {{SDL_SCANCODE_RIGHT}, 0, 1.0f},
      {{SDL_SCANCODE_A}, 0, -1.0f},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0.0f},  // opposite keys cancel
      {{}, 32767, 1.0f},
      {{}, -16384, -0.412f},  // half way, past the dead zone, rescaled
      {{}, 3000, 0.0f},       // inside the dead zone
      {{SDL_SCANCODE_LEFT}, 16384, -1.0f},  // the strongest binding wins
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.keys) Key(k, true);
    PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.stick);
    Frames(1);
    EXPECT_NEAR(Actions().Axis(ActionMap::kMove), c.expected, 0.01f) << "stick " << c.stick;
    for (SDL_Scancode k : c.keys) Key(k, false);
    PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(1);
  }
}

TEST_F(InputTest, ButtonsArePressedHeldAndReleased) {
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  EXPECT_TRUE(Actions().Pressed(ActionMap::kJump));
  EXPECT_TRUE(Actions().Held(ActionMap::kJump));
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
  repeat.key.repeat = 1;
  input->Inject(repeat);
  Frames(1);
  EXPECT_FALSE(Actions().Pressed(ActionMap::kJump));  // key repeat is not a new press
  EXPECT_TRUE(Actions().Held(ActionMap::kJump));
  Key(SDL_SCANCODE_SPACE, false);
  Frames(1);
  EXPECT_TRUE(Actions().Released(ActionMap::kJump));
  EXPECT_FALSE(Actions().Held(ActionMap::kJump));
  // A tap that starts and ends between two frames still counts.
  PadButton(1, SDL_CONTROLLER_BUTTON_START, true);
  PadButton(1, SDL_CONTROLLER_BUTTON_START, false);
  Frames(1);
  EXPECT_TRUE(Actions().Pressed(ActionMap::kPause));
  EXPECT_TRUE(Actions().Released(ActionMap::kPause));
  Frames(1);
  EXPECT_FALSE(Actions().Pressed(ActionMap::kPause));
}

TEST_F(InputTest, AttackIsHeldWhileATriggerIsDown) {
  PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  Frames(3);
  EXPECT_TRUE(Actions().Held(ActionMap::kAttack));
  PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000);
  Frames(1);
  EXPECT_FALSE(Actions().Held(ActionMap::kAttack));
  for (auto [key, action] : {std::pair{SDL_SCANCODE_1, ActionMap::kPowerUp1}, {SDL_SCANCODE_2, ActionMap::kPowerUp2},
                             {SDL_SCANCODE_3, ActionMap::kPowerUp3}}) {
    Key(key, true);
    Frames(1);
    EXPECT_TRUE(Actions().Pressed(action)) << action;
    Key(key, false);
  }
}

TEST_F(InputTest, FullscreenChordIsNotAKeyPress) {
  int toggles = 0;
  input->onToggleFullscreen.Subscribe([&] { ++toggles; });
  Key(SDL_SCANCODE_F11, true);
  Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  Key(SDL_SCANCODE_RETURN, true);
  Frames(1);
  EXPECT_EQ(toggles, 2);
  EXPECT_TRUE(input->GetKey(SDL_SCANCODE_RETURN));
  EXPECT_FALSE(input->GetKey(SDL_SCANCODE_F11));
}

// Losing focus or going to the background pauses once and commits the store at once, with
// keys released so nothing stays held while the game is away.
TEST_F(InputTest, LifecycleEventsPauseAndCommitTheStore) {
  std::vector<engine::PauseReason> pauses;
  int resumes = 0;
  input->Lifecycle().onPause.Subscribe([&](engine::PauseReason r) { pauses.push_back(r); });
  input->Lifecycle().onResume.Subscribe([&] { ++resumes; });
  Key(SDL_SCANCODE_D, true);
  Frames(1);
  engine::Prefs::SetInt("coins", 5);
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    input->Inject(e);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  int64_t commits = engine::Prefs::CommitCount();
  input->BeginFrame();
  EXPECT_FALSE(engine::Prefs::HasPendingChanges());
  EXPECT_GT(engine::Prefs::CommitCount(), commits);
  EXPECT_EQ(pauses, std::vector<engine::PauseReason>{engine::PauseReason::FocusLost});
  EXPECT_FLOAT_EQ(Actions().Axis(ActionMap::kMove), 0.0f);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  input->BeginFrame();
  EXPECT_EQ(resumes, 1);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  input->Inject(bg);
  input->BeginFrame();
  EXPECT_EQ(pauses.back(), engine::PauseReason::Background);
}

// Mobile systems announce the background through the event watch, possibly before the queue
// is read; on the main thread the pause happens inside the push.
TEST_F(InputTest, EventWatchPausesAsTheEventIsPushed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  int pauses = 0;
  input->Lifecycle().onPause.Subscribe([&](engine::PauseReason) { ++pauses; });
  input->Lifecycle().InstallWatch();
  engine::Prefs::SetInt("reward", 1);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&bg);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(engine::Prefs::HasPendingChanges());
  input->Lifecycle().RemoveWatch();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
