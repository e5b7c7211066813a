/*
 * Turns a blow into one velocity change shared by the ragdoll's moving parts and a spin about
 * their common centre of mass. Both are limited, and what the current physics step has already
 * given is remembered between calls. That memory belongs to one ragdoll: two sharing an object
 * would use up each other's limits.
 */
#include "character/HitPush.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

using engine::Rigidbody;
using engine::Vector3;

namespace {
bool Moves(const Rigidbody* b) { return b && !b->isKinematic && b->mass > 0.0f && b->IsActiveAndEnabled(); }
}  // namespace

void HitPush::Apply(const std::vector<Rigidbody*>& body, Rigidbody& hit, const Vector3& impulse) {
  // Past this check the struck part is itself in the sums below, so mass is above zero and can be
  // divided by.
  if (!Moves(&hit) || std::find(body.begin(), body.end(), &hit) == body.end()) {
    hit.AddForce(impulse, engine::ForceMode::Impulse);
    return;
  }
  if (engine::Time::FixedStepCount() != step_) {
    step_ = engine::Time::FixedStepCount();
    spinGiven_ = Vector3::Zero();
    speedGiven_ = 0.0f;
  }
  float mass = 0.0f;
  Vector3 centre, momentum;
  for (const Rigidbody* b : body) {
    if (!Moves(b)) continue;
    mass += b->mass;
    centre += b->WorldCenterOfMass() * b->mass;
    momentum += b->Velocity() * b->mass;
  }
  centre = centre / mass;
  Vector3 velocity = impulse / mass;
  // Speeds are counted by size, whatever their direction. With a limit of 12, a first blow of 9
  // leaves room for 3, and a second of 9 is scaled by 3/9.
  float speed = velocity.Magnitude(), room = std::max(kMostSpeed - speedGiven_, 0.0f);
  if (speed > room) velocity = velocity * (room / speed);
  speedGiven_ += std::min(speed, room);
  // The spin: the blow's angular impulse about the centre of mass over the body's inertia about
  // that same axis (each part's own, and its mass at its distance from the axis).
  Vector3 angular = Vector3::Cross(hit.WorldCenterOfMass() - centre, impulse);
  Vector3 spin;
  // A blow through the centre of mass has no turning axis to normalize, so spin stays zero.
  if (angular.SqrMagnitude() > 1e-12f) {
    Vector3 axis = angular.Normalized(), drift = momentum / mass;
    float inertia = 0.0f, spinning = 0.0f;
    for (const Rigidbody* b : body) {
      if (!Moves(b)) continue;
      Vector3 r = b->WorldCenterOfMass() - centre;
      Vector3 off = r - axis * Vector3::Dot(r, axis);
      float own = b->InertiaAbout(axis);
      inertia += own + b->mass * off.SqrMagnitude();
      spinning += own * Vector3::Dot(b->AngularVelocity(), axis) +
                  b->mass * Vector3::Dot(Vector3::Cross(r, b->Velocity() - drift), axis);
    }
    // How fast the body turns about the axis already, this step's earlier blows included.
    float now = spinning / inertia + Vector3::Dot(spinGiven_, axis);
    float wanted = angular.Magnitude() / inertia;
    // With a limit of 8, a body turning at 5 that should gain 6 gets 3; one already at 9 gets 0
    // and is not slowed.
    spin = axis * std::clamp(kMostSpin - now, 0.0f, wanted);
    spinGiven_ += spin;
  }
  for (Rigidbody* b : body) {
    if (!Moves(b)) continue;
    // The cross product carries each part around the common centre, so the parts turn as one body.
    b->AddForce(velocity + Vector3::Cross(spin, b->WorldCenterOfMass() - centre), engine::ForceMode::VelocityChange);
    b->AddTorque(spin, engine::ForceMode::VelocityChange);
  }
}
