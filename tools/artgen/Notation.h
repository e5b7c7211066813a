#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text notation the songs are written in.
//   note:    letter, optional # or b, octave: "C4" is MIDI 60, "F#5", "Bb3"
//   chord:   root then quality: "Am", "F", "G7", "Cmaj7", "Dm7", "Esus4", "Bdim", "Fadd9"
//   melody:  "note:length" tokens, lengths in sixteenth notes; "r:4" rests
//   pattern: one character per sixteenth; spaces are ignored so bars can be grouped
namespace artgen::music {

struct Chord {
    int root;                    // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
};

struct MelodyNote {
    int step;    // sixteenths from the start of the phrase
    int length;  // sixteenths
    int pitch;   // MIDI note, or -1 for a rest
};

int ParseNote(std::string_view text);
Chord ParseChord(std::string_view text);
std::vector<std::string_view> SplitWords(std::string_view text);
std::vector<MelodyNote> ParseMelody(std::string_view text);
std::string Pattern(std::string_view text);

// Chord tones as MIDI notes, each moved into [low, low + 12) and sorted: a close voicing that
// moves little from chord to chord.
std::vector<int> Voice(const Chord& chord, int low);

}  // namespace artgen::music
