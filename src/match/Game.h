#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "match/GameplayMode.h"
#include "match/QuickplayMode.h"

class BackgroundView;
class BackpackUI;
class CharacterInformation;
class Controller;
class DailyMissionController;
class IngameUI;
class Map;
class MenuUI;
class MenuVisualEffectController;
class ShopCoinUI;
class ShowDamage;
class Weapon;
class WatchVideoContinue;
namespace engine {
class TweenPosition;
class TweenScale;
class Label;
}

// The director: switches between the menu and gameplay, creates and clears everything of a match,
// runs the countdown, reacts to every stickman death, decides between next wave, won level and
// player death, offers one revival per wave and ends the level.
class Game : public engine::Behaviour {
 public:
  static Game* instance;

  // Scene values, set where the scene is built.
  const engine::Template* playerPrefab = nullptr;
  std::vector<const engine::Template*> mapPrefabs;
  std::vector<const engine::Template*> weaponPool;
  Controller* playerController = nullptr;
  bool AllowComputer = true;
  MenuUI* menuUI = nullptr;
  IngameUI* ingameUI = nullptr;
  BackpackUI* backpackUI = nullptr;
  std::vector<engine::Transform*> weaponSpawns;
  std::array<engine::Color, 4> playerColors{};
  BackgroundView* mapBackground = nullptr;  // shows entry `backgroundID` of the background pictures
  ShopCoinUI* shopcoin = nullptr;
  float reDropTime = 18;  // seconds between weapon drops
  MenuVisualEffectController* visualEffect = nullptr;
  DailyMissionController* dailyMission = nullptr;
  const engine::Template* explodingBox = nullptr;
  ShowDamage* damageDisplay = nullptr;
  WatchVideoContinue* watchToContinue = nullptr;
  engine::Label* lbLevelOutMenu = nullptr;
  engine::TweenPosition* CoinTween = nullptr;
  std::vector<engine::TweenPosition*> MenuButtonTween;
  engine::TweenScale* PlayButtonTween = nullptr;
  bool developerKeys = false;  // H and O act only in developer runs

  // Match state.
  std::unique_ptr<QuickplayMode> gameSession;
  std::array<engine::Ref<CharacterInformation>, 4> players;
  engine::Ref<Map> playingMap;
  engine::CoroutineHandle countCoro, endgameCoro, nextGameCoro, spawnWeaponCoro, SpawnExplodingBoxCoro;
  std::vector<engine::Ref<Weapon>> weaponCreated;
  std::vector<engine::Ref<Weapon>> previousSpawn;
  std::vector<engine::Ref<engine::GameObject>> createdBox;
  int FreePlayingWeaponID = -1;
  GameplayMode playingMode = GameplayMode::QUICK_PLAY;
  bool isWinQuickPlay = false;
  float sinceSpawnBox = 5;
  bool alreadyShowRespawn = false;
  bool callingEndGame = false;
  float sinceSpawnWeapon = 0;
  bool allowSpawn = false;
  int index = 0;  // 1 while a rewarded advertisement for a revival is running

  int AlivePlayers() const;

  void LoadMenu(bool start);
  void LoadGameplay(GameplayMode mode, int levelID);
  void StartNewGame();
  void TouchToStartGame();
  void EndGame();
  void PauseGame();
  // Focus loss, minimising or going to the background: a match in play pauses with its panel.
  void PauseForLifecycle();
  void ResumeGame();
  bool IsPaused() const { return paused_; }
  // The level in play has ended (won or lost); nothing but leaving it can follow.
  bool LevelEnded() const { return levelEnded_; }
  void ShowLevelProgress(float current, float target);
  void ShowBlur(bool show);
  void ShowMenuButtons(bool start);
  static void SetCharacterLayer(engine::GameObject* object, int layer);

  Weapon* SpawnWeapon(int weaponID, CharacterInformation* holder, const engine::Vector3& position, bool forcePick,
                      int level);
  engine::Coroutine coroNextWave();
  engine::Coroutine coroSpawnWeapon(float delayTime);
  engine::Coroutine coroSpawnExplodingBox(float delayTime);

  void ShowCallRespawn();
  void RewardUser();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SpawnPlayers();
  void CreateSession();
  void SetPlayersHealth();
  void SpawnMap(int mapID);
  engine::Coroutine coroCount(float waitTime);
  void AfterCount();
  void OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker);
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void RewardedAdClosedWithoutReward();
  engine::Coroutine coroEndgame();
  void ClearOlds();
  engine::Coroutine ShowBtns(bool start);
  void StopAllSequences();
  void WaveEmptied();
  void WithdrawRespawnOffer();
  void PlaceAtSpawn(CharacterInformation& c, size_t slot);
  void StoreWin();
  void SetPlayTime(float scale, float step);
  void ApplyTime();
  void SetControls(bool shown, bool live);
  void ApplyControls();
  void OnAdOverlay(bool showing);
  engine::Coroutine WaitRealSecondsOfPlay(float seconds);
  void DestroyAllProjectiles();
  void ForEachPlayer(const std::function<void(CharacterInformation&)>& fn);
  std::vector<int> OwnedWeaponIds() const;
  CharacterInformation* Player() const;

  std::vector<engine::EventToken> stickmanDeathTokens_;
  engine::EventToken levelPointToken_;
  engine::EventToken rewardedToken_;
  engine::EventToken rewardClosedToken_;
  engine::EventToken skippedToken_;
  engine::EventToken overlayToken_;
  bool levelEnded_ = false;  // from the first EndGame of a level until the next match or the menu
  bool winStored_ = false;   // the won level's number has been raised
  // Time and controls as the match wants them; a pause or an advertisement overrides both while
  // it lasts and hands them back unchanged.
  float playTimeScale_ = 1.0f;
  float playFixedStep_ = 1.0f / 60.0f;  // seconds
  bool paused_ = false;
  bool adShowing_ = false;
  bool controlsShown_ = false;
  bool controlsLive_ = false;
};
