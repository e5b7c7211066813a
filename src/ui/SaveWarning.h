#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
class UILayout;
}  // namespace engine

// A line over every screen while the save data cannot be written (the disk is full, another
// program locked the file): play goes on and saving is retried, but the player is told. Another
// line says for a while that the save file went missing under the game (deleted, moved, replaced)
// and everything was saved again into a new one.
class SaveWarning : public engine::Behaviour {
 public:
  static SaveWarning* Create(engine::UILayout& layout, engine::Transform* uiRoot);

  static constexpr const char* kTextKey = "save.warning";     // in content/lang
  static constexpr const char* kRehomedKey = "save.rehomed";  // in content/lang
  static constexpr float kRehomedSeconds = 6.0f;              // real seconds on screen

  engine::GameObject* line = nullptr;
  engine::GameObject* rehomedLine = nullptr;

  void Update() override;

 private:
  int rehomedSeen_ = 0;
  float rehomedLeft_ = 0.0f;  // seconds
};
