#include "match/Game.h"

#include <SDL.h>

#include <algorithm>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStep.h"
#include "character/RagdollPose.h"
#include "character/Controller.h"
#include "combat/AIController.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/Invoke.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "match/BackgroundView.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "ui/MenuUI.h"
#include "progression/DailyMissionController.h"
#include "progression/MissionType.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "progression/Storage.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/WatchVideoContinue.h"
#include "ui/BackpackUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/ShopCoinUI.h"

using engine::Vector3;

Game* Game::instance = nullptr;

namespace {

constexpr int kPlayerLayer = 9;
constexpr int kMenuBackground = 5;
const engine::Color kPlayerBarColor = engine::Color::FromBytes(34, 214, 31, 255);
const engine::Color kEnemyBarColor = engine::Color::FromBytes(218, 55, 53, 255);
constexpr float kHudMarkerAlpha = 160.0f / 255.0f;
constexpr float kNormalStep = 1.0f / 60.0f;      // seconds
constexpr float kSlowMotionStep = 1.0f / 120.0f; // seconds
constexpr float kSlowMotionScale = 0.5f;
const char* const kTaunts[] = {"Good!",      "You got'em",   "Get rekt",    "Next! Please",
                               "Too Easy",   "I want more!", "Look at me!", "Master of stickman"};

std::vector<const Map*> PeekMaps(const std::vector<const engine::Template*>& prefabs) {
  std::vector<const Map*> maps;
  for (const engine::Template* t : prefabs) {
    if (const Map* m = t->Peek<Map>()) maps.push_back(m);
  }
  return maps;
}

}  // namespace

void Game::Awake() {
  instance = this;
  gameSession = std::make_unique<QuickplayMode>(PeekMaps(mapPrefabs));
  levelPointToken_ = gameSession->OnLevelPointChange.Subscribe([this](float c, float t) { ShowLevelProgress(c, t); });
  for (auto& p : players) p = nullptr;
  weaponCreated.clear();
  previousSpawn.clear();
  createdBox.clear();
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
}

void Game::OnEnable() {
  rewardedToken_ = AdService::RewardedAdCompleted.Subscribe(
      [this](const std::string& n, const std::string& l) { RewardedAdCompletedHandler(n, l); });
  skippedToken_ = AdService::RewardedAdSkipped.Subscribe([this] { RewardedAdClosedWithoutReward(); });
  if (AdNetworkManager* net = AdNetworkManager::instance()) {
    rewardClosedToken_ = net->OnRewardVideoClosed.Subscribe([this] { RewardUser(); });
  }
  overlayToken_ = AdService::AdOverlayChanged.Subscribe([this](bool showing) { OnAdOverlay(showing); });
  adShowing_ = AdService::AdOverlayShowing();
  ApplyTime();
}

void Game::OnDisable() {
  AdService::RewardedAdCompleted.Unsubscribe(rewardedToken_);
  AdService::RewardedAdSkipped.Unsubscribe(skippedToken_);
  AdService::AdOverlayChanged.Unsubscribe(overlayToken_);
  if (AdNetworkManager* net = AdNetworkManager::instance()) net->OnRewardVideoClosed.Unsubscribe(rewardClosedToken_);
}

void Game::OnDestroy() {
  if (gameSession) gameSession->OnLevelPointChange.Unsubscribe(levelPointToken_);
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i] && i < stickmanDeathTokens_.size()) {
      if (auto* h = players[i]->GetComponent<CharacterHealth>()) h->OnStickmanDie.Unsubscribe(stickmanDeathTokens_[i]);
    }
  }
  if (instance == this) instance = nullptr;
}

void Game::Start() {
  engine::Time::SetTargetFrameRate(60);
  PersistenData::SetOutfitLevel(0, 0);
  LoadMenu(true);
}

int Game::AlivePlayers() const {
  int n = 0;
  for (const auto& p : players) n += p && p->isAlive;
  return n;
}

CharacterInformation* Game::Player() const { return players[0].get(); }

void Game::ForEachPlayer(const std::function<void(CharacterInformation&)>& fn) {
  for (auto& p : players) {
    if (p) fn(*p);
  }
}

std::vector<int> Game::OwnedWeaponIds() const {
  std::vector<int> ids;
  for (const engine::Template* t : weaponPool) {
    const Weapon* w = t->Peek<Weapon>();
    if (w && PersistenData::GetWeaponLevel(w->id) >= 0) ids.push_back(w->id);
  }
  return ids;
}

// Every running sequence of the director, the menu entrance included, so nothing of an abandoned
// match (or a second entrance) can act later.
void Game::StopAllSequences() {
  StopAllCoroutines();
  // A wave change stopped inside its slow-motion second must not leave slow motion behind.
  SetPlayTime(1.0f, kNormalStep);
  for (engine::CoroutineHandle* h : {&countCoro, &endgameCoro, &nextGameCoro, &spawnWeaponCoro, &SpawnExplodingBoxCoro})
    *h = {};
}

void Game::LoadMenu(bool start) {
  // A level left during its "Level Competed!" keeps the win it earned.
  StoreWin();
  levelEnded_ = false;
  paused_ = false;
  if (lbLevelOutMenu) lbLevelOutMenu->SetText("Level " + std::to_string(gameSession->Level() + 1));
  if (mapBackground) mapBackground->Show(kMenuBackground);
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
  StopAllSequences();
  // The respawn offer must not appear over the menu when the match is left within the half
  // second after the player's death.
  engine::CancelInvoke(this, &Game::ShowCallRespawn);
  ClearOlds();
  // Nothing of the match stays on the menu, whichever way it was left.
  SetControls(false, false);
  if (menuUI) menuUI->Show();
  if (ingameUI) ingameUI->Hide();
  if (visualEffect) visualEffect->Show(start);
  if (dailyMission) engine::Invoke(dailyMission, &DailyMissionController::CheckMissions, 0.1f);
  ShowMenuButtons(start);
}

void Game::ShowMenuButtons(bool start) { StartCoroutine(ShowBtns(start)); }

engine::Coroutine Game::ShowBtns(bool start) {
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

void Game::LoadGameplay(GameplayMode mode, int /*levelID*/) {
  playingMode = mode;
  if (visualEffect) visualEffect->Hide();
  if (menuUI) menuUI->Hide();
  if (ingameUI) ingameUI->Show();
  StartNewGame();
}

void Game::StartNewGame() {
  StoreWin();
  isWinQuickPlay = false;
  callingEndGame = false;
  levelEnded_ = false;
  winStored_ = false;
  paused_ = false;
  index = 0;
  if (backpackUI) backpackUI->InitBackPack(OwnedWeaponIds());
  SetControls(true, false);
  if (shopcoin) shopcoin->ShowCoinTopRight(false);
  ClearOlds();
  StopAllSequences();
  engine::CancelInvoke(this, &Game::ShowCallRespawn);
  if (ingameUI) ingameUI->ShowPreGame();
  SpawnPlayers();
  gameSession->ResetSessionData();
  CreateSession();
  if (playingMap) {
    for (size_t i = 0; i < players.size() && i < playingMap->spawnPosition.size(); ++i) {
      if (players[i] && players[i]->tweener)
        players[i]->tweener->transform->SetPosition(playingMap->spawnPosition[i]->Position());
    }
  }
  if (ingameUI) ingameUI->ShowPowerUpCount();
  spawnWeaponCoro = StartCoroutine(coroSpawnWeapon(reDropTime));
  allowSpawn = false;
  if (watchToContinue) watchToContinue->HidePanel();
  if (ingameUI) {
    ingameUI->ShowProgress(0, 100);
    ingameUI->ShowPlayingInfo(gameSession->Level());
  }
}

void Game::SpawnPlayers() {
  stickmanDeathTokens_.assign(players.size(), {});
  for (size_t i = 0; i < players.size(); ++i) {
    engine::GameObject* go = playerPrefab->Instantiate(Vector3::Zero(), engine::Quaternion::Identity());
    auto* info = go->GetComponent<CharacterInformation>();
    players[i] = info;
    auto* health = go->GetComponent<CharacterHealth>();
    stickmanDeathTokens_[i] = health->OnStickmanDie.Subscribe(
        [this](CharacterInformation* caller, CharacterInformation* attacker) { OnStickmanDie(caller, attacker); });
    go->name = i == 0 ? "You" : "Enemy " + std::to_string(i + 1);
    info->SetColor(playerColors[i]);
    if (ingameUI) ingameUI->ColorSlot(static_cast<int>(i), playerColors[i], kHudMarkerAlpha);
    SetCharacterLayer(go, kPlayerLayer + static_cast<int>(i));
  }
  if (playerController) playerController->SetControl(Player(), this);
  for (size_t i = 0; i < players.size(); ++i) {
    auto* health = players[i]->GetComponent<CharacterHealth>();
    if (i == 0) {
      health->SetHealthBar(1.0f, kPlayerBarColor);
    } else {
      health->SetHealthBar(0.75f, kEnemyBarColor);
    }
  }
  std::vector<CharacterInformation*> all;
  for (auto& p : players) all.push_back(p.get());
  players[0]->GetComponent<AIController>()->SetEnabled(false);
  for (size_t i = 1; i < players.size(); ++i) {
    auto* ai = players[i]->GetComponent<AIController>();
    ai->SetEnabled(AllowComputer);
    ai->RegisterEnemies(all);
  }
  const auto& outfits = Storage::instance()->outfits;
  players[0]->GetComponent<CharacterHealth>()->damageReduceMultiplier = 0.75f;
  int using_ = PersistenData::UsingOutfit();
  if (using_ >= 0 && using_ < static_cast<int>(outfits.size())) players[0]->SetOutFit(outfits[static_cast<size_t>(using_)]);
  for (size_t i = 1; i < players.size(); ++i) {
    if (!outfits.empty())
      players[i]->SetOutFit(outfits[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(outfits.size())))]);
  }
}

void Game::SetCharacterLayer(engine::GameObject* object, int layer) {
  if (object) object->SetLayerRecursively(layer);
}

void Game::SetPlayersHealth() {
  if (players[0]) {
    float bonus = 1.0f + static_cast<float>(players[0]->activeOutfit.hpModifier) / 100.0f;
    players[0]->GetComponent<CharacterHealth>()->Respawn(gameSession->GetPlayerBaseHealth() * bonus);
  }
  for (size_t i = 1; i < players.size(); ++i) {
    if (players[i]) players[i]->GetComponent<CharacterHealth>()->Respawn(gameSession->GetLevelEnemyHealth());
  }
}

void Game::CreateSession() {
  SetPlayersHealth();
  for (size_t i = 1; i < players.size(); ++i) {
    if (!players[i]) continue;
    auto* ai = players[i]->GetComponent<AIController>();
    ai->ResetDelay();
    ai->ResetTarget();
  }
  SetControls(controlsShown_, false);
  SpawnMap(gameSession->currentMapID);
  alreadyShowRespawn = false;
}

void Game::SpawnMap(int mapID) {
  if (playingMap) engine::Destroy(playingMap->gameObject);
  playingMap = nullptr;
  for (const engine::Template* t : mapPrefabs) {
    const Map* peeked = t->Peek<Map>();
    if (!peeked || peeked->id != mapID) continue;
    engine::GameObject* go = t->Instantiate(Vector3::Zero(), engine::Quaternion::Identity());
    playingMap = go->GetComponent<Map>();
    if (mapBackground) mapBackground->Show(playingMap->backgroundID);
    return;
  }
}

void Game::TouchToStartGame() {
  if (ingameUI) ingameUI->ShowInplay();
  StopCoroutine(countCoro);
  countCoro = StartCoroutine(coroCount(0.75f));
}

engine::Coroutine Game::coroCount(float waitTime) {
  for (const char* n : {"3", "2", "1"}) {
    if (ingameUI) ingameUI->ShowTime(n, 0.5f);
    co_await engine::WaitForSeconds{waitTime};
  }
  if (ingameUI) ingameUI->ShowTime("Fight!", 0.5f);
  co_await engine::WaitForSeconds{0.5f};
  AfterCount();
  if (ingameUI) ingameUI->ShowTime("", 0.5f);
}

void Game::AfterCount() {
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  if (Player() && Player()->waves == 0) {
    if (FreePlayingWeaponID != -1) {
      SpawnWeapon(FreePlayingWeaponID, Player(), Vector3::Zero(), true, 10);
      FreePlayingWeaponID = -1;
    } else if (PersistenData::UsingWeapon() != -1) {
      int id = PersistenData::UsingWeapon();
      SpawnWeapon(id, Player(), Vector3::Zero(), true, PersistenData::GetWeaponLevel(id));
    }
  }
  SetControls(true, true);
  allowSpawn = true;
  sinceSpawnWeapon = 0;
  if (engine::Random::Range(0.0f, 100.0f) < 15.0f) {
    sinceSpawnBox = 5;
    SpawnExplodingBoxCoro = StartCoroutine(coroSpawnExplodingBox(1.5f));
  }
}

void Game::OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker) {
  if (callingEndGame || levelEnded_) return;
  CharacterInformation* player = Player();
  if (attacker && attacker != caller && attacker == player && dailyMission)
    dailyMission->AddMissionProgress(MissionType::Kill, 1);
  if (playingMode != GameplayMode::QUICK_PLAY) return;
  if (caller == player) {
    engine::Invoke(this, &Game::ShowCallRespawn, 0.5f);
    return;
  }
  if (!player || !player->isAlive) return;
  gameSession->EnemyDie(attacker != nullptr && attacker == player);
  if (AlivePlayers() > 1) return;
  WaveEmptied();
}

// The last enemy of the wave is down: the level is won or the next wave comes.
void Game::WaveEmptied() {
  if (gameSession->IsCompleted()) {
    isWinQuickPlay = true;
    EndGame();
    return;
  }
  StopCoroutine(nextGameCoro);
  nextGameCoro = StartCoroutine(coroNextWave());
}

void Game::ShowCallRespawn() {
  if (levelEnded_) return;
  // A wave already cleared brings the player back with the next one; an offer now would count
  // down over that wave's fight.
  if (gameObject->GetScene()->Coroutines().IsRunning(nextGameCoro)) return;
  if (alreadyShowRespawn) {
    EndGame();
    return;
  }
  alreadyShowRespawn = true;
  ForEachPlayer([](CharacterInformation& c) { c.Freeze(true); });
  SetControls(controlsShown_, false);
  if (watchToContinue) watchToContinue->ShowPanel();
}

// The offer is dropped when the wave it belongs to is over; the new wave revives everyone.
void Game::WithdrawRespawnOffer() {
  engine::CancelInvoke(this, &Game::ShowCallRespawn);
  if (watchToContinue) watchToContinue->HidePanel();
  index = 0;
}

void Game::RewardedAdCompletedHandler(const std::string&, const std::string&) { RewardUser(); }

void Game::RewardUser() {
  if (index != 1) return;
  index = 0;
  // An advertisement that ends after the level did (the offer ran out under it) revives nobody.
  if (levelEnded_) return;
  // Where the body lies may be a pit it can neither stand in nor die in.
  if (Player()) PlaceAtSpawn(*Player(), 0);
  if (playerController) playerController->Revive();
  SetControls(true, true);  // kept hidden if the game was paused under the advertisement
  if (watchToContinue) watchToContinue->HidePanel();
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  // The enemies may all have fallen while the player lay dead; that wave is over now.
  if (Player() && Player()->isAlive && AlivePlayers() == 1) WaveEmptied();
}

void Game::PlaceAtSpawn(CharacterInformation& c, size_t slot) {
  if (!playingMap || slot >= playingMap->spawnPosition.size()) return;
  if (auto* pose = c.GetComponent<RagdollPose>()) pose->StandAt(playingMap->spawnPosition[slot]->Position());
}

// A revival advertisement closed before its end must not leave the marker set: a later ad watched
// for another reward would otherwise revive a player on the results screen.
void Game::RewardedAdClosedWithoutReward() { index = 0; }

void Game::EndGame() {
  // A level ends once: a later death, revival or time-out cannot turn it or pay it again.
  if (levelEnded_) return;
  levelEnded_ = true;
  WithdrawRespawnOffer();
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  if (isWinQuickPlay) {
    if (dailyMission) dailyMission->AddMissionProgress(MissionType::Win, 1);
    if (ingameUI) ingameUI->ShowTime("Level Competed!", 2);
  } else if (ingameUI) {
    ingameUI->ShowTime("Level Failed!", 1.5f);
  }
  if (Player()) {
    if (auto* step = Player()->GetComponent<CharacterStep>()) step->StopRunAnimation();
  }
  StopCoroutine(endgameCoro);
  endgameCoro = StartCoroutine(coroEndgame());
}

engine::Coroutine Game::coroEndgame() {
  callingEndGame = true;
  StopCoroutine(SpawnExplodingBoxCoro);
  StopCoroutine(spawnWeaponCoro);
  DestroyAllProjectiles();
  SetControls(false, false);
  co_await engine::WaitForSeconds{2.5f};
  if (ingameUI) {
    ingameUI->ShowTime("", 0.5f);
    ingameUI->ShowPostGame(gameSession->Level(), isWinQuickPlay);
  }
  StoreWin();
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
  callingEndGame = false;
}

void Game::StoreWin() {
  if (!levelEnded_ || !isWinQuickPlay || winStored_) return;
  winStored_ = true;
  gameSession->SetLevel(gameSession->Level() + 1);
}

// Projectiles arrive with the guns that fire them; until then an arena holds none to clear.
void Game::DestroyAllProjectiles() {}

void Game::ClearOlds() {
  for (auto& p : players) {
    if (p) engine::Destroy(p->gameObject);
  }
  for (auto& w : weaponCreated) {
    if (w) engine::Destroy(w->gameObject);
  }
  weaponCreated.clear();
  previousSpawn.clear();
  for (auto& b : createdBox) {
    if (b) engine::Destroy(b.get());
  }
  createdBox.clear();
  if (playingMap) engine::Destroy(playingMap->gameObject);
  playingMap = nullptr;
}

void Game::PauseGame() {
  paused_ = true;
  ApplyTime();
  ApplyControls();
}

void Game::PauseForLifecycle() {
  if (ingameUI && ingameUI->Panel->ActiveSelf() && !ingameUI->IsPaused()) ingameUI->TogglePause();
}

void Game::ResumeGame() {
  paused_ = false;
  ApplyTime();
  ApplyControls();
}

void Game::SetPlayTime(float scale, float step) {
  playTimeScale_ = scale;
  playFixedStep_ = step;
  ApplyTime();
}

// Like a phone's ad network, an advertisement on screen stops the game under it.
void Game::ApplyTime() {
  engine::Time::SetTimeScale(paused_ || adShowing_ ? 0.0f : playTimeScale_);
  engine::Time::SetFixedDeltaTime(playFixedStep_);
}

void Game::SetControls(bool shown, bool live) {
  controlsShown_ = shown;
  controlsLive_ = live;
  ApplyControls();
}

void Game::ApplyControls() {
  if (!playerController) return;
  bool shown = controlsShown_ && !paused_;
  bool live = shown && controlsLive_ && !adShowing_;
  if (live) {
    if (!playerController->canControl || !playerController->gameObject->ActiveSelf()) playerController->ShowController();
  } else {
    playerController->gameObject->SetActive(shown);
    playerController->HideController(!shown);
  }
}

void Game::OnAdOverlay(bool showing) {
  adShowing_ = showing;
  ApplyTime();
  ApplyControls();
}

// Real time that stands still while the game is paused or under an advertisement.
engine::Coroutine Game::WaitRealSecondsOfPlay(float seconds) {
  while (seconds > 0.0f) {
    co_await engine::NextFrame{};
    if (!paused_ && !adShowing_) seconds -= engine::Time::UnscaledDeltaTime();
  }
}

void Game::ShowLevelProgress(float current, float target) {
  if (ingameUI) ingameUI->ShowProgress(current, target);
}

void Game::ShowBlur(bool) {}

Weapon* Game::SpawnWeapon(int weaponID, CharacterInformation* holder, const Vector3& position, bool forcePick,
                          int level) {
  for (const engine::Template* t : weaponPool) {
    const Weapon* peeked = t->Peek<Weapon>();
    if (!peeked || peeked->id != weaponID) continue;
    engine::GameObject* go = t->Instantiate(position, engine::Quaternion::AngleAxis(90, Vector3::Up()));
    auto* weapon = go->GetComponent<Weapon>();
    weapon->SetLevel(level);
    if (holder) {
      if (auto* fighting = holder->GetComponent<CharacterFighting>()) fighting->PickupWeapon(weapon, forcePick);
    } else if (engine::Rigidbody* body = weapon->body()) {
      body->AddTorque({1000000, 0, 0}, engine::ForceMode::Acceleration);
    }
    weaponCreated.emplace_back(weapon);
    return weapon;
  }
  return nullptr;
}

engine::Coroutine Game::coroSpawnWeapon(float delayTime) {
  for (;;) {
    if (sinceSpawnWeapon <= 0 && allowSpawn) {
      sinceSpawnWeapon = delayTime;
      for (auto& w : previousSpawn) {
        if (w && !w->owner) {
          Weapon* dead = w.get();
          std::erase_if(weaponCreated, [dead](const engine::Ref<Weapon>& r) { return r.get() == dead; });
          engine::Destroy(dead->gameObject);
        }
      }
      previousSpawn.clear();
      for (engine::Transform* point : weaponSpawns) {
        int id = engine::Random::Range(0, static_cast<int>(weaponPool.size()));
        previousSpawn.emplace_back(SpawnWeapon(id, nullptr, point->Position(), false, 0));
      }
    }
    sinceSpawnWeapon -= engine::Time::FixedDeltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
}

engine::Coroutine Game::coroSpawnExplodingBox(float delayTime) {
  for (;;) {
    if (sinceSpawnBox <= 0) {
      sinceSpawnBox = delayTime;
      if (explodingBox) {
        float z = static_cast<float>(engine::Random::Range(-10, 10));
        createdBox.emplace_back(explodingBox->Instantiate({0, 6, z}, engine::Quaternion::Identity()));
      }
    }
    sinceSpawnBox -= engine::Time::FixedDeltaTime();
    co_await engine::WaitForFixedUpdate{};
  }
}

engine::Coroutine Game::coroNextWave() {
  StopCoroutine(SpawnExplodingBoxCoro);
  for (auto& b : createdBox) {
    if (b) engine::Destroy(b.get());
  }
  createdBox.clear();
  if (ingameUI) ingameUI->ShowTime(kTaunts[engine::Random::Range(0, 8)], 0.5f);
  SetPlayTime(kSlowMotionScale, kSlowMotionStep);
  if (Player()) Player()->waves += 1;
  allowSpawn = false;
  co_await WaitRealSecondsOfPlay(1);
  SetPlayTime(1.0f, kNormalStep);
  DestroyAllProjectiles();
  ForEachPlayer([](CharacterInformation& c) {
    if (auto* f = c.GetComponent<CharacterFighting>()) f->DropWeapon();
    c.Freeze(false);
  });
  for (auto& w : weaponCreated) {
    if (w) engine::Destroy(w->gameObject);
  }
  weaponCreated.clear();
  if (ingameUI) ingameUI->ShowTime("", 0.5f);
  gameSession->NextMap();
  WithdrawRespawnOffer();
  CreateSession();
  if (playingMap) {
    playingMap->PrepareToTween();
    // The spawn points ride the arena's slide; where they will stand is read before it moves.
    std::vector<Vector3> spawns;
    for (engine::Transform* point : playingMap->spawnPosition) spawns.push_back(point->Position());
    if (engine::TweenPosition* slide = playingMap->tweener) {
      slide->transform->SetLocalPosition({0, 0, -100});
      slide->from = slide->transform->LocalPosition();
      slide->to = Vector3::Zero();
      slide->ResetToBeginning();
      slide->PlayForward();
    }
    for (size_t i = 0; i < players.size() && i < spawns.size(); ++i) {
      CharacterInformation* c = players[i].get();
      if (!c || !c->tweener) continue;
      c->tweener->from = c->tweener->transform->LocalPosition();
      // The body has moved off its rest place during the fight; taking only that move off the
      // spawn point puts the feet where the first wave put them, not the torso (which would
      // start inside the floor).
      Vector3 moved = c->mainRig->transform->LocalPosition();
      if (auto* pose = c->GetComponent<RagdollPose>()) moved -= pose->MainRestLocal();
      c->tweener->to = spawns[i] - moved;
      c->tweener->ResetToBeginning();
      c->tweener->PlayForward();
    }
  }
  co_await engine::WaitForSeconds{0.8f};
  if (playingMap) playingMap->DoneTween();
  if (backpackUI) backpackUI->InitBackPack(OwnedWeaponIds());
  StopCoroutine(countCoro);
  countCoro = StartCoroutine(coroCount(0.75f));
}

void Game::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!developerKeys || !Player() || !input) return;
  if (input->GetKeyDown(SDL_SCANCODE_H)) {
    for (size_t i = 1; i < players.size(); ++i) {
      if (players[i]) players[i]->GetComponent<CharacterHealth>()->TakeDamage(1000, Player(), false);
    }
  }
  if (input->GetKeyDown(SDL_SCANCODE_O) && !weaponPool.empty()) {
    SpawnWeapon(engine::Random::Range(0, static_cast<int>(weaponPool.size())), Player(), Vector3::Zero(), true, 10);
  }
}
