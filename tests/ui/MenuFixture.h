#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "progression/PersistenData.h"
#include "services/AdService.h"
#include "services/PurchaseService.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAdProvider.h"
#include "support/ScriptedStoreProvider.h"
#include "match/IngameUI.h"
#include "ui/DailyRewardUI.h"
#include "ui/MenuScreen.h"
#include "ui/MenuUI.h"
#include "support/InputEvents.h"

// The whole game on its menu, with ads and a store that do what the test says, and a player's
// hands: taps on buttons where they are drawn, keys and a gamepad.
class MenuFixture : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    AdService::SetProvider(&ads);
    PurchaseService::SetProvider(&store);
    Frames(2);
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    AdService::SetProvider(nullptr);
    PurchaseService::SetProvider(nullptr);
  }

  MenuUI* Menu() const { return game->menuUI; }
  engine::UIRoot* Root() const { return scene->FindObjectOfType<engine::UIRoot>(); }

  // The active button called `name` under `under` (the whole UI when null).
  engine::Button* Find(const std::string& name, engine::GameObject* under = nullptr) const {
    engine::GameObject* top = under ? under : Root()->gameObject;
    for (engine::Button* b : top->GetComponentsInChildren<engine::Button>()) {
      if (b->gameObject->name == name) return b;
    }
    return nullptr;
  }
  // A finger tap on the middle of a button, as the UI root sees touches.
  void Tap(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    engine::Widget::Rect r = b->RootRect();
    engine::Vector2 at = Root()->RootToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 3;
      e.tfinger.x = at.x / static_cast<float>(engine::Screen::Width());
      e.tfinger.y = 1.0f - at.y / static_cast<float>(engine::Screen::Height());
      input->Inject(e);
      Frames(1);
    }
  }
  void Tap(const std::string& name, engine::GameObject* under = nullptr) {
    engine::Button* b = Find(name, under);
    ASSERT_NE(b, nullptr) << "no button " << name << " on screen";
    Tap(b);
  }
  void Key(SDL_Scancode key) {
    for (const SDL_Event& e : testing_support::KeyStroke(key)) {
      input->Inject(e);
      Frames(1);
    }
  }
  void Pad(SDL_GameControllerButton button) {
    for (const SDL_Event& e : testing_support::PadPress(button, 4)) {
      input->Inject(e);
      Frames(1);
    }
  }
  // Puts away the daily reward that greets the first start, as a player closing it would.
  void CloseReward() {
    if (Menu()->dailyReward->IsOpen()) Key(SDL_SCANCODE_ESCAPE);
    Seconds(1.0f);
  }
  // Play, then past the pre-game weapon choice (it shows only to a player who owns a weapon),
  // keeping the weapon it has marked.
  void PlayFromMenu() {
    Menu()->Play();
    if (game->ingameUI->panelSelectWeapon->ActiveInHierarchy()) game->ingameUI->StartPlayGame();
  }
  // The name of the button holding the keys' focus, or "none".
  std::string Focused() const {
    engine::FocusScope* scope = engine::FocusScope::Leading();
    engine::Button* b = scope ? scope->focused.get() : nullptr;
    return b ? b->gameObject->name : "none";
  }
  bool MenuButtonsShown() const { return Menu()->Panel->ActiveSelf() && Menu()->outmenu->ActiveSelf(); }
  static std::string Text(engine::Label* l) { return l ? l->text : "<no label>"; }

  ScriptedAdProvider ads;
  ScriptedStoreProvider store;
};
