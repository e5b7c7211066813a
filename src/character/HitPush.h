#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// Blows on the parts of one ragdoll, each shared by the whole body as though it were rigid for
// the instant of the blow. Given to the part alone, the knock-back of a shot (1500 on a forearm
// of 14 kg: 107 m/s) moves the limb away from its neighbours far faster than the joints can pull
// it back within one step's solver iterations, and the ragdoll comes apart. Shared, the body keeps
// every bit of the blow's momentum, and the spin it gives about the centre of mass up to a spin
// the joints can follow, and flies off whole.
class HitPush {
 public:
  // Blows spin a body at most this fast, radians per second: each part turns about its own centre
  // by a fixed angle per step, and much beyond this the joints between the parts gape. Blows
  // never slow a spin down for being over it.
  static constexpr float kMostSpin = 8.0f;
  // The blows of one step change a body's speed by at most this much, units per second: two shots
  // at once still add up, but a fan of five (28 m/s) would fling the body into whatever it meets
  // far faster than its joints can carry the stop.
  static constexpr float kMostSpeed = 12.0f;

  // `body` is every part of the ragdoll (the dynamic ones count); `hit` is the part struck, at
  // its centre of mass. A `hit` that is not among `body` takes the impulse alone.
  void Apply(const std::vector<engine::Rigidbody*>& body, engine::Rigidbody& hit, const engine::Vector3& impulse);

 private:
  // The blows of one step land together: their spins and speeds add up before the step, out of
  // sight of the bodies' velocities.
  int64_t step_ = -1;
  engine::Vector3 spinGiven_;
  float speedGiven_ = 0.0f;
};
