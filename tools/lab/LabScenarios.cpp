/*
 * Puts a stickman on a LabStage, plays a short script on it and reduces what the frames showed to
 * named figures. Run picks the scenario by name; each one builds its own stage, spawns the
 * stickman, gets the standing head height H and then steps frames through Watch, whose callback
 * gathers sums, extremes and first times. The order matters, because uprightness, lying and most
 * lengths are judged relative to H, which must be measured before the script disturbs the
 * stickman. The results go into a LabFigures, where NaN stands for something that did not happen
 * and is written as null in the JSON.
 */
#include "LabScenarios.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "LabStage.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/DamageKind.h"
#include "character/CharacterMovement.h"
#include "character/CharacterStep.h"
#include "character/Controller.h"
#include "character/RagdollPose.h"
#include "combat/CharacterFighting.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kWarmUp = 2.0f;      // seconds of standing before a scenario's script starts
constexpr float kUpright = 0.85f;    // of H: the head above it counts as standing
constexpr float kLying = 0.4f;       // of H: the head below it counts as lying
constexpr float kPushWatch = 3.0f;   // seconds a pushed stickman has to stand again
constexpr float kStandHold = 0.5f;   // seconds it must then keep standing
// A cosine of 0.7 allows about 45 degrees between the two directions.
constexpr float kFacing = 0.7f;      // cosine between the hip's forward and the way of travel
constexpr float kWallJumpWatch = 0.2f;  // seconds after a wall jump its speed away is watched
constexpr float kWallRunUp = 0.35f;  // seconds of running at the wall before the jump at it
constexpr float kTurnRunUp = 2.0f;      // seconds of walking one way before the turn
constexpr float kTurnWatch = 2.0f;      // seconds after the turn in which it must have turned

// Stands the fresh stickman for the warm-up and returns H, the mean head height over its last
// second; `nan` collects the frames with a non-finite body.
float WarmUp(LabStage& stage, int& nan) {
  // Seconds become whole frames by rounding: at 60 frames a second the 2 s warm-up is 120 frames.
  int frames = static_cast<int>(std::lround(kWarmUp / stage.FrameTime()));
  int measured = 0;
  double sum = 0.0;
  for (int i = 0; i < frames; ++i) {
    stage.Frame();
    // Adds one per frame however many bodies are non-finite, so the total counts bad frames and
    // not bad bodies.
    if (stage.NonFiniteBodies() > 0) ++nan;
    // The first half lets the spawn settle and stays out of the mean; of 120 frames, 60 to 119 are
    // measured.
    if (i >= frames / 2) {
      sum += stage.HeadHeight();
      ++measured;
    }
  }
  // The lower limit of 1 keeps the division defined when the frame time is so long that no frame
  // was measured.
  return static_cast<float>(sum / std::max(measured, 1));
}

// Rebuilds are added to the non-finite frames in every nan_count, so that figure is zero only when
// neither happened. The count lives on the stickman, so it has to be read before its stage goes
// out of scope.
int Rebuilds(const LabStage& stage) {
  auto* pose = stage.Stickman().GetComponent<RagdollPose>();
  return pose ? pose->RebuildCount() : 0;
}

// Runs `seconds` of frames, calling `each` after every one with the time since the start.
void Watch(LabStage& stage, float seconds, int& nan, const std::function<void(float)>& each) {
  // A negative or zero duration gives no frames and `each` is not called, so callers that divide
  // by a frame count must guard against zero.
  int frames = static_cast<int>(std::lround(seconds / stage.FrameTime()));
  // Counting from 1 makes the time passed to `each` the end of the frame just simulated: at 60
  // frames a second the first call gets about 0.017, not 0.
  for (int i = 1; i <= frames; ++i) {
    stage.Frame();
    if (stage.NonFiniteBodies() > 0) ++nan;
    each(static_cast<float>(i) * stage.FrameTime());
  }
}

// Distance in the play plane from `p` to the segment from `a` to `b`.
float PlaneDistance(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
  // The play plane is y-z, so x is levelled on the three by-value copies; the caller's vectors
  // stay as they are.
  p.x = a.x = b.x = 0.0f;
  engine::Vector3 ab = b - a;
  // The position of p's projection along the segment, 0 at a and 1 at b. A segment of no length
  // uses 0, which makes the result the plain distance to a.
  float along = ab.SqrMagnitude() > 0.0f ? engine::Vector3::Dot(p - a, ab) / ab.SqrMagnitude() : 0.0f;
  // Clamping keeps the nearest point on the segment: for a segment 2 long and a point 1 past b in
  // line with it, 1.5 becomes 1 and the distance is 1.
  return engine::Vector3::Distance(p, a + ab * std::clamp(along, 0.0f, 1.0f));
}

// How far the nearer fist is from the torso's line, from the neck down to the bottom of the body
// the torso hangs from: at about a line's width or less the arm is lost behind the body.
float HandGap(const CharacterInformation& info) {
  auto* step = info.GetComponent<CharacterStep>();
  engine::Transform& torso = *info.mainRig->transform;
  auto* waist = info.mainRig->GetComponent<engine::RagdollJoint>();
  // A missing part gives 0, the same value as a fist lying right on the torso's line.
  if (!step || !step->leftHand || !step->rightHand || !waist || !waist->connectedBody) return 0.0f;
  engine::Vector3 neck = torso.Find("Top")->Position(), belly = torso.Find("Bottom")->Position();
  engine::Vector3 seat = waist->connectedBody->transform->Find("Bottom")->Position();
  float gap = 1e9f;
  for (engine::Rigidbody* hand : {step->leftHand, step->rightHand}) {
    engine::Vector3 fist = hand->transform->Find("Bottom")->Position();
    // The body line bends at the belly, so each fist is measured against both pieces, neck to
    // belly and belly to seat, and the smallest of the four distances wins.
    gap = std::min(gap, std::min(PlaneDistance(fist, neck, belly), PlaneDistance(fist, belly, seat)));
  }
  return gap;
}

// The options all scenarios share; a scenario that needs more, such as the wall in Jump, changes
// its own copy.
LabStage::Options Plain(const LabScenarios::Lengths& lengths) {
  LabStage::Options o;
  o.step = lengths.step;
  o.frame = lengths.frame;
  o.stickman = lengths.stickman;
  return o;
}

}  // namespace

// An existing key is overwritten in place and a new one goes to the end, so the order of first
// setting is the order in the JSON.
void LabFigures::Set(const std::string& key, double value) {
  for (auto& [k, v] : values) {
    if (k == key) {
      v = value;
      return;
    }
  }
  values.emplace_back(key, value);
}

// NaN is returned for an unknown key and also for a figure stored as NaN, so the result alone does
// not tell the two apart. Diagnostics are not searched.
double LabFigures::Get(const std::string& key) const {
  for (const auto& [k, v] : values) {
    if (k == key) return v;
  }
  return std::nan("");
}

std::string LabFigures::Json(bool withDiagnostics) const {
  std::ostringstream out;
  out << "{";
  // `first` lives in the lambda and carries over from the values to the diagnostics, so the comma
  // between the two groups comes out right even when there are no values.
  auto write = [&out, first = true](const std::pair<std::string, double>& kv) mutable {
    out << (first ? "" : ", ") << "\"" << kv.first << "\": ";
    first = false;
    // JSON has no way to write NaN or infinity, so a figure that was never reached becomes null.
    if (std::isfinite(kv.second)) {
      out << kv.second;
    } else {
      out << "null";
    }
  };
  for (const auto& kv : values) write(kv);
  if (withDiagnostics) {
    for (const auto& kv : diagnostics) write(kv);
  }
  out << "}";
  return out.str();
}

// This list and the chain in Run have to be kept in step when a scenario is added.
bool LabScenarios::IsScenario(const std::string& name) {
  return name == "stand" || name == "walk" || name == "jump" || name == "push" || name == "die" || name == "turn";
}

LabFigures LabScenarios::Run(const std::string& name) const {
  if (name == "stand") return Stand();
  if (name == "walk") return Walk();
  if (name == "jump") return Jump();
  if (name == "push") return Push();
  if (name == "turn") return Turn();
  // Any name not matched above ends up here, so an unknown name has to be caught with IsScenario
  // beforehand.
  return Die();
}

LabFigures LabScenarios::Stand() const {
  LabStage stage(Plain(lengths_));
  stage.Spawn();
  int nan = 0;
  float maxX = 0.0f;
  // The first second settles the spawn; H and the hip's home come from the second one.
  Watch(stage, 1.0f, nan, [&](float) { maxX = std::max(maxX, stage.MaxAbsX()); });
  float H = 0.0f;
  // Height times frame time summed over one second is the mean height: 60 frames at 1/60 s each
  // add a sixtieth of their height. Changing the duration would need a division by it.
  Watch(stage, 1.0f, nan, [&](float) { H += stage.HeadHeight() * stage.FrameTime(); });
  float home = stage.Main().z;
  int frames = 0, upright = 0;
  float drift = 0.0f;
  double handGap = 0.0;
  // The two seconds already spent are part of standSeconds, so a setting of 2 or less leaves no
  // frames here and the guarded divisions below report 0.
  Watch(stage, lengths_.standSeconds - 2.0f, nan, [&](float) {
    ++frames;
    upright += stage.HeadHeight() > kUpright * H;
    handGap += HandGap(stage.Stickman());
    drift = std::max(drift, std::fabs(stage.Main().z - home));
    maxX = std::max(maxX, stage.MaxAbsX());
  });
  LabFigures f;
  f.Set("standing_head_height", H);
  f.Set("nan_count", nan + Rebuilds(stage));
  f.Set("upright_fraction", frames ? static_cast<double>(upright) / frames : 0.0);
  f.Set("hip_drift", drift);
  f.Set("max_abs_x", maxX);
  f.Set("hand_gap", frames ? handGap / frames : 0.0);
  return f;
}

LabFigures LabScenarios::Walk() const {
  LabStage stage(Plain(lengths_));
  CharacterInformation& info = stage.Spawn();
  int nan = 0;
  float H = WarmUp(stage, nan);
  auto* step = info.GetComponent<CharacterStep>();
  stage.HoldPad(1.0f);  // screen-right: towards world -z
  const engine::Vector3 travel{0, 0, -1};
  // A 5 s walk is judged from 1 s on, and one of 10 s or more from 2 s on.
  const float judged = std::min(2.0f, lengths_.walkSeconds * 0.2f);  // the first part gets going
  int frames = 0, upright = 0, judgedFrames = 0, facing = 0;
  float startZ = 0.0f, lastSwitch = judged, maxInterval = 0.0f, side = step->side;
  double lean = 0.0, lowest = 1e9, handGap = 0.0;
  Watch(stage, lengths_.walkSeconds, nan, [&](float t) {
    ++frames;
    upright += stage.HeadHeight() > kUpright * H;
    // Start position and side are overwritten until the judged part begins, so they end up holding
    // the last frame before it. Uprightness is counted above this, over the whole walk.
    if (t < judged) {
      startZ = stage.Main().z;
      side = step->side;
      return;
    }
    ++judgedFrames;
    engine::Vector3 up = info.mainRig->transform->Up();
    // The torso's tilt in degrees, positive when it leans the way it walks and negative when it
    // leans back.
    lean += std::atan2(engine::Vector3::Dot(up, travel), up.y) * 57.29578;
    lowest = std::min(lowest, static_cast<double>(stage.HeadHeight() / H));
    handGap += HandGap(info);
    engine::Vector3 forward = step->hip->Forward();
    // Normalising the z part alone leaves just its sign, so the first test checks the direction
    // and the second how squarely the hip faces it: a forward z of -0.8 passes, -0.6 and 0.8 fail.
    facing += engine::Vector3::Dot(engine::Vector3(0, 0, forward.z).Normalized(), travel) > kFacing &&
              std::fabs(forward.z) > kFacing;
    if (step->side != side) {
      maxInterval = std::max(maxInterval, t - lastSwitch);
      lastSwitch = t;
      side = step->side;
    }
  });
  // The stretch after the last switch counts too; otherwise a stickman that stopped stepping would
  // show only its earlier short intervals.
  maxInterval = std::max(maxInterval, lengths_.walkSeconds - lastSwitch);
  float speed = std::fabs(stage.Main().z - startZ) / (lengths_.walkSeconds - judged);
  LabFigures f;
  f.Set("standing_head_height", H);
  f.Set("nan_count", nan + Rebuilds(stage));
  f.Set("speed_h_per_s", speed / H);
  f.Set("upright_fraction", frames ? static_cast<double>(upright) / frames : 0.0);
  f.Set("facing_fraction", judgedFrames ? static_cast<double>(facing) / judgedFrames : 0.0);
  f.Set("max_step_interval_s", maxInterval);
  f.Diagnose("torso_lean_deg", judgedFrames ? lean / judgedFrames : 0.0);
  f.Diagnose("lowest_head_h", lowest);
  f.Diagnose("hand_gap", judgedFrames ? handGap / judgedFrames : 0.0);
  return f;
}

LabFigures LabScenarios::Jump() const {
  LabFigures f;
  int nan = 0, rebuilds = 0;
  float H = 0.0f;
  {
    // Each half has its own stage, so the wall is absent from the free jumps and nothing carries
    // over from them.
    LabStage stage(Plain(lengths_));
    stage.Spawn();
    H = WarmUp(stage, nan);
    // A ground jump from standing.
    float base = stage.Main().y, top = base;
    stage.Controls().Jump();
    Watch(stage, 1.5f, nan, [&](float) { top = std::max(top, stage.Main().y); });
    f.Set("ground_jump_h", (top - base) / H);
    // Stand again, then a ground jump with the air jump at its top.
    Watch(stage, 2.0f, nan, [](float) {});
    base = stage.Main().y;
    top = base;
    stage.Controls().Jump();
    bool second = false;
    Watch(stage, 2.0f, nan, [&](float t) {
      top = std::max(top, stage.Main().y);
      // The air jump waits until the body stops rising. The first 0.1 s is skipped because a
      // vertical speed of zero or less there can still be the standing body's, not the top of the
      // jump.
      if (!second && t > 0.1f && stage.Stickman().mainRig->Velocity().y <= 0.0f) {
        stage.Controls().Jump();
        second = true;
      }
    });
    f.Set("double_jump_h", (top - base) / H);
    rebuilds += Rebuilds(stage);
  }
  {
    // Run at a wall, jump at it and jump off it once in the air against it.
    LabStage::Options o = Plain(lengths_);
    o.wall = true;
    o.wallFace = -1.6f;
    LabStage stage(o);
    CharacterInformation& info = stage.Spawn();
    WarmUp(stage, nan);
    stage.HoldPad(1.0f);
    Watch(stage, kWallRunUp, nan, [](float) {});
    stage.Controls().Jump();
    // NaN means the wall jump never came about. At the jump it turns into a very low number so
    // that the first speed sampled replaces it; left as NaN, std::max would keep returning NaN.
    double away = std::nan("");
    float jumpedAt = -1.0f;
    engine::Vector3 normal;
    Watch(stage, 2.5f, nan, [&](float t) {
      // Fires once, when there is a wall normal and the wall was touched more recently than the
      // ground. The normal is copied because the speed is measured along it after contact has
      // ended.
      if (jumpedAt < 0.0f && info.wallNormal != engine::Vector3::Zero() && info.sinceGrounded > info.sinceWall) {
        normal = info.wallNormal;
        stage.HoldPad(0.0f);
        stage.Controls().Jump();
        jumpedAt = t;
        away = -1e9;
      } else if (jumpedAt >= 0.0f && t - jumpedAt <= kWallJumpWatch) {
        away = std::max(away, static_cast<double>(engine::Vector3::Dot(info.mainRig->Velocity(), normal)));
      }
    });
    f.Set("wall_jump_away_speed", away);
    rebuilds += Rebuilds(stage);
  }
  // The nan count is complete only after both stages, so the figures are copied behind it to keep
  // height and count first, as in the other scenarios.
  LabFigures out;
  out.Set("standing_head_height", H);
  out.Set("nan_count", nan + rebuilds);
  for (const auto& kv : f.values) out.Set(kv.first, kv.second);
  return out;
}

LabFigures LabScenarios::Push() const {
  int nan = 0, rebuilds = 0, recovered = 0;
  float H = 0.0f, weakest = 1e9f;
  for (int trial = 0; trial < lengths_.pushTrials; ++trial) {
    LabStage stage(Plain(lengths_));
    CharacterInformation& info = stage.Spawn();
    float h = WarmUp(stage, nan);
    // The reported height is the first trial's, while every trial is judged by its own h.
    if (trial == 0) H = h;
    engine::Vector3 start = stage.Main();
    // Even trials push towards +z and odd ones towards -z, so a recovery that works on one side
    // only shows in the fraction.
    float side = trial % 2 == 0 ? 1.0f : -1.0f;
    // Damage and knockback come from the stickman's own tuning, so a change to the punch changes
    // this test as well.
    const auto& punch = *info.GetComponent<CharacterFighting>();
    info.mainRig->GetComponent<CharacterPart>()->TakeDamage(punch.tuning.punchDamage, nullptr,
                                                            {0, 0, side * punch.tuning.punchKnockback},
                                                            DamageKind::Punch);
    float thrown = 0.0f, standingFor = 0.0f;
    Watch(stage, kPushWatch, nan, [&](float) {
      engine::Vector3 d = stage.Main() - start;
      thrown = std::max(thrown, std::sqrt(d.y * d.y + d.z * d.z));
      // Any frame with the head too low starts the count again, so at the end it holds only the
      // final unbroken stand. Standing up at 2.4 s of the 3 s gives 0.6 s and counts as recovered;
      // at 2.7 s it gives 0.3 s and does not.
      standingFor = stage.HeadHeight() > kUpright * h ? standingFor + stage.FrameTime() : 0.0f;
    });
    // The weakest throw of all trials is reported, so one feeble knockback is not hidden by
    // stronger ones.
    weakest = std::min(weakest, thrown / h);
    recovered += standingFor >= kStandHold;
    rebuilds += Rebuilds(stage);
  }
  LabFigures f;
  f.Set("standing_head_height", H);
  f.Set("nan_count", nan + rebuilds);
  f.Set("knockback_h", weakest);
  f.Set("recovered_fraction", lengths_.pushTrials ? static_cast<double>(recovered) / lengths_.pushTrials : 0.0);
  return f;
}

LabFigures LabScenarios::Die() const {
  LabStage stage(Plain(lengths_));
  CharacterInformation& info = stage.Spawn();
  int nan = 0;
  float H = WarmUp(stage, nan);
  info.GetComponent<CharacterHealth>()->TakeDamage(1000.0f, nullptr, false);
  float limpAfter = std::nan("");
  bool staysDown = true;
  Watch(stage, lengths_.dieWatchSeconds, nan, [&](float t) {
    bool lying = stage.HeadHeight() < kLying * H;
    // NaN marks that it has not lain down yet. After the first lying frame, a single frame with
    // the head back at 0.4 H or higher is enough to clear staysDown.
    if (std::isnan(limpAfter)) {
      if (lying) limpAfter = t;
    } else if (!lying) {
      staysDown = false;
    }
  });
  LabFigures f;
  f.Set("standing_head_height", H);
  f.Set("nan_count", nan + Rebuilds(stage));
  f.Set("limp_after_s", limpAfter);
  // Both parts are needed, since staysDown is still true for a stickman that never went down.
  f.Set("stays_down", !std::isnan(limpAfter) && staysDown ? 1.0 : 0.0);
  return f;
}

LabFigures LabScenarios::Turn() const {
  LabStage stage(Plain(lengths_));
  CharacterInformation& info = stage.Spawn();
  int nan = 0;
  float H = WarmUp(stage, nan);
  auto* step = info.GetComponent<CharacterStep>();
  auto* moved = info.GetComponent<CharacterMovement>()->rigsToMove;
  stage.HoldPad(1.0f);  // under way towards world -z
  Watch(stage, kTurnRunUp, nan, [](float) {});
  stage.HoldPad(-1.0f);  // and back towards +z
  const engine::Vector3 back{0, 0, 1};
  float reverse = std::nan(""), face = std::nan("");
  int frames = 0, upright = 0;
  Watch(stage, kTurnWatch, nan, [&](float t) {
    ++frames;
    upright += stage.HeadHeight() > kUpright * H;
    // Only the first frame moving towards +z is recorded; if none comes within the watch, the time
    // stays NaN. Facing is timed separately below, because the body may travel back before the hip
    // has turned.
    if (std::isnan(reverse) && moved->Velocity().z > 0.0f) reverse = t;
    engine::Vector3 forward = step->hip->Forward();
    bool facing = engine::Vector3::Dot(engine::Vector3(0, 0, forward.z).Normalized(), back) > kFacing &&
                  std::fabs(forward.z) > kFacing;
    if (std::isnan(face) && facing) face = t;
  });
  LabFigures f;
  f.Set("standing_head_height", H);
  f.Set("nan_count", nan + Rebuilds(stage));
  f.Set("reverse_seconds", reverse);
  f.Set("face_seconds", face);
  f.Set("upright_fraction", frames ? static_cast<double>(upright) / frames : 0.0);
  return f;
}
