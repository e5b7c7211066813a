/*
 * Freezes an arena's rigid bodies for its slide and frees them afterwards, and arms or disarms its
 * turrets and touch hazards together. PrepareToTween and DoneTween run the same loop with the same
 * name test, so an object renamed between them could stay frozen.
 */
#include "match/Map.h"

#include "combat/LaserTurret.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The live explosives of an arena keep falling and colliding during the slide.
void SetArenaBodiesKinematic(engine::GameObject* root, bool kinematic) {
  for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>(true)) {
    if (!Map::IsLiveExplosive(body->gameObject->name)) body->isKinematic = kinematic;
  }
}

}  // namespace

// The match may sit anywhere in the name: "TimeBomb" and "Bomb (2)" pass, "bomb" does not.
bool Map::IsLiveExplosive(const std::string& objectName) { return objectName.find("Bomb") != std::string::npos; }

void Map::PrepareToTween() { SetArenaBodiesKinematic(gameObject, true); }

void Map::DoneTween() { SetArenaBodiesKinematic(gameObject, false); }

void Map::ArmHazards(bool armed) {
  for (LaserTurret* t : GetComponentsInChildren<LaserTurret>(true)) t->armed = armed;
  for (TouchMeAndTakeDamage* s : GetComponentsInChildren<TouchMeAndTakeDamage>(true)) s->armed = armed;
}
