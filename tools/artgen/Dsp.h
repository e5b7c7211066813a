#pragma once

#include <cmath>
#include <cstdint>

#include "Rng.h"

// Building blocks for synthesis. Oscillators take a phase in cycles (0..1) and the phase step
// per sample, which PolyBLEP uses to round off the jumps that would otherwise alias.
namespace artgen::dsp {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTau = 2.0 * kPi;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double Saw(double phase, double dt) { return 2.0 * phase - 1.0 - PolyBlep(phase, dt); }

inline double Pulse(double phase, double dt, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double shifted = phase - width;
    if (shifted < 0.0) shifted += 1.0;
    v -= PolyBlep(shifted, dt);
    return v;
}

inline double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }
inline double Sine(double phase) { return std::sin(kTau * phase); }

inline double Wrap(double phase) { return phase - std::floor(phase); }

// White noise in [-1, 1] from a seeded generator.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : rng_(seed) {}
    double Next() { return rng_.Unit() * 2.0 - 1.0; }

private:
    Rng rng_;
};

// Topology-preserving state-variable filter (Simper): stable under fast cutoff sweeps. The
// coefficients are only recomputed when the cutoff moves by more than a fraction of a percent,
// which keeps sweeps smooth and saves a tangent per sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };

    Out Process(double x, double cutoffHz, double resonance, double rate) {
        if (std::fabs(cutoffHz - cutoff_) > cutoff_ * 0.003 || resonance != resonance_) {
            cutoff_ = cutoffHz;
            resonance_ = resonance;
            const double g = std::tan(kPi * std::fmin(cutoffHz, rate * 0.45) / rate);
            k_ = 2.0 - 2.0 * std::fmin(resonance, 0.98);
            a1_ = 1.0 / (1.0 + g * (g + k_));
            a2_ = g * a1_;
            a3_ = g * a2_;
        }
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
    double cutoff_ = -1.0;
    double resonance_ = -1.0;
    double k_ = 2.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
};

// Gentle one-pole low-pass for taming brightness.
class OnePole {
public:
    double Process(double x, double cutoffHz, double rate) {
        if (std::fabs(cutoffHz - cutoff_) > cutoff_ * 0.003) {
            cutoff_ = cutoffHz;
            a_ = 1.0 - std::exp(-kTau * cutoffHz / rate);
        }
        state_ += a_ * (x - state_);
        return state_;
    }

private:
    double state_ = 0.0;
    double cutoff_ = -1.0;
    double a_ = 0.0;
};

// Linear attack, then exponential decay; 0 before the start.
inline double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, sustain while the note is held, then a linear release: the envelope reaches exactly
// zero at `held + release`, so nothing leaks past a note's stated length.
inline double Gate(double t, double held, double attack, double release) {
    if (t < 0.0) return 0.0;
    double level = t < attack ? t / attack : 1.0;
    if (t > held) level *= std::fmax(0.0, 1.0 - (t - held) / release);
    return level;
}

inline double SoftClip(double x) { return std::tanh(x); }

}  // namespace artgen::dsp
