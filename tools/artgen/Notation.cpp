/*
 * Parses the text notation that songs are written in: notes, chords, melodies and step patterns.
 * Chords and notes share one reader for the root letter and accidental, and melodies are split
 * into words before their notes are parsed. Malformed notes and chords throw std::invalid_argument
 * instead of being skipped.
 */
#include "Notation.h"

#include <algorithm>
#include <stdexcept>

namespace artgen::music {
namespace {

int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: throw std::invalid_argument(std::string("not a note letter: ") + letter);
    }
}

// Reads the letter and accidental at the front of `text`; returns the pitch class and how many
// characters it used.
std::pair<int, std::size_t> ReadRoot(std::string_view text) {
    if (text.empty()) throw std::invalid_argument("empty note");
    int pc = PitchClass(text[0]);
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 before the remainder keeps Cb from going negative: -1 becomes 11, and B# goes from
    // 12 to 0.
    return {(pc + 12) % 12, used};
}

}  // namespace

int ParseNote(std::string_view text) {
    const auto [pc, used] = ReadRoot(text);
    const std::string_view octave = text.substr(used);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') {
        throw std::invalid_argument("bad octave in note: " + std::string(text));
    }
    // MIDI numbers octaves from -1, hence the extra one: A4 is 5 * 12 + 9 = 69.
    int midi = (octave[0] - '0' + 1) * 12 + pc;
    // "Cb4" and "B#3" cross the octave boundary the other way round.
    if (text[0] == 'C' && used == 2 && text[1] == 'b') midi += 12;
    if (text[0] == 'B' && used == 2 && text[1] == '#') midi -= 12;
    return midi;
}

Chord ParseChord(std::string_view text) {
    const auto [root, used] = ReadRoot(text);
    const std::string_view quality = text.substr(used);
    static const std::pair<std::string_view, std::vector<int>> kQualities[] = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}},  {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},       {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
    };
    for (const auto& [name, intervals] : kQualities) {
        // The whole remainder must match, so "m7" is never mistaken for "m". An empty remainder is
        // a major chord.
        if (quality == name) return {root, intervals};
    }
    throw std::invalid_argument("unknown chord: " + std::string(text));
}

// The words are views into the text, so its characters must outlive them. Runs of spaces yield no
// empty words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

// Notes follow one another without gaps: "C4:4 r:2 E4:2" gives steps 0, 4 and 6. A rest is kept as
// an entry with pitch -1, so it still takes up time.
std::vector<MelodyNote> ParseMelody(std::string_view text) {
    std::vector<MelodyNote> notes;
    int step = 0;
    for (std::string_view token : SplitWords(text)) {
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("melody token needs :length: " + std::string(token));
        const std::string_view name = token.substr(0, colon);
        const int length = std::stoi(std::string(token.substr(colon + 1)));
        if (length <= 0) throw std::invalid_argument("melody length must be positive: " + std::string(token));
        notes.push_back({step, length, name == "r" ? -1 : ParseNote(name)});
        step += length;
    }
    return notes;
}

// Spaces only group the steps for reading; dropping them makes one character equal one step.
std::string Pattern(std::string_view text) {
    std::string steps;
    for (char c : text) {
        if (c != ' ') steps.push_back(c);
    }
    return steps;
}

// Moves each chord tone by octaves, on its own, into low to low + 11, so chords change with small
// leaps. From 55, C major becomes 55, 60, 64, with the G lowest.
std::vector<int> Voice(const Chord& chord, int low) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int n = chord.root + interval;
        while (n < low) n += 12;
        while (n >= low + 12) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    // unique removes only neighbouring duplicates, so the sort has to come first.
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

}  // namespace artgen::music
