#pragma once

#include "Signal.h"

// The synthesised band. Each call adds one hit or one note into a signal; times are seconds,
// pitches MIDI note numbers (fractions allowed), velocities 0..1.
namespace artgen::instruments {

struct Note {
    double start;
    double length;
    double pitch;
    float velocity;
};

enum class BassTone { Saw, Square, Round };
enum class LeadTone { Square, Saw, Bell };

void Kick(Signal& out, double start, float velocity);
void Snare(Signal& out, double start, float velocity);
void Clap(Signal& out, double start, float velocity);
void ClosedHat(Signal& out, double start, float velocity);
void OpenHat(Signal& out, double start, float velocity);
void Shaker(Signal& out, double start, float velocity);
void Tom(Signal& out, double start, double pitch, float velocity);
void Crash(Signal& out, double start, float velocity);

void Bass(Signal& out, const Note& note, BassTone tone);
void Lead(Signal& out, const Note& note, LeadTone tone);
// One voice of a sustained chord: detuned saws through a soft low-pass, slow in and out.
void Pad(Signal& out, const Note& note);
// A short plucked note for arpeggios.
void Pluck(Signal& out, const Note& note);

}  // namespace artgen::instruments
