#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/StickmanLayers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "match/DeathCause.h"
#include "match/GameplayMode.h"
#include "match/QuickplayMode.h"
#include "progression/LevelReward.h"

class BackgroundView;
class BackpackUI;
class CharacterInformation;
class Controller;
class DailyMissionController;
class IngameUI;
class Map;
class MenuUI;
class MenuVisualEffectController;
class PickupSpawner;
class ShopCoinUI;
class ShowDamage;
class WatchVideoContinue;
struct HitReport;

// The director: switches between the menu and gameplay, creates and clears everything of a match,
// runs the countdown, reacts to every stickman death, decides between next wave, won level and
// player death, offers one revival per wave and ends the level. It also turns what the stickmen
// and screens report into mission progress, damage numbers and HUD changes.
class Game : public engine::Behaviour {
 public:
  static Game* instance;

  // The match's timing, read from content.
  struct Tuning {
    float countdownStep = 0;        // seconds between "3", "2", "1" and "Fight!"
    float fightShown = 0;           // seconds "Fight!" stands before the fight starts
    float announceShown = 0;        // seconds the centre text takes to fade: countdown, taunts
    float wonShown = 0;             // the same for "Level Competed!"
    float lostShown = 0;            // the same for "Level Failed!"
    float missionCheckDelay = 0;    // seconds from the menu's appearance to the mission check
    float respawnOfferDelay = 0;    // seconds from the player's death to the revival offer
    float resultsDelay = 0;         // seconds from the end of a level to its results
    float slowMotionSeconds = 0;    // real seconds of slow motion after a cleared wave
    float slowMotionScale = 0;      // time scale during it
    float slowMotionStep = 0;       // seconds of physics step during it
    float normalStep = 0;           // seconds of physics step otherwise
    engine::Vector3 slideFrom;      // where the next arena starts its slide, world units
    float playerDamageShare = 0;    // share of a hit's damage that reaches the player
    float playerBarScale = 0, enemyBarScale = 0;
    engine::Color playerBarColor, enemyBarColor;
    float hudMarkerAlpha = 0;       // the HUD's slot bars, in the slot colours
    float hudDeadAlpha = 1;         // a dead stickman's slot number and name on the HUD
    int menuBackground = 0;         // background picture behind the menu
    int trialWeaponLevel = 0;       // level of a weapon handed out for free (trial, developer key)
    float runMissionSpeed = 0;      // world units per second that count one run-mission unit a frame
    QuickplayMode::Tuning quickplay;
    std::vector<std::string> taunts;  // one is shown when a wave is cleared
  };

  // Scene values, set where the scene is built.
  Tuning tuning;
  const engine::Template* playerPrefab = nullptr;
  std::vector<const engine::Template*> mapPrefabs;
  Controller* playerController = nullptr;
  bool AllowComputer = true;
  MenuUI* menuUI = nullptr;
  IngameUI* ingameUI = nullptr;
  BackpackUI* backpackUI = nullptr;
  PickupSpawner* pickups = nullptr;
  std::array<engine::Color, StickmanLayers::kSlots> playerColors{};
  BackgroundView* mapBackground = nullptr;  // shows entry `backgroundID` of the background pictures
  ShopCoinUI* shopcoin = nullptr;
  MenuVisualEffectController* visualEffect = nullptr;
  DailyMissionController* dailyMission = nullptr;
  ShowDamage* damageDisplay = nullptr;
  WatchVideoContinue* watchToContinue = nullptr;
  // Pays each quick-play level's results and their bonus; the HUD asks it and shows what it paid.
  std::unique_ptr<LevelReward> levelReward;
  bool developerKeys = false;  // H and O act only in developer runs

  // Written by the HUD's weapon trial; handed to the player at the next fight.
  int FreePlayingWeaponID = -1;

  // The arena now fought in, when it is made; null when the match's arena goes.
  engine::Event<const Map*> OnArenaShown;

  int AlivePlayers() const;
  const std::array<engine::Ref<CharacterInformation>, StickmanLayers::kSlots>& Players() const { return players; }
  Map* PlayingMap() const { return playingMap.get(); }
  QuickplayMode& Session() const { return *gameSession; }
  GameplayMode PlayingMode() const { return playingMode; }
  // Between a cleared wave and the next wave's countdown.
  bool ChangingWave() const;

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
  static void SetCharacterLayer(engine::GameObject* object, int layer);

  engine::Coroutine coroNextWave();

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
  void ReleaseFight();
  void OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker);
  void OnStickmanHit(size_t slot, const HitReport& hit);
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void RewardedAdClosedWithoutReward();
  engine::Coroutine coroEndgame();
  void ClearOlds();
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
  void ForEachPlayer(const std::function<void(CharacterInformation&)>& fn);
  std::vector<int> OwnedWeaponIds() const;
  CharacterInformation* Player() const;
  int SlotOf(const CharacterInformation* c) const;  // -1 for none or not one of this match's
  void UnsubscribeStickmen();
  // Subscribes `handler` to an event of `owner` (null for the services' static events) until
  // the director is disabled; an owner destroyed first takes the subscription with it.
  template <class Event, class Handler>
  void Listen(engine::Object* owner, Event& event, Handler handler);

  std::unique_ptr<QuickplayMode> gameSession;
  std::array<engine::Ref<CharacterInformation>, StickmanLayers::kSlots> players;
  engine::Ref<Map> playingMap;
  engine::CoroutineHandle countCoro, endgameCoro, nextGameCoro;
  GameplayMode playingMode = GameplayMode::QUICK_PLAY;
  bool isWinQuickPlay = false;
  bool alreadyShowRespawn = false;
  bool callingEndGame = false;
  bool fightOn_ = false;  // from this wave's "Fight!" until the wave is over or the match left
  int index = 0;  // 1 while a rewarded advertisement for a revival is running
  DeathCause playerDeath_;  // of the player's last death this level, for the offer and the results
  struct LastWeapon {
    int id = -1;  // none
    std::string name;
  };
  std::array<LastWeapon, StickmanLayers::kSlots> lastWeapon_{};  // the last each slot took into its hand

  // What the director listens to: per stickman slot, and on the screens and services.
  struct SlotTokens {
    engine::EventToken die, hit, move, pickup;
  };
  std::array<SlotTokens, StickmanLayers::kSlots> slotTokens_{};
  struct Subscription {
    engine::Ref<engine::Object> owner;
    bool owned = false;
    std::function<void()> cancel;
  };
  std::vector<Subscription> subscriptions_;
  engine::EventToken levelPointToken_;
  bool levelEnded_ = false;  // from the first EndGame of a level until the next match or the menu
  bool winStored_ = false;   // the won level's number has been raised
  // Time and controls as the match wants them; a pause or an advertisement overrides both while
  // it lasts and hands them back unchanged.
  float playTimeScale_ = 1.0f;
  float playFixedStep_ = 1.0f / 60.0f;  // seconds; the step of the first frame, before Start
  bool paused_ = false;
  bool adShowing_ = false;
  bool controlsShown_ = false;
  bool controlsLive_ = false;
};
