#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class AudioClip;
}

// The background music: the tracks one after another in order, the first one drawn at random,
// following the music switch (off stops the track at once, on starts a random one).
class MusicBox : public engine::Behaviour {
 public:
  static constexpr float kVolume = 0.75f;

  std::vector<std::shared_ptr<engine::AudioClip>> clips;  // scene
  int currentIndex = -1;  // the track last started

  void PlayMusic(int index);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMusicChange(bool on);
  int RandomIndex() const;
  engine::EventToken musicToken_;
  bool started_ = false;
};
