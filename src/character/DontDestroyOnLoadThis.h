#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Marks the one object that lives for the whole run; any later copy removes its own object.
// The game's scene is never reloaded, so surviving a load needs nothing more.
class DontDestroyOnLoadThis : public engine::Behaviour {
 public:
  static DontDestroyOnLoadThis* instance() { return instance_.get(); }

  void Awake() override;

 private:
  static inline engine::Ref<DontDestroyOnLoadThis> instance_;
};
