/*
 * Judges one level from the outside, writing figures and broken rules into the report. It reads
 * the game's state after each frame and also listens to coin, drop, crate, hit and death events. A
 * phase leads it from Menu through Match, Results and Leaving to Done, and decides both what
 * AfterFrame checks and which events count. StartMatch records the coins, time and stored level
 * that later checks measure against. The caller runs AfterFrame once a frame and, if the run stops
 * before Done, calls GiveUp to close the report.
 */
#include "LevelWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/FightingControls.h"
#include "character/RagdollPose.h"
#include "combat/CharacterFighting.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "match/Map.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "services/AdService.h"
#include "services/WatchVideoContinue.h"
#include "ui/MenuUI.h"

namespace {

// Compared with the HUD's text character for character, so a change of wording there has to be
// made here too.
constexpr const char* kWonText = "Level Competed!";
constexpr const char* kLostText = "Level Failed!";

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int StoredLevel() { return engine::Prefs::GetInt(PrefKeys::QuickPlayLevel, 0); }

}  // namespace

LevelWatch::LevelWatch(Game& game, LevelReport& report) : game_(game), report_(report) {
  coinToken_ = PersistenData::OnCoinChange.Subscribe([this](int coins) { OnCoinChange(coins); });
  if (game_.pickups) {
    dropToken_ = game_.pickups->OnWeaponDropped.Subscribe([this](Weapon* w) {
      ++report_.weaponsDropped;
      drops_.emplace_back(w, false);
    });
    crateToken_ = game_.pickups->OnCrateDropped.Subscribe([this](engine::GameObject* box) {
      ++report_.cratesDropped;
      // The flag is cleared when the next wave change begins, so three crates in one wave add 3 to
      // cratesDropped and 1 to crateWaves.
      if (!crateWave_) ++report_.crateWaves;
      crateWave_ = true;
      crates_.emplace_back(box);
    });
  }
}

// The handlers capture this object, and the coin event is static and lives on after it, so they
// have to be taken off here.
LevelWatch::~LevelWatch() {
  PersistenData::OnCoinChange.Unsubscribe(coinToken_);
  if (game_.pickups) {
    game_.pickups->OnWeaponDropped.Unsubscribe(dropToken_);
    game_.pickups->OnCrateDropped.Unsubscribe(crateToken_);
  }
}

// Reads the first run of digits in a label: "+120" gives 120 and "+0" gives 0, while a label
// without digits gives -1, which keeps "nothing shown" apart from zero.
int LevelWatch::Amount(const std::string& text) {
  size_t at = text.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at);
}

// Coins move only while the results are up: first the level's total, then, once at most, the
// bonus of the advertisement watched for it.
void LevelWatch::OnCoinChange(int coins) {
  // The event carries the new balance, so the payment is the difference from the last one: 500 to
  // 620 is a payment of 120. The balance is updated before the phase test so that it stays current
  // even when the change is not judged.
  int paid = coins - coinsNow_;
  coinsNow_ = coins;
  if (phase_ == Phase::Menu || phase_ == Phase::Done) return;
  IngameUI* hud = game_.ingameUI;
  if (!hud->panelPostGame->ActiveInHierarchy()) {
    report_.Break("coins changed outside the results (" + std::to_string(paid) + ")");
    return;
  }
  ++report_.coinPayments;
  if (report_.coinPayments == 1) {
    report_.resultCoins = paid;
    int shown = Amount(hud->lbTotalCoin->text);
    int lines = Amount(hud->lbLevelCoin->text) + Amount(hud->lbKillCoin->text) + Amount(hud->lbDamageCoin->text) +
                Amount(hud->lbHeadShotCoin->text);
    // Two rules in one test: the payment equals the total shown, and that total equals the sum of
    // its four lines.
    if (paid != shown || shown != lines)
      report_.Break("the results paid " + std::to_string(paid) + " for a total shown as " + hud->lbTotalCoin->text +
                    " over lines of " + std::to_string(lines));
  } else if (report_.coinPayments == 2) {
    report_.bonusCoins = paid;
    if (paid != Amount(hud->lbCoinVideo->text))
      report_.Break("the bonus paid " + std::to_string(paid) + " for an offer of " + hud->lbCoinVideo->text);
  } else {
    // A third payment is not added to bonusCoins, so CheckReceived will find the store's balance
    // off as well.
    report_.Break("coins paid more than once in a level (" + std::to_string(report_.coinPayments) + " payments)");
  }
}

// The results pay at once: by the frame they come up the store holds their total, the sum of
// their lines, also when that is +0 and no coin moved at all.
void LevelWatch::CheckResults() {
  IngameUI* hud = game_.ingameUI;
  // Kept for WatchBonusOffer and for CheckReceived, which runs after the results have gone.
  shownTotal_ = Amount(hud->lbTotalCoin->text);
  int lines = Amount(hud->lbLevelCoin->text) + Amount(hud->lbKillCoin->text) + Amount(hud->lbDamageCoin->text) +
              Amount(hud->lbHeadShotCoin->text);
  if (shownTotal_ != lines)
    report_.Break("the results show " + hud->lbTotalCoin->text + " over lines of " + std::to_string(lines));
  // Measured from the balance at the match start instead of from coin events, because a total of
  // +0 may raise no event.
  int received = PersistenData::Coin() - coinsAtStart_;
  if (received != shownTotal_)
    report_.Break("the results show " + hud->lbTotalCoin->text + " and the store received " + std::to_string(received));
}

// An ad is worth watching only for coins: no bonus offer for "+0", nor for a level that paid nothing.
void LevelWatch::WatchBonusOffer() {
  IngameUI* hud = game_.ingameUI;
  // This runs every frame while the results are up; the flag stops the checking after the first
  // bad offer.
  if (zeroOfferSeen_ || !hud->x2CoinButton->ActiveInHierarchy()) return;
  if (Amount(hud->lbCoinVideo->text) <= 0 || shownTotal_ <= 0) {
    zeroOfferSeen_ = true;
    report_.Break("the results offer " + hud->lbCoinVideo->text + " for an ad after a total of " + hud->lbTotalCoin->text);
  }
}

void LevelWatch::CheckReceived() {
  if (shownTotal_ < 0) return;  // left before its results (reported where it happened)
  int received = PersistenData::Coin() - coinsAtStart_;
  // With 120 shown and a bonus of 80, the store has to be 200 above its balance at the match
  // start.
  if (received != shownTotal_ + report_.bonusCoins)
    report_.Break("the level showed +" + std::to_string(shownTotal_) + " and a bonus of " + std::to_string(report_.bonusCoins) +
                  " and the store received " + std::to_string(received));
}

// Closes the report for a level that did not finish by itself. It is called from WatchMatch when a
// limit passes and by the runner when its frames run out; the phase reached decides which rule is
// reported.
void LevelWatch::GiveUp() {
  if (phase_ == Phase::Match || phase_ == Phase::Menu) {
    report_.result = "stuck";
    // The player's waves value is one less than the number of waves reported.
    if (game_.Players()[0]) report_.waves = game_.Players()[0]->waves + 1;
    report_.gameSeconds = phase_ == Phase::Match ? engine::Time::TimeAsDouble() - matchStart_ : 0;
    double wave = engine::Time::TimeAsDouble() - waveStart_;
    // The wave limit is looked at first, so a level held up by a single wave is reported as that
    // wave's failure.
    report_.Break(wave > kWaveLimit ? "a wave did not end within " + std::to_string(static_cast<int>(kWaveLimit)) + " s"
                                    : "the level did not end within " + std::to_string(static_cast<int>(kLevelLimit)) + " s");
  } else if (phase_ != Phase::Done) {
    report_.Break("the menu did not come back after the results");
  }
  phase_ = Phase::Done;
}

void LevelWatch::AfterFrame() {
  switch (phase_) {
    case Phase::Menu:
      // The match counts as begun once the HUD is up and slot 0 holds the player, since StartMatch
      // dereferences it.
      if (game_.ingameUI->Panel->ActiveSelf() && game_.Players()[0]) StartMatch();
      break;
    case Phase::Match:
    // The results phase keeps the full match watch running, so a second ending, a late revival or
    // a second showing of the results is still caught.
    case Phase::Results:
      WatchMatch();
      break;
    case Phase::Leaving:
      CheckMenu();
      break;
    case Phase::Done:
      break;
  }
}

void LevelWatch::StartMatch() {
  phase_ = Phase::Match;
  matchStart_ = waveStart_ = engine::Time::TimeAsDouble();
  storedLevel_ = StoredLevel();
  // Replaces the planned start level with the one actually stored; CheckMenu works out the
  // expected level from it.
  report_.startLevel = storedLevel_;
  coinsAtStart_ = PersistenData::Coin();
  coinsNow_ = coinsAtStart_;
  if (game_.PlayingMap()) report_.arena = game_.PlayingMap()->gameObject->name;
  CharacterInformation* player = game_.Players()[0].get();
  for (auto& p : game_.Players()) {
    auto* health = p->GetComponent<CharacterHealth>();
    // The slot is the distance of p from the start of the array, which works because p is a
    // reference to the element itself; a copy would have an unrelated address.
    size_t slot = static_cast<size_t>(&p - game_.Players().data());
    health->OnStickmanDie.Subscribe([this, health, player, slot](CharacterInformation* dead, CharacterInformation* killer) {
      if (phase_ != Phase::Match) return;
      report_.deaths[DamageKindName(health->lastDamageKind)] += 1;
      // A kill-zone death counts as the stickman's own fall when its last other hit is at least
      // kOwnFall seconds old.
      if (health->lastDamageKind == DamageKind::KillZone && slot < lastBlow_.size() &&
          engine::Time::TimeAsDouble() - lastBlow_[slot] >= kOwnFall)
        ++report_.selfInflictedFalls;
      if (killer && killer != dead) {
        ++report_.kills;
        // Adds 1 when neither side is the player. A death without a killer, or by the stickman's
        // own hand, does not get this far.
        report_.enemyOnEnemy += killer != player && dead != player;
      }
      sinceDeath_ = 0;
    });
    health->OnStickmanHit.Subscribe([this, health, slot](const HitReport& hit) {
      if (phase_ == Phase::Match && health->lastDamageKind == DamageKind::Hazard) report_.hazardDamage += hit.taken;
      // Kill-zone hits are left out, or the zone's own hit would pass for a recent blow and hide a
      // self-inflicted fall.
      if (health->lastDamageKind != DamageKind::KillZone && slot < lastBlow_.size())
        lastBlow_[slot] = engine::Time::TimeAsDouble();
      // Hit again while down: the time to get up runs from this hit.
      if (slot < downFor_.size() && downFor_[slot] > 0) getUpIn_[slot] = 0;
    });
  }
}

// Limits come first and apply just to the fight, not to the results. The watchers then run in a
// fixed order, with the bodies before the ending, because WatchBodies may itself quit the match.
void LevelWatch::WatchMatch() {
  float dt = engine::Time::DeltaTime();
  double now = engine::Time::TimeAsDouble();
  if (phase_ == Phase::Match && (now - matchStart_ > kLevelLimit || now - waveStart_ > kWaveLimit)) {
    GiveUp();
    return;
  }
  // One change is allowed, for a win. The value is compared once a frame, so two changes within
  // the same frame count as one.
  if (StoredLevel() != storedLevel_) {
    storedLevel_ = StoredLevel();
    if (++levelChanges_ > 1) report_.Break("the stored level changed twice");
  }
  WatchBodies(dt);
  WatchFightStart();
  WatchWaves();
  WatchPickups();
  // QuitStalemate has already asked for the menu; going on would report the match as left before
  // its results.
  if (phase_ == Phase::Leaving) return;  // quit as a stalemate
  WatchEnding();
  if (game_.menuUI->Panel->ActiveSelf()) {
    if (phase_ != Phase::Results) report_.Break("the match was left before its results");
    phase_ = Phase::Leaving;
    onMenu_ = 0;
  }
}

void LevelWatch::WatchBodies(float dt) {
  // The bounds are worked out again only when the map being played changes, as that walks all of
  // its colliders.
  if (game_.PlayingMap() && game_.PlayingMap() != boundsOf_) {
    boundsOf_ = game_.PlayingMap();
    bounds_ = ArenaBounds::Of(*boundsOf_);
  }
  int alive = 0;
  for (size_t i = 0; i < game_.Players().size(); ++i) {
    CharacterInformation* c = game_.Players()[i].get();
    if (!c) continue;
    // Checked before the test for life, so the bodies of the dead have to stay finite too.
    for (const auto& body : c->rigidbodies) {
      if (body && (!Finite(body->Position()) || !Finite(body->Velocity()))) report_.Break("a body went non-finite");
    }
    if (!c->isAlive || !c->mainRig) {
      outside_[i] = downFor_[i] = getUpIn_[i] = 0;
      continue;
    }
    ++alive;
    if (Fighting()) {
      report_.fighterSeconds += dt;
      if (const auto* f = c->GetComponent<FightingControls>(); f && f->hasWeapon()) report_.armedSeconds += dt;
    }
    WatchDown(i, *c, dt);
    outside_[i] = boundsOf_ && !bounds_.Contains(c->mainRig->Position()) ? outside_[i] + dt : 0;
    // True just on the frame that crosses the limit. With a limit of 3 s and frames of 0.02 s,
    // 3.01 passes because 2.99 was still within it; at 3.03 the previous value is already over.
    if (outside_[i] > kOutsideLimit && outside_[i] - dt <= kOutsideLimit) {
      engine::Vector3 at = c->mainRig->Position();
      char where[96];
      std::snprintf(where, sizeof where, " (slot %zu at y %.1f, z %.1f)", i, at.y, at.z);
      report_.Break("a living stickman stayed outside the arena for more than 3 s" + std::string(where));
    }
  }
  // The stalemate clock starts again from zero whenever the fight is interrupted or fewer than two
  // are alive, and the death handler resets it too.
  sinceDeath_ = Fighting() && alive >= 2 ? sinceDeath_ + dt : 0;
  if (sinceDeath_ >= kStalemate) QuitStalemate();
}

// Keeps two clocks per slot: down runs from the fall, getUp from the fall or the last hit taken
// while down. Standing up clears both, and so does anything that stops the measuring, such as a
// break in the fight or a frozen stickman.
void LevelWatch::WatchDown(size_t slot, const CharacterInformation& c, float dt) {
  double& down = downFor_[slot];
  double& getUp = getUpIn_[slot];
  bool up = true;
  if (Fighting() && !c.freeze && c.headTransform) {
    float lowest = c.headTransform->Position().y;
    for (const auto& body : c.rigidbodies) {
      if (body) lowest = std::min(lowest, body->Position().y);
    }
    // Height is taken from the stickman's own lowest body and not from the floor, so it holds on
    // any platform: a head at 5.1 over a foot at 3.3 gives 1.8.
    up = c.headTransform->Position().y - lowest >= kUpHeight;
  }
  if (up) {
    down = getUp = 0;
    return;
  }
  down += dt;
  getUp += dt;
  if (down > kDownAtLeast && down - dt <= kDownAtLeast) ++report_.downs;
  report_.longestDown = std::max(report_.longestDown, getUp);
  // A hit restarts getUp but not down, so one long stay on the ground can pass this limit twice
  // while adding a single entry to downs.
  if (getUp > kDownLimit && getUp - dt <= kDownLimit) {
    ++report_.downsOver3s;
    for (const auto& other : game_.Players()) {
      if (other && other.get() != &c && other->isAlive && other->mainRig &&
          engine::Vector3::Distance(other->mainRig->Position(), c.mainRig->Position()) < kPinnedWithin) {
        ++report_.downsOver3sPinned;
        // One close neighbour is enough; stopping here keeps the pinned count from exceeding the
        // count of long downs.
        break;
      }
    }
  }
}

// A cleared wave runs its slow-motion second at half speed and half step, and hands back normal
// time when it is over.
void LevelWatch::WatchWaves() {
  bool changing = game_.ChangingWave();
  bool held = game_.IsPaused() || AdService::AdOverlayShowing();
  // Acts on the first frame of a change. The wave clock restarts here, so the time the change
  // itself takes belongs to the next wave's limit.
  if (changing && !changingWave_) {
    ++report_.wavesCleared;
    waveStart_ = engine::Time::TimeAsDouble();
    slowSeen_ = false;
    crateWave_ = false;
  }
  // Scale and step have to match in the same frame; one such frame during the change is enough.
  if (changing && engine::Time::TimeScale() == game_.tuning.slowMotionScale &&
      engine::Time::FixedDeltaTime() == game_.tuning.slowMotionStep)
    slowSeen_ = true;
  if (!changing && changingWave_) {
    report_.slowMotionWaves += slowSeen_;
    if (!slowSeen_) report_.Break("a wave was cleared without its slow motion");
    // Skipped while a pause or an advertisement is up, since time may then be held at another
    // scale for that reason.
    if (!held && (engine::Time::TimeScale() != 1.0f || engine::Time::FixedDeltaTime() != game_.tuning.normalStep))
      report_.Break("normal time did not come back after a wave change");
  }
  changingWave_ = changing;
  if (!fightSeen_ && Fighting() && game_.Players()[0]) {
    fightSeen_ = true;
    const auto* f = game_.Players()[0]->GetComponent<CharacterFighting>();
    report_.startWeapon = f && f->weapon ? f->weapon->id : -1;
    // A stored weapon level below 0 means the player does not own the weapon, so holding it at the
    // first fight makes it the trial's.
    report_.freeTrial = report_.startWeapon >= 0 && PersistenData::GetWeaponLevel(report_.startWeapon) < 0;
  }
}

// Drops taken into a hand, and crates that blew up rather than being cleared with their wave.
void LevelWatch::WatchPickups() {
  for (auto& [weapon, taken] : drops_) {
    if (weapon && !taken && weapon->owner) {
      // Marked once and for good, so a weapon that is dropped and picked up again counts as one
      // pickup.
      taken = true;
      ++report_.weaponsPickedUp;
    }
  }
  std::erase_if(drops_, [](const auto& d) { return !d.first; });
  if (game_.ChangingWave() || game_.menuUI->Panel->ActiveSelf()) {
    // Crates are forgotten before any missing one is counted, so those removed by a wave change or
    // by leaving do not pass for explosions.
    crates_.clear();
    return;
  }
  // A handle that has become null stands for a crate that blew up. It is counted first and erased
  // after, so no later frame counts it again.
  report_.cratesExploded += static_cast<int>(std::count_if(crates_.begin(), crates_.end(), [](const auto& c) { return !c; }));
  std::erase_if(crates_, [](const auto& c) { return !c; });
}

// At the "Fight!" after a wave change every living stickman stands on its own spawn point: none
// hangs in the air, lies folded or is left where the last wave ended.
void LevelWatch::WatchFightStart() {
  bool on = game_.pickups && game_.pickups->AllowSpawn();
  // Looks for the frame on which spawning is switched on. slidIn_ is set during a wave change and
  // spent at the next start, so each change is judged once.
  bool started = on && !fightOn_;
  fightOn_ = on;
  if (game_.ChangingWave()) slidIn_ = true;
  Map* map = game_.PlayingMap();
  if (!started || !map || !slidIn_) return;
  slidIn_ = false;
  for (size_t i = 0; i < game_.Players().size() && i < map->spawnPosition.size(); ++i) {
    CharacterInformation* c = game_.Players()[i].get();
    const auto* pose = c ? c->GetComponent<RagdollPose>() : nullptr;
    if (!c || !c->isAlive || !c->headTransform || !c->mainRig || !pose || !map->spawnPosition[i]) continue;
    engine::Vector3 spawn = map->spawnPosition[i]->Position();
    float standing = pose->HeadRestHeight();
    float head = c->headTransform->Position().y - spawn.y;
    float off = std::fabs(c->mainRig->Position().z - spawn.z);
    // The head's tolerance is a share of the standing height and so grows with the stickman; the
    // one along z is a fixed distance.
    if (std::fabs(head - standing) <= kStandingShare * standing && off <= kOnSpawn) continue;
    char what[160];
    std::snprintf(what, sizeof what, " (slot %zu: head %.2f above it, standing is %.2f; %.2f along from it)", i, head,
                  standing, off);
    report_.Break("at \"Fight!\" a stickman was not standing on its spawn point" + std::string(what));
  }
}

// Gates the fight's clocks: armed time, downs and the stalemate run just while this holds. Without
// a pickup spawner it is false throughout, and those figures stay at zero.
bool LevelWatch::Fighting() const {
  return game_.pickups && game_.pickups->AllowSpawn() && !game_.LevelEnded() && !game_.watchToContinue->counting;
}

// Nobody can reach anybody: the player gives up the way a player does, pause and then Menu. The
// fight should never come to this, so it breaks the soak; the way back to the menu is checked
// like any other.
void LevelWatch::QuitStalemate() {
  report_.stalemate = true;
  // Where the living stand, so the replay shows at once what kept them apart.
  std::string where;
  for (size_t i = 0; i < game_.Players().size(); ++i) {
    const CharacterInformation* c = game_.Players()[i].get();
    if (!c || !c->isAlive || !c->mainRig) continue;
    char at[64];
    // The first entry opens the bracket and later ones are joined by semicolons; the bracket is
    // closed below only if somebody was listed.
    std::snprintf(at, sizeof at, "%sslot %zu at y %.1f, z %.1f", where.empty() ? " (" : "; ", i, c->mainRig->Position().y,
                  c->mainRig->Position().z);
    where += at;
  }
  if (!where.empty()) where += ")";
  report_.Break("a stalemate: no death for " + std::to_string(static_cast<int>(kStalemate)) +
                " s while two or more lived" + where);
  report_.result = "stalemate";
  report_.gameSeconds = engine::Time::TimeAsDouble() - matchStart_;
  if (game_.Players()[0]) report_.waves = game_.Players()[0]->waves + 1;
  // TogglePause would resume a game that is already paused, so it is called just when needed.
  if (!game_.ingameUI->IsPaused()) game_.ingameUI->TogglePause();
  game_.ingameUI->ToMenu();
  phase_ = Phase::Leaving;
  onMenu_ = 0;
}

void LevelWatch::WatchEnding() {
  const std::string& text = game_.ingameUI->lbTime->text;
  bool ending = text == kWonText || text == kLostText;
  // The text stays up for many frames, so an ending is counted when it appears and not while it
  // remains.
  if (ending && !endingShown_) {
    if (++endings_ > 1) report_.Break("a second ending text after \"" + endingText_ + "\"");
    endingText_ = text;
    if (endings_ == 1) {
      CharacterInformation* player = game_.Players()[0].get();
      playerAliveAtEnd_ = player && player->isAlive;
    }
  }
  endingShown_ = ending;
  if (endings_ > 0) {
    if (game_.watchToContinue->counting) report_.Break("a revival offer after the level ended");
    CharacterInformation* player = game_.Players()[0].get();
    bool alive = player && player->isAlive;
    if (alive && !playerAliveAtEnd_) report_.Break("a revival after the level ended");
    // Updated each frame, so what gets reported is a step from dead to alive; a player who dies
    // after the end breaks nothing.
    playerAliveAtEnd_ = alive;
  }
  bool results = game_.ingameUI->panelPostGame->ActiveInHierarchy();
  if (results && !resultsShown_) {
    if (++resultsCount_ > 1) report_.Break("the results were shown twice");
    if (resultsCount_ == 1) {
      bool won = game_.ingameUI->lbWinOrLose->text == "You Win";
      report_.result = won ? "won" : "lost";
      report_.gameSeconds = engine::Time::TimeAsDouble() - matchStart_;
      report_.waves = game_.Players()[0] ? game_.Players()[0]->waves + 1 : 0;
      if (endingText_ != (won ? kWonText : kLostText))
        report_.Break("the results do not match the ending \"" + endingText_ + "\"");
      phase_ = Phase::Results;
      // Runs on the very frame the results appear, which is what makes a late payment show up as a
      // broken rule.
      CheckResults();
    }
  }
  if (results) WatchBonusOffer();
  resultsShown_ = results;
}

void LevelWatch::CheckMenu() {
  // Uses unscaled time because the match may have been left while paused, when scaled time can
  // stand still.
  onMenu_ += engine::Time::UnscaledDeltaTime();
  if (onMenu_ < kMenuSettle) return;
  Controller* controls = game_.playerController;
  if (controls->gameObject->ActiveInHierarchy() || controls->canControl)
    report_.Break("match controls are live on the menu");
  for (engine::Button* b : game_.ingameUI->Panel->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject->ActiveInHierarchy()) report_.Break("a HUD button is live on the menu");
  }
  // A win moves the stored level up by one and other results leave it alone: level 7 becomes 8
  // when won and stays 7 when lost or quit.
  int expected = report_.startLevel + (report_.result == "won" ? 1 : 0);
  if (StoredLevel() != expected)
    report_.Break("stored level " + std::to_string(StoredLevel()) + " after a " + report_.result + " level " +
          std::to_string(report_.startLevel));
  report_.coins = PersistenData::Coin() - coinsAtStart_;
  CheckReceived();
  phase_ = Phase::Done;
}
