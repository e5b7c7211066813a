#pragma once

#include "engine/core/Behaviour.h"

// Pins a body part (or a loose weapon) to the play plane x = 0 after all per-frame work.
class CharacterStayInDimension : public engine::Behaviour {
 public:
  enum class Type { position = 0, rotation = 1, positionAndRotation = 2 };

  Type type = Type::position;  // scene

  void LateUpdate() override;
};
