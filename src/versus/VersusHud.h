#pragma once

#include <array>

#include "character/StickmanLayers.h"
#include "engine/math/Color.h"
#include "ui/GameUI.h"
#include "versus/VersusDirector.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// What versus shows over the fight: a bar per fighter with its mark ("P1" … "P4") in its colour,
// its health and its round wins; the round and the countdown; the banner between rounds; the
// pause panel (who paused), the panel for a pad pulled out; and the results with Rematch and
// Menu. No coins, power-ups, revival offers or advertisements.
class VersusHud : public GameUI {
 public:
  static VersusHud* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  VersusDirector* director = nullptr;  // scene; the buttons' answers

  engine::GameObject* panelInplay = nullptr;
  engine::GameObject* panelBanner = nullptr;
  engine::GameObject* panelPause = nullptr;
  engine::GameObject* panelReconnect = nullptr;
  engine::GameObject* panelResults = nullptr;
  std::array<engine::GameObject*, StickmanLayers::kSlots> slotGroup{};
  std::array<engine::UISprite*, StickmanLayers::kSlots> healthBar{};
  std::array<engine::Label*, StickmanLayers::kSlots> slotMark{}, slotWins{};
  std::array<engine::Label*, StickmanLayers::kSlots> resultLine{};
  engine::Label* lbRound = nullptr;
  engine::Label* lbCentre = nullptr;
  engine::Label* lbBanner = nullptr;
  engine::Label* lbBannerScore = nullptr;
  engine::Label* lbPausedBy = nullptr;
  engine::Label* lbReconnect = nullptr;
  engine::Label* lbWinner = nullptr;
  engine::Button* btResume = nullptr;
  engine::Button* btContinue = nullptr;
  engine::Button* btRematch = nullptr;
  engine::Button* btMenu = nullptr;

  // "P1" … "P4".
  static std::string Mark(int slot);

  void Show(const VersusDirector::Setup& setup, const std::array<engine::Color, StickmanLayers::kSlots>& colors);
  void ShowRound(int round, const VersusScore& score);
  void Announce(const std::string& text);
  void ShowHealth(int slot, float share);
  void ShowBanner(int winner, const VersusScore& score, const VersusDirector::Setup& setup);
  void HideBanner();
  void ShowPause(int bySlot);
  void ShowReconnect(int slot);
  void HidePause();
  void ShowResults(const VersusScore& score, const VersusDirector::Setup& setup);

 private:
  void ShowWins(const VersusScore& score);
  std::string ScoreLine(const VersusScore& score) const;
  std::array<engine::Color, StickmanLayers::kSlots> colors_{};
  std::array<bool, StickmanLayers::kSlots> present_{};
};
