/*
 * Turns movement requests into forces on every rigidbody under the stickman. Start gathers the
 * bodies and the components on the same object. Move scales its push by the frame time, so it has
 * to be called again and again to keep the body going, while Jump and Sit change velocity at once,
 * in one call. Jump also writes state that others read: the airborne counter in CharacterStanding
 * and the wall normal in info.
 */
#include "character/CharacterMovement.h"

#include "character/CameraShakeController.h"
#include "character/CharacterInformation.h"
#include "character/CharacterParticles.h"
#include "character/CharacterRotation.h"
#include "character/CharacterStanding.h"
#include "character/FightingControls.h"
#include "character/TunedStep.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

void CharacterMovement::Start() {
  rigidbodies = GetComponentsInChildren<engine::Rigidbody>();
  rotation = GetComponent<CharacterRotation>();
  fighting_ = GetComponent<FightingControls>();
}

void CharacterMovement::Move(float direction) {
  if (fighting_ && fighting_->SincePunch() < tuning.punchLock) return;
  if (rotation) rotation->lookingRight = direction < 0.0f;
  float s = engine::Mathf::Sign(direction);
  float dt = engine::Time::DeltaTime() * tuned_step::ForceScale();
  // The modifier is a percentage: 20 gives a factor of 1.2, and -50 gives 0.5. Without info the
  // factor is 1.
  float outfit = info ? 1.0f + static_cast<float>(info->activeOutfit.speedModifier) / 100.0f : 1.0f;
  // Against its own way, the drive brakes and turns the body harder than it keeps it going.
  if (rigsToMove && rigsToMove->Velocity().z * s < -tuning.reverseFrom) dt *= tuning.reverseDrive;
  engine::Vector3 drive = engine::Vector3::Forward() * s * tuning.forceMultiplier * dt * outfit;
  for (engine::Rigidbody* rb : rigidbodies) rb->AddForce(drive, engine::ForceMode::Acceleration);
  // The core's extra drive leaves out the outfit factor but keeps the reverse boost, which is
  // already in dt.
  if (rigsToMove) rigsToMove->AddForce(engine::Vector3::Forward() * s * tuning.coreDrive * dt, engine::ForceMode::Acceleration);
}

void CharacterMovement::Jump(bool force, bool forceWallJump) {
  if (!info) return;
  info->PlayJump();
  // The airborne counter starts from half of jumpTime instead of what was left in it, so the extra
  // pull begins at the same strength for each jump.
  if (standing) standing->gravity = tuning.jumpTime * 0.5f;
  if (auto* particles = GetComponent<CharacterParticles>(); particles && info->mainRig)
    particles->PlayJumpEffect(info->mainRig->Position());
  const engine::Vector3 w = info->wallNormal;
  const float J = tuning.jumpForceMultiplier;
  const bool wall = w != engine::Vector3::Zero();
  // Vertical speed is cleared first, so a jump rises equally whether the body was falling or
  // climbing; speed along z is kept.
  for (engine::Rigidbody* rb : rigidbodies) {
    engine::Vector3 v = rb->Velocity();
    v.y = 0.0f;
    rb->SetVelocity(v);
    auto change = [rb](const engine::Vector3& dv) { rb->AddForce(dv, engine::ForceMode::VelocityChange); };
    if (!force && wall) {
      change(w * J * tuning.wallPush);
      change(engine::Vector3::Up() * J * tuning.wallLift);
    } else if (!force) {
      change(engine::Vector3::Up() * J);
    } else if (forceWallJump) {
      change(w * tuning.weakJump * J * tuning.wallPush);
      change(engine::Vector3::Up() * tuning.weakJump * J * tuning.wallLift);
    } else {
      change(engine::Vector3::Up() * tuning.weakJump * J);
    }
  }
  // The normal is used up here: another jump before a new one is recorded goes straight up.
  info->wallNormal = engine::Vector3::Zero();
  if (CameraShakeController* shake = CameraShakeController::Instance()) shake->AddShake(engine::Vector3::Down());
}

void CharacterMovement::Sit() {
  for (engine::Rigidbody* rb : rigsToDown) {
    rb->AddForce(engine::Vector3::Down() * tuning.jumpForceMultiplier * tuning.sitPush, engine::ForceMode::VelocityChange);
  }
}
