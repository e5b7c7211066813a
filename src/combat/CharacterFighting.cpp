#include "combat/CharacterFighting.h"

#include <vector>

#include "character/CameraShakeController.h"
#include "character/CharacterInformation.h"
#include "character/CharacterParticles.h"
#include "character/CharacterStayInDimension.h"
#include "character/MuscleTone.h"
#include "character/TunedStep.h"
#include "combat/AimHelper.h"
#include "combat/CharacterPunch.h"
#include "combat/Weapon.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {
// A loose weapon lies in the arena this much larger than a held one.
constexpr float kLooseScale = 1.25f;
// Turning drag of a held weapon, so the aim's pull settles it instead of swinging it.
constexpr float kHeldAngularDrag = 20.0f;

std::vector<engine::Collider*> Colliders(Weapon& w) { return w.GetComponentsInChildren<engine::Collider>(); }

void StayInPlane(Weapon& w, bool on) {
  if (auto* stay = w.GetComponent<CharacterStayInDimension>()) stay->SetEnabled(on);
}
}  // namespace

void CharacterFighting::Awake() {
  auto punchOf = [](engine::Rigidbody* limb) { return limb ? limb->GetComponent<CharacterPunch>() : nullptr; };
  leftHandPunch = punchOf(leftHand);
  rightHandPunch = punchOf(rightHand);
  leftKneePunch = punchOf(leftKnee);
}

void CharacterFighting::Update() {
  sincePunch += engine::Time::DeltaTime();
  engine::Rigidbody* body = hasWeapon() ? weapon->body() : nullptr;
  if (!body || !aimHelper || !aimHelper->aimTarget || !aimHelper->aimPosition) return;
  // The side aimed to, from where the aim target sits against the aim's own object.
  float side = aimHelper->aimTarget->LocalPosition().z < 0.0f ? -1.0f : 1.0f;
  engine::Vector3 target = aimHelper->aimPosition->Position() + transform->Forward() * side * tuning.holdAhead;
  HoldWeaponPosition(*body, target, tuning.positionHoldForce);
  HoldWeaponRotation(*body, aimHelper->Value(), tuning.rotationHoldForce);
  KeepBarrelInPlane(*body);
}

// The hand is held in the play plane, but a ball joint lets the gun turn out of it about the
// hand: a barrel 15 to 20 degrees out of the plane sent every shot past its target. The barrel is
// laid back into the plane and its turning out of it stopped; turning within the plane and the
// roll about the barrel stay physical.
void CharacterFighting::KeepBarrelInPlane(engine::Rigidbody& rig) {
  engine::Vector3 r = rig.transform->Right();
  engine::Vector3 flat(0.0f, r.y, r.z);
  if (r.x == 0.0f || flat.Magnitude() < 1e-4f) return;
  flat = flat.Normalized();
  rig.SetRotation(engine::Quaternion::FromToRotation(r, flat) * rig.transform->Rotation());
  engine::Vector3 outOfPlane = engine::Vector3::Cross(engine::Vector3::Right(), flat).Normalized();
  engine::Vector3 w = rig.AngularVelocity();
  rig.SetAngularVelocity(w - outOfPlane * engine::Vector3::Dot(w, outOfPlane));
}

// Pulls once a frame, so the pull is scaled to add per second what it adds at the tuned step.
void CharacterFighting::HoldWeaponPosition(engine::Rigidbody& rig, const engine::Vector3& position, float force) {
  float dt = engine::Time::DeltaTime() * tuned_step::ForceScale();
  rig.AddForce((position - rig.Position()) * force * dt, engine::ForceMode::Acceleration);
}

// Turns the weapon's right axis (its barrel) towards the aim, harder the further off it points.
void CharacterFighting::HoldWeaponRotation(engine::Rigidbody& rig, const engine::Vector3& aimDir, float force) {
  float dt = engine::Time::DeltaTime() * tuned_step::ForceScale();
  engine::Vector3 r = rig.transform->Right();
  float a = engine::Vector3::Angle(r, aimDir);
  rig.AddTorque(engine::Vector3::Cross(r, aimDir) * a * force * dt, engine::ForceMode::Acceleration);
}

void CharacterFighting::PartTouched(engine::Rigidbody& other) {
  auto* w = other.gameObject->GetComponent<Weapon>();
  if (w && !hasWeapon() && !w->owner && info && info->isAlive) PickupWeapon(w, false);
}

void CharacterFighting::TargetAim(const engine::Vector3& targetPosition) {
  if (aimHelper) aimHelper->TargetAim(targetPosition);
}

std::optional<engine::Vector3> CharacterFighting::AimOrigin() const {
  if (!aimHelper || !aimHelper->aimPosition) return std::nullopt;
  return aimHelper->aimPosition->Position();
}

int CharacterFighting::GetWeaponCurrentAmmo() const { return weapon ? weapon->currentAmmo : 0; }

void CharacterFighting::PickupWeapon(Weapon* w, bool forcePick) {
  // Only a weapon object with its own body can hang from the hand; a bare catalogue entry cannot.
  if (!w || !w->body()) return;
  if (hasWeapon()) {
    if (!forcePick) return;
    DropWeapon();
  }
  w->transform->SetLocalScale(engine::Vector3::One());
  engine::Rigidbody* body = w->body();
  body->angularDrag = kHeldAngularDrag;
  if (info) info->PlayPickup();
  weapon = w;
  w->owner = info;
  if (holdPosition) body->SetPosition(holdPosition->Position());
  if (torso) SetWeaponLayer(torso->gameObject->layer, *w);
  if (rightHand) holdWeaponJoint = AttachHand(*rightHand, *body);
  StayInPlane(*w, false);
  OnWeaponChange.Raise(true);
}

// The weapon hangs from the hand at its centre of mass and turns freely about it; only the holding
// pulls orient it. (Hung from its picture's origin instead, its own weight held it 10 to 20 degrees
// off the aim.)
engine::BallJoint* CharacterFighting::AttachHand(engine::Rigidbody& startRig, engine::Rigidbody& endRig) {
  auto* joint = startRig.gameObject->AddComponent<engine::BallJoint>();
  engine::Vector3 centre = endRig.transform->TransformPoint(endRig.LocalCenterOfMass());
  joint->anchor = startRig.transform->InverseTransformPoint(centre);
  joint->connectedBody = &endRig;
  joint->enableProjection = true;
  return joint;
}

void CharacterFighting::SetWeaponLayer(int layer, Weapon& w) {
  for (engine::Collider* c : Colliders(w)) c->gameObject->layer = layer;
}

void CharacterFighting::DropWeapon() {
  if (!hasWeapon()) return;
  Weapon& w = *weapon;
  w.owner = nullptr;
  engine::Rigidbody* body = w.body();
  if (body) {
    body->AddForce(engine::Vector3::Up() * w.shared.dropLift, engine::ForceMode::Force);
    body->AddTorque(engine::Vector3::Up() * w.shared.dropTurn, engine::ForceMode::Force);
  }
  StayInPlane(w, true);
  StartCoroutine(FalseIgnorer(tuning.dropIgnoreSeconds, engine::Ref<Weapon>(&w)));
  if (holdWeaponJoint) engine::Destroy(holdWeaponJoint);
  holdWeaponJoint = nullptr;
  if (body) {
    body->AddForce(engine::Vector3::Up() * w.shared.dropToss, engine::ForceMode::Impulse);
    // A spin in the play plane.
    body->AddTorque(engine::Vector3::Right() * 1000000.0f, engine::ForceMode::Acceleration);
    body->angularDrag = 0.0f;
  }
  w.transform->SetLocalScale(engine::Vector3::One() * kLooseScale);
  weapon = nullptr;
  OnWeaponChange.Raise(false);
}

// The dropper's own layer does not collide with itself: until the weapon is back on the default
// layer the dropper can neither bump into it nor pick it up again.
engine::Coroutine CharacterFighting::FalseIgnorer(float delay, engine::Ref<Weapon> w) {
  co_await engine::WaitForSeconds{delay};
  if (w) SetWeaponLayer(0, *w);
}

void CharacterFighting::Attack() {
  bool acted = hasWeapon() ? DoShoot() : DoPunch();
  if (!acted) return;
  if (CameraShakeController* shake = CameraShakeController::Instance(); shake && aimHelper && aimHelper->aimTarget &&
                                                                     aimHelper->aimPosition) {
    shake->AddShake(-(aimHelper->aimTarget->Position() - aimHelper->aimPosition->Position()).Normalized());
  }
}

// Firing is the weapon's own rule; a weapon that cannot fire yet makes an armed attack do nothing.
bool CharacterFighting::DoShoot() {
  return weapon && aimHelper && aimHelper->aimTarget && weapon->Shoot(aimHelper->aimTarget->Position());
}

bool CharacterFighting::DoPunch() {
  if (sincePunch < tuning.punchCooldown || !info) return false;
  if (info->sinceGrounded > tuning.airborne || info->sinceJumped < tuning.justJumped) {
    StartCoroutine(coroPunch(leftKnee, tuning.kneeMultiplier, tuning.punchTime, &tuning.punchCurve, leftKneePunch));
    return true;
  }
  if (hitLeft) {
    StartCoroutine(coroPunch(leftHand, tuning.handMultiplier, tuning.punchTime, &tuning.punchCurve, leftHandPunch));
  } else {
    StartCoroutine(coroPunch(rightHand, tuning.handMultiplier, tuning.punchTime, &tuning.punchCurve, rightHandPunch));
  }
  hitLeft = !hitLeft;
  return true;
}

void CharacterFighting::RelaxLimb(engine::Rigidbody& limb, float seconds) {
  // The muscles along the limb, up to the body it hangs from, let the guard go for the punch.
  for (engine::Rigidbody* bone = &limb; bone;) {
    auto* tone = bone->GetComponent<MuscleTone>();
    if (!tone) break;
    tone->Relax(seconds);
    auto* joint = bone->GetComponent<engine::RagdollJoint>();
    bone = joint ? joint->connectedBody.get() : nullptr;
  }
}

void CharacterFighting::StopHit() {
  stopHit = true;
  sincePunch = 0.0f;
}

engine::Coroutine CharacterFighting::coroPunch(engine::Rigidbody* rig, float multiplier, float timeToPunch,
                                               const engine::Curve* curve, CharacterPunch* punchPart) {
  bool hasSetPunch = false;
  sincePunch = 0.0f;
  if (!rig || !aimHelper || !punchPart) co_return;
  float t = 0.0f;
  punchPart->isSetPunch = true;
  if (auto* particles = GetComponent<CharacterParticles>(); particles && aimHelper->aimTarget)
    particles->PlayPunchEffect(rig->Position(), aimHelper->aimTarget->Position());
  info->PlaySwing();
  RelaxLimb(*rig, timeToPunch);
  while (t < 1.0f && info->isAlive && !stopHit) {
    co_await engine::WaitForFixedUpdate{};
    if (curve->Evaluate(t) > 0.0f && !hasSetPunch) {
      hasSetPunch = true;
      isSwinging = true;
    }
    t += engine::Time::FixedDeltaTime() / timeToPunch;
    engine::Vector3 d = aimHelper->Value().Normalized();
    // Tuned at the 1/60 s step: the push per second of game time is the same at every step.
    float push = tuned_step::kSeconds * multiplier * tuning.punchForce * curve->Evaluate(t);
    rig->AddForce(d * push, engine::ForceMode::Acceleration);
    if (torso) torso->AddForce(d * push * tuning.torsoShare, engine::ForceMode::Acceleration);
    rig->SetVelocity(rig->Velocity() * tuned_step::PerStep(tuning.limbDamping));
  }
  stopHit = false;
  isSwinging = false;
  punchPart->isSetPunch = false;
}
