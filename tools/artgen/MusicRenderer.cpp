/*
 * Turns a Song into a finished stereo-independent loop of samples: sections are played one after
 * another into separate instrument buses, which are then ducked, mixed, given echo and reverb, and
 * mastered. SectionPlayer reads the step patterns, chords and melody of one section and calls the
 * instruments with times in seconds. The buses are shared by the sections, and the kick times
 * gathered along the way drive the ducking, so that has to wait until the last section has been
 * played.
 */
#include "MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Effects.h"
#include "MusicTracks.h"
#include "Notation.h"

namespace artgen::music {
namespace {

using namespace instruments;

constexpr int kStepsPerBar = 16;
constexpr int kBassLow = 38;  // bass roots sit in D2..C#3
constexpr int kPadLow = 55;   // pad voicings sit in G3..F#4
constexpr int kArpLow = 64;   // arpeggios start in E4..D#5

// Instruments stay on separate signals because ducking, mix levels and effect sends differ for
// each.
struct Buses {
    Signal drums;
    Signal bass;
    Signal pad;
    Signal arp;
    Signal lead;
    std::vector<double> kicks;  // seconds, for ducking
};

// Characters without a level, including the rest '.', give zero, which callers treat as no hit.
float Velocity(char c) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.75f;
        case 'o': return 0.4f;
        default: return 0.0f;
    }
}

// A pattern shorter than its section repeats: with 16 characters, step 18 reads character 2. An
// empty one is silent. The step must not be negative.
char StepOf(const std::string& pattern, int step) {
    return pattern.empty() ? '.' : pattern[static_cast<std::size_t>(step) % pattern.size()];
}

// Plays one section into the buses. It holds references to the song, section and buses, so they
// must outlive it.
class SectionPlayer {
public:
    SectionPlayer(const Song& song, const Section& section, double start, Buses& buses)
        : song_(song), section_(section), start_(start), buses_(buses), step_(60.0 / song.bpm / 4.0),
          kick_(Pattern(section.kick)), snare_(Pattern(section.snare)), clap_(Pattern(section.clap)),
          hat_(Pattern(section.hat)), openHat_(Pattern(section.openHat)), shaker_(Pattern(section.shaker)),
          fill_(Pattern(section.fill)), bass_(Pattern(section.bass)), arp_(Pattern(section.arp)) {
        for (std::string_view name : SplitWords(section.chords)) chords_.push_back(ParseChord(name));
        // ChordAt takes a remainder by the number of chords, so an empty list has to be refused
        // here.
        if (chords_.empty()) throw std::invalid_argument("section without chords");
    }

    void Play() {
        if (section_.crash) Crash(buses_.drums, start_, 0.9f);
        for (int s = 0; s < section_.bars * kStepsPerBar; ++s) {
            PlayDrums(s);
            PlayBass(s);
            PlayArp(s);
        }
        if (section_.pad) PlayPad();
        PlayLead();
    }

private:
    // Delays the odd sixteenths by a fraction of a step. At 120 bpm a step is 0.125 s, so with
    // swing 0.2 step 5 moves from 0.625 to 0.65 s.
    double TimeOf(int step) const {
        const double swing = (step % 2 == 1) ? song_.swing * step_ : 0.0;
        return start_ + step * step_ + swing;
    }

    // One chord lasts one bar, and the list starts again when the section has more bars than
    // chords.
    const Chord& ChordAt(int step) const {
        return chords_[static_cast<std::size_t>(step / kStepsPerBar) % chords_.size()];
    }

    void PlayDrums(int s) {
        const double t = TimeOf(s);
        const bool lastBar = s >= (section_.bars - 1) * kStepsPerBar;
        if (const float v = Velocity(StepOf(kick_, s)); v > 0.0f) {
            Kick(buses_.drums, t, v);
            buses_.kicks.push_back(t);
        }
        // In the last bar the fill replaces the snare pattern, rests included, while the other
        // drums carry on. That bar begins at a multiple of 16, so a 16-step fill starts on its
        // first character.
        if (lastBar && !fill_.empty()) {
            const char c = StepOf(fill_, s);
            if (c == 'h' || c == 'm' || c == 'l') {
                Tom(buses_.drums, t, c == 'h' ? 50 : (c == 'm' ? 45 : 40), 0.85f);
            } else if (const float v = Velocity(c); v > 0.0f) {
                Snare(buses_.drums, t, v);
            }
        } else if (const float v = Velocity(StepOf(snare_, s)); v > 0.0f) {
            Snare(buses_.drums, t, v);
        }
        if (const float v = Velocity(StepOf(clap_, s)); v > 0.0f) Clap(buses_.drums, t, v);
        if (const float v = Velocity(StepOf(hat_, s)); v > 0.0f) ClosedHat(buses_.drums, t, v);
        if (const float v = Velocity(StepOf(openHat_, s)); v > 0.0f) OpenHat(buses_.drums, t, v);
        if (const float v = Velocity(StepOf(shaker_, s)); v > 0.0f) Shaker(buses_.drums, t, v);
    }

    void PlayBass(int s) {
        const char c = StepOf(bass_, s);
        if (c == '.' || c == '-') return;
        int hold = 1;
        while (s + hold < section_.bars * kStepsPerBar && StepOf(bass_, s + hold) == '-') ++hold;
        const Chord& chord = ChordAt(s);
        // Moves the chord root into the octave from kBassLow: C, pitch class 0, gives 10 + 38 =
        // 48, and E gives 2 + 38 = 40.
        const int root = (chord.root - kBassLow % 12 + 12) % 12 + kBassLow;
        int pitch = root;
        switch (c) {
            case '1': pitch = root; break;
            // The digits pick positions in the chord's interval list, so '3' on a sus4 chord plays
            // its fourth. A '7' on a three-note chord falls back to the octave.
            case '3': pitch = root + chord.intervals[1]; break;
            case '5': pitch = root + chord.intervals[2]; break;
            case '7': pitch = root + (chord.intervals.size() > 3 ? chord.intervals[3] : 12); break;
            case '8': pitch = root + 12; break;
            default: throw std::invalid_argument(std::string("bad bass step: ") + c);
        }
        const float accent = (s % 4 == 0) ? 1.0f : 0.82f;
        Bass(buses_.bass, {TimeOf(s), hold * step_ * 0.92, static_cast<double>(pitch), accent}, song_.bassTone);
    }

    void PlayArp(int s) {
        const char c = StepOf(arp_, s);
        if (c < '1' || c > '9') return;
        const std::vector<int> v = Voice(ChordAt(s), kArpLow);
        const int index = c - '1';
        // Digits climb the chord tones and go on an octave higher when they run out: with three
        // tones, '5' is index 4, the second tone plus 12.
        const int pitch = v[static_cast<std::size_t>(index) % v.size()] + 12 * (index / static_cast<int>(v.size()));
        const float accent = (s % 4 == 0) ? 0.9f : 0.65f;
        Pluck(buses_.arp, {TimeOf(s), step_ * 0.8, static_cast<double>(pitch), accent});
    }

    void PlayPad() {
        const double bar = step_ * kStepsPerBar;
        for (int b = 0; b < section_.bars; ++b) {
            const Chord& chord = ChordAt(b * kStepsPerBar);
            for (int pitch : Voice(chord, kPadLow)) {
                // Notes end 50 ms before the bar line, but the pad's longer release overlaps the
                // next chord and hides the change.
                Pad(buses_.pad, {start_ + b * bar, bar - 0.05, static_cast<double>(pitch), 0.8f});
            }
        }
    }

    void PlayLead() {
        if (section_.lead.empty()) return;
        const std::vector<MelodyNote> phrase = ParseMelody(section_.lead);
        // Rests are entries too, so a rest at the end counts towards the phrase length.
        const int phraseSteps = phrase.back().step + phrase.back().length;
        const int sectionSteps = section_.bars * kStepsPerBar;
        // The phrase must repeat a whole number of times: a four-bar section has 64 steps, so 32
        // fits and 48 throws.
        if (sectionSteps % phraseSteps != 0) {
            throw std::invalid_argument("melody of " + std::to_string(phraseSteps) +
                                        " sixteenths does not divide its section");
        }
        for (int offset = 0; offset < sectionSteps; offset += phraseSteps) {
            for (const MelodyNote& n : phrase) {
                if (n.pitch < 0) continue;
                const float accent = (n.step % 4 == 0) ? 0.9f : 0.75f;
                Lead(buses_.lead, {TimeOf(offset + n.step), n.length * step_ * 0.9, static_cast<double>(n.pitch), accent},
                     song_.leadTone);
            }
        }
    }

    const Song& song_;
    const Section& section_;
    double start_;
    Buses& buses_;
    double step_;
    std::vector<Chord> chords_;
    std::string kick_, snare_, clap_, hat_, openHat_, shaker_, fill_, bass_, arp_;
};

// The kick pushes the sustained parts down for a moment: the pumping that makes dance music move.
void Duck(Signal& signal, const std::vector<double>& kicks, float depth) {
    if (depth <= 0.0f) return;
    const std::size_t n = signal.size();
    std::vector<float> env(n, 0.0f);
    const auto tail = static_cast<std::int64_t>(0.25 * signal.rate());
    for (double k : kicks) {
        const std::int64_t first = signal.IndexAt(k);
        for (std::int64_t j = 0; j < tail; ++j) {
            // Wraps around the loop, so a kick near the end also ducks the beginning. With 1000
            // samples, position 1005 becomes 5.
            const auto i = static_cast<std::size_t>(((first + j) % static_cast<std::int64_t>(n) + n) % n);
            // The 4 ms ramp into the dip avoids a click.
            const float attack = std::min(1.0f, static_cast<float>(j) / (0.004f * signal.rate()));
            // Keeping the larger value means kicks close together never duck deeper than a single
            // one could.
            env[i] = std::max(env[i], attack * std::exp(-static_cast<float>(j) / (0.09f * signal.rate())));
        }
    }
    std::vector<float>& s = signal.samples();
    for (std::size_t i = 0; i < n; ++i) s[i] *= 1.0f - depth * env[i];
}

}  // namespace

double SongSeconds(const Song& song) {
    int bars = 0;
    for (const Section& s : song.sections) bars += s.bars;
    return bars * 4.0 * 60.0 / song.bpm;
}

Signal RenderSong(const Song& song, int rate) {
    const auto length = static_cast<std::size_t>(std::llround(SongSeconds(song) * rate));
    Buses buses{Signal(rate, length, true), Signal(rate, length, true), Signal(rate, length, true),
                Signal(rate, length, true), Signal(rate, length, true), {}};
    double start = 0.0;
    for (const Section& section : song.sections) {
        SectionPlayer(song, section, start, buses).Play();
        // Uses the same bar length as SongSeconds, four beats, so the last section ends where the
        // loop does.
        start += section.bars * 4.0 * 60.0 / song.bpm;
    }
    // Ducking comes before the mix and the sends, so the reverb of these parts pumps along with
    // them.
    Duck(buses.pad, buses.kicks, song.duck);
    Duck(buses.bass, buses.kicks, song.duck * 0.6f);
    Duck(buses.arp, buses.kicks, song.duck * 0.5f);

    const MixLevels& m = song.mix;
    Signal out(rate, length, true);
    out.Mix(buses.drums, m.drums);
    out.Mix(buses.bass, m.bass);
    out.Mix(buses.pad, m.pad);
    out.Mix(buses.arp, m.arp);
    out.Mix(buses.lead, m.lead);
    // The echo falls three sixteenths later, 0.375 s at 120 bpm, and its level follows the lead's.
    effects::Echo(buses.lead, out, 3.0 * 60.0 / song.bpm / 4.0, 0.35f, m.echo * m.lead);
    // The bass is not sent to the reverb, and the drums only faintly.
    Signal send(rate, length, true);
    send.Mix(buses.pad, m.pad * 0.6f);
    send.Mix(buses.lead, m.lead);
    send.Mix(buses.arp, m.arp);
    send.Mix(buses.drums, m.drums * 0.15f);
    effects::Reverb(send, out, 0.75f, 0.4f, m.reverb);
    // Mastering comes last so that the loudness target covers the echo and reverb as well.
    effects::Master(out, kMusicLoudness);
    return out;
}

}  // namespace artgen::music
