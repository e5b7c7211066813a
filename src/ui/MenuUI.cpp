#include "ui/MenuUI.h"

#include "art/Palette.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UILayout.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kTitle{0, 220};
constexpr Vector2 kLevel{0, 120};
constexpr Vector2 kPlayButton{0, -40};
constexpr Vector2 kPlaySize{320, 120};

}  // namespace

MenuUI* MenuUI::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* panel = layout.Node("Menu", {0, 0}, uiRoot);
  auto* menu = panel->AddComponent<MenuUI>();
  menu->Panel = panel;
  engine::Transform* root = &panel->transform;

  layout.Text({"Title", "TUMBRA", kTitle, 120, Palette::Cream, engine::Label::Alignment::Center, 1, true, true}, root);
  engine::Label* level =
      layout.Text({"Level", "Level 1", kLevel, 44, Palette::Cream, engine::Label::Alignment::Center, 1, true, true}, root);
  engine::Button* play = layout.MakeButton({"Play", "bt", kPlayButton, kPlaySize, "PLAY", 56, 2}, root);
  play->onClick.Subscribe([menu](const engine::TouchEvent&) { menu->Play(); });
  auto* pop = play->gameObject->AddComponent<engine::TweenScale>();
  pop->from = {0.6f, 0.6f, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.35f;
  pop->ignoreTimeScale = true;
  pop->curve = engine::Curve({{0, 0, 0, 3.2f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});

  menu->lbLevelOutMenu = level;
  menu->PlayButtonTween = pop;
  panel->SetActive(false);
  return menu;
}

void MenuUI::Play() { OnPlay.Raise(); }

void MenuUI::ShowLevel(int level) {
  if (lbLevelOutMenu) lbLevelOutMenu->SetText("Level " + std::to_string(level + 1));
}

void MenuUI::ShowMenuButtons(bool start) {
  // A second entrance replaces the first, which must not act later.
  StopCoroutine(entrance_);
  entrance_ = StartCoroutine(ShowBtns(start));
}

engine::Coroutine MenuUI::ShowBtns(bool start) {
  if (CoinTween) {
    CoinTween->ResetToBeginning();
    CoinTween->PlayForward();
  }
  for (engine::TweenPosition* t : MenuButtonTween) {
    Vector3 here = t->transform->LocalPosition();
    t->from = here - Vector3{122, 0, 0};
    t->to = here;
    t->duration = 0.5f;
    t->ResetToBeginning();
  }
  if (PlayButtonTween) PlayButtonTween->ResetToBeginning();
  if (start) co_await engine::WaitForSecondsRealtime{1};
  for (engine::TweenPosition* t : MenuButtonTween) {
    co_await engine::WaitForSecondsRealtime{0.1f};
    t->PlayForward();
  }
  co_await engine::WaitForSecondsRealtime{0.1f};
  if (PlayButtonTween) PlayButtonTween->PlayForward();
}
