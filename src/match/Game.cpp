#include "match/Game.h"

#include <SDL.h>

#include <algorithm>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "character/FightingControls.h"
#include "character/RagdollPose.h"
#include "character/ShowDamage.h"
#include "character/StickmanLayers.h"
#include "combat/AIController.h"
#include "combat/CharacterFighting.h"
#include "combat/ProjectileRegistry.h"
#include "combat/Weapon.h"
#include "engine/core/Invoke.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/TweenPosition.h"
#include "match/BackgroundView.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "match/PickupSpawner.h"
#include "progression/DailyMissionController.h"
#include "progression/LevelReward.h"
#include "progression/MissionType.h"
#include "progression/PersistenData.h"
#include "progression/Storage.h"
#include "services/AdNetworkManager.h"
#include "services/AdService.h"
#include "services/WatchVideoContinue.h"
#include "ui/BackpackUI.h"
#include "ui/MenuUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/ShopCoinUI.h"
#include "ui/Texts.h"

using engine::Vector3;

Game* Game::instance = nullptr;

namespace {

// Templates without a Map are left out, so positions in this list need not match those in
// mapPrefabs.
std::vector<const Map*> PeekMaps(const std::vector<const engine::Template*>& prefabs) {
  std::vector<const Map*> maps;
  for (const engine::Template* t : prefabs) {
    if (const Map* m = t->Peek<Map>()) maps.push_back(m);
  }
  return maps;
}

}  // namespace

// The session has to exist before Start runs, because LoadMenu asks it for the level.
void Game::Awake() {
  instance = this;
  gameSession = std::make_unique<QuickplayMode>(PeekMaps(mapPrefabs), tuning.quickplay);
  // Kept apart from subscriptions_, so it lasts through disabling and ends in OnDestroy.
  levelPointToken_ = gameSession->OnLevelPointChange.Subscribe([this](float c, float t) { ShowLevelProgress(c, t); });
  for (auto& p : players) p = nullptr;
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
}

// Subscribes and stores how to undo it, so OnDisable can cancel events of different types in one
// loop. Pass the object that holds the event as owner, or null for a static event. The cancel
// function keeps a reference to the event, which is why the owner must be known later.
template <class Event, class Handler>
void Game::Listen(engine::Object* owner, Event& event, Handler handler) {
  engine::EventToken token = event.Subscribe(std::move(handler));
  subscriptions_.push_back({owner, owner != nullptr, [&event, token]() mutable { event.Unsubscribe(token); }});
}

void Game::OnEnable() {
  Listen(nullptr, AdService::RewardedAdCompleted,
         [this](const std::string& n, const std::string& l) { RewardedAdCompletedHandler(n, l); });
  Listen(nullptr, AdService::RewardedAdSkipped, [this] { RewardedAdClosedWithoutReward(); });
  Listen(nullptr, AdService::AdOverlayChanged, [this](bool showing) { OnAdOverlay(showing); });
  if (AdNetworkManager* net = AdNetworkManager::instance()) Listen(net, net->OnRewardVideoClosed, [this] { RewardUser(); });
  if (playerController) {
    Listen(playerController, playerController->OnShoot, [this] {
      if (dailyMission) dailyMission->AddMissionProgress(MissionType::Shoot, 1);
    });
    Listen(playerController, playerController->OnPowerUpUsed, [this](PowerUpType) {
      if (ingameUI) ingameUI->ShowPowerUpCount();
    });
  }
  if (menuUI) Listen(menuUI, menuUI->OnPlay, [this] { LoadGameplay(GameplayMode::QUICK_PLAY, -1); });
  if (ingameUI) {
    Listen(ingameUI, ingameUI->OnStartPlay, [this] { TouchToStartGame(); });
    Listen(ingameUI, ingameUI->OnFreeWeaponChosen, [this](int id) { FreePlayingWeaponID = id; });
    Listen(ingameUI, ingameUI->OnPauseChanged, [this](bool pausing) {
      if (pausing) {
        PauseGame();
      } else {
        ResumeGame();
      }
    });
    Listen(ingameUI, ingameUI->OnReplay, [this] {
      ResumeGame();
      StartNewGame();
    });
    Listen(ingameUI, ingameUI->OnToMenu, [this] {
      if (watchToContinue) watchToContinue->HidePanel();
      ResumeGame();
      LoadMenu(false);
    });
  }
  if (watchToContinue) {
    Listen(watchToContinue, watchToContinue->OnWatchRequested, [this] { index = 1; });
    Listen(watchToContinue, watchToContinue->OnGiveUp, [this] { EndGame(); });
  }
  adShowing_ = AdService::AdOverlayShowing();
  ApplyTime();
}

void Game::OnDisable() {
  for (Subscription& s : subscriptions_) {
    // A subscription that had an owner which now reads as null is skipped: its event went with the
    // owner, and cancelling would touch a dead reference.
    if (!s.owned || s.owner) s.cancel();
  }
  subscriptions_.clear();
}

// Has to run while the slots still point at the stickmen whose events are to be released. The
// tokens are reset even for an empty slot, so the next SpawnPlayers starts clean.
void Game::UnsubscribeStickmen() {
  for (size_t i = 0; i < players.size(); ++i) {
    SlotTokens& t = slotTokens_[i];
    if (players[i]) {
      if (auto* h = players[i]->GetComponent<CharacterHealth>()) {
        h->OnStickmanDie.Unsubscribe(t.die);
        h->OnStickmanHit.Unsubscribe(t.hit);
      }
      players[i]->OnStickmanMove.Unsubscribe(t.move);
      if (auto* f = players[i]->GetComponent<FightingControls>()) f->OnWeaponChange.Unsubscribe(t.pickup);
    }
    t = {};
  }
}

void Game::OnDestroy() {
  if (gameSession) gameSession->OnLevelPointChange.Unsubscribe(levelPointToken_);
  UnsubscribeStickmen();
  // Another Game may have taken over the pointer in its own Awake; that one must stay.
  if (instance == this) instance = nullptr;
}

void Game::Start() {
  engine::Time::SetTargetFrameRate(60);
  PersistenData::SetOutfitLevel(0, 0);
  LoadMenu(true);
}

// The player is counted too, so 1 with the player alive means that no enemy is left.
int Game::AlivePlayers() const {
  int n = 0;
  for (const auto& p : players) n += p && p->isAlive;
  return n;
}

CharacterInformation* Game::Player() const { return players[0].get(); }

int Game::SlotOf(const CharacterInformation* c) const {
  if (!c) return -1;
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i].get() == c) return static_cast<int>(i);
  }
  return -1;
}

void Game::ForEachPlayer(const std::function<void(CharacterInformation&)>& fn) {
  for (auto& p : players) {
    if (p) fn(*p);
  }
}

// A level below 0 means not owned; level 0 already counts as owned. Without a pickup spawner the
// list is empty.
std::vector<int> Game::OwnedWeaponIds() const {
  std::vector<int> ids;
  if (!pickups) return ids;
  for (int id : pickups->WeaponIds()) {
    if (PersistenData::GetWeaponLevel(id) >= 0) ids.push_back(id);
  }
  return ids;
}

// True through the slow motion and the arena's slide, but not during the countdown after them,
// which runs as a coroutine of its own.
bool Game::ChangingWave() const { return gameObject->GetScene()->Coroutines().IsRunning(nextGameCoro); }

// Every running sequence of the director, so nothing of an abandoned match can act later.
void Game::StopAllSequences() {
  StopAllCoroutines();
  // A wave change stopped inside its slow-motion second must not leave slow motion behind.
  SetPlayTime(1.0f, tuning.normalStep);
  // The handles are emptied so that none still names a sequence that has been stopped.
  for (engine::CoroutineHandle* h : {&countCoro, &endgameCoro, &nextGameCoro}) *h = {};
}

void Game::LoadMenu(bool start) {
  // A level left during its "Level Competed!" keeps the win it earned.
  StoreWin();
  // Only cleared after StoreWin, which stores nothing once this flag is down.
  levelEnded_ = false;
  paused_ = false;
  if (mapBackground) mapBackground->Show(tuning.menuBackground);
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
  StopAllSequences();
  // The respawn offer must not appear over the menu when the match is left within the half
  // second after the player's death.
  engine::CancelInvoke(this, &Game::ShowCallRespawn);
  ClearOlds();
  // Nothing of the match stays on the menu, whichever way it was left.
  SetControls(false, false);
  if (menuUI) {
    menuUI->ShowLevel(gameSession->Level());
    menuUI->Show();
  }
  if (ingameUI) ingameUI->Hide();
  if (visualEffect) visualEffect->Show(start);
  if (dailyMission) engine::Invoke(dailyMission, &DailyMissionController::CheckMissions, tuning.missionCheckDelay);
  if (menuUI) menuUI->ShowMenuButtons(start);
}

void Game::LoadGameplay(GameplayMode mode, int /*levelID*/) {
  playingMode = mode;
  // Only quick play pays its levels.
  if (ingameUI) ingameUI->levelReward = mode == GameplayMode::QUICK_PLAY ? levelReward.get() : nullptr;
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
  if (levelReward) levelReward->NewLevel();
  if (ingameUI) {
    ingameUI->weaponPool = pickups ? pickups->WeaponIds() : std::vector<int>{};
    ingameUI->ShowPreGame();
  }
  SpawnPlayers();
  gameSession->ResetSessionData();
  CreateSession();
  if (playingMap) {
    for (size_t i = 0; i < players.size() && i < playingMap->spawnPosition.size(); ++i) {
      if (players[i] && players[i]->tweener)
        players[i]->tweener->transform->SetPosition(playingMap->spawnPosition[i]->Position());
    }
  }
  // Power-ups bought in the shop wait under their own keys until a match takes them.
  PersistenData::TakePendingPowerUps();
  if (ingameUI) ingameUI->ShowPowerUpCount();
  if (pickups) pickups->StartWeaponDrops();
  if (watchToContinue) watchToContinue->HidePanel();
  if (ingameUI) {
    ingameUI->ShowProgress(0, gameSession->GetLevelTarget());
    ingameUI->ShowPlayingInfo(gameSession->Level());
  }
}

void Game::SpawnPlayers() {
  for (size_t i = 0; i < players.size(); ++i) {
    engine::GameObject* go = playerPrefab->Instantiate(Vector3::Zero(), engine::Quaternion::Identity());
    auto* info = go->GetComponent<CharacterInformation>();
    players[i] = info;
    info->isPlayer = i == 0;
    auto* health = go->GetComponent<CharacterHealth>();
    SlotTokens& tokens = slotTokens_[i];
    tokens.die = health->OnStickmanDie.Subscribe(
        [this](CharacterInformation* caller, CharacterInformation* attacker) { OnStickmanDie(caller, attacker); });
    tokens.hit = health->OnStickmanHit.Subscribe([this, i](const HitReport& hit) { OnStickmanHit(i, hit); });
    if (i == 0) {
      // Reported per frame, not per second: the mission counts frames of speed.
      tokens.move = info->OnStickmanMove.Subscribe([this](float speed) {
        if (dailyMission) dailyMission->AddMissionProgress(MissionType::Run, speed / tuning.runMissionSpeed);
      });
    }
    lastWeapon_[i] = {};
    if (auto* fighting = go->GetComponent<CharacterFighting>()) {
      tokens.pickup = fighting->OnWeaponChange.Subscribe([this, i, fighting](bool armed) {
        // A gun's last round leaves with the gun: the hit it makes still names it.
        if (armed && fighting->weapon) lastWeapon_[i] = {fighting->weapon->id, fighting->weapon->record.itemName};
        // Every weapon that comes into the player's hand counts, handed out ones too.
        if (i == 0 && armed && dailyMission) dailyMission->AddMissionProgress(MissionType::PickUpWeapon, 1);
      });
    }
    go->name = i == 0 ? "You" : "Enemy " + std::to_string(i + 1);
    info->SetColor(playerColors[i]);
    info->SetSlotMark(static_cast<int>(i));
    if (ingameUI) ingameUI->ColorSlot(static_cast<int>(i), playerColors[i], tuning.hudMarkerAlpha);
    SetCharacterLayer(go, StickmanLayers::kFirst + static_cast<int>(i));
  }
  std::vector<CharacterInformation*> all;
  for (auto& p : players) all.push_back(p.get());
  if (playerController) playerController->SetControl(Player(), all);
  for (size_t i = 0; i < players.size(); ++i) {
    auto* health = players[i]->GetComponent<CharacterHealth>();
    if (i == 0) {
      health->SetHealthBar(tuning.playerBarScale, tuning.playerBarColor);
    } else {
      health->SetHealthBar(tuning.enemyBarScale, tuning.enemyBarColor);
    }
  }
  // The computer's stickmen wait for "Fight!" (ReleaseFight), not for the weapon choice.
  for (auto& p : players) p->GetComponent<AIController>()->SetEnabled(false);
  for (size_t i = 1; i < players.size(); ++i) players[i]->GetComponent<AIController>()->RegisterEnemies(all);
  const auto& outfits = Storage::instance()->outfits;
  players[0]->GetComponent<CharacterHealth>()->damageReduceMultiplier = tuning.playerDamageShare;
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

// The player's outfit adds a percentage: base health 100 with a modifier of 20 gives 120. The
// enemies take the level's health as it is. Respawn also brings back the fallen, which is how a
// new wave revives everyone.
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
  fightOn_ = false;
  SetPlayersHealth();
  for (size_t i = 1; i < players.size(); ++i) {
    if (!players[i]) continue;
    auto* ai = players[i]->GetComponent<AIController>();
    ai->SetEnabled(false);
    ai->ResetDelay();
    ai->ResetTarget();
  }
  SetControls(controlsShown_, false);
  SpawnMap(gameSession->currentMapID);
  alreadyShowRespawn = false;
  playerDeath_.Clear();
}

void Game::SpawnMap(int mapID) {
  if (playingMap) engine::Destroy(playingMap->gameObject);
  playingMap = nullptr;
  for (const engine::Template* t : mapPrefabs) {
    const Map* peeked = t->Peek<Map>();
    if (!peeked || peeked->id != mapID) continue;
    engine::GameObject* go = t->Instantiate(Vector3::Zero(), engine::Quaternion::Identity());
    playingMap = go->GetComponent<Map>();
    playingMap->ArmHazards(false);
    if (mapBackground) mapBackground->Show(playingMap->backgroundID);
    OnArenaShown.Raise(playingMap.get());
    return;
  }
}

void Game::TouchToStartGame() {
  if (ingameUI) ingameUI->ShowInplay();
  // A countdown already running is replaced, so two of them can never both reach AfterCount.
  StopCoroutine(countCoro);
  countCoro = StartCoroutine(coroCount(tuning.countdownStep));
}

// The fight begins after three steps plus the time of the last word: with a step of 1 and
// fightShown of 0.5, that is 3.5 seconds.
engine::Coroutine Game::coroCount(float waitTime) {
  for (const char* n : {"3", "2", "1"}) {
    if (ingameUI) ingameUI->ShowTime(n, tuning.announceShown);
    co_await engine::WaitForSeconds{waitTime};
  }
  if (ingameUI) ingameUI->ShowTime(Texts::Get("hud.fight"), tuning.announceShown);
  co_await engine::WaitForSeconds{tuning.fightShown};
  AfterCount();
  if (ingameUI) ingameUI->ShowTime("", tuning.announceShown);
}

void Game::AfterCount() {
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  if (Player() && Player()->waves == 0) {
    if (FreePlayingWeaponID != -1) {
      if (pickups) pickups->SpawnWeapon(FreePlayingWeaponID, Player(), Vector3::Zero(), true, tuning.trialWeaponLevel);
      FreePlayingWeaponID = -1;
    } else if (PersistenData::UsingWeapon() != -1 && pickups) {
      int id = PersistenData::UsingWeapon();
      pickups->SpawnWeapon(id, Player(), Vector3::Zero(), true, PersistenData::GetWeaponLevel(id));
    }
  }
  SetControls(true, true);
  ReleaseFight();
  if (pickups) pickups->StartFight();
}

// Nothing of a wave can hurt before its "Fight!": the computer's stickmen and the arena's hazards
// start here, as the drops do.
void Game::ReleaseFight() {
  fightOn_ = true;
  for (size_t i = 1; i < players.size(); ++i) {
    if (players[i]) players[i]->GetComponent<AIController>()->SetEnabled(AllowComputer);
  }
  if (playingMap) playingMap->ArmHazards(true);
}

void Game::OnStickmanHit(size_t slot, const HitReport& hit) {
  if (slot == 0) {
    // The weapon in the attacker's hand, or the last it held (its last round left with it). A shot
    // may land after its shooter took another, rare enough to name the one it holds.
    int from = SlotOf(hit.attacker);
    LastWeapon held = from >= 0 ? lastWeapon_[static_cast<size_t>(from)] : LastWeapon{};
    if (auto* fighting = hit.attacker ? hit.attacker->GetComponent<CharacterFighting>() : nullptr; fighting && fighting->weapon)
      held = {fighting->weapon->id, fighting->weapon->record.itemName};
    playerDeath_.Hit(hit.kind, from, held.id, held.name);
  }
  if (hit.attacker && hit.attacker->isPlayer && dailyMission) {
    dailyMission->AddMissionProgress(MissionType::DealDamage, hit.damage);
    if (hit.isHeadShot) dailyMission->AddMissionProgress(MissionType::Headshot, 1.0f);
  }
  if (hit.showNumber && damageDisplay) damageDisplay->OnTakeDamage(hit.taken, hit.isHeadShot, hit.headPosition, static_cast<int>(slot));
}

void Game::OnStickmanDie(CharacterInformation* caller, CharacterInformation* attacker) {
  if (callingEndGame || levelEnded_) return;
  CharacterInformation* player = Player();
  if (attacker && attacker != caller && attacker->isPlayer && dailyMission)
    dailyMission->AddMissionProgress(MissionType::Kill, 1);
  if (playingMode != GameplayMode::QUICK_PLAY) return;
  if (caller == player) {
    playerDeath_.Died(SlotOf(attacker));
    engine::Invoke(this, &Game::ShowCallRespawn, tuning.respawnOfferDelay);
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
    // Has to be set before EndGame, which reads it to choose between won and lost.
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
  if (ChangingWave()) return;
  // A player who fell before the fight (the weapon choice or the countdown is on screen) is
  // offered the revival once the fight has begun, never over those screens.
  if (!fightOn_) {
    engine::Invoke(this, &Game::ShowCallRespawn, tuning.respawnOfferDelay);
    return;
  }
  if (alreadyShowRespawn) {
    EndGame();
    return;
  }
  alreadyShowRespawn = true;
  ForEachPlayer([](CharacterInformation& c) { c.Freeze(true); });
  SetControls(controlsShown_, false);
  if (watchToContinue) watchToContinue->ShowPanel(playerDeath_.Text());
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
  playerDeath_.Clear();
  SetControls(true, true);  // kept hidden if the game was paused under the advertisement
  if (watchToContinue) watchToContinue->HidePanel();
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  // The enemies may all have fallen while the player lay dead; that wave is over now.
  if (Player() && Player()->isAlive && AlivePlayers() == 1) WaveEmptied();
}

// Does nothing without an arena or when the slot has no spawn point; the body then stays where it
// is.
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
  // The respawn offer may have frozen the stickmen, and no countdown follows to release them.
  ForEachPlayer([](CharacterInformation& c) { c.DeFreeze(); });
  if (isWinQuickPlay) {
    if (dailyMission) dailyMission->AddMissionProgress(MissionType::Win, 1);
    if (ingameUI) ingameUI->ShowTime(Texts::Get("hud.won"), tuning.wonShown);
  } else if (ingameUI) {
    ingameUI->ShowTime(Texts::Get("hud.lost"), tuning.lostShown);
  }
  if (Player()) {
    if (auto* step = Player()->GetComponent<CharacterStep>()) step->StopRunAnimation();
  }
  StopCoroutine(endgameCoro);
  endgameCoro = StartCoroutine(coroEndgame());
}

engine::Coroutine Game::coroEndgame() {
  callingEndGame = true;
  if (pickups) pickups->StopDrops();
  SetControls(false, false);
  co_await engine::WaitForSeconds{tuning.resultsDelay};
  if (ingameUI) {
    ingameUI->ShowTime("", tuning.announceShown);
    ingameUI->ShowPostGame(gameSession->Level(), isWinQuickPlay, isWinQuickPlay ? "" : playerDeath_.Text());
  }
  StoreWin();
  if (shopcoin) shopcoin->ShowCoinTopRight(true);
  callingEndGame = false;
}

// Called from the results, the menu and a new match, whichever comes first. winStored_ keeps one
// win from raising the level twice.
void Game::StoreWin() {
  if (!levelEnded_ || !isWinQuickPlay || winStored_) return;
  winStored_ = true;
  gameSession->SetLevel(gameSession->Level() + 1);
}


// Unsubscribing comes first, while the stickmen and their event tokens still belong together.
void Game::ClearOlds() {
  UnsubscribeStickmen();
  for (auto& p : players) {
    if (p) engine::Destroy(p->gameObject);
  }
  if (pickups) pickups->Clear();
  ProjectileRegistry::DestroyAll();
  if (playingMap) {
    engine::Destroy(playingMap->gameObject);
    // Null tells listeners that no arena is on show; SpawnMap raises the event again with the next
    // one.
    OnArenaShown.Raise(nullptr);
  }
  playingMap = nullptr;
}

void Game::PauseGame() {
  paused_ = true;
  ApplyTime();
  ApplyControls();
}

// Goes through the UI's toggle, so that its pause panel and the game agree; the game itself stops
// through OnPauseChanged. The test for an existing pause matters, because toggling then would
// resume play.
void Game::PauseForLifecycle() {
  if (ingameUI && ingameUI->Panel->ActiveSelf() && !ingameUI->IsPaused()) ingameUI->TogglePause();
}

// Lifts only the player's pause. Under an advertisement, time stays at 0 and the controls stay
// dead until it closes.
void Game::ResumeGame() {
  paused_ = false;
  ApplyTime();
  ApplyControls();
}

// The wish is remembered even while time stands still: after a pause in slow motion, ResumeGame
// returns to slow motion and not to full speed.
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

// Stores what play wants; pause and advertisements are laid over it in ApplyControls and can be
// lifted without asking again.
void Game::SetControls(bool shown, bool live) {
  controlsShown_ = shown;
  controlsLive_ = live;
  ApplyControls();
}

// There are three outcomes: live, visible but dead, and hidden. A pause hides the controls, while
// an advertisement only takes their input: with shown and live both wanted, it gives shown true
// and live false.
void Game::ApplyControls() {
  if (!playerController) return;
  bool shown = controlsShown_ && !paused_;
  bool live = shown && controlsLive_ && !adShowing_;
  if (live) {
    // Skipped when the controller is already active and in control, so repeated calls do not show
    // it anew.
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
    // Counts unscaled time, so slow motion does not stretch its own length: at a scale of 0.25,
    // one scaled second would last four real ones.
    if (!paused_ && !adShowing_) seconds -= engine::Time::UnscaledDeltaTime();
  }
}

void Game::ShowLevelProgress(float current, float target) {
  if (ingameUI) ingameUI->ShowProgress(current, target);
}

engine::Coroutine Game::coroNextWave() {
  if (pickups) pickups->EndWave();
  if (ingameUI && !tuning.taunts.empty()) {
    int n = static_cast<int>(tuning.taunts.size());
    size_t drawn = static_cast<size_t>(engine::Random::Range(0, n));
    ingameUI->ShowTime(Texts::Content(Texts::TauntKey(drawn), tuning.taunts[drawn]), tuning.announceShown);
  }
  SetPlayTime(tuning.slowMotionScale, tuning.slowMotionStep);
  if (Player()) Player()->waves += 1;
  co_await WaitRealSecondsOfPlay(tuning.slowMotionSeconds);
  SetPlayTime(1.0f, tuning.normalStep);
  ProjectileRegistry::DestroyAll();
  ForEachPlayer([](CharacterInformation& c) {
    if (auto* f = c.GetComponent<CharacterFighting>()) f->DropWeapon();
    c.Freeze(false);
    // Whoever comes back for the next wave (the fallen too) rides in standing, feet on the spot
    // its slot's object stands for, so the slide puts them on the spawn point.
    if (auto* pose = c.GetComponent<RagdollPose>()) pose->StandAt(c.transform->Position());
  });
  if (pickups) pickups->ClearWeapons();
  if (ingameUI) ingameUI->ShowTime("", tuning.announceShown);
  gameSession->NextMap();
  WithdrawRespawnOffer();
  CreateSession();
  float slideSeconds = 0.0f;
  if (playingMap) {
    playingMap->PrepareToTween();
    // The spawn points ride the arena's slide; where they will stand is read before it moves.
    std::vector<Vector3> spawns;
    for (engine::Transform* point : playingMap->spawnPosition) spawns.push_back(point->Position());
    if (engine::TweenPosition* slide = playingMap->tweener) {
      slideSeconds = slide->duration;
      slide->transform->SetLocalPosition(tuning.slideFrom);
      slide->from = slide->transform->LocalPosition();
      slide->to = Vector3::Zero();
      slide->ResetToBeginning();
      slide->PlayForward();
    }
    // The stickmen ride in with the arena and arrive with it.
    for (size_t i = 0; i < players.size() && i < spawns.size(); ++i) {
      if (!players[i]) continue;
      if (auto* pose = players[i]->GetComponent<RagdollPose>()) pose->SlideTo(spawns[i], slideSeconds);
    }
  }
  co_await engine::WaitForSeconds{slideSeconds};
  if (playingMap) playingMap->DoneTween();
  if (backpackUI) backpackUI->InitBackPack(OwnedWeaponIds());
  StopCoroutine(countCoro);
  countCoro = StartCoroutine(coroCount(tuning.countdownStep));
}

void Game::Update() {
  if (ingameUI) {
    for (size_t i = 0; i < players.size(); ++i) {
      float share = 0.0f;
      if (players[i] && players[i]->isAlive) {
        auto* health = players[i]->GetComponent<CharacterHealth>();
        share = health->maxHealth > 0.0f ? health->currentHealth / health->maxHealth : 0.0f;
      }
      ingameUI->ShowSlotHealth(static_cast<int>(i), share);
      ingameUI->ShowSlotAlive(static_cast<int>(i), !players[i] || players[i]->isAlive, tuning.hudDeadAlpha);
    }
  }
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!developerKeys || !Player() || !input) return;
  if (input->GetKeyDown(SDL_SCANCODE_H)) {
    for (size_t i = 1; i < players.size(); ++i) {
      if (players[i]) players[i]->GetComponent<CharacterHealth>()->TakeDamage(1000, Player(), false);
    }
  }
  if (input->GetKeyDown(SDL_SCANCODE_O) && pickups && !pickups->weaponPool.empty()) {
    int id = engine::Random::Range(0, static_cast<int>(pickups->weaponPool.size()));
    pickups->SpawnWeapon(id, Player(), Vector3::Zero(), true, tuning.trialWeaponLevel);
  }
}
