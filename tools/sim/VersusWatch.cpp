/*
 * Turns what a versus director announces and what its frames show into broken rules and game time
 * in a report. Event handlers subscribed in the constructor count round starts, round ends and
 * match ends, while AfterFrame samples the fighters' bodies and times how long each stays outside
 * the arena. Both sides write to the same report, so the director and the report must outlive the
 * watch, whose destructor still uses the director to unsubscribe.
 */
#include "VersusWatch.h"

#include <algorithm>
#include <cmath>

#include "VersusReport.h"
#include "character/CharacterInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "match/Map.h"
#include "versus/VersusDirector.h"

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

VersusWatch::VersusWatch(VersusDirector& director, VersusReport& report) : director_(director), report_(report) {
  started_ = director_.OnRoundStarted.Subscribe([this](int round) {
    // Counting before comparing makes 1 the first expected round; a skipped or repeated number
    // breaks the rule.
    ++roundsStarted_;
    if (round != roundsStarted_) report_.Break("round " + std::to_string(round) + " started out of order");
  });
  ended_ = director_.OnRoundEnded.Subscribe([this](int) {
    // The event's own argument is ignored: the round number comes from the director, and a map
    // entry not seen before starts at 0, so the first end of a round counts as 1.
    int round = director_.Round();
    if (++roundEnds_[round] > 1) report_.Break("round " + std::to_string(round) + " ended twice");
    if (round != roundsStarted_) report_.Break("a round ended that had not started");
  });
  matchEnded_ = director_.OnMatchEnded.Subscribe([this](int winner) {
    if (++matchEnds_ > 1) report_.Break("the match ended twice");
    const VersusScore& s = director_.Score();
    // The sign is tested first, so a negative winner is never used as a slot index.
    if (winner < 0 || s.RoundWins(winner) != s.RoundsToWin()) report_.Break("the match ended without a winner of its rounds");
    for (int i = 0; i < StickmanLayers::kSlots; ++i) {
      if (i != winner && s.RoundWins(i) >= s.RoundsToWin()) report_.Break("two slots reached the round wins");
    }
  });
}

VersusWatch::~VersusWatch() {
  director_.OnRoundStarted.Unsubscribe(started_);
  director_.OnRoundEnded.Unsubscribe(ended_);
  director_.OnMatchEnded.Unsubscribe(matchEnded_);
}

void VersusWatch::AfterFrame() {
  if (!director_.InMatch()) return;
  float dt = engine::Time::DeltaTime();
  // Time on the results screen is left out of the match's game seconds.
  if (director_.CurrentPhase() != VersusDirector::Phase::Results) report_.gameSeconds += dt;
  Map* arena = director_.Arena();
  // Bounds are worked out again only when the arena changes, not on every frame.
  if (arena && arena != boundsOf_) {
    boundsOf_ = arena;
    bounds_ = ArenaBounds::Of(*arena);
  }
  // Between rounds the stickmen ride the next arena in from the side: only a fight is watched.
  bool fighting = director_.CurrentPhase() == VersusDirector::Phase::Fight ||
                  director_.CurrentPhase() == VersusDirector::Phase::RoundOver;
  for (size_t i = 0; i < director_.Fighters().size(); ++i) {
    CharacterInformation* c = director_.Fighters()[i].get();
    if (!c) continue;
    for (const auto& body : c->rigidbodies) {
      if (body && (!Finite(body->Position()) || !Finite(body->Velocity()))) report_.Break("a body went non-finite");
    }
    // The timer restarts here, so time outside never carries over from one fight to the next.
    if (!c->isAlive || !c->mainRig || !fighting || !boundsOf_) {
      outside_[i] = 0;
      continue;
    }
    // The position is taken relative to the arena's own, as the cached bounds are compared in that
    // frame.
    engine::Vector3 p = c->mainRig->Position() - boundsOf_->transform->Position();
    // One frame back inside clears the timer, so only an unbroken stay counts: at 0.02 s a frame,
    // about 150 frames in a row reach the limit of 3.
    outside_[i] = bounds_.Contains(p) ? 0 : outside_[i] + dt;
    if (outside_[i] > kOutsideLimit) report_.Break("a living stickman stayed outside the arena");
  }
}
