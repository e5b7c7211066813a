/*
 * Runs a versus match as a state machine with two coroutines that hand over to each other: one
 * readies the arena and counts a round in, the other scores it and starts the next round or shows
 * the results. Begin clears the old match, spawns the fighters and starts the first round. Update
 * then watches devices, health and the quiet timer, while death events decide when a round is
 * over. Fighters, controls, death tokens and spawn choices are parallel arrays, so one index must
 * mean the same slot in each.
 */
#include "versus/VersusDirector.h"

#include <algorithm>
#include <utility>
#include <string>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/GameActions.h"
#include "character/RagdollPose.h"
#include "combat/AIController.h"
#include "combat/AutoplayPilot.h"
#include "combat/CharacterFighting.h"
#include "combat/ProjectileRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/widgets/TweenPosition.h"
#include "match/BackgroundView.h"
#include "match/Game.h"
#include "match/Map.h"
#include "match/PickupSpawner.h"
#include "progression/Storage.h"
#include "ui/MenuScreen.h"
#include "ui/MenuUI.h"
#include "ui/ShopCoinUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/Texts.h"
#include "versus/VersusDevices.h"
#include "versus/VersusHud.h"

using engine::Vector3;

int VersusDirector::Setup::Count() const {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }));
}

// The check comes before ClearMatch, so a refused setup leaves a running match as it was. The
// settings are clamped into the stored copy: with three levels, a computerLevel of 5 becomes 2.
bool VersusDirector::Begin(const Setup& setup) {
  if (!game || setup.Count() < 2) return false;
  ClearMatch();
  setup_ = setup;
  setup_.roundsToWin = std::clamp(setup.roundsToWin, tuning.minRoundsToWin, tuning.maxRoundsToWin);
  setup_.computerLevel = std::clamp(setup.computerLevel, 0, static_cast<int>(tuning.levels.size()) - 1);
  score_ = VersusScore(setup_.roundsToWin);
  round_ = 0;
  paused_ = false;
  pausedBy_ = missing_ = -1;
  // The rotation is built once, from the maps inside the prefabs and not from spawned arenas, and
  // is kept for later matches. Each match just shuffles it.
  if (!rotation_) {
    std::vector<const Map*> pool;
    for (const engine::Template* t : game->mapPrefabs) {
      if (const Map* m = t->Peek<Map>()) pool.push_back(m);
    }
    rotation_ = std::make_unique<ArenaRotation>(pool);
  }
  rotation_->Shuffle();
  if (game->menuUI) {
    // Nothing of the menu's screens stays over the match (the daily reward would take the keys).
    for (MenuScreen* s : game->menuUI->Screens()) s->Dismiss();
    game->menuUI->Hide();
  }
  if (game->visualEffect) game->visualEffect->Hide();
  if (game->shopcoin) game->shopcoin->ShowCoinTopRight(false);
  if (hud) hud->Show(setup_, game->playerColors);
  SpawnFighters();
  // Set before ApplyTime, which leaves the controls alone outside the Fight phase; the fighters
  // just spawned stay without controls until the countdown is done.
  phase_ = Phase::Countdown;
  ApplyTime();
  OnMatchStarted.Raise();
  StopCoroutine(roundCoro_);
  roundCoro_ = StartCoroutine(coroRound(true));
  return true;
}

// Begin takes its setup by reference and overwrites setup_, so it is given a copy. A slot that was
// handed to the computer during the match stays a computer in the rematch.
void VersusDirector::Rematch() {
  Setup again = setup_;
  Begin(again);
}

void VersusDirector::ToMenu() {
  ClearMatch();
  if (hud) hud->Hide();
  if (game) game->LoadMenu(false);
}

int VersusDirector::Alive() const {
  int n = 0;
  for (const auto& f : fighters_) n += f && f->isAlive;
  return n;
}

std::vector<CharacterInformation*> VersusDirector::Everyone() const {
  std::vector<CharacterInformation*> all;
  for (const auto& f : fighters_) {
    if (f) all.push_back(f.get());
  }
  return all;
}

// A null info gives -1 and does not match an empty slot, whose Ref is null as well. OnDeath relies
// on this when a death has no attacker.
int VersusDirector::SlotOf(const CharacterInformation* info) const {
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (info && fighters_[i].get() == info) return static_cast<int>(i);
  }
  return -1;
}

void VersusDirector::SpawnFighters() {
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (!setup_.slots[i]) continue;
    engine::GameObject* go = game->playerPrefab->Instantiate(Vector3::Zero(), engine::Quaternion::Identity());
    go->name = VersusHud::Mark(static_cast<int>(i));
    auto* info = go->GetComponent<CharacterInformation>();
    fighters_[i] = info;
    Game::SetCharacterLayer(go, StickmanLayers::kFirst + static_cast<int>(i));
  }
  // A second pass, because SetUpFighter hands each fighter the list of everyone: set up in the
  // first loop, slot 0 would know of no opponents.
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (fighters_[i]) SetUpFighter(i, *fighters_[i]);
  }
}

void VersusDirector::SetUpFighter(size_t slot, CharacterInformation& info) {
  const Fighter& f = *setup_.slots[slot];
  std::vector<CharacterInformation*> all = Everyone();
  info.isPlayer = false;  // nobody's missions or coins: versus pays nothing
  info.SetColor(game->playerColors[slot]);
  info.SetSlotMark(static_cast<int>(slot));
  auto* health = info.GetComponent<CharacterHealth>();
  health->SetHealthBar(game->tuning.enemyBarScale, game->playerColors[slot]);
  health->damageReduceMultiplier = 1.0f;
  dieTokens_[slot] = health->OnStickmanDie.Subscribe(
      [this](CharacterInformation* who, CharacterInformation* attacker) { OnDeath(who, attacker); });
  // Outfits are looks only here: equal health and speed for everyone.
  const auto& outfits = Storage::instance()->outfits;
  if (!outfits.empty()) {
    // A copy, so that zeroing the modifiers does not change the stored outfit. The index is
    // clamped: outfit 9 of 4 gives the last one, index 3.
    OutfitData looks = outfits[static_cast<size_t>(std::clamp(f.outfit, 0, static_cast<int>(outfits.size()) - 1))];
    looks.hpModifier = 0;
    looks.speedModifier = 0;
    info.SetOutFit(looks);
  }
  auto* ai = info.GetComponent<AIController>();
  if (f.computer) {
    MakeComputer(slot);
    return;
  }
  ai->SetEnabled(false);
  ai->RegisterEnemies(all);
  std::string name = VersusHud::Mark(static_cast<int>(slot));
  name += " controls";
  // The controls sit on an object of their own, so MakeComputer can destroy them and leave the
  // fighter standing.
  engine::GameObject* go = gameObject->GetScene()->CreateObject(name);
  auto* c = go->AddComponent<Controller>();
  if (Controller* shipped = game->playerController) {
    c->deadZone = shipped->deadZone;
    c->aimSearch = shipped->aimSearch;
    c->aimAhead = shipped->aimAhead;
    c->immortalSeconds = shipped->immortalSeconds;
    c->worldFreezeSeconds = shipped->worldFreezeSeconds;
  }
  const engine::ActionMap* map = devices ? devices->Map(f.device) : nullptr;
  // Without a usable device the controls get the empty map and not null; the autoplay can still
  // drive them.
  c->actions = map ? map : &noKeys_;
  c->SetControl(&info, all);
  c->HideController(false);
  if (autoplay) go->AddComponent<AutoplayPilot>()->controller = c;
  controls_[slot] = c;
}

// Used while setting up a computer's slot and when a player's slot is handed over in mid-match.
// The player's controls go before the AI is switched on, so the two do not drive one fighter
// together.
void VersusDirector::MakeComputer(size_t slot) {
  if (controls_[slot]) {
    engine::Destroy(controls_[slot]->gameObject);
    controls_[slot] = nullptr;
  }
  if (setup_.slots[slot]) {
    setup_.slots[slot]->computer = true;
    setup_.slots[slot]->device = {};
  }
  CharacterInformation* info = fighters_[slot].get();
  if (!info) return;
  auto* ai = info->GetComponent<AIController>();
  const VersusTuning::ComputerLevel& level = tuning.levels[static_cast<size_t>(setup_.computerLevel)];
  ai->idleSeconds = level.startDelay;
  // This scales the value the fighter already has, so it must run once per fighter: 0.2 with a
  // scale of 1.5 gives 0.3, and a second call would make it 0.45. Both callers keep to that, since
  // a slot already played by the computer is not handed over again.
  ai->policy.tuning.fireMiss *= level.fireMissScale;
  ai->RegisterEnemies(Everyone());
  ai->SetEnabled(true);
}

// The id is read from the prefab before anything is spawned. If no prefab has it, arena_ stays
// null, which is why the callers test arena_ before using it.
void VersusDirector::SpawnArena(int id) {
  if (arena_) engine::Destroy(arena_->gameObject);
  arena_ = nullptr;
  for (const engine::Template* t : game->mapPrefabs) {
    const Map* peeked = t->Peek<Map>();
    if (!peeked || peeked->id != id) continue;
    arena_ = t->Instantiate(Vector3::Zero(), engine::Quaternion::Identity())->GetComponent<Map>();
    if (game->mapBackground) game->mapBackground->Show(arena_->backgroundID);
    game->OnArenaShown.Raise(arena_.get());
    return;
  }
}

// The arenas' spawn points were laid out for the player's slot and three enemies, and some stand
// better than others: every round the slots draw them anew, so no slot keeps the best one.
void VersusDirector::DrawSpawnOrder() {
  for (size_t i = 0; i < spawnOf_.size(); ++i) spawnOf_[i] = i;
  // A shuffle from the back: places 3, 2 and 1 are settled in turn. As entries are just swapped,
  // each spawn point is still there once and no two slots share one.
  for (size_t i = spawnOf_.size(); i > 1; --i) {
    size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(spawnOf_[i - 1], spawnOf_[j]);
  }
}

void VersusDirector::PlaceAtSpawns() {
  if (!arena_) return;
  for (size_t i = 0; i < fighters_.size(); ++i) {
    // A drawn index beyond the arena's list is skipped: in an arena with three points, the fighter
    // that drew index 3 stays where it is.
    if (fighters_[i] && fighters_[i]->tweener && spawnOf_[i] < arena_->spawnPosition.size())
      fighters_[i]->tweener->transform->SetPosition(arena_->spawnPosition[spawnOf_[i]]->Position());
  }
}

void VersusDirector::SetControlsLive(bool live) {
  for (auto& c : controls_) {
    if (!c) continue;
    if (live) {
      c->ShowController();
    } else {
      c->HideController(false);
    }
  }
}

// Readies and counts in one round. The first round places arena and fighters directly; later ones
// clear away what the last round left and slide both in. The phase turns to Fight at the very end,
// so until then Update's quiet timer stands still and a death cannot end the round.
engine::Coroutine VersusDirector::coroRound(bool first) {
  ++round_;
  quiet_ = 0;
  // Lets EndRound work again; it stays blocked from a round's first ending until here.
  roundEnding_ = false;
  phase_ = Phase::Countdown;
  SetControlsLive(false);
  for (size_t i = 0; i < fighters_.size(); ++i) {
    CharacterInformation* f = fighters_[i].get();
    if (!f) continue;
    f->GetComponent<CharacterHealth>()->Respawn(tuning.health);
    auto* ai = f->GetComponent<AIController>();
    ai->ResetTarget();
    // A computer waits for "Fight!" as the players do; its idle time counts from there.
    if (setup_.slots[i]->computer) ai->SetEnabled(false);
  }
  DrawSpawnOrder();
  if (first) {
    if (game->pickups) game->pickups->StartWeaponDrops();
    SpawnArena(rotation_->Next());
    PlaceAtSpawns();
  } else {
    ProjectileRegistry::DestroyAll();
    for (auto& f : fighters_) {
      if (!f) continue;
      // Held weapons are let go before ClearWeapons is called below, so none is still in a hand by
      // then.
      if (auto* fighting = f->GetComponent<CharacterFighting>()) fighting->DropWeapon();
      f->Freeze(false);
    }
    if (game->pickups) game->pickups->ClearWeapons();
    SpawnArena(rotation_->Next());
    // Stays zero when there is no arena or it has no tweener; the wait below then has nothing to
    // wait for.
    float slideSeconds = 0.0f;
    if (arena_) {
      // As a wave's arena comes in: the stickmen ride in with it and arrive with it.
      arena_->PrepareToTween();
      // The points are read before the arena is moved to its starting place for the slide, so
      // these are the positions where the fighters must end up.
      std::vector<Vector3> spawns;
      for (engine::Transform* point : arena_->spawnPosition) spawns.push_back(point->Position());
      if (engine::TweenPosition* slide = arena_->tweener) {
        slideSeconds = slide->duration;
        slide->transform->SetLocalPosition(game->tuning.slideFrom);
        slide->from = slide->transform->LocalPosition();
        slide->to = Vector3::Zero();
        slide->ResetToBeginning();
        slide->PlayForward();
      }
      for (size_t i = 0; i < fighters_.size(); ++i) {
        if (!fighters_[i] || spawnOf_[i] >= spawns.size()) continue;
        // The same duration as the arena's slide, and the same permutation PlaceAtSpawns uses in
        // the first round.
        if (auto* pose = fighters_[i]->GetComponent<RagdollPose>()) pose->SlideTo(spawns[spawnOf_[i]], slideSeconds);
      }
    }
    co_await engine::WaitForSeconds{slideSeconds};
    if (arena_) arena_->DoneTween();
  }
  if (hud) hud->ShowRound(round_, score_);
  OnRoundStarted.Raise(round_);
  for (const char* n : {"3", "2", "1"}) {
    if (hud) hud->Announce(n);
    co_await engine::WaitForSeconds{game->tuning.countdownStep};
  }
  if (hud) hud->Announce(Texts::Get("hud.fight"));
  co_await engine::WaitForSeconds{game->tuning.fightShown};
  if (hud) hud->Announce("");
  // From here on nothing waits, so fighters, computers, players' controls, pickups and phase go
  // live in one step and no side gets a head start.
  for (size_t i = 0; i < fighters_.size(); ++i) {
    CharacterInformation* f = fighters_[i].get();
    if (!f) continue;
    f->DeFreeze();
    if (setup_.slots[i]->computer) {
      auto* ai = f->GetComponent<AIController>();
      ai->ResetDelay();
      ai->SetEnabled(true);
    }
  }
  SetControlsLive(true);
  if (game->pickups) game->pickups->StartFight();
  phase_ = Phase::Fight;
}

// Scores a death and ends the round when at most one fighter is left. Deaths in the countdown or
// after the round's end are scored too, but start no new ending. A death can count twice: if slot
// 2 dies in the kill zone with slot 0 as the attacker, slot 2 gets a fall and slot 0 a kill.
void VersusDirector::OnDeath(CharacterInformation* who, CharacterInformation* attacker) {
  if (phase_ == Phase::Idle || phase_ == Phase::Results) return;
  int slot = SlotOf(who);
  if (slot < 0) return;
  auto* health = who->GetComponent<CharacterHealth>();
  DamageKind cause = health ? health->lastDamageKind : DamageKind::Other;
  score_.Died(DamageKindName(cause));
  if (cause == DamageKind::KillZone) score_.Fell(slot);
  int killer = SlotOf(attacker);
  // No kill is credited for one's own death or when the attacker holds no slot.
  if (killer >= 0 && killer != slot) score_.Killed(killer);
  quiet_ = 0;
  // Alive() must already leave out the fighter that just died when this event arrives, or the last
  // death would not end the round.
  if (phase_ == Phase::Fight && !roundEnding_ && Alive() <= 1) EndRound(false);
}

// Reached from a death and from the quiet timer. The flag lets the first through and turns later
// calls away, so a round is scored once.
void VersusDirector::EndRound(bool quiet) {
  if (roundEnding_) return;
  roundEnding_ = true;
  phase_ = Phase::RoundOver;
  StopCoroutine(endCoro_);
  endCoro_ = StartCoroutine(coroRoundEnd(quiet));
}

engine::Coroutine VersusDirector::coroRoundEnd(bool quiet) {
  // The last two can fall to one blast or into the void a moment apart: within the window it is
  // one death, and the round a draw.
  if (!quiet) co_await engine::WaitForSeconds{tuning.togetherSeconds};
  // The survivors are counted after the wait. If slot 1 falls and slot 0 follows within the
  // window, Alive() is 0 and the round stays a draw. A quiet round is a draw however many still
  // stand.
  int winner = VersusScore::kNoWinner;
  if (!quiet && Alive() == 1) {
    for (size_t i = 0; i < fighters_.size(); ++i) {
      if (fighters_[i] && fighters_[i]->isAlive) winner = static_cast<int>(i);
    }
  }
  if (winner == VersusScore::kNoWinner) {
    score_.RoundDrawn();
  } else {
    score_.RoundWon(winner);
  }
  SetControlsLive(false);
  if (game->pickups) game->pickups->EndWave();
  phase_ = Phase::Banner;
  if (hud) hud->ShowBanner(winner, score_, setup_);
  OnRoundEnded.Raise(winner);
  co_await WaitRealSecondsOfPlay(tuning.bannerSeconds);
  if (hud) hud->HideBanner();
  // Tested after the banner, so the deciding round gets its banner too. In Results both coroutines
  // have ended, and the match waits there for Rematch or ToMenu.
  if (score_.Over()) {
    phase_ = Phase::Results;
    if (game->pickups) game->pickups->StopDrops();
    if (hud) hud->ShowResults(score_, setup_);
    OnMatchEnded.Raise(score_.Winner());
    co_return;
  }
  StopCoroutine(roundCoro_);
  roundCoro_ = StartCoroutine(coroRound(false));
}

// Real time that stands still while the match is paused.
engine::Coroutine VersusDirector::WaitRealSecondsOfPlay(float seconds) {
  // Counted in whole frames: 0.03 seconds at 0.016 a frame ends after the second. Zero or less
  // returns without waiting for a frame.
  while (seconds > 0.0f) {
    co_await engine::NextFrame{};
    if (!paused_) seconds -= engine::Time::UnscaledDeltaTime();
  }
}

// A second request while paused changes nothing, so the first one's slot stays on record. missing_
// picks the dialog, and must therefore be set before this is called for a lost pad.
void VersusDirector::Pause(int slot) {
  if (!InMatch() || paused_) return;
  paused_ = true;
  pausedBy_ = slot;
  ApplyTime();
  if (hud) {
    if (missing_ >= 0) {
      hud->ShowReconnect(missing_);
    } else {
      hud->ShowPause(slot);
    }
  }
}

// Refused while a slot waits for its pad. Callers that settle the slot clear missing_ first and
// then resume.
void VersusDirector::Resume() {
  if (!paused_ || missing_ >= 0) return;
  paused_ = false;
  pausedBy_ = -1;
  ApplyTime();
  if (hud) hud->HidePause();
}

// The results are left out, as there is no play to halt and the dialog would cover them.
void VersusDirector::PauseForLifecycle() {
  if (InMatch() && phase_ != Phase::Results) Pause(-1);
}

void VersusDirector::ContinueWithComputer() {
  if (missing_ < 0) return;
  size_t slot = static_cast<size_t>(missing_);
  missing_ = -1;
  bool alive = fighters_[slot] && fighters_[slot]->isAlive;
  MakeComputer(slot);
  // A round under way goes on where it was: the computer does not idle first.
  if (alive && phase_ == Phase::Fight) fighters_[slot]->GetComponent<AIController>()->startDelay = 0.0f;
  Resume();
}

void VersusDirector::ApplyTime() {
  engine::Time::SetTimeScale(paused_ ? 0.0f : 1.0f);
  // Set on each change of the pause, paused or not, so a match runs on the game's normal fixed
  // step.
  if (game) engine::Time::SetFixedDeltaTime(game->tuning.normalStep);
  for (auto& c : controls_) {
    // A paused match takes no moves: the controls come back with the round they belong to.
    if (c && phase_ == Phase::Fight) {
      if (paused_) {
        c->HideController(false);
      } else {
        c->ShowController();
      }
    }
  }
}

// Pads pulled out and plugged back in, and Start on any of them.
void VersusDirector::WatchDevices() {
  if (!devices) return;
  devices->Refresh();
  // One lost pad is handled at a time. If two are pulled out together, the lower slot is served
  // first, and a later call finds the other once missing_ is free again.
  if (missing_ < 0) {
    for (size_t i = 0; i < setup_.slots.size(); ++i) {
      const auto& f = setup_.slots[i];
      if (f && !f->computer && f->device.IsPad() && !devices->Connected(f->device)) {
        missing_ = static_cast<int>(i);
        if (controls_[i]) controls_[i]->actions = &noKeys_;
        // Pause does nothing when the match is already paused, so the reconnect dialog has to be
        // brought up directly.
        if (paused_) {
          if (hud) hud->ShowReconnect(missing_);
        } else {
          Pause(missing_);
        }
        break;
      }
    }
  }
  if (missing_ >= 0) {
    // A pad that belongs to nobody takes the empty hands: SDL names a pad plugged back in anew.
    for (const InputDevice& d : devices->Available()) {
      // Keyboard halves are passed over: a lost pad is replaced by a pad. A spare one that was
      // already connected is taken in this same call, which lifts the pause at once.
      if (!d.IsPad()) continue;
      bool taken = std::any_of(setup_.slots.begin(), setup_.slots.end(),
                               [&](const auto& f) { return f && !f->computer && f->device == d; });
      if (taken) continue;
      size_t slot = static_cast<size_t>(missing_);
      setup_.slots[slot]->device = d;
      if (controls_[slot]) controls_[slot]->actions = devices->Map(d);
      missing_ = -1;
      Resume();
      break;
    }
    // While a slot is still waiting, the pause buttons are not read.
    return;
  }
  if (phase_ == Phase::Results) return;
  for (const InputDevice& d : devices->Available()) {
    const engine::ActionMap* map = devices->Map(d);
    if (!map || !map->Pressed(GameActions::kPause)) continue;
    if (paused_) {
      Resume();
    } else {
      // Stays -1 for a device no player holds, such as an unused keyboard half; it can pause the
      // match all the same.
      int slot = -1;
      for (size_t i = 0; i < setup_.slots.size(); ++i) {
        if (setup_.slots[i] && !setup_.slots[i]->computer && setup_.slots[i]->device == d) slot = static_cast<int>(i);
      }
      Pause(slot);
    }
    // One press per frame is enough: two players pressing together would otherwise pause and
    // resume at once.
    break;
  }
}

void VersusDirector::Update() {
  if (!InMatch()) return;
  WatchDevices();
  if (hud) {
    for (size_t i = 0; i < fighters_.size(); ++i) {
      // Dead and absent fighters show an empty bar. A living one with 30 of 120 health gives 0.25.
      float share = 0.0f;
      if (fighters_[i] && fighters_[i]->isAlive) {
        auto* h = fighters_[i]->GetComponent<CharacterHealth>();
        share = h->maxHealth > 0.0f ? h->currentHealth / h->maxHealth : 0.0f;
      }
      hud->ShowHealth(static_cast<int>(i), share);
    }
  }
  // Counts time without a death during open play. OnDeath sets it back to zero, so each death
  // gives the round the full span again.
  if (phase_ == Phase::Fight && !paused_ && !roundEnding_) {
    quiet_ += engine::Time::DeltaTime();
    if (quiet_ >= tuning.quietRoundSeconds) EndRound(true);
  }
}

// Brings everything back to Idle, and can be called when no match is running. The coroutines stop
// first, so neither goes on with fighters destroyed below.
void VersusDirector::ClearMatch() {
  StopCoroutine(roundCoro_);
  StopCoroutine(endCoro_);
  roundCoro_ = endCoro_ = {};
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (fighters_[i]) {
      if (auto* h = fighters_[i]->GetComponent<CharacterHealth>()) h->OnStickmanDie.Unsubscribe(dieTokens_[i]);
      engine::Destroy(fighters_[i]->gameObject);
    }
    fighters_[i] = nullptr;
    if (controls_[i]) engine::Destroy(controls_[i]->gameObject);
    controls_[i] = nullptr;
    dieTokens_[i] = {};
  }
  if (game && game->pickups) game->pickups->Clear();
  ProjectileRegistry::DestroyAll();
  if (arena_) {
    engine::Destroy(arena_->gameObject);
    // The null tells listeners that no arena is shown any more.
    if (game) game->OnArenaShown.Raise(nullptr);
  }
  arena_ = nullptr;
  bool wasIn = phase_ != Phase::Idle;
  phase_ = Phase::Idle;
  paused_ = false;
  pausedBy_ = missing_ = -1;
  roundEnding_ = false;
  // A match left while paused would leave the time scale at zero. When no match was running, the
  // scale is not touched.
  if (wasIn) engine::Time::SetTimeScale(1.0f);
}

// The death handlers capture this, so they must be gone before the director is; the fighters may
// outlive it.
void VersusDirector::OnDestroy() {
  for (size_t i = 0; i < fighters_.size(); ++i) {
    if (!fighters_[i]) continue;
    if (auto* h = fighters_[i]->GetComponent<CharacterHealth>()) h->OnStickmanDie.Unsubscribe(dieTokens_[i]);
  }
}
