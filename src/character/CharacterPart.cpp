#include "character/CharacterPart.h"

#include <algorithm>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterParticles.h"
#include "character/FightingControls.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"

namespace {
struct FalloutSide {
  const char* name;
  engine::Vector3 euler;  // degrees
};
constexpr FalloutSide kFalloutSides[] = {
    {"Left", {180, 0, 0}}, {"Right", {0, 0, 0}}, {"Top", {90, 0, 0}}, {"Bottom", {-90, 0, 0}}};

bool Tagged(const engine::Collision& c, const char* tag) {
  return (c.collider && c.collider->gameObject->CompareTag(tag)) || (c.gameObject && c.gameObject->CompareTag(tag));
}
}  // namespace

void CharacterPart::Start() {
  FindOwners();
  if (rig) rig->maxAngularVelocity = tuning.maxAngularSpeed;
}

void CharacterPart::FindOwners() {
  fighting = GetComponentInParent<FightingControls>();
  rig = GetComponent<engine::Rigidbody>();
  health = GetComponentInParent<CharacterHealth>();
}

void CharacterPart::TakeDamage(float damage, CharacterInformation* info, const engine::Vector3& force,
                               DamageKind kind) {
  // A part can be hit in the frame it was made, before its Start.
  if (!health && !rig) FindOwners();
  if (health) health->TakeDamage(damage, info, isHead, kind);
  // Being longer than 1 also gives the spray below a usable direction to normalise; a force of
  // length exactly 1 does nothing.
  if (force.Magnitude() > 1.0f && rig) {
    // A punch stays a shove of the limb it lands on, which is what knocks a stickman off its feet;
    // a shot's or a laser's knock-back is borne by the whole body.
    if (kind == DamageKind::Punch) {
      rig->AddForce(force, engine::ForceMode::Impulse);
    } else {
      Push(force);
    }
    if (auto* particles = GetComponentInParent<CharacterParticles>())
      particles->PlayTakeDamageEffect(transform->Position(), force);
  }
}

void CharacterPart::Push(const engine::Vector3& impulse) {
  if (!rig) FindOwners();
  if (!rig) return;
  if (!health) {
    rig->AddForce(impulse, engine::ForceMode::Impulse);
    return;
  }
  std::vector<engine::Rigidbody*> body;
  if (health->info) {
    for (const auto& b : health->info->rigidbodies) {
      if (b) body.push_back(b.get());
    }
  }
  health->hitPush.Apply(body, *rig, impulse);
}

bool CharacterPart::InKillZone(const engine::Collision& collision) {
  if (Tagged(collision, "KillOnTouch")) return true;
  if (!collision.rigidbody) return false;  // static scenery is never a stickman's part
  engine::GameObject* other = collision.collider ? collision.collider->gameObject : collision.gameObject;
  auto* part = other ? other->GetComponent<CharacterPart>() : nullptr;
  // A part marked in step 50 still counts in step 51, because within a step its own contact may be
  // reported after this one.
  return part && part->killZoneStep_ >= engine::Time::FixedStepCount() - 1;
}

void CharacterPart::TouchKillZone() {
  killZoneStep_ = engine::Time::FixedStepCount();
  if (!health || !health->info || !health->info->isAlive) return;
  // A kill zone kills: enemy health grows with the level (past 100 000 by level 700), and a fixed
  // amount a step would leave a strong stickman alive in the void for seconds. One point spare
  // for the rounding of the share that reaches health.
  float share = health->damageReduceMultiplier;
  float lethal = share > 0.0f ? health->currentHealth / share + 1.0f : 0.0f;
  health->TakeDamage(std::max(tuning.killZoneDamage, lethal), nullptr, false, DamageKind::KillZone);
}

void CharacterPart::OnCollisionEnter(const engine::Collision& collision) {
  if (InKillZone(collision)) {
    // Read before TouchKillZone, whose damage may kill; read afterwards, the killing touch itself
    // would show no fallout effect.
    bool alive = health && health->info && health->info->isAlive;
    TouchKillZone();
    // InKillZone can be true only through one of these two objects, so gameObject is set when
    // collider is not.
    const std::string& name = collision.collider ? collision.collider->gameObject->name : collision.gameObject->name;
    for (const FalloutSide& side : kFalloutSides) {
      if (!alive || name != side.name || collision.contacts.empty()) continue;
      if (auto* particles = GetComponentInParent<CharacterParticles>())
        particles->PlayFalloutEffect(collision.contacts.front().point, side.euler);
    }
    return;
  }
  if (!health || !health->info || !health->info->isAlive) return;
  if (!collision.rigidbody || !fighting) return;
  fighting->PartTouched(*collision.rigidbody);
}

void CharacterPart::OnCollisionStay(const engine::Collision& collision) {
  if (InKillZone(collision)) TouchKillZone();
}
