#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/StickmanLayers.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "progression/PowerUpType.h"
#include "ui/GameUI.h"

class CharacterInformation;
class Controller;
class GOSO;
class LevelReward;
class RewardedAdRequest;
class Weapon;
class WeaponChoiceEntry;
namespace engine {
class Button;
class Grid;
class Label;
class ScrollView;
class Tweener;
class TweenAlpha;
class TweenScale;
class UILayout;
class UISprite;
class Transform;
}  // namespace engine

// The HUD of a match: the pre-game layer (the weapon choice and a free weapon trial), the in-play
// layer (big centre text, level, progress, power-up counters, one marker per stickman slot,
// pause) and the results layer, which shows what the level's reward paid and offers its bonus for
// an ad. The HUD reckons and pays nothing itself: it asks the level's reward, which the director
// hands it with the weapon pool.
class IngameUI : public GameUI {
 public:
  // Builds the HUD's widgets under `uiRoot`; the panel starts hidden.
  // `controls`: the player's, which the power-up buttons use.
  static IngameUI* Create(engine::UILayout& layout, engine::Transform* uiRoot, Controller* controls);
  IngameUI();
  ~IngameUI() override;

  // What the player asked for on the HUD; the director answers.
  engine::Event<> OnStartPlay;
  engine::Event<bool> OnPauseChanged;  // true: paused
  engine::Event<> OnReplay;
  engine::Event<> OnToMenu;
  // The weapon trial's pick for the coming fight: an id, or -1 for none.
  engine::Event<int> OnFreeWeaponChosen;

  LevelReward* levelReward = nullptr;  // handed by the director; null in a mode that pays nothing
  std::vector<int> weaponPool;         // ids of the weapons that drop in a match, handed by the director

  Controller* controls = nullptr;
  engine::GameObject* panelPregame = nullptr;
  engine::GameObject* panelInplay = nullptr;
  engine::GameObject* panelPostGame = nullptr;
  engine::GameObject* panelPause = nullptr;
  engine::GameObject* panelSelectWeapon = nullptr;
  engine::TweenScale* selectWeaponTweener = nullptr;
  engine::ScrollView* scrView = nullptr;
  engine::Grid* grid = nullptr;
  std::vector<engine::Ref<WeaponChoiceEntry>> currentListing;
  engine::GameObject* freeWeaponOffer = nullptr;  // the trial's icon, line and button
  engine::UISprite* sprWeapon = nullptr;
  engine::Label* lbFreeWeapon = nullptr;
  const Weapon* showingFreeWeapon = nullptr;

  engine::Label* lbCLevel = nullptr;
  engine::Label* lbTime = nullptr;
  engine::TweenAlpha* lbTimeFade = nullptr;
  engine::TweenScale* lbTimeScale = nullptr;
  engine::UISprite* sprLevelProgress = nullptr;
  std::array<engine::UISprite*, StickmanLayers::kSlots> sprHealthBar{};
  std::array<engine::Label*, StickmanLayers::kSlots> lbName{};
  std::array<engine::UISprite*, StickmanLayers::kSlots> sprSlotMark{};  // the slot's number
  std::array<engine::Label*, kPowerUpTypeCount> lbPowerUpCount{};  // heal, immortal, freeze
  std::array<engine::Button*, kPowerUpTypeCount> btPowerUp{};      // the same order
  engine::Grid* gridPowerUps = nullptr;  // the row of power-up buttons, closed up when one hides

  engine::Label* lbWinOrLose = nullptr;
  engine::Label* lbDeathCause = nullptr;  // under the title of a lost level
  engine::Label* lbMissionLevel = nullptr;
  engine::Label* lbMissionKill = nullptr;
  engine::Label* lbMissionDamage = nullptr;
  engine::Label* lbMissionHeadshot = nullptr;
  engine::Label* lbLevelCoin = nullptr;
  engine::Label* lbKillCoin = nullptr;
  engine::Label* lbDamageCoin = nullptr;
  engine::Label* lbHeadShotCoin = nullptr;
  engine::Label* lbTotalCoin = nullptr;
  engine::GameObject* x2CoinButton = nullptr;
  engine::Label* lbCoinVideo = nullptr;
  engine::Label* lbGetMulti = nullptr;
  engine::Grid* gridBtn = nullptr;
  engine::GameObject* RateDialog = nullptr;
  std::vector<engine::Tweener*> tweenItems;  // the results' entrance

  void ShowPreGame();
  void ShowSelectWeapon();
  void UseWeapon(int weaponID);
  void StartPlayGame();
  // The trial's button: a rewarded ad, then the level with the offered weapon in hand.
  void TryFreeWeaponAndStart();
  void ShowInplay();
  void ShowTime(const std::string& text, float duration);
  void ShowProgress(float amount, float total);
  void ShowPlayingInfo(int level);
  void ShowPowerUpCount();
  // `cause`: what killed the player, in words (empty: none shown).
  void ShowPostGame(int level, bool win, const std::string& cause = "");
  // The bonus button: a rewarded ad that pays the level's coins times the multiplier again.
  void GetMoreCoinEndgame();
  void Replay();
  void ToMenu();
  void RateNow();
  void ShareGame();
  void TogglePause();
  bool IsPaused() const;
  // 1 while the rewarded ad asked for the bonus is on its way; an ad that ends unwatched clears it.
  int indexads() const;
  static int PlayerRate();
  // Escape, the gamepad's Start and Android's Back toggle the pause while a match is shown.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // Colours slot i's marker: the bar at `barAlpha`, the name as given.
  void ColorSlot(int slot, const engine::Color& color, float barAlpha);
  // Slot i's bar shows that stickman's share of its health (0 when dead).
  void ShowSlotHealth(int slot, float share);
  // Slot i's number and name are drawn `deadAlpha` opaque while that stickman is dead.
  void ShowSlotAlive(int slot, bool alive, float deadAlpha);

 private:
  void ShowOnly(engine::GameObject* panel);
  bool LoadOwnedWeaponList();
  void ResetPositionList();
  void ClearList();
  void ShowTryFreeWeapon();
  void ShowGameStats(const CharacterInformation* info, int level, bool win);
  void ShowBonusOffer();
  void PayBonus();
  void StartFreeWeapon();
  GOSO* Services() const;

  std::unique_ptr<RewardedAdRequest> bonusAd_, freeWeaponAd_;
};
