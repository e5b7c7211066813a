#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "character/StickmanLayers.h"
#include "engine/math/Color.h"
#include "progression/PowerUpType.h"
#include "ui/GameUI.h"

class Controller;
namespace engine {
class Button;
class Label;
class TweenAlpha;
class TweenScale;
class UILayout;
class UISprite;
class Transform;
}  // namespace engine

// The HUD of a match: the pre-game layer, the in-play layer (big centre text, level, progress,
// power-up counters, one marker per stickman slot, pause) and the results layer.
class IngameUI : public GameUI {
 public:
  // Builds the HUD's widgets under `uiRoot`; the panel starts hidden.
  // `controls`: the player's, which the power-up buttons use.
  static IngameUI* Create(engine::UILayout& layout, engine::Transform* uiRoot, Controller* controls);

  // What the player asked for on the HUD; the director answers.
  engine::Event<> OnStartPlay;
  engine::Event<bool> OnPauseChanged;  // true: paused
  engine::Event<> OnReplay;
  engine::Event<> OnToMenu;

  Controller* controls = nullptr;
  engine::GameObject* panelPregame = nullptr;
  engine::GameObject* panelInplay = nullptr;
  engine::GameObject* panelPostGame = nullptr;
  engine::GameObject* panelPause = nullptr;
  engine::Label* lbCLevel = nullptr;
  engine::Label* lbTime = nullptr;
  engine::TweenAlpha* lbTimeFade = nullptr;
  engine::TweenScale* lbTimeScale = nullptr;
  engine::UISprite* sprLevelProgress = nullptr;
  std::array<engine::UISprite*, StickmanLayers::kSlots> sprHealthBar{};
  std::array<engine::Label*, StickmanLayers::kSlots> lbName{};
  std::array<engine::Label*, kPowerUpTypeCount> lbPowerUpCount{};  // heal, immortal, freeze
  std::array<engine::Button*, kPowerUpTypeCount> btPowerUp{};      // the same order
  engine::Label* lbWinOrLose = nullptr;
  engine::Label* lbMissionLevel = nullptr;

  void ShowPreGame();
  void StartPlayGame();
  void ShowInplay();
  void ShowTime(const std::string& text, float duration);
  void ShowProgress(float amount, float total);
  void ShowPlayingInfo(int level);
  void ShowPowerUpCount();
  void ShowPostGame(int level, bool win);
  void Replay();
  void ToMenu();
  void TogglePause();
  bool IsPaused() const;
  // Escape, the gamepad's Start and Android's Back toggle the pause while a match is shown.
  void Update() override;
  // Colours slot i's marker: the bar at `barAlpha`, the name as given.
  void ColorSlot(int slot, const engine::Color& color, float barAlpha);
  // Slot i's bar shows that stickman's share of its health (0 when dead).
  void ShowSlotHealth(int slot, float share);

 private:
  void ShowOnly(engine::GameObject* panel);
};
