/*
 * Turns a wish to press a button into real SDL finger events. A caller gets a button from Find,
 * asks Spot for a pixel where a touch would reach it, then sends Down and later Up at that pixel.
 * Nothing is kept between calls, so the caller must space and pair the two halves.
 */
#include "PilotHands.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIRoot.h"

namespace {
// Press and release carry the same ids, which is what makes them one finger's tap.
constexpr SDL_TouchID kTouchDevice = 1;
constexpr SDL_FingerID kFinger = 7;

void Finger(Uint32 type, engine::Vector2 screen) {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return;
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kTouchDevice;
  e.tfinger.fingerId = kFinger;
  // SDL reports fingers as 0..1 of the window from its top left.
  e.tfinger.x = screen.x / static_cast<float>(engine::Screen::Width());
  // Screen pixels count up from the bottom: on a 600 pixel high window, y = 150 is sent as 0.75.
  e.tfinger.y = 1.0f - screen.y / static_cast<float>(engine::Screen::Height());
  input->Inject(e);
}
}  // namespace

engine::Button* PilotHands::Find(engine::GameObject* under, const std::string& name) {
  if (!under || !under->ActiveInHierarchy()) return nullptr;
  for (engine::Button* b : under->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject->name == name && b->IsEnabled()) return b;
  }
  return nullptr;
}

std::optional<engine::Vector2> PilotHands::Spot(engine::Button* button) {
  if (!button || !button->gameObject->ActiveInHierarchy() || !button->ColliderEnabled() || !button->TakesTouches())
    return std::nullopt;
  engine::UIRoot* root = button->Root();
  if (!root) return std::nullopt;
  engine::Widget::Rect r = button->RootRect();
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  engine::Vector2 at = root->RootToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  if (at.x < 0 || at.y < 0 || at.x >= engine::Screen::Width() || at.y >= engine::Screen::Height()) return std::nullopt;
  // Something drawn over the middle wins the hit test, and the button then has no spot.
  if (root->HitTest(at) != button) return std::nullopt;
  return at;
}

engine::Button* PilotHands::At(engine::GameObject* anyUi, engine::Vector2 screen) {
  engine::UIRoot* root = anyUi ? anyUi->GetComponentInParent<engine::UIRoot>() : nullptr;
  return root ? dynamic_cast<engine::Button*>(root->HitTest(screen)) : nullptr;
}

void PilotHands::Down(engine::Vector2 screen) { Finger(SDL_FINGERDOWN, screen); }

void PilotHands::Up(engine::Vector2 screen) { Finger(SDL_FINGERUP, screen); }
