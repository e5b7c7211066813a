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
constexpr float kArenaMargin = 1.5f;   // world units beside the outermost floor or wall, as the level soak
constexpr float kBelowFloor = 2.5f;    // world units under the lowest floor
constexpr float kAboveArena = 20.0f;   // over the highest block: jumps, flights

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

VersusWatch::VersusWatch(VersusDirector& director, VersusReport& report) : director_(director), report_(report) {
  started_ = director_.OnRoundStarted.Subscribe([this](int round) {
    ++roundsStarted_;
    if (round != roundsStarted_) report_.Break("round " + std::to_string(round) + " started out of order");
  });
  ended_ = director_.OnRoundEnded.Subscribe([this](int) {
    int round = director_.Round();
    if (++roundEnds_[round] > 1) report_.Break("round " + std::to_string(round) + " ended twice");
    if (round != roundsStarted_) report_.Break("a round ended that had not started");
  });
  matchEnded_ = director_.OnMatchEnded.Subscribe([this](int winner) {
    if (++matchEnds_ > 1) report_.Break("the match ended twice");
    const VersusScore& s = director_.Score();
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

VersusWatch::Bounds VersusWatch::ArenaBounds(const Map& map) {
  Bounds b{1e9f, -1e9f, 1e9f, -1e9f};
  engine::Vector3 root = map.transform->Position();
  for (engine::BoxCollider* box : map.gameObject->GetComponentsInChildren<engine::BoxCollider>()) {
    if (!box->gameObject->CompareTag("Ground")) continue;
    engine::Vector3 c = box->transform->Position() + box->center - root;
    engine::Vector3 half = box->size * 0.5f;
    b.zMin = std::min(b.zMin, c.z - half.z);
    b.zMax = std::max(b.zMax, c.z + half.z);
    b.yMin = std::min(b.yMin, c.y - half.y);
    b.yMax = std::max(b.yMax, c.y + half.y);
  }
  return {b.zMin - kArenaMargin, b.zMax + kArenaMargin, b.yMin - kBelowFloor, b.yMax + kAboveArena};
}

void VersusWatch::AfterFrame() {
  if (!director_.InMatch()) return;
  float dt = engine::Time::DeltaTime();
  if (director_.CurrentPhase() != VersusDirector::Phase::Results) report_.gameSeconds += dt;
  Map* arena = director_.Arena();
  if (arena && arena != boundsOf_) {
    boundsOf_ = arena;
    bounds_ = ArenaBounds(*arena);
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
    if (!c->isAlive || !c->mainRig || !fighting || !boundsOf_) {
      outside_[i] = 0;
      continue;
    }
    engine::Vector3 p = c->mainRig->Position() - boundsOf_->transform->Position();
    bool inside = p.z >= bounds_.zMin && p.z <= bounds_.zMax && p.y >= bounds_.yMin && p.y <= bounds_.yMax;
    outside_[i] = inside ? 0 : outside_[i] + dt;
    if (outside_[i] > kOutsideLimit) report_.Break("a living stickman stayed outside the arena");
  }
}
