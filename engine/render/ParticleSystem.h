#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A CPU particle effect: Play emits a burst (and, with a rate, keeps emitting for `duration` or
// until Stop) from the object's position into a cone around its forward axis. Particles live in
// world space, move in game time (they hang still while the time scale is 0) and draw as soft
// discs that shrink and fade over their life. Each system draws from its own generator, so
// effects never disturb the game's seeded draws.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  int burstCount = 20;
  float emissionRate = 0.0f;  // particles per second after the burst while emitting
  float duration = 1.0f;      // seconds of rate emission; ignored when looping
  bool looping = false;
  Vector2 lifetime{0.4f, 0.8f};    // seconds, min..max
  Vector2 startSpeed{2.0f, 5.0f};  // world units per second, min..max
  Vector2 startSize{0.1f, 0.2f};   // diameter in world units, min..max
  float endSizeFactor = 0.3f;      // size at the end of life, as a fraction of the start size
  float gravityModifier = 0.0f;    // multiples of 9.81 world units/s^2, downwards
  float drag = 0.0f;               // fraction of speed lost per second
  float coneAngle = 30.0f;         // degrees between the forward axis and the cone's rim
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  int maxParticles = 1000;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  void Update() override;
  void Draw(const RenderContext& context) override;

  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  float Uniform();  // [0, 1)
  Vector3 ConeDirection();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint64_t rng_;
};

}  // namespace engine
