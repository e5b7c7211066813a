#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
class UILayout;
}  // namespace engine

// A line over every screen while the save data cannot be written (the disk is full, another
// program locked the file): play goes on and saving is retried, but the player is told.
class SaveWarning : public engine::Behaviour {
 public:
  static SaveWarning* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  static constexpr const char* kTextKey = "save.warning";  // in content/lang

  engine::GameObject* line = nullptr;

  void Update() override;
};
