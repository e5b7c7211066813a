#include "combat/TurnInPlane.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void TurnInPlane::SetAngle(float degrees) {
  angle = degrees;
  transform->SetLocalRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::Right()));
}

void TurnInPlane::Update() {
  float step = speed * engine::Time::DeltaTime();
  if (to <= from) {
    SetAngle(std::fmod(angle + step, 360.0f));
    return;
  }
  float next = angle + heading_ * step;
  // A long frame may carry the turn past an end: it comes back by what it overshot.
  if (next > to) {
    next = to - (next - to);
    heading_ = -1.0f;
  } else if (next < from) {
    next = from + (from - next);
    heading_ = 1.0f;
  }
  SetAngle(std::fmax(from, std::fmin(to, next)));
}
