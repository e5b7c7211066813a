/*
 * Synthesises drum hits and pitched notes and adds them to a Signal. An instrument keeps its
 * oscillator phases, filter state and noise in locals, then gives Render a start time, a duration
 * and a lambda that turns the time since the start into a sample value. The lambda advances those
 * locals as it goes, so the sound depends on one call per sample, in time order. Phases count
 * cycles rather than radians, and no oscillator or filter state carries over from one hit or note
 * to the next.
 */
#include "Instruments.h"

#include <cmath>

#include "Dsp.h"
#include "Render.h"

namespace artgen::instruments {
namespace {

using namespace dsp;

// Each hit gets its own noise, fixed by where it lands, so a render is the same every time.
std::uint64_t SeedAt(const Signal& out, double start, std::uint64_t salt) {
    // The multiplication is unsigned, so overflow simply wraps. The salt differs per instrument:
    // without it, a clap and a snare starting on the same sample would draw the same noise.
    return static_cast<std::uint64_t>(out.IndexAt(start)) * 0x9E3779B97F4A7C15ULL + salt;
}

}  // namespace

// A sine whose pitch drops quickly, plus a few milliseconds of noise for the beater.
void Kick(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    double phase = 0.0;
    Noise noise(SeedAt(out, start, 1));
    Render(out, start, 0.42, [&](double t) {
        // Falls from 166 Hz at the start towards 46 Hz; after 28 ms it is about 90 Hz.
        const double hz = 46.0 + 120.0 * std::exp(-t / 0.028);
        // The changing frequency has to be summed step by step. Computing hz * t instead would
        // make the phase jump about as hz falls.
        phase = Wrap(phase + hz / rate);
        const double body = Sine(phase) * AttackDecay(t, 0.0015, 0.16);
        const double click = noise.Next() * AttackDecay(t, 0.0005, 0.004) * 0.35;
        // Body and click are driven into the clipper together, and velocity is applied afterwards,
        // so a soft hit is quieter but keeps the same tone.
        return velocity * 0.95 * SoftClip(1.6 * (body + click));
    });
}

// Mixes a short sine, gliding from 225 to 185 Hz, with filtered noise that outlasts it: the decay
// settings are 0.045 for the tone and 0.1 for the rattle.
void Snare(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 2));
    Svf filter;
    double phase = 0.0;
    Render(out, start, 0.3, [&](double t) {
        phase = Wrap(phase + (185.0 + 40.0 * std::exp(-t / 0.01)) / rate);
        const double tone = Sine(phase) * AttackDecay(t, 0.001, 0.045);
        const auto f = filter.Process(noise.Next(), 4200.0, 0.2, rate);
        const double rattle = (f.band * 1.4 + f.high * 0.5) * AttackDecay(t, 0.001, 0.1);
        return velocity * 0.6 * (tone * 0.8 + rattle);
    });
}

// Imitates several hands with one noise source: the envelope has three quick bursts 11 ms apart,
// then a longer, quieter tail from 30 ms.
void Clap(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 3));
    Svf filter;
    Render(out, start, 0.32, [&](double t) {
        double env = 0.0;
        // Taking the maximum, not the sum, keeps overlapping bursts from adding up to a louder
        // peak. Starting from zero also keeps the envelope from going negative.
        for (double burst : {0.0, 0.011, 0.022}) env = std::fmax(env, AttackDecay(t - burst, 0.0008, 0.006));
        env = std::fmax(env, 0.7 * AttackDecay(t - 0.03, 0.002, 0.09));
        const auto f = filter.Process(noise.Next(), 1500.0, 0.45, rate);
        return velocity * 0.9 * f.band * env;
    });
}

void ClosedHat(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 4));
    Svf filter;
    Render(out, start, 0.09, [&](double t) {
        const auto f = filter.Process(noise.Next(), 7000.0, 0.3, rate);
        return velocity * 0.32 * f.high * AttackDecay(t, 0.0008, 0.022);
    });
}

// Brighter noise like the closed hat's, but ringing much longer. Nothing chokes it: a closed hat
// played meanwhile is just added on top.
void OpenHat(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 5));
    Svf filter;
    Render(out, start, 0.5, [&](double t) {
        const auto f = filter.Process(noise.Next(), 6500.0, 0.35, rate);
        return velocity * 0.24 * f.high * AttackDecay(t, 0.002, 0.13);
    });
}

// The slow attack, 0.012 against the closed hat's 0.0008, gives a swish instead of a tick.
void Shaker(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 6));
    Svf filter;
    Render(out, start, 0.1, [&](double t) {
        const auto f = filter.Process(noise.Next(), 5200.0, 0.4, rate);
        return velocity * 0.3 * f.band * AttackDecay(t, 0.012, 0.03);
    });
}

void Tom(Signal& out, double start, double pitch, float velocity) {
    const double rate = out.rate();
    const double base = MidiToHz(pitch);
    double phase = 0.0;
    Render(out, start, 0.45, [&](double t) {
        // Starts at 1.6 times the note's frequency and settles on it with a 30 ms time constant; a
        // 110 Hz tom begins at 176 Hz.
        phase = Wrap(phase + base * (1.0 + 0.6 * std::exp(-t / 0.03)) / rate);
        return velocity * 0.7 * Sine(phase) * AttackDecay(t, 0.002, 0.14);
    });
}

void Crash(Signal& out, double start, float velocity) {
    const double rate = out.rate();
    Noise noise(SeedAt(out, start, 7));
    Svf filter;
    Render(out, start, 1.8, [&](double t) {
        const auto f = filter.Process(noise.Next(), 5000.0, 0.15, rate);
        return velocity * 0.22 * f.high * AttackDecay(t, 0.003, 0.5);
    });
}

// A filtered oscillator chosen by tone, over a sine one octave lower. The sine bypasses the
// filter, so the low end stays steady while the cutoff moves.
void Bass(Signal& out, const Note& note, BassTone tone) {
    const double rate = out.rate();
    const double hz = MidiToHz(note.pitch);
    const double dt = hz / rate;
    double phase = 0.0;
    double sub = 0.0;
    Svf filter;
    const double release = 0.03;
    // The render runs past the note's length by the release time; otherwise the fade-out would be
    // cut off with a click.
    Render(out, note.start, note.length + release, [&](double t) {
        phase = Wrap(phase + dt);
        sub = Wrap(sub + dt * 0.5);
        const double env = Gate(t, note.length, 0.004, release);
        double raw = 0.0;
        double cutoff = 0.0;
        switch (tone) {
            case BassTone::Saw:
                raw = Saw(phase, dt);
                // Velocity opens the filter as well as raising the level, so accents are brighter
                // too. At velocity 0.82 the cutoff starts at 1858 Hz and falls towards 300.
                cutoff = 300.0 + 1900.0 * std::exp(-t / 0.09) * note.velocity;
                break;
            case BassTone::Square:
                raw = Pulse(phase, dt, 0.5);
                cutoff = 280.0 + 1500.0 * std::exp(-t / 0.06) * note.velocity;
                break;
            case BassTone::Round:
                raw = 0.6 * Triangle(phase) + 0.4 * Sine(phase);
                cutoff = 900.0;
                break;
        }
        // One filter call serves the three tones, so its state advances exactly once per sample
        // whichever case was taken.
        const double body = filter.Process(raw, cutoff, 0.35, rate).low;
        return note.velocity * env * (0.55 * body + 0.35 * Sine(sub));
    });
}

void Lead(Signal& out, const Note& note, LeadTone tone) {
    const double rate = out.rate();
    // A bell rings on long after its key is let go; the other tones stop almost at once.
    const double release = tone == LeadTone::Bell ? 0.9 : 0.08;
    double phase = 0.0;
    double phase2 = 0.0;
    double modPhase = 0.0;
    Svf filter;
    const double base = MidiToHz(note.pitch);
    constexpr double kSemitone = 0.057762265;  // ln 2 / 12: frequency ratio per semitone, near 0
    int tick = 0;
    double vibrato = 0.0;
    double width = 0.32;
    Render(out, note.start, note.length + release, [&](double t) {
        // Vibrato and pulse-width drift are slow; refreshing them every 16 samples is inaudible.
        if (tick++ % 16 == 0) {
            // Vibrato is in semitones and fades in: none up to 0.18 s, half depth at 0.305 s, and
            // the full 0.18 semitones, about 1% in frequency, from 0.43 s.
            vibrato = 0.18 * std::fmin(1.0, std::fmax(0.0, (t - 0.18) / 0.25)) * std::sin(kTau * 5.5 * t);
            width = 0.32 + 0.1 * std::sin(kTau * 0.7 * t);
        }
        const double hz = base * (1.0 + kSemitone * vibrato);
        const double dt = hz / rate;
        phase = Wrap(phase + dt);
        switch (tone) {
            case LeadTone::Square: {
                const double env = Gate(t, note.length, 0.006, release) * (0.75 + 0.25 * std::exp(-t / 0.12));
                const double v = filter.Process(Pulse(phase, dt, width), 3800.0, 0.15, rate).low;
                return note.velocity * env * 0.42 * v;
            }
            case LeadTone::Saw: {
                // The second saw runs 0.6% sharp, roughly a tenth of a semitone, so the two beat
                // slowly against each other. Its step passed to Saw must carry the same factor.
                phase2 = Wrap(phase2 + dt * 1.006);
                const double env = Gate(t, note.length, 0.008, release);
                const double cutoff = 1400.0 + 2600.0 * std::exp(-t / 0.25);
                const double v = filter.Process(0.5 * (Saw(phase, dt) + Saw(phase2, dt * 1.006)), cutoff, 0.3, rate).low;
                return note.velocity * env * 0.5 * v;
            }
            case LeadTone::Bell: {
                // A harmonic modulator, and less of it on high notes, keeps the sidebands under
                // the Nyquist frequency of a 22 kHz render instead of folding back as hash.
                modPhase = Wrap(modPhase + dt * 2.0);
                // Modulation depth is 1.3 up to 800 Hz and shrinks in proportion above: a 1600 Hz
                // note gets 0.65. It also dies away faster than the loudness, so the bell turns
                // purer as it rings.
                const double index = 1.3 * std::fmin(1.0, 800.0 / base) * std::exp(-t / 0.35);
                const double env = Gate(t, note.length, 0.003, release) * std::exp(-t / 1.1);
                return note.velocity * env * 0.5 * std::sin(kTau * phase + index * Sine(modPhase));
            }
        }
        return 0.0;
    });
}

void Pad(Signal& out, const Note& note) {
    const double rate = out.rate();
    const double release = 0.6;
    double steps[3];
    const double detune[] = {-0.09, 0.0, 0.11};
    // Detuning is in semitones, so the outer saws sit 9 cents below and 11 cents above the note at
    // any pitch.
    for (int k = 0; k < 3; ++k) steps[k] = MidiToHz(note.pitch + detune[k]) / rate;
    // Staggered starting phases keep the three saws from jumping together at the onset.
    double phases[] = {0.0, 0.31, 0.67};
    OnePole lp1;
    OnePole lp2;
    int tick = 0;
    double cutoff = 0.0;
    Render(out, note.start, note.length + release, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            phases[k] = Wrap(phases[k] + steps[k]);
            v += Saw(phases[k], steps[k]);
        }
        // The slow filter sweep only needs a fresh value every few milliseconds.
        if (tick++ % 64 == 0) cutoff = 1100.0 + 500.0 * std::sin(kTau * 0.25 * t);
        v = lp2.Process(lp1.Process(v, cutoff, rate), cutoff * 1.5, rate);
        return note.velocity * 0.16 * Gate(t, note.length, 0.25, release) * v;
    });
}

void Pluck(Signal& out, const Note& note) {
    const double rate = out.rate();
    const double dt = MidiToHz(note.pitch) / rate;
    double phase = 0.0;
    Svf filter;
    Render(out, note.start, note.length + 0.25, [&](double t) {
        phase = Wrap(phase + dt);
        const double cutoff = 800.0 + 4000.0 * std::exp(-t / 0.05);
        const double v = filter.Process(Pulse(phase, dt, 0.5), cutoff, 0.25, rate).low;
        // AttackDecay makes the pluck die away however long the note is, while Gate fades it early
        // if the note ends first.
        return note.velocity * 0.3 * v * AttackDecay(t, 0.002, 0.12) * Gate(t, note.length, 0.0, 0.25);
    });
}

}  // namespace artgen::instruments
