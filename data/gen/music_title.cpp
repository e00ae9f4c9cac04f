// "title.bgm": D major, 4/4, 76 to the quarter, 24 bars (about 76 s).
// Intro (2 bars): piano arpeggios alone, the celesta's rising four-note
// figure and its falling answer. A (8): the piano sings a phrase that
// stops on the major seventh of G and an answer that stops on the
// dominant. B (8): the flute takes a higher, more open tune over the
// relative minor while the arpeggios turn round. A' (4 + 2): the opening
// phrase again with the celesta an octave above, a borrowed G minor for
// the wistful turn, and a suspended dominant that resolves into the
// intro's D when the piece starts over.
#include "gen/music.h"

#include <string>

namespace datagen {

namespace {

enum class Section { kIntro, kA, kB, kEnd };

struct Harmony {
    Section section;
    double beats;
    const char* piano;    // bass first, then the four notes the arpeggio climbs through
    const char* strings;  // the held pad; empty while the strings rest
};

// Voicings keep the arpeggio below D5 so the melody always sits on top.
constexpr Harmony kHarmony[] = {
    {Section::kIntro, 4, "D2 A2 E3 F#3 C#4", ""},         // Dmaj9
    {Section::kIntro, 4, "D2 G2 D3 F#3 B3", ""},          // Gmaj7/D
    {Section::kA, 4, "D2 A2 E3 F#3 C#4", "D3 A3 C#4 F#4"},  // Dmaj7
    {Section::kA, 4, "C#2 A2 E3 A3 C#4", "C#3 A3 C#4 E4"},  // A/C#
    {Section::kA, 4, "B1 F#2 D3 A3 C#4", "B2 F#3 A3 D4"},   // Bm7
    {Section::kA, 4, "G2 D3 F#3 A3 B3", "G2 D3 B3 F#4"},    // Gmaj7
    {Section::kA, 4, "E2 B2 D3 G3 B3", "E3 B3 D4 G4"},      // Em7
    {Section::kA, 4, "F#2 D3 A3 D4 E4", "F#2 A3 D4 F#4"},   // D/F#
    {Section::kA, 4, "G2 D3 F#3 A3 B3", "G2 B3 D4 F#4"},    // Gmaj7
    {Section::kA, 2, "A2 E3 A3 D4 E4", "A2 E3 A3 D4"},      // Asus4
    {Section::kA, 2, "A2 E3 A3 C#4 E4", "A2 E3 A3 C#4"},    // A
    {Section::kB, 4, "B1 F#2 D3 A3 C#4", "B2 F#3 A3 D4"},   // Bm7
    {Section::kB, 4, "G2 D3 F#3 A3 B3", "G2 D3 B3 F#4"},    // Gmaj7
    {Section::kB, 4, "F#2 D3 A3 D4 E4", "F#2 D3 A3 F#4"},   // D/F#
    {Section::kB, 4, "A2 E3 A3 C#4 E4", "A2 E3 A3 C#4"},    // A
    {Section::kB, 4, "B1 F#2 D3 A3 C#4", "B2 F#3 A3 D4"},   // Bm7
    {Section::kB, 4, "G2 D3 F#3 A3 B3", "G2 D3 B3 F#4"},    // Gmaj7
    {Section::kB, 4, "E2 B2 F#3 G3 D4", "E3 G3 B3 F#4"},    // Em9
    {Section::kB, 2, "A2 E3 G3 D4 E4", "A2 E3 G3 D4"},      // A7sus4
    {Section::kB, 2, "A2 E3 G3 C#4 E4", "A2 E3 G3 C#4"},    // A7
    {Section::kA, 4, "D2 A2 E3 F#3 C#4", "D3 A3 C#4 F#4"},  // Dmaj7
    {Section::kA, 4, "C#2 A2 E3 A3 C#4", "C#3 A3 C#4 E4"},  // A/C#
    {Section::kA, 4, "B1 F#2 D3 A3 C#4", "B2 F#3 A3 D4"},   // Bm7
    {Section::kEnd, 2, "G2 D3 F#3 A3 B3", "G2 D3 B3 F#4"},  // Gmaj7
    {Section::kEnd, 2, "G2 D3 E3 Bb3 D4", "G2 D3 Bb3 E4"},  // Gm6, borrowed from the minor
    {Section::kEnd, 2, "F#2 D3 A3 D4 E4", "F#2 A3 D4"},     // D/F#
    {Section::kEnd, 2, "E2 B2 D3 G3 B3", "E3 G3 B3 D4"},    // Em7
    {Section::kEnd, 2, "A2 E3 A3 D4 E4", "A2 E3 A3 D4"},    // Asus4
    {Section::kEnd, 2, "A2 E3 A3 C#4 E4", "A2 E3 A3 C#4"},  // A, back to the intro's D
};

// The arpeggio climbs and falls in eighths; in B it turns back up on the
// last beat so the pulse carries the flute forward. A bar of two chords
// climbs through the first and falls from the top of the second, which
// keeps its own bass under it.
const char* Pattern(Section section, double beats, bool secondHalf) {
    if (beats < 4) return secondHalf ? "0432" : "0123";
    return section == Section::kB ? "01234231" : "01234321";
}

void Accompany(Part& piano, Part& strings) {
    double beat = 0;
    bool secondHalf = false;
    for (const Harmony& h : kHarmony) {
        const int touch = h.section == Section::kB ? 54 : 48;
        piano.Broken(beat, 0.5, beat + h.beats, Pitches(h.piano), Pattern(h.section, h.beats, secondHalf), touch);
        const std::string pad = h.strings;
        if (!pad.empty()) strings.Chord(beat, h.beats, Pitches(pad), h.section == Section::kB ? 54 : 44);
        secondHalf = h.beats < 4 && !secondHalf;
        beat += h.beats;
    }
}

}  // namespace

Score ComposeTitle() {
    Score score;
    score.title = "Kanarie - Title";
    score.tempo = 76;
    score.loudness = 2.0;  // about -8 dBFS at its peak: the melody is at the top already
    score.beatsPerBar = 4;
    score.keySharps = 2;
    score.lengthBeats = score.Bar(24);

    Part& piano = score.AddPart("Piano", 0, 0, 127, 58, 64);
    Part& strings = score.AddPart("Strings", 1, 49, 86, 76, 80, 20);
    Part& celesta = score.AddPart("Celesta", 2, 8, 121, 88, 80);
    Part& flute = score.AddPart("Flute", 3, 73, 99, 44, 72);

    Accompany(piano, strings);

    // The tune. A: a four-bar phrase and its answer; A' returns varied.
    constexpr const char* kPhrase = "F#5:1.5 E5:.5 D5:1 E5:1 | C#5:1.5 A4:.5 E5:2 | D5:1.5 C#5:.5 B4:1 D5:1";
    piano.Line(score.Bar(2), kPhrase, 74, 0, 0.97);
    piano.Line(score.Bar(5), "F#5:3 r:1", 72, 0, 0.97);
    piano.Line(score.Bar(6),
               "G5:1.5 F#5:.5 E5:1 D5:1 | A5:1.5> F#5:.5 D5:2 | B5:1 A5:1 F#5:1 D5:1 | E5:2 r:2", 74, 0, 0.97);
    piano.Line(score.Bar(18),
               "F#5:1.5 E5:.5 D5:1 A5:1 | C#5:1.5 A4:.5 E5:1 F#5:1 | D5:1.5 C#5:.5 B4:1 F#5:1 |"
               " F#5:2 G5:1 E5:1 | D5:1.5 E5:.5 F#5:1 G5:1 | E5:4",
               76, 0, 0.97);

    // B: the flute opens out over the relative minor.
    flute.Line(score.Bar(10),
               "D5:1 F#5:1 B5:2 | A5:1.5 G5:.5 F#5:2 | F#5:1 E5:1 D5:1 A5:1 | E5:2 C#5:1 r:1 |"
               " D5:1 F#5:1 B5:1.5 A5:.5 | G5:1 B5:1 D6:2> | B5:1.5 A5:.5 G5:1 F#5:1 | E5:1 D5:1 C#5:1.5 r:.5",
               80, 0, 0.94);

    // The celesta's figure rises, its answer falls; between phrases it
    // echoes, and at the very end it climbs into the restart.
    celesta.Line(score.Bar(0), "A5:.5 D6:.5 E6:.5 F#6:2.5 | G6:.5 F#6:.5 D6:.5 B5:2.5", 66);
    celesta.Line(score.Bar(5), "r:2 G6:.5 F#6:.5 D6:.5 B5:.5", 58);
    celesta.Line(score.Bar(9), "r:2 A5:.5 C#6:.5 E6:1", 58);
    celesta.Line(score.Bar(13), "r:3 A6:.5 E6:.5", 52);
    celesta.Line(score.Bar(17), "r:2 E6:.5 G6:.5 A6:1", 56);
    celesta.Line(score.Bar(18), kPhrase, 42, 12);
    celesta.Line(score.Bar(23), "A5:.5 D6:.5 E6:1 C#6:.5 E6:.5 A6:1", 60, 0, 1.0);
    return score;
}

}  // namespace datagen
