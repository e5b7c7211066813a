/*
 * Synthesises each sound effect from oscillators and noise and writes it to a WAV file. A recipe
 * starts from a Blank buffer, layers parts at their start times with the shared generators or its
 * own Render callback, and ends with Finish, which sets the level. The callbacks keep phase and
 * filter state and advance it by one sample per call, so they rely on being called once per sample
 * in time order. Noise seeds are fixed numbers, given apart so that layers don't share the same
 * noise. The table at the end ties names to recipes.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dsp.h"
#include "Effects.h"
#include "Render.h"
#include "Wav.h"

namespace artgen {
namespace {

using namespace dsp;

// Rounding up keeps the buffer from being shorter than asked. It doesn't loop, so Add drops a
// write past the end instead of wrapping it into the attack.
Signal Blank(double seconds) {
    return Signal(kEffectRate, static_cast<std::size_t>(std::ceil(seconds * kEffectRate)), false);
}

// Every part ends at exactly zero, so no effect clicks when its last part is cut.
double EndTaper(double t, double seconds) { return std::clamp((seconds - t) / 0.01, 0.0, 1.0); }

// The peak is set first and the loudness cap comes second. The cap only turns the sound down, so
// it can't raise the peak again; in the other order, normalising could undo it.
Signal Finish(Signal s, float peak = 0.89f) {
    effects::Normalize(s, peak * kEffectHeadroom);
    const float loudest = s.LoudestRms(kLoudnessWindow);
    if (loudest > kEffectLoudness) s.Scale(kEffectLoudness / loudest);
    return s;
}

// A pitched body whose frequency falls exponentially from `from` to `to` Hz.
void Drop(Signal& out, double start, double seconds, double from, double to, double fall, double decay, float gain) {
    double phase = 0.0;
    Render(out, start, seconds, [&](double t) {
        // The phase is accumulated because the pitch moves; computing it as frequency times t
        // would bend the sweep. From 220 to 55 Hz with a fall of 0.03, the pitch at 0.03 s is 55 +
        // 165 / e, about 116 Hz.
        phase = Wrap(phase + (to + (from - to) * std::exp(-t / fall)) / kEffectRate);
        return gain * Sine(phase) * AttackDecay(t, 0.001, decay) * EndTaper(t, seconds);
    });
}

// Filtered noise with an exponential decay; `band` true gives a band-pass, else a low-pass.
void Burst(Signal& out, double start, double seconds, double cutoff, double endCutoff, double decay, float gain,
           std::uint64_t seed, bool band = false) {
    Noise noise(seed);
    Svf filter;
    Render(out, start, seconds, [&](double t) {
        // The sweep scales with the part's length and ends about 6% short of its target: 3000 to
        // 400 Hz finishes near 550 Hz.
        const double hz = endCutoff + (cutoff - endCutoff) * std::exp(-t / (seconds * 0.35));
        const auto f = filter.Process(noise.Next(), hz, band ? 0.5 : 0.1, kEffectRate);
        return gain * (band ? f.band : f.low) * AttackDecay(t, 0.0008, decay) * EndTaper(t, seconds);
    });
}

// A short square-ish tone for the arcade sounds.
void Blip(Signal& out, double start, double seconds, double hz, float gain, double width = 0.25) {
    double phase = 0.0;
    const double dt = hz / kEffectRate;
    Svf filter;
    Render(out, start, seconds, [&](double t) {
        phase = Wrap(phase + dt);
        const double v = filter.Process(Pulse(phase, dt, width), 6000.0, 0.1, kEffectRate).low;
        // The gate closes 0.02 s early so that its release fits inside the part.
        return gain * v * Gate(t, seconds - 0.02, 0.002, 0.02) * std::exp(-t / (seconds * 0.8));
    });
}

// Brass-like chord stab: detuned saws with a filter that opens on the attack.
void Brass(Signal& out, double start, double seconds, double midi, float gain) {
    double phases[3] = {0.0, 0.33, 0.66};
    // Offsets in semitones, so -0.06 is 6 cents flat. With the staggered start phases they keep
    // the three saws from moving as one.
    const double detune[3] = {-0.06, 0.0, 0.07};
    Svf filter;
    // The extra 0.12 s holds the gate's release, so a stab sounds longer than the length passed
    // in.
    Render(out, start, seconds + 0.12, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double dt = MidiToHz(midi + detune[k]) / kEffectRate;
            phases[k] = Wrap(phases[k] + dt);
            v += Saw(phases[k], dt);
        }
        // The cutoff starts at 900 Hz, peaks near 3340 Hz after about 0.08 s, then sinks back.
        const double cutoff = 900.0 + 3200.0 * (1.0 - std::exp(-t / 0.03)) * std::exp(-t / 0.4);
        return gain * filter.Process(v / 3.0, cutoff, 0.2, kEffectRate).low * Gate(t, seconds, 0.012, 0.12);
    });
}

void Bell(Signal& out, double start, double seconds, double midi, float gain) {
    double phase = 0.0;
    double mod = 0.0;
    const double dt = MidiToHz(midi) / kEffectRate;
    Render(out, start, seconds, [&](double t) {
        phase = Wrap(phase + dt);
        // The modulator runs at 3.5 times the note; a ratio that isn't whole gives the uneven
        // overtones of a bell. The depth below, in radians, fades from 1.8, so the tone starts
        // bright and ends close to a plain sine.
        mod = Wrap(mod + dt * 3.5);
        const double index = 1.8 * std::exp(-t / 0.25);
        return gain * std::sin(kTau * phase + index * Sine(mod)) * AttackDecay(t, 0.002, seconds * 0.35) *
               EndTaper(t, seconds);
    });
}

Signal Hit() {
    Signal s = Blank(0.3);
    Drop(s, 0, 0.3, 220, 55, 0.03, 0.09, 1.0f);
    Burst(s, 0, 0.2, 3000, 400, 0.04, 0.9f, 11);
    // Clipping the sum rather than each part makes body and noise distort together. It has to come
    // before Finish, which sets the final level.
    for (float& v : s.samples()) v = static_cast<float>(SoftClip(2.0 * v));
    return Finish(s);
}

Signal Jump() {
    Signal s = Blank(0.24);
    double phase = 0.0;
    Render(s, 0, 0.24, [&](double t) {
        // The pitch rises, from 260 towards 780 Hz, and is near 589 Hz after 0.06 s.
        const double hz = 260.0 + 520.0 * (1.0 - std::exp(-t / 0.06));
        phase = Wrap(phase + hz / kEffectRate);
        return 0.6 * (0.6 * Triangle(phase) + 0.4 * Pulse(phase, hz / kEffectRate, 0.5)) * AttackDecay(t, 0.004, 0.07) *
               EndTaper(t, 0.24);
    });
    Burst(s, 0, 0.1, 5000, 1500, 0.03, 0.25f, 12, true);
    return Finish(s, 0.8f);
}

Signal Pickup() {
    Signal s = Blank(0.45);
    // C6, E6 and G6, each starting just before the last one ends, with a bell on the C above.
    Blip(s, 0.0, 0.09, MidiToHz(84), 0.5f);
    Blip(s, 0.07, 0.1, MidiToHz(88), 0.5f);
    Blip(s, 0.14, 0.3, MidiToHz(91), 0.5f);
    Bell(s, 0.14, 0.3, 96, 0.25f);
    return Finish(s, 0.8f);
}

Signal Punch() {
    Signal s = Blank(0.26);
    Noise noise(13);
    Svf filter;
    Render(s, 0, 0.26, [&](double t) {
        const double hz = 500.0 + 2600.0 * std::sin(kPi * std::fmin(1.0, t / 0.22));
        // Half a sine, squared below so that it leaves and reaches zero smoothly. The clamp holds
        // it at zero after 0.24 s; without it the squared curve would swell again.
        const double env = std::sin(kPi * std::fmin(1.0, t / 0.24));
        return 0.9 * filter.Process(noise.Next(), hz, 0.55, kEffectRate).band * env * env;
    });
    return Finish(s, 0.75f);
}

Signal Death() {
    Signal s = Blank(1.0);
    double phase = 0.0;
    Svf filter;
    Render(s, 0, 0.95, [&](double t) {
        const double hz = 90.0 + 420.0 * std::exp(-t / 0.3) * (1.0 + 0.06 * std::sin(kTau * 9.0 * t));
        const double dt = hz / kEffectRate;
        phase = Wrap(phase + dt);
        const double v = filter.Process(Saw(phase, dt), 2200.0 * std::exp(-t / 0.5) + 200.0, 0.3, kEffectRate).low;
        // 0.75 s held plus 0.2 s of release make up the 0.95 s rendered.
        return 0.7 * v * Gate(t, 0.75, 0.005, 0.2);
    });
    Drop(s, 0, 0.4, 160, 45, 0.05, 0.14, 0.8f);
    Burst(s, 0, 0.3, 2500, 300, 0.07, 0.5f, 14);
    return Finish(s);
}

// A gunshot: a crack of bright noise, a thump under it and a short low tail.
void Shot(Signal& s, double start, float gain, double body, double tail, std::uint64_t seed) {
    Burst(s, start, 0.06, 9000, 3000, 0.012, gain, seed);
    Drop(s, start, 0.2, body * 2.5, body, 0.01, 0.05, gain * 0.9f);
    // Shot uses both seed and seed + 1, so callers must leave a gap between seeds.
    Burst(s, start, tail * 3.0, 2200, 250, tail, gain * 0.6f, seed + 1);
}

Signal ShotSingle() {
    Signal s = Blank(0.45);
    Shot(s, 0, 1.0f, 140, 0.08, 21);
    return Finish(s);
}

Signal ShotMultiple() {
    Signal s = Blank(0.8);
    Shot(s, 0, 1.0f, 90, 0.16, 31);
    Burst(s, 0.004, 0.5, 5000, 600, 0.1, 0.7f, 33);
    // Two quiet band-passed clicks follow the blast, at 0.36 and 0.48 s.
    Burst(s, 0.36, 0.08, 3000, 1500, 0.01, 0.25f, 34, true);
    Burst(s, 0.48, 0.08, 2600, 1200, 0.012, 0.3f, 35, true);
    for (float& v : s.samples()) v = static_cast<float>(SoftClip(1.5 * v));
    return Finish(s);
}

Signal ShotBurst() {
    Signal s = Blank(0.5);
    // Shots at 0, 0.075 and 0.15 s with gains 1, 0.88 and 0.76. Seeds 41, 48 and 55 leave room for
    // the second seed each shot takes.
    for (int i = 0; i < 3; ++i) Shot(s, 0.075 * i, 1.0f - 0.12f * i, 170, 0.05, 41 + 7 * i);
    return Finish(s);
}

Signal ShotGrenade() {
    Signal s = Blank(0.45);
    Drop(s, 0, 0.4, 260, 70, 0.04, 0.1, 1.0f);
    Burst(s, 0, 0.3, 1200, 200, 0.06, 0.6f, 51);
    Burst(s, 0.0, 0.04, 4000, 2000, 0.008, 0.3f, 52, true);
    return Finish(s);
}

Signal ShotBounce() {
    Signal s = Blank(0.5);
    double phase = 0.0;
    Render(s, 0, 0.45, [&](double t) {
        // The wobble multiplies the pitch, so its swing of up to 25% shrinks in Hz as the pitch
        // falls.
        const double wobble = 1.0 + 0.25 * std::sin(kTau * 22.0 * t) * std::exp(-t / 0.2);
        const double hz = (380.0 + 900.0 * std::exp(-t / 0.05)) * wobble;
        phase = Wrap(phase + hz / kEffectRate);
        return 0.7 * (0.7 * Sine(phase) + 0.3 * Triangle(phase)) * AttackDecay(t, 0.002, 0.12) * EndTaper(t, 0.45);
    });
    Burst(s, 0, 0.05, 7000, 3000, 0.01, 0.3f, 61);
    return Finish(s, 0.85f);
}

Signal Explosion() {
    Signal s = Blank(1.6);
    Burst(s, 0, 1.6, 3500, 120, 0.45, 1.0f, 71);
    Drop(s, 0, 1.0, 120, 38, 0.08, 0.35, 1.0f);
    Rng crackle(72);
    for (int i = 0; i < 26; ++i) {
        // Multiplying two random fractions crowds the crackles towards the start. The latest
        // possible time is 0.92 s, so the gain of 1 - at stays positive.
        const double at = 0.02 + crackle.Unit() * crackle.Unit() * 0.9;
        Burst(s, at, 0.03, 6000, 2000, 0.004, 0.35f * static_cast<float>(1.0 - at), 73 + i, true);
    }
    for (float& v : s.samples()) v = static_cast<float>(SoftClip(1.8 * v));
    return Finish(s);
}

Signal Click() {
    Signal s = Blank(0.05);
    Drop(s, 0, 0.04, 2400, 1500, 0.005, 0.008, 0.8f);
    // At 0.01 s this burst is as long as the end taper, which therefore fades it from its first
    // sample.
    Burst(s, 0, 0.01, 8000, 5000, 0.002, 0.4f, 81, true);
    return Finish(s, 0.6f);
}

Signal Coin() {
    Signal s = Blank(0.5);
    Blip(s, 0.0, 0.08, MidiToHz(83), 0.6f, 0.5);
    Blip(s, 0.075, 0.4, MidiToHz(88), 0.6f, 0.5);
    return Finish(s, 0.75f);
}

Signal Countdown() {
    Signal s = Blank(0.25);
    double phase = 0.0;
    Render(s, 0, 0.22, [&](double t) {
        phase = Wrap(phase + 880.0 / kEffectRate);
        return (0.7 * Sine(phase) + 0.3 * Pulse(phase, 880.0 / kEffectRate, 0.5)) * Gate(t, 0.16, 0.003, 0.05);
    });
    return Finish(s, 0.7f);
}

Signal Fight() {
    Signal s = Blank(1.5);
    // The first two stabs sit five semitones lower, a G chord (62, 67, 71), and resolve to C on
    // the long third one. The drops below share the stabs' start times.
    const double chordHigh[] = {67, 72, 76};
    for (double n : chordHigh) {
        Brass(s, 0.0, 0.1, n - 5, 0.35f);
        Brass(s, 0.15, 0.1, n - 5, 0.35f);
        Brass(s, 0.3, 0.8, n, 0.45f);
    }
    Brass(s, 0.3, 0.8, 48, 0.5f);
    Drop(s, 0.0, 0.3, 150, 50, 0.02, 0.12, 0.7f);
    Drop(s, 0.15, 0.3, 150, 50, 0.02, 0.12, 0.7f);
    Drop(s, 0.3, 0.5, 150, 45, 0.03, 0.2, 1.0f);
    Burst(s, 0.3, 1.2, 9000, 4000, 0.35, 0.3f, 91);
    return Finish(s);
}

Signal Win() {
    Signal s = Blank(2.6);
    const double run[] = {72, 76, 79, 84};
    // Four rising notes of a C chord, 0.12 s apart; the full chord lands at 0.5 s, just after the
    // last.
    for (int i = 0; i < 4; ++i) {
        Bell(s, 0.12 * i, 0.9, run[i], 0.35f);
        Blip(s, 0.12 * i, 0.12, MidiToHz(run[i]), 0.2f, 0.5);
    }
    for (double n : {60.0, 64.0, 67.0, 72.0}) Brass(s, 0.5, 1.3, n, 0.25f);
    Bell(s, 0.5, 2.0, 88, 0.3f);
    Bell(s, 0.5, 2.0, 91, 0.2f);
    Drop(s, 0.5, 0.5, 150, 48, 0.03, 0.2, 0.6f);
    Burst(s, 0.5, 1.8, 9000, 5000, 0.5, 0.2f, 101);
    return Finish(s);
}

Signal Lose() {
    Signal s = Blank(2.4);
    const double fall[] = {67, 66, 65};
    // Three semitone steps down, 0.42 s apart. The fourth, note 64, is due at 3 x 0.42 = 1.26 s
    // and is rendered separately to get its own vibrato and filter sweep.
    for (int i = 0; i < 3; ++i) Brass(s, 0.42 * i, 0.34, fall[i], 0.5f);
    double phase = 0.0;
    Svf filter;
    Render(s, 1.26, 1.1, [&](double t) {
        // The vibrato grows over the first 0.3 s to 1.2%, about a fifth of a semitone.
        const double hz = MidiToHz(64) * (1.0 + 0.012 * std::sin(kTau * 6.0 * t) * std::fmin(1.0, t / 0.3));
        const double dt = hz / kEffectRate;
        phase = Wrap(phase + dt);
        const double cutoff = 600.0 + 1400.0 * (0.5 + 0.5 * std::sin(kTau * 2.5 * t));
        return 0.5 * filter.Process(Saw(phase, dt), cutoff, 0.3, kEffectRate).low * Gate(t, 0.9, 0.02, 0.2);
    });
    Brass(s, 1.26, 0.95, 40, 0.4f);
    return Finish(s, 0.85f);
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
    // Built once, on the first call. It holds the functions, not their sound, so nothing is
    // synthesised until make is called.
    static const std::vector<SoundEffect> kEffects = {
        {"hit", Hit},
        {"jump", Jump},
        {"pickup", Pickup},
        {"punch", Punch},
        {"death", Death},
        {"shot_single", ShotSingle},
        {"shot_multiple", ShotMultiple},
        {"shot_burst", ShotBurst},
        {"shot_grenade", ShotGrenade},
        {"shot_bounce", ShotBounce},
        {"explosion", Explosion},
        {"click", Click},
        {"coin", Coin},
        {"countdown", Countdown},
        {"fight", Fight},
        {"win", Win},
        {"lose", Lose},
    };
    return kEffects;
}

void WriteSoundEffects(const std::filesystem::path& soundDir) {
    // The table name becomes the file name, so renaming an entry renames its output.
    for (const SoundEffect& e : SoundEffects()) WriteWav(soundDir / (std::string(e.name) + ".wav"), e.make());
}

}  // namespace artgen
