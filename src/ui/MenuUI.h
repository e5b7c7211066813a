#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "ui/GameUI.h"

class CoinShop;
class DailyMissionUI;
class DailyRewardUI;
class MenuScreen;
class OfferPanel;
class OptionsUI;
class QuitDialog;
class ShopCoinUI;
class ShopItemUI;
namespace engine {
class FocusScope;
class GameObject;
class Label;
class Transform;
class TweenPosition;
class TweenScale;
class UILayout;
}  // namespace engine

// The main menu over the live demo fight: the title, the level to be played and Play, the
// buttons to the shop, the coin shop, the missions (with their "ready" marker) and the options
// down the left, the two bundles (while not bought) and, on the desktop, Quit down the right.
// Back closes the screen on top first, then asks before quitting.
class MenuUI : public GameUI {
 public:
  // Builds the menu under `uiRoot`; the panel starts hidden. The screens it opens are set after.
  static MenuUI* Create(engine::UILayout& layout, engine::Transform* uiRoot, bool desktop);

  engine::Label* lbLevelOutMenu = nullptr;
  engine::GameObject* outmenu = nullptr;  // the menu's buttons
  engine::FocusScope* scope = nullptr;
  engine::GameObject* missionMarker = nullptr;
  engine::GameObject* btnStarterPack = nullptr;
  engine::GameObject* btnSpecialOffer = nullptr;
  engine::TweenPosition* CoinTween = nullptr;  // the coin counter's entrance, when it has one
  std::vector<engine::TweenPosition*> MenuButtonTween;  // the side buttons, in entrance order
  std::vector<float> MenuButtonSlide;                   // how far each slides in from: x units
  std::vector<engine::Vector3> MenuButtonHome;          // where each comes to rest
  // The right column's slots with their index in the lists above: the bundles' buttons go when
  // bought, and the column closes up behind them.
  std::vector<std::pair<engine::GameObject*, size_t>> rightColumn;
  engine::TweenScale* PlayButtonTween = nullptr;

  ShopItemUI* shopItem = nullptr;
  ShopCoinUI* shopCoin = nullptr;
  OptionsUI* options = nullptr;
  DailyMissionUI* achievements = nullptr;
  DailyRewardUI* dailyReward = nullptr;
  OfferPanel* StarterPack = nullptr;
  OfferPanel* SpecialOffer = nullptr;
  QuitDialog* quitDialog = nullptr;
  CoinShop* coinShop = nullptr;

  // Play was pressed; the director starts quick play.
  engine::Event<> OnPlay;
  // Versus was pressed; its join screen opens.
  engine::Event<> OnVersus;

  void Play();
  void Versus();
  void PlayGame() { Play(); }
  void OpenShop();
  void OpenCoinShop();
  void ShowOptions();
  void ShowDailyMission();
  void ShowStarterPack();
  void ShowSpecialOffer();
  void OffStarterPack();
  void OffSpecialOffer();
  void AskQuit();
  void ShowLevel(int level);
  // The entrance: the side buttons slide in one after another, then Play pops up (after a
  // second's wait on the game's first menu, which also offers the daily reward when it is due).
  void ShowMenuButtons(bool start);
  // Every screen that can be open over the menu.
  std::vector<MenuScreen*> Screens() const;
  // The screen on top, or null on the bare menu.
  MenuScreen* TopScreen() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Coroutine ShowBtns(bool start);
  void Open(MenuScreen* screen);
  void HideBoughtBundles();

  engine::CoroutineHandle entrance_;
  engine::EventToken granted_, back_;
  int level_ = 0;
};
