#pragma once

#include <SDL.h>

#include "support/SceneFixture.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRoot.h"

// A UI root over an input system that tests feed with SDL events; the screen is 1280 x 720
// unless a test changes it, so reference units are pixels.
class UiFixture : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
    root = scene->CreateObject("UI Root")->AddComponent<engine::UIRoot>();
  }
  void TearDown() override {
    scene.reset();
    input.reset();
    SceneFixture::TearDown();
  }

  engine::Button* MakeButton(const char* name, engine::Vector2 at, engine::Vector2 size, int depth = 0,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* go = scene->CreateObject(name, parent ? parent : root->transform);
    go->transform.SetLocalPosition(engine::Vector3(at.x, at.y, 0));
    auto* b = go->AddComponent<engine::Button>();
    b->size = size;
    b->depth = depth;
    return b;
  }

  // A finger event at a point in screen pixels from the top-left, delivered at the next frame.
  void Finger(Uint32 type, SDL_FingerID finger, float px, float py) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px / engine::Screen::Width();
    e.tfinger.y = py / engine::Screen::Height();
    input->Inject(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    input->Inject(e);
  }

  std::unique_ptr<engine::InputSystem> input;
  engine::UIRoot* root = nullptr;
};
