/*
 * Simulates short-lived particles on the CPU and draws them as camera-projected quads. Play resets
 * the emission clocks and fires a burst; Update then adds rate-driven particles, moves the live
 * ones and removes the expired, and Draw only reads what is left. New particles enter through
 * Emit, which holds the maxParticles limit, and their random values advance rng_.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {
uint64_t gNextSeed = 0x9E3779B97F4A7C15ull;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() : rng_(gNextSeed += 0x9E3779B97F4A7C15ull) {}

float ParticleSystem::Uniform() {
  // splitmix64: small, fast and good enough for looks.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24
  // and never rounds up to 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

Vector3 ParticleSystem::ConeDirection() {
  Vector3 forward = transform->Forward(), right = transform->Right(), up = transform->Up();
  // Uniform over the cone's cap: cos(theta) uniform between cos(angle) and 1.
  float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
  // At 60 degrees cosMax is 0.5 and cosT falls in 0.5..1; at 180 it is -1 and the whole sphere is
  // covered.
  float cosT = 1.0f - Uniform() * (1.0f - cosMax);
  // Rounding can push the difference just below zero, and its square root would be NaN.
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = Uniform() * 2.0f * Mathf::PI;
  return forward * cosT + right * (sinT * std::cos(phi)) + up * (sinT * std::sin(phi));
}

void ParticleSystem::Emit(int count) {
  Vector3 origin = transform->Position();
  // Particles over the limit are dropped, not queued for later; a zero or negative count adds
  // none.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    float speed = startSpeed.x + (startSpeed.y - startSpeed.x) * Uniform();
    p.velocity = ConeDirection() * speed;
    p.age = 0.0f;
    // The floor keeps Draw's age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, lifetime.x + (lifetime.y - lifetime.x) * Uniform());
    p.size = startSize.x + (startSize.y - startSize.x) * Uniform();
    particles_.push_back(p);
  }
}

void ParticleSystem::Play() {
  emitting_ = emissionRate > 0.0f;
  emitTime_ = 0.0f;
  emitDebt_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Update() {
  float dt = Time::DeltaTime();
  if (dt <= 0.0f) return;
  if (emitting_) {
    emitTime_ += dt;
    emitDebt_ += emissionRate * dt;
    // Only whole particles are emitted and the fraction is carried over: at 30 per second and
    // 0.016 s steps the debt runs 0.48, 0.96, 1.44, so the third step emits one and keeps 0.44.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!looping && emitTime_ >= duration) emitting_ = false;
  }
  Vector3 gravity = Vector3(0.0f, -kGravity * gravityModifier, 0.0f);
  // Clamped so that a long step stops a particle instead of reversing it: drag 5 over 0.3 s would
  // give -0.5.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // Removing expired particles here keeps t below 1 in Draw.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Draw(const RenderContext& context) {
  if (particles_.empty()) return;
  SDL_Texture* disc = context.canvas.SoftDisc();
  float ppu = context.PixelsPerUnit();
  static const SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float half = p.size * (1.0f + (endSizeFactor - 1.0f) * t) * ppu * 0.5f;
    if (half < 0.25f) continue;
    SDL_FPoint c = context.Project(p.position);
    SDL_FPoint corners[4] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half},
                             {c.x - half, c.y + half}};
    context.canvas.Quad(disc, corners, kUv, Canvas::ToSdl(Color::Lerp(startColor, endColor, t)));
  }
}

}  // namespace engine
