#include "combat/CharacterFighting.h"

#include "character/CameraShakeController.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/CharacterParticles.h"
#include "character/MuscleTone.h"
#include "character/TunedStep.h"
#include "combat/AimHelper.h"
#include "combat/Weapon.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"

void CharacterFighting::Update() { sincePunch += engine::Time::DeltaTime(); }

void CharacterFighting::PartTouched(engine::Rigidbody& other) {
  auto* w = other.gameObject->GetComponent<Weapon>();
  if (w && !hasWeapon() && !w->owner) PickupWeapon(w, false);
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
  if (!w) return;
  if (hasWeapon()) {
    if (!forcePick) return;
    DropWeapon();
  }
  if (info) info->PlayPickup();
  weapon = w;
  w->owner = info;
  engine::Rigidbody* body = w->body();
  if (body && rightHand) {
    if (holdPosition) body->SetPosition(holdPosition->Position());
    holdWeaponJoint = rightHand->gameObject->AddComponent<engine::BallJoint>();
    holdWeaponJoint->anchor = rightHand->transform->InverseTransformPoint(body->Position());
    holdWeaponJoint->connectedBody = body;
    holdWeaponJoint->enableProjection = true;
  }
  OnWeaponChange.Raise(true);
}

void CharacterFighting::DropWeapon() {
  if (!hasWeapon()) return;
  weapon->owner = nullptr;
  if (holdWeaponJoint) engine::Destroy(holdWeaponJoint);
  holdWeaponJoint = nullptr;
  weapon = nullptr;
  OnWeaponChange.Raise(false);
}

void CharacterFighting::Attack() {
  if (hasWeapon()) return;
  if (!DoPunch()) return;
  if (CameraShakeController* shake = CameraShakeController::Instance(); shake && aimHelper && aimHelper->aimTarget &&
                                                                     aimHelper->aimPosition) {
    shake->AddShake(-(aimHelper->aimTarget->Position() - aimHelper->aimPosition->Position()).Normalized());
  }
}

bool CharacterFighting::DoPunch() {
  if (sincePunch < tuning.punchCooldown || !info) return false;
  if (info->sinceGrounded > tuning.airborne || info->sinceJumped < tuning.justJumped) {
    StartCoroutine(coroPunch(leftKnee, tuning.kneeMultiplier));
    return true;
  }
  StartCoroutine(coroPunch(hitLeft ? leftHand : rightHand, tuning.handMultiplier));
  hitLeft = !hitLeft;
  return true;
}

engine::Coroutine CharacterFighting::coroPunch(engine::Rigidbody* limb, float multiplier) {
  sincePunch = 0.0f;
  if (!limb || !aimHelper) co_return;
  if (auto* particles = GetComponent<CharacterParticles>(); particles && aimHelper->aimTarget)
    particles->PlayPunchEffect(limb->Position(), aimHelper->aimTarget->Position());
  info->PlaySwing();
  RelaxLimb(*limb, tuning.punchTime);
  bool landed = false;
  for (float t = 0.0f; t < 1.0f && info->isAlive;) {
    co_await engine::WaitForFixedUpdate{};
    float step = engine::Time::FixedDeltaTime();
    t += tuning.punchTime > 0.0f ? step / tuning.punchTime : 1.0f;
    engine::Vector3 d = aimHelper->Value();
    float push = tuned_step::kSeconds * multiplier * tuning.punchForce * tuning.punchCurve.Evaluate(t);
    limb->AddForce(d * push, engine::ForceMode::Acceleration);
    if (torso) torso->AddForce(d * push * tuning.torsoShare, engine::ForceMode::Acceleration);
    limb->SetVelocity(limb->Velocity() * tuned_step::PerStep(tuning.limbDamping));
    if (!landed && t < tuning.landingWindow) landed = LandPunch(limb);
  }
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

bool CharacterFighting::LandPunch(engine::Rigidbody* limb) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(limb->Position(), tuning.punchReach)) {
    auto* part = c->gameObject->GetComponent<CharacterPart>();
    if (!part || !part->health || part->health->info == info) continue;
    part->TakeDamage(tuning.punchDamage, info, aimHelper->Value() * tuning.punchKnockback, DamageKind::Punch);
    return true;
  }
  return false;
}
