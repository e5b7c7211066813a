#pragma once

#include "Signal.h"

// Time-based effects that honour loops: on a looping signal they run over the loop twice and
// keep the second pass, so the echoes and reverb tail of the last bar already sound under the
// first bar and the loop point is seamless.
namespace artgen::effects {

// Feedback echo: adds delayed copies of `in` to `out`.
void Echo(const Signal& in, Signal& out, double delaySeconds, float feedback, float wet);

// A small Schroeder reverb (parallel damped combs, then all-passes); adds its wet output to `out`.
void Reverb(const Signal& in, Signal& out, float roomSize, float damping, float wet);

// Loudness to `rms`, then a soft knee above 0.7 that never exceeds 0.97 full scale.
void Master(Signal& signal, float rms);

// Peak to `peak` full scale.
void Normalize(Signal& signal, float peak);

}  // namespace artgen::effects
