#pragma once

namespace engine {

// How a push is read, per physics step of length dt on a body of mass m:
//   Force           Δv = F·dt/m   (F in newtons)
//   Acceleration    Δv = a·dt     (a in units/s², the mass is ignored)
//   Impulse         Δv = J/m      (J in newton-seconds)
//   VelocityChange  Δv = v        (v in units/s, the mass is ignored)
// Torques alike, with the world inertia tensor in place of m; an angular Acceleration or
// VelocityChange ignores the inertia. Every push acts in the next physics step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
