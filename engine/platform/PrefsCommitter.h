#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/platform/Prefs.h"

namespace engine {

// Commits the preference store at the end of every frame that changed it.
class PrefsCommitter : public SceneSystem {
 public:
  void EndFrame() override { Prefs::Commit(); }
};

}  // namespace engine
