/*
 * Returns the music as plain pattern data; nothing is rendered here. Each builder fills its
 * sections by designated initialisers, so a voice left out keeps its empty default, then lists
 * them in playing order beside the tempo, tones and mix. Every rhythm pattern holds sixteen
 * characters, one bar, with spaces only to group them by beat. Melody lengths are sixteenths too
 * and add up to sixteen per bar, so a change to a section's bars must be matched in its chords and
 * melody.
 */
#include "Song.h"

// The three tracks. Each loops: its last section leads back into its first.
namespace artgen::music {
namespace {

using instruments::BassTone;
using instruments::LeadTone;

// music_0: the main fight track. A minor, four on the floor, square lead.
Song FightTrack() {
    // Designators have to follow the member order of Section, or the initialiser doesn't compile.
    const Section intro{
        .bars = 4, .chords = "Am F C G",
        .kick = "X... x... X... x...", .hat = "..x. ..x. ..x. ..xx",
        .fill = "x.x. x.x. xxxx hmll",
        .bass = "1-.1 1-8- 1-.1 5-8-", .pad = true};
    // The four chords play twice in eight bars, while the melody runs once: its lengths add up to
    // 128 sixteenths, or 8 x 16. A note made longer must be paid for by its neighbours, or all
    // that follows slips against the chords.
    const Section a{
        .bars = 8, .chords = "Am F C G",
        .kick = "X... x... X... x..x", .snare = "....X.......X...", .hat = "xoxo xoxo xoxo xoxx",
        .fill = "....X.......X.xx",
        .bass = "1-.1 1-8- 1-.1 5-8-", .pad = true, .crash = true,
        .lead = "E5:4 A5:2 G5:2 E5:4 D5:2 C5:2  C5:2 D5:2 E5:4 A4:4 r:4 "
                "G5:4 E5:2 G5:2 C6:4 B5:2 G5:2  A5:3 G5:3 D5:2 B4:4 r:4 "
                "E5:4 A5:2 G5:2 E5:4 D5:2 C5:2  C5:2 D5:2 E5:4 F5:2 E5:2 C5:4 "
                "G5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:4  B5:4 A5:2 G5:2 B5:4 r:4"};
    // Eight chords for eight bars, so nothing repeats. The last two bars stay on E, and the
    // melody's G# there is the third of that chord.
    const Section b{
        .bars = 8, .chords = "F G Em Am F G E E",
        .kick = "X... x... X... x...", .snare = "....X.......X...", .hat = "x.x. x.x. x.x. x.x.",
        .openHat = "..x. ..x. ..x. ..x.", .fill = "....X...X.X.hmml",
        .bass = "1-1- 8-1- 1-1- 8-5-", .pad = true, .crash = true,
        .lead = "A5:6 G5:2 F5:4 E5:4  D5:6 E5:2 G5:8  B5:6 A5:2 G5:4 E5:4  A5:12 r:4 "
                "C6:4 A5:4 F5:4 A5:4  B5:4 G5:4 D5:4 G5:4  G#5:6 B5:2 E6:8  D6:4 B5:4 G#5:4 E5:4"};
    // With no kick there is nothing to duck the pad and bass. Arp digits count chord tones, not
    // scale steps: on the Dm bar 1, 2, 3 are D, F, A and 5 is the F an octave up, whereas 5 in the
    // bass row is the fifth, A.
    const Section breakdown{
        .bars = 4, .chords = "Dm Am F G",
        .hat = "..x. ..x. ..x. ..x.", .fill = "X.X. X.X. XXXX XXXX",
        .bass = "1--- ---- 5--- ----", .arp = "1352 6352 1352 6357", .pad = true};
    // The melody of section a with new endings in its fourth and eighth bars, where runs replace
    // the held notes and rests. The clap doubles the snare on beats two and four.
    const Section a2{
        .bars = 8, .chords = "Am F C G",
        .kick = "X... x... X... x..x", .snare = "....X.......X..o", .clap = "....x.......x...",
        .hat = "xoxo xoxo xoxo xoxx", .fill = "....X...XXXXhmml",
        .bass = "1-.1 1-8- 1-.1 5-8-", .arp = "1.3. 5.3. 1.3. 5.6.", .pad = true, .crash = true,
        .lead = "E5:4 A5:2 G5:2 E5:4 D5:2 C5:2  C5:2 D5:2 E5:4 A4:4 r:4 "
                "G5:4 E5:2 G5:2 C6:4 B5:2 G5:2  A5:2 B5:2 A5:2 G5:2 D5:2 G5:2 B5:4 "
                "E5:4 A5:2 G5:2 E5:4 D5:2 C5:2  C5:2 D5:2 E5:4 F5:2 E5:2 C5:4 "
                "G5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:4  B5:2 C6:2 D6:2 B5:2 G5:2 A5:2 B5:4"};
    const Section outro{
        .bars = 4, .chords = "F G Am Am",
        .kick = "X... x... X... x...", .snare = "....X.......X...", .hat = "x.x. x.x. x.x. x.x.",
        .fill = "X... X... X.X. XXXX",
        .bass = "1-1- 8-1- 1-1- 8-5-", .pad = true,
        .lead = "A5:4 C6:4 B5:4 G5:4  A5:4 B5:4 D6:4 B5:4  C6:8 B5:4 A5:4  E5:12 r:4"};
    // The sections add up to 36 bars, or 144 beats, which is about 62 seconds at 140 bpm.
    return {.file = "music_0", .bpm = 140, .bassTone = BassTone::Saw, .leadTone = LeadTone::Square,
            .swing = 0.0f, .duck = 0.55f,
            .mix = {.drums = 1.0f, .bass = 0.85f, .pad = 0.55f, .arp = 0.8f, .lead = 0.75f, .reverb = 1.4f, .echo = 0.3f},
            .sections = {intro, a, b, breakdown, a2, outro}};
}

// music_1: the second fight track. D minor, a sixteenth-note bass ostinato under broken beats
// and a detuned saw lead.
Song DriveTrack() {
    // The bass restrikes on every sixteenth, root, root, octave, root, and swaps the first root of
    // the last beat for the fifth.
    const Section intro{
        .bars = 4, .chords = "Dm Dm Bb C",
        .kick = "X.....x.x.X.....", .hat = "x.xx x.xx x.xx x.xx", .fill = "....X..o..X.XXXX",
        .bass = "1181 1181 1181 5181", .pad = false};
    // The second half repeats the first half's chords except for its last bar, which has A in
    // place of C; the melody's C# belongs to that chord and would clash with a C.
    const Section a{
        .bars = 8, .chords = "Dm Dm Bb C Dm Dm Bb A",
        .kick = "X.....x.x.X.....", .snare = "....X..o....X..o", .hat = "xoxo xoxo xoxo xoxo",
        .fill = "....X..o..X.hhml",
        .bass = "1181 1181 1181 5181", .pad = true, .crash = true,
        .lead = "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2  D5:4 A4:4 D5:4 E5:4 "
                "F5:4 D5:2 F5:2 Bb5:4 A5:4  G5:6 E5:2 C5:8 "
                "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2  A5:4 C6:4 A5:4 F5:4 "
                "D6:4 C6:2 Bb5:2 A5:4 F5:4  E5:4 C#5:4 A4:4 E5:4"};
    const Section b{
        .bars = 8, .chords = "Gm Bb F A Gm Bb C A",
        .kick = "X..x..x.X..x..x.", .snare = "....X.......X...", .clap = "....x.......x...",
        .hat = "x.x. x.x. x.x. x.x.", .openHat = "..x. ..x. ..x. ..x.", .fill = "X.X.X.X.XXXXhmll",
        .bass = "1-11 8-11 1-11 8-5-", .arp = "1357 5313 1357 5313", .pad = true, .crash = true,
        .lead = "Bb5:8 A5:4 G5:4  F5:8 D5:4 F5:4  A5:8 C6:4 A5:4  C#6:6 B5:2 A5:8 "
                "D6:8 Bb5:4 G5:4  F5:4 G5:4 Bb5:4 D6:4  E6:4 C6:4 G5:4 E5:4  A5:4 G5:2 F5:2 E5:4 C#5:4"};
    // The toms run l, m, h here, the reverse of their order in the other fills, and end in four
    // snare accents. The bass holds one root for the whole bar.
    const Section breakdown{
        .bars = 4, .chords = "Bb C Dm Dm",
        .hat = "..x. ..x. ..x. ..x.", .fill = "l.l. m.m. h.h. XXXX",
        .bass = "1--- ---- ---- ----", .arp = "1235 3521 1235 3521", .pad = true};
    // Only the last bar of the melody differs from section a. The added kick and open hat fall
    // together on the fifteenth sixteenth.
    const Section a2{
        .bars = 8, .chords = "Dm Dm Bb C Dm Dm Bb A",
        .kick = "X.....x.x.X...x.", .snare = "....X..o....X..o", .hat = "xoxo xoxo xoxo xoxo",
        .openHat = "..............x.", .fill = "....X..oXXXXhmml",
        .bass = "1181 1181 1181 5181", .arp = "1.3. 5.3. 1.3. 5.8.", .pad = true, .crash = true,
        .lead = "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2  D5:4 A4:4 D5:4 E5:4 "
                "F5:4 D5:2 F5:2 Bb5:4 A5:4  G5:6 E5:2 C5:8 "
                "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2  A5:4 C6:4 A5:4 F5:4 "
                "D6:4 C6:2 Bb5:2 A5:4 F5:4  E5:2 F5:2 G5:2 E5:2 C#5:4 A4:4"};
    // Chords and melody are both four bars long and play twice in these eight, so they must stay
    // equal in length. The closing A leads back to the Dm that opens the intro.
    const Section outro{
        .bars = 8, .chords = "Gm Bb C A",
        .kick = "X..x..x.X..x..x.", .snare = "....X.......X...", .hat = "xoxo xoxo xoxo xoxo",
        .fill = "X.X.X.X.X.X.XXXX",
        .bass = "1-11 8-11 1-11 8-5-", .pad = true,
        .lead = "G5:4 Bb5:4 D6:4 Bb5:4  F5:4 Bb5:4 D6:4 F6:4  E6:8 C6:4 G5:4  A5:12 r:4"};
    return {.file = "music_1", .bpm = 150, .bassTone = BassTone::Square, .leadTone = LeadTone::Saw,
            .swing = 0.0f, .duck = 0.4f,
            .mix = {.drums = 1.0f, .bass = 0.5f, .pad = 0.55f, .arp = 0.7f, .lead = 0.9f, .reverb = 1.4f, .echo = 0.35f},
            .sections = {intro, a, b, breakdown, a2, outro}};
}

// music_2: the menu. C major, half-time beat with a shaker, warm pads, a plucked arpeggio and a
// bell melody; a light swing.
Song MenuTrack() {
    // No kick, snare or fill, only the shaker keeps time.
    const Section intro{
        .bars = 4, .chords = "Fmaj7 G Em7 Am7",
        .shaker = "o.x. o.x. o.x. o.x.",
        .bass = "1------- 5---8---", .arp = "1.3. 5.3. 6.5. 3.2.", .pad = true};
    // The clap falls on beat three alone, which gives the half-time feel. Most chords have four
    // tones, so arp digit 5 is the root an octave up; on the plain G it is the B above the octave.
    const Section a{
        .bars = 8, .chords = "Fmaj7 G Em7 Am7",
        .kick = "X......x ..x.....", .clap = "........X.......", .shaker = "o.x. o.x. o.x. o.x.",
        .fill = "........X...X.xx",
        .bass = "1-----1- 5---8-5-", .arp = "1.3. 5.3. 6.5. 3.2.", .pad = true, .crash = true,
        .lead = "A5:4 C6:4 E6:6 D6:2  D6:6 B5:2 G5:8  B5:4 G5:4 E5:4 D5:2 E5:2  C5:8 r:8 "
                "A5:4 C6:4 F6:6 E6:2  D6:4 B5:4 D6:4 G6:4  E6:6 D6:2 B5:4 G5:4  A5:12 r:4"};
    const Section b{
        .bars = 8, .chords = "Dm7 G Cmaj7 Am7 Dm7 Em7 Fmaj7 G",
        .kick = "X......x ..x..x..", .clap = "........X.......", .hat = "..x. ..x. ..x. ..x.",
        .shaker = "o.x. o.x. o.x. o.x.", .fill = "........X.X.hmml",
        .bass = "1-----1- 5---3-5-", .arp = "1.3. 5.6. 5.3. 2.3.", .pad = true, .crash = true,
        .lead = "F5:4 A5:4 C6:4 A5:4  B5:8 D6:8  E6:6 D6:2 C6:4 B5:4  C6:4 A5:4 E5:8 "
                "D6:4 C6:4 A5:4 F5:4  G5:4 B5:4 E6:8  E6:4 C6:4 A5:4 C6:4  D6:8 B5:4 G5:4"};
    // The melody is the same as in section a; the change is in the arpeggio, which now fills every
    // sixteenth, and the added hat.
    const Section a2{
        .bars = 8, .chords = "Fmaj7 G Em7 Am7",
        .kick = "X......x ..x.....", .clap = "........X.......", .hat = "..x. ..x. ..x. ..x.",
        .shaker = "o.x. o.x. o.x. o.x.", .fill = "........X...XXXX",
        .bass = "1-----1- 5---8-5-", .arp = "1358 5358 6535 8532", .pad = true, .crash = true,
        .lead = "A5:4 C6:4 E6:6 D6:2  D6:6 B5:2 G5:8  B5:4 G5:4 E5:4 D5:2 E5:2  C5:8 r:8 "
                "A5:4 C6:4 F6:6 E6:2  D6:4 B5:4 D6:4 G6:4  E6:6 D6:2 B5:4 G5:4  A5:12 r:4"};
    // Shaker, bass, arpeggio and chords match the intro, so the loop point passes unnoticed under
    // one long chord tone per bar.
    const Section outro{
        .bars = 4, .chords = "Fmaj7 G Em7 Am7",
        .shaker = "o.x. o.x. o.x. o.x.",
        .bass = "1------- 5---8---", .arp = "1.3. 5.3. 6.5. 3.2.", .pad = true,
        .lead = "C6:16 B5:16 G5:16 E5:12 r:4"};
    // A sixteenth lasts 0.125 s at 120 bpm, so a swing of 0.12 delays the off-beat ones by 15 ms.
    return {.file = "music_2", .bpm = 120, .bassTone = BassTone::Round, .leadTone = LeadTone::Bell,
            .swing = 0.12f, .duck = 0.2f,
            .mix = {.drums = 0.8f, .bass = 0.8f, .pad = 0.75f, .arp = 0.7f, .lead = 0.75f, .reverb = 2.2f, .echo = 0.4f},
            .sections = {intro, a, b, a2, outro}};
}

}  // namespace

std::vector<Song> Songs() { return {FightTrack(), DriveTrack(), MenuTrack()}; }

}  // namespace artgen::music
