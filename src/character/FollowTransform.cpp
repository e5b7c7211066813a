/*
 * Copies the target's position onto its object, which stays put without one.
 */
#include "character/FollowTransform.h"

#include "engine/core/Transform.h"

void FollowTransform::Update() {
  if (transformToFollow) transform->SetPosition(transformToFollow->Position());
}
