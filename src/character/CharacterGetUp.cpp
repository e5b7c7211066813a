#include "character/CharacterGetUp.h"

#include <algorithm>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

float CharacterGetUp::LowestBody() const {
  float lowest = info->headTransform->Position().y;
  for (const auto& body : info->rigidbodies) {
    if (body) lowest = std::min(lowest, body->Position().y);
  }
  return lowest;
}

bool CharacterGetUp::IsDown() const {
  if (!info || !info->headTransform) return false;
  return info->headTransform->Position().y - LowestBody() < tuning.downHeight;
}

bool CharacterGetUp::Calm() const {
  if (!info->isSupported || !info->mainRig) return false;
  if (info->mainRig->Velocity().Magnitude() >= tuning.stillSpeed) return false;
  return !health || health->sinceDamage >= tuning.hitPause;
}

void CharacterGetUp::FixedUpdate() {
  const float dt = engine::Time::FixedDeltaTime();
  if (!info || !info->isAlive || info->freeze || info->isFallen <= 0.0f || !info->headTransform) {
    downFor = scrambleLeft = 0.0f;
    return;
  }
  if (!IsDown()) {
    downFor = scrambleLeft = 0.0f;
    return;
  }
  if (scrambleLeft > 0.0f) {
    // A new blow stops a get-up at once. Its own rise is fast and lifts it off the floor, so
    // speed and support are not asked again until it is over.
    if (health && health->sinceDamage < tuning.hitPause) {
      scrambleLeft = 0.0f;
      return;
    }
    Scramble(dt);
    scrambleLeft -= dt;
    return;
  }
  if (!Calm()) return;
  downFor += dt;
  if (downFor >= tuning.downSeconds) {
    scrambleLeft = tuning.seconds;
    ++getUps;
  }
}

void CharacterGetUp::Scramble(float dt) {
  const engine::Vector3 up = engine::Vector3::Up();
  // The head is pulled towards standing height above the lowest body within the time left, the
  // body with it; what is already rising fast is not pushed further.
  float headY = info->headTransform->Position().y;
  float wanted = LowestBody() + tuning.standHeight;
  float left = std::max(scrambleLeft, dt);
  for (engine::Rigidbody* body : {head, torso, hip}) {
    if (!body) continue;
    float rise = std::max(0.0f, wanted - headY) / left;
    float dv = std::clamp(rise - body->Velocity().y, 0.0f, tuning.maxLift * dt);
    body->AddForce(up * (dv / dt), engine::ForceMode::Acceleration);
  }
  if (torso) {
    // Upright: the torso's up axis turned towards world up, about the play plane's normal.
    float tilt = engine::Vector3::Cross(torso->transform->Up(), up).x;
    float spin = torso->AngularVelocity().x;
    torso->AddTorque(engine::Vector3(tilt * tuning.uprightTorque - spin * tuning.uprightDamping, 0.0f, 0.0f),
                     engine::ForceMode::Acceleration);
  }
  if (hip) {
    for (engine::Rigidbody* foot : feet) {
      if (!foot) continue;
      float dz = hip->Position().z - foot->Position().z;
      foot->AddForce(engine::Vector3(0, 0, std::clamp(dz, -1.0f, 1.0f) * tuning.feetPull), engine::ForceMode::Acceleration);
    }
  }
  // Pinned: pushed along the floor out from under (or away from) the stickman that holds it.
  if (!torso) return;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  for (CharacterInformation* other : scene->FindObjectsOfType<CharacterInformation>()) {
    if (!other || other == info || !other->isAlive || !other->mainRig) continue;
    engine::Vector3 d = torso->Position() - other->mainRig->Position();
    d.x = 0.0f;
    if (d.Magnitude() >= tuning.pinnedWithin) continue;
    float away = d.z != 0.0f ? (d.z > 0.0f ? 1.0f : -1.0f) : 1.0f;
    for (engine::Rigidbody* body : {torso, hip}) {
      if (body) body->AddForce(engine::Vector3(0, 0, away * tuning.pushFree), engine::ForceMode::Acceleration);
    }
  }
}
