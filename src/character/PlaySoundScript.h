#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

// Plays a clip once, not tied to any source, when the animation state it sits on is entered.
// Not built: the engine has no animation states, so nothing can enter one; add
// PlaySoundScript.cpp to the folder's CMakeLists.txt with them.
class PlaySoundScript : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> soundClip;  // scene

  void OnStateEnter();
};
