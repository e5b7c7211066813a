#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

// Plays clips for its object through the running AudioSystem (nothing happens without one).
// One-shots overlap each other and the main clip; disabling or destroying the object stops
// everything it plays. Sounds are not positioned: the game is one screen wide.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;

  void Play();  // restarts the main clip
  void Stop();  // the main clip and every one-shot
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // The main clip or any one-shot is still sounding.
  bool IsPlaying() const;
  void SetVolume(float v);

  // A one-shot that belongs to no source.
  static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume = 1.0f);

  void Awake() override;
  void OnDisable() override { Stop(); }

 private:
  struct Voice {
    uint64_t id;
    float scale;
  };
  void Forget();

  uint64_t main_ = 0;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
