/*
 * Turns the object a little further each frame, in proportion to frame time.
 */
#include "character/rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void rotate::Update() {
  float degrees = speed * engine::Time::DeltaTime();
  // The new turn multiplies from the left, so a tilted object still spins about the world axis.
  transform->SetRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3(0, 0, 1)) * transform->Rotation());
}
