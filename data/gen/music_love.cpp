// "love.bgm": F major, 3/4, 66 to the quarter, 28 bars (about 76 s).
// Intro (4 bars): the music box alone over soft strings, climbing to the
// major seventh and settling on a suspended dominant. A (8): the piano's
// tune over a bass that falls a step a bar, F down to G, phrase and
// answer, ending on the dominant. B (8): the cello takes a warm line over
// IV-V-iii-vi, the strings held high above it. A' (8): the tune
// returns with the music box an octave above and the cello tracing the
// falling bass; its climb goes higher, and the last suspended dominant
// leans back into the intro when the piece starts over.
#include "gen/music.h"

#include <span>
#include <string>

namespace datagen {

namespace {

struct Harmony {
    double beats;
    const char* piano;    // bass first, then the notes the left hand rocks through
    const char* strings;  // the held pad
};

constexpr Harmony kFalling[] = {
    {3, "F2 C3 F3 A3", "A3 C4 F4"},      // F
    {3, "E2 C3 G3 C4", "G3 C4 E4"},      // C/E
    {3, "D2 A2 F3 C4", "A3 C4 F4"},      // Dm7
    {3, "C2 A2 F3 C4", "A3 C4 F4"},      // F/C
    {3, "Bb1 F2 D3 F3", "Bb3 D4 F4"},    // Bb
    {3, "A1 F2 C3 F3", "A3 C4 F4"},      // F/A
    {3, "G1 D2 Bb2 F3", "Bb3 D4 F4"},    // Gm7
    {2, "C2 G2 Bb2 F3", "Bb3 C4 F4"},    // C7sus4
    {1, "C2 G2 Bb2 E3", "Bb3 C4 E4"},    // C7
};

constexpr Harmony kIntro[] = {
    {3, "F2 C3 E3 A3", "A3 C4 E4"},    // Fmaj7
    {3, "Bb1 F2 D3 A3", "A3 D4 F4"},   // Bbmaj7
    {3, "G1 D2 Bb2 F3", "Bb3 D4 F4"},  // Gm7
    {2, "C2 G2 Bb2 F3", "Bb3 C4 F4"},  // C7sus4
    {1, "C2 G2 Bb2 E3", "Bb3 C4 E4"},  // C7
};

// The pad moves above the cello here, so the tune has the tenor to itself.
constexpr Harmony kBridge[] = {
    {3, "Bb1 F2 D3 A3", "A4 D5 F5"},    // Bbmaj7
    {3, "C2 G2 E3 G3", "G4 C5 E5"},     // C
    {3, "A1 E2 C3 G3", "G4 C5 E5"},     // Am7
    {3, "D2 A2 F3 C4", "A4 C5 F5"},     // Dm7
    {3, "G1 D2 Bb2 F3", "Bb4 D5 F5"},   // Gm7
    {3, "A1 E2 C3 G3", "G4 C5 E5"},     // Am7
    {3, "Bb1 F2 D3 A3", "A4 D5 F5"},    // Bbmaj7
    {2, "C2 G2 Bb2 F3", "Bb4 C5 F5"},   // C7sus4
    {1, "C2 G2 Bb2 E3", "Bb4 C5 E5"},   // C7
};

// The left hand rocks in eighths, each note ringing through its chord.
double Accompany(double beat, std::span<const Harmony> chords, Part& piano, Part& strings, int padVelocity) {
    for (const Harmony& h : chords) {
        const std::vector<int> hand = Pitches(h.piano);
        const char* rock = h.beats == 3 ? "012321" : h.beats == 2 ? "0123" : "03";
        piano.Broken(beat, 0.5, beat + h.beats, hand, rock, 44);
        strings.Chord(beat, h.beats, Pitches(h.strings), padVelocity);
        beat += h.beats;
    }
    return beat;
}

}  // namespace

Score ComposeLove() {
    Score score;
    score.title = "Kanarie - Tender";
    score.tempo = 66;
    score.loudness = 2.0;  // about -7 dBFS at its peak: the melody is at the top already
    score.beatsPerBar = 3;
    score.keySharps = -1;
    score.lengthBeats = score.Bar(28);

    Part& piano = score.AddPart("Piano", 0, 0, 127, 60, 70);
    Part& strings = score.AddPart("Strings", 1, 49, 95, 72, 84, 24);
    Part& musicBox = score.AddPart("Music Box", 2, 10, 121, 86, 76);
    Part& cello = score.AddPart("Cello", 3, 42, 99, 48, 72);

    double beat = Accompany(0, kIntro, piano, strings, 38);
    beat = Accompany(beat, kFalling, piano, strings, 44);
    beat = Accompany(beat, kBridge, piano, strings, 42);
    Accompany(beat, kFalling, piano, strings, 48);

    // The music box's intro: a climb to the major seventh, its echo a
    // tone lower, and a turn onto the suspended dominant.
    musicBox.Line(score.Bar(0), "A5:.5 C6:.5 F6:1 E6:1 | F5:.5 Bb5:.5 D6:1 C6:1 | D6:.5 Bb5:.5 G5:.5 A5:.5 Bb5:1 |"
                                " C6:1 Bb5:1 G5:1",
                  60, 0, 1.0);

    // A: a rising phrase that comes to rest on G over the falling bass,
    // and an answer that resolves the suspension onto E.
    constexpr const char* kTune = "A4:1.5 C5:.5 F5:1 | E5:2 D5:.5 C5:.5 | D5:1.5 F5:.5 A5:1";
    piano.Line(score.Bar(4), kTune, 76, 0, 0.98);
    piano.Line(score.Bar(7),
               "G5:3 | D5:1.5 F5:.5 Bb5:1> | A5:1.5 G5:.5 F5:1 | Bb5:1.5 A5:.5 G5:1 | F5:2 E5:1", 74, 0, 0.98);
    musicBox.Line(score.Bar(7), "r:1 C6:.5 A5:.5 F6:1", 48);
    musicBox.Line(score.Bar(11), "r:1 G5:.5 Bb5:.5 C6:1", 44);

    // B: the cello's line, a chime from the music box every other bar.
    cello.Line(score.Bar(12),
               "F3:1 Bb3:1 D4:1 | E4:2 C4:1 | C4:1.5 D4:.5 E4:1 | F4:2 E4:.5 D4:.5 |"
               " Bb3:1 D4:1 G4:1 | A4:2> G4:.5 E4:.5 | D4:1.5 F4:.5 A4:1 | G4:2 E4:1",
               80, 0, 0.97);
    musicBox.Line(score.Bar(13), "r:1 G6:1 E6:1", 40);
    musicBox.Line(score.Bar(15), "r:1 A6:1 F6:1", 40);
    musicBox.Line(score.Bar(17), "r:1 E6:1 C6:1", 40);
    musicBox.Line(score.Bar(19), "r:1 F6:1 E6:1", 40);

    // A': the tune with the music box above it, a higher climb, and the
    // cello walking the falling bass.
    const std::string returning = std::string(kTune) +
                                  " | C6:2> Bb5:.5 G5:.5 | Bb5:1.5 A5:.5 F5:1 | A5:1 G5:1 F5:1 |"
                                  " G5:1.5 F5:.5 D5:1 | G5:2 E5:1";
    piano.Line(score.Bar(20), returning, 80, 0, 0.98);
    musicBox.Line(score.Bar(20), kTune, 38, 12);
    musicBox.Line(score.Bar(23), "C7:2 Bb6:.5 G6:.5", 34);
    cello.Line(score.Bar(20), "F3:3 | E3:3 | D3:3 | C3:3 | Bb2:3 | A2:3 | G2:3 | C3:3", 60, 0, 0.98);
    musicBox.Line(score.Bar(27), "r:1.5 G5:.5 Bb5:.5 E6:.5", 42, 0, 1.0);
    return score;
}

}  // namespace datagen
