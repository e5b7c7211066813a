#pragma once

#include <string_view>
#include <vector>

#include "Instruments.h"

// A song is written as data: sections of bars with a chord per bar, drum and bass patterns,
// an arpeggio, a pad switch and a melody, in the notation of Notation.h.
namespace artgen::music {

// Pattern characters, one per sixteenth; a pattern shorter than the section repeats.
//   drums:  'X' accent, 'x' hit, 'o' ghost, '.' silence
//   fill:   as drums for the snare, plus 'h' 'm' 'l' toms; replaces the snare in the last bar
//   bass:   '1' root, '3' third, '5' fifth, '7' the chord's fourth tone (else the octave),
//           '8' octave, '-' hold the previous note, '.' silence
//   arp:    '1'..'9' the n-th tone of the chord going up through the octaves, '.' silence
struct Section {
    int bars = 4;
    std::string_view chords{};  // one chord per bar, repeating
    std::string_view kick{};
    std::string_view snare{};
    std::string_view clap{};
    std::string_view hat{};
    std::string_view openHat{};
    std::string_view shaker{};
    std::string_view fill{};
    std::string_view bass{};
    std::string_view arp{};
    bool pad = false;
    bool crash = false;        // a crash on the section's first beat
    std::string_view lead{};     // melody over the whole section, repeating if shorter
};

struct MixLevels {
    float drums = 1.0f;
    float bass = 1.0f;
    float pad = 1.0f;
    float arp = 1.0f;
    float lead = 1.0f;
    float reverb = 1.0f;
    float echo = 0.3f;
};

struct Song {
    std::string_view file{};  // output name without extension
    double bpm;
    instruments::BassTone bassTone;
    instruments::LeadTone leadTone;
    float swing;            // fraction of a sixteenth that off-beat sixteenths are late
    float duck;             // how far the kick pushes the pad and bass down, 0..1
    MixLevels mix;
    std::vector<Section> sections;  // in playing order; the last flows into the first
};

std::vector<Song> Songs();

}  // namespace artgen::music
