#include "character/CharacterStayInDimension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Quaternion.h"

void CharacterStayInDimension::LateUpdate() {
  if (type == Type::position || type == Type::positionAndRotation) {
    engine::Vector3 p = transform->Position();
    // Writing the pose teleports a body; a part already in the plane is left alone.
    if (p.x != 0.0f) transform->SetPosition({0.0f, p.y, p.z});
    // A pinned body keeps no speed out of the plane, or it would leave it again at every step.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
      engine::Vector3 v = body->Velocity();
      if (v.x != 0.0f) body->SetVelocity({0.0f, v.y, v.z});
    }
  }
  if (type == Type::rotation || type == Type::positionAndRotation) {
    engine::Transform* parent = transform->Parent();
    engine::Vector3 f = parent ? parent->Forward() : engine::Vector3::Forward();
    transform->SetRotation(engine::Quaternion::LookRotation({0.0f, f.y, f.z}, engine::Vector3::Up()));
  }
}
