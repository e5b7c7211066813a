#include "match/Map.h"

#include "combat/LaserTurret.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The live explosives of an arena keep falling and colliding during the slide; the test is a
// case-sensitive substring of the body's own object name.
bool IsBomb(const engine::Rigidbody* body) { return body->gameObject->name.find("Bomb") != std::string::npos; }

void SetArenaBodiesKinematic(engine::GameObject* root, bool kinematic) {
  for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true)) {
    if (!IsBomb(body)) body->isKinematic = kinematic;
  }
}

}  // namespace

void Map::PrepareToTween() { SetArenaBodiesKinematic(gameObject, true); }

void Map::DoneTween() { SetArenaBodiesKinematic(gameObject, false); }

void Map::ArmHazards(bool armed) {
  for (LaserTurret* t : GetComponentsInChildren<LaserTurret>(true)) t->armed = armed;
  for (TouchMeAndTakeDamage* s : GetComponentsInChildren<TouchMeAndTakeDamage>(true)) s->armed = armed;
}
