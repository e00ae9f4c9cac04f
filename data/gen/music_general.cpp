// "general.bgm": G major, 4/4, 112 to the quarter, 32 bars (about 69 s).
// Intro (2 bars): guitar, bass and hi-hat vamp on C and D with a
// glockenspiel hook. A (8): the flute's bouncy tune, a phrase and its
// answer, stopping on the dominant. A' (8): the tune again, reaching
// higher and closing on the tonic. B (8): the clarinet sings a longer
// line over IV-V-iii-vi with the guitar and kick in a 3-3-2 lilt. A''
// (6): the tune's first half with the glockenspiel doubling, a quick
// cadence, and a tom fill with a bass walk-up that lands on the intro's C
// when the piece starts over.
#include "gen/music.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace datagen {

namespace {

enum class Section { kIntro, kA, kB, kEnd };

struct Harmony {
    Section section;
    double beats;
    const char* bass;    // the root, then the note the bass moves to
    const char* guitar;  // an open-position shape, low string first
};

constexpr Harmony kHarmony[] = {
    {Section::kIntro, 4, "C2 G2", "C3 E3 G3 B3 E4"},     // Cmaj7
    {Section::kIntro, 2, "D2 A2", "D3 A3 D4 G4"},        // Dsus4
    {Section::kIntro, 2, "D2 A2", "D3 A3 C4 F#4"},       // D7
    // A
    {Section::kA, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},      // G
    {Section::kA, 4, "F#1 D2", "F#2 D3 A3 D4 F#4"},       // D/F#
    {Section::kA, 4, "E1 B1", "E2 B2 D3 G3 B3 E4"},      // Em7
    {Section::kA, 4, "B1 F#2", "B2 F#3 A3 D4 F#4"},       // Bm7
    {Section::kA, 4, "C2 G2", "C3 E3 G3 C4 E4"},         // C
    {Section::kA, 4, "B1 D2", "B2 D3 G3 B3 G4"},         // G/B
    {Section::kA, 4, "A1 E2", "A2 E3 G3 C4 E4"},         // Am7
    {Section::kA, 4, "D2 A2", "D3 A3 C4 F#4"},           // D7
    // A'
    {Section::kA, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},      // G
    {Section::kA, 4, "F#1 D2", "F#2 D3 A3 D4 F#4"},       // D/F#
    {Section::kA, 4, "E1 B1", "E2 B2 D3 G3 B3 E4"},      // Em7
    {Section::kA, 4, "B1 F#2", "B2 F#3 A3 D4 F#4"},       // Bm7
    {Section::kA, 4, "C2 G2", "C3 E3 G3 C4 E4"},         // C
    {Section::kA, 4, "D2 A2", "D3 A3 D4 F#4"},           // D
    {Section::kA, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},      // G
    {Section::kA, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},      // G
    // B
    {Section::kB, 4, "C2 G2", "C3 E3 G3 B3 E4"},         // Cmaj7
    {Section::kB, 4, "D2 A2", "D3 A3 C4 F#4"},           // D7
    {Section::kB, 4, "B1 F#2", "B2 F#3 A3 D4 F#4"},       // Bm7
    {Section::kB, 4, "E1 B1", "E2 B2 D3 G3 B3 E4"},      // Em7
    {Section::kB, 4, "A1 E2", "A2 E3 G3 C4 E4"},         // Am7
    {Section::kB, 4, "B1 F#2", "B2 F#3 A3 D4 F#4"},       // Bm7
    {Section::kB, 4, "C2 G2", "C3 E3 G3 B3 E4"},         // Cmaj7
    {Section::kB, 2, "D2 A2", "D3 A3 D4 G4"},            // Dsus4
    {Section::kB, 2, "D2 A2", "D3 A3 C4 F#4"},           // D7
    // A''
    {Section::kA, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},      // G
    {Section::kA, 4, "F#1 D2", "F#2 D3 A3 D4 F#4"},       // D/F#
    {Section::kA, 4, "E1 B1", "E2 B2 D3 G3 B3 E4"},      // Em7
    {Section::kA, 4, "B1 F#2", "B2 F#3 A3 D4 F#4"},       // Bm7
    {Section::kA, 2, "C2 G2", "C3 E3 G3 C4 E4"},         // C
    {Section::kA, 2, "D2 A2", "D3 A3 C4 F#4"},           // D7
    {Section::kEnd, 4, "G1 D2", "G2 B2 D3 G3 B3 G4"},    // G
};
constexpr int kChords = int(std::size(kHarmony));

bool InKey(int pitch) {
    const int pc = pitch % 12;  // G major: G A B C D E F#
    return pc == 7 || pc == 9 || pc == 11 || pc == 0 || pc == 2 || pc == 4 || pc == 6;
}


// A scale step (or half step) below the next root leads into it; below
// the bass's low E it comes from above instead.
int Approach(int next) {
    for (int step : {-2, -1, 2, 1})
        if (InKey(next + step) && next + step >= Pitch("E1")) return next + step;
    return next;
}

// One stroke per eighth: 'D' down (low to high, every string), 'U' up (the
// top four, high to low, lighter); each rings until the next stroke.
void Strum(Part& guitar, double beat, double beats, const std::vector<int>& shape, std::string_view strokes,
           int velocity, double roll) {
    for (size_t i = 0; i < strokes.size() && 0.5 * double(i) < beats; ++i) {
        const char c = strokes[i];
        if (c != 'D' && c != 'U') continue;
        size_t next = i + 1;
        while (next < strokes.size() && strokes[next] != 'D' && strokes[next] != 'U') ++next;
        const double at = beat + 0.5 * double(i);
        const double length = std::min(0.5 * double(next - i), beats - 0.5 * double(i)) * 0.95;
        std::vector<int> strings = shape;
        if (c == 'U') {
            strings.assign(shape.end() - std::min<std::ptrdiff_t>(4, std::ptrdiff_t(shape.size())), shape.end());
            std::reverse(strings.begin(), strings.end());
        }
        guitar.Chord(at, length, strings, c == 'D' ? velocity : velocity - 14, roll);
    }
}

void Rhythm(Score& score, Part& guitar, Part& bass, Part& drums) {
    constexpr int kKick = 36, kStick = 37, kSnare = 38, kHat = 42, kRide = 51, kCrash = 49, kTambourine = 54;
    constexpr int kToms[] = {50, 48, 47, 45};
    double beat = 0;
    for (int i = 0; i < kChords; ++i) {
        const Harmony& h = kHarmony[i];
        const std::vector<int> shape = Pitches(h.guitar);
        const std::vector<int> line = Pitches(h.bass);
        const int root = line[0], fifth = line[1];
        const int approach = Approach(Pitches(kHarmony[(i + 1) % kChords].bass).front());
        const bool barStart = std::fmod(beat, 4.0) == 0;
        const bool wholeBar = h.beats == 4;
        switch (h.section) {
        case Section::kIntro:
            Strum(guitar, beat, h.beats, shape, "D...D...", 56, 0.04);
            bass.Add(beat, 1.8, root, 78);
            if (wholeBar) bass.Add(beat + 2, 1.8, fifth, 70);
            break;
        case Section::kA:
            Strum(guitar, beat, h.beats, shape, "D.DU.UDU", 58, 0.015);
            bass.Add(beat, 0.9, root, 84);
            if (wholeBar) {
                bass.Add(beat + 1.5, 0.4, root, 70);
                bass.Add(beat + 2, 0.9, fifth, 78);
                bass.Add(beat + 3, 0.4, root + 12, 70);
            } else {
                bass.Add(beat + 1, barStart ? 0.9 : 0.4, fifth, 74);
            }
            if (wholeBar || !barStart) bass.Add(beat + h.beats - 0.5, 0.4, approach, 68);
            break;
        case Section::kB:
            Strum(guitar, beat, h.beats, shape, wholeBar ? "D..D..DU" : "D.DU", 54, 0.02);
            bass.Add(beat, wholeBar ? 1.4 : 0.9, root, 80);
            if (wholeBar) bass.Add(beat + 1.5, 1.4, fifth, 72);
            else bass.Add(beat + 1, barStart ? 0.9 : 0.4, fifth, 72);
            if (wholeBar) bass.Add(beat + 3, 0.45, root + 12, 66);
            if (wholeBar || !barStart) bass.Add(beat + h.beats - 0.5, 0.4, approach, 66);
            break;
        case Section::kEnd:
            // One last chord, then the fill and the walk up to the intro's C.
            guitar.Chord(beat, 1.4, shape, 60, 0.015);
            bass.Line(beat, "G1:2 G1:1 A1:.5 B1:.5", 80, 0, 0.9);
            break;
        }
        if (barStart) {
            const double bar = beat;
            switch (h.section) {
            case Section::kIntro:
                drums.Hits(bar, 0.5, kKick, "X...X...", 64, 50);
                drums.Hits(bar, 0.5, kHat, "x.x.x.x.", 40, 32);
                break;
            case Section::kA: {
                const bool second = bar >= score.Bar(10);  // A' and A'' add a tambourine
                drums.Hits(bar, 0.5, kKick, "X...X.x.", 68, 52);
                drums.Hits(bar, 0.5, kStick, "..X...X.", 54, 40);
                drums.Hits(bar, 0.5, kHat, "XxXxXxXx", 44, 30);
                if (second) drums.Hits(bar, 0.5, kTambourine, "..x...x.", 40, 34);
                break;
            }
            case Section::kB:
                drums.Hits(bar, 0.5, kKick, "X..x..X.", 66, 52);
                drums.Hits(bar, 0.5, kSnare, "..x...x.", 46, 40);
                drums.Hits(bar, 0.5, kRide, "XxXxXxXx", 42, 32);
                break;
            case Section::kEnd:
                drums.Hits(bar, 0.5, kKick, "X.......", 68, 52);
                drums.Hits(bar, 0.5, kHat, "Xx......", 44, 30);
                // A fill down the toms, high to low, into the restart.
                for (int step = 0; step < 4; ++step)
                    drums.Add(bar + 2 + 0.5 * step, 0.25, kToms[step], 50 + 2 * step + (step == 3 ? 2 : 0));
                break;
            }
            if (bar == score.Bar(2) || bar == score.Bar(18) || bar == score.Bar(26))
                drums.Add(bar, 1, kCrash, 56);
        }
        beat += h.beats;
    }
}

}  // namespace

Score ComposeGeneral() {
    Score score;
    score.title = "Kanarie - Everyday";
    score.tempo = 112;
    score.loudness = 1.55;  // about -6 dBFS at its peak
    score.beatsPerBar = 4;
    score.keySharps = 1;
    score.lengthBeats = score.Bar(32);

    Part& flute = score.AddPart("Flute", 0, 73, 104, 76, 56);
    Part& clarinet = score.AddPart("Clarinet", 1, 71, 113, 54, 56);
    Part& guitar = score.AddPart("Acoustic Guitar", 2, 25, 102, 38, 44, 24);
    Part& bass = score.AddPart("Acoustic Bass", 3, 32, 100, 64, 24);
    Part& glock = score.AddPart("Glockenspiel", 4, 9, 127, 92, 64);
    Part& drums = score.AddPart("Drums", kPercussionChannel, 0, 109, 64, 36);

    Rhythm(score, guitar, bass, drums);

    // A: the phrase climbs to B and settles on A over Bm7; its answer
    // climbs to C and stops on the dominant.
    constexpr const char* kPhrase =
        "r:.5 D5:.5 G5:.5 A5:.5 B5:1> A5:.5 G5:.5 | A5:1.5 F#5:.5 D5:1 r:1 |"
        " r:.5 E5:.5 G5:.5 A5:.5 B5:1> D6:.5 B5:.5 | A5:2 F#5:1 r:1";
    flute.Line(score.Bar(2), kPhrase, 76, 0, 0.85);
    flute.Line(score.Bar(6),
               "r:.5 E5:.5 G5:.5 A5:.5 C6:1> B5:.5 A5:.5 | B5:1.5 G5:.5 D5:1 r:1 |"
               " C6:.5 B5:.5 A5:.5 G5:.5 E5:1 G5:1 | F#5:2 A5:1 r:1",
               76, 0, 0.85);
    // A': the same start, reaching higher, closing on the tonic.
    flute.Line(score.Bar(10),
               "r:.5 D5:.5 G5:.5 A5:.5 B5:1> D6:.5 B5:.5 | A5:1.5 F#5:.5 D5:1 r:.5 D5:.5 |"
               " E5:.5 G5:.5 B5:.5 E6:.5 D6:1> B5:.5 A5:.5 | B5:1.5 A5:.5 F#5:1 r:1 |"
               " r:.5 E5:.5 G5:.5 C6:.5 E6:1> D6:.5 C6:.5 | D6:1 C6:.5 B5:.5 A5:1 F#5:1 |"
               " G5:1 B5:.5 A5:.5 G5:1 D5:1 | G5:2 r:2",
               78, 0, 0.85);
    // B: the clarinet's longer line, a pickup leading in.
    clarinet.Line(score.Bar(17), "r:2 G4:.5 A4:.5 B4:.5 D5:.5", 66, 0, 0.9);
    clarinet.Line(score.Bar(18),
                  "E5:1.5 D5:.5 B4:2 | C5:1.5 B4:.5 A4:2 | D5:1.5 E5:.5 F#5:2 | G5:1 F#5:1 E5:1 D5:1 |"
                  " E5:1.5 D5:.5 C5:1 E5:1 | F#5:1.5 E5:.5 D5:1 F#5:1 | G5:2> E5:1 G5:1 | A5:2 F#5:1 r:1",
                  74, 0, 0.95);
    // A'': the phrase once more and a quick cadence home.
    flute.Line(score.Bar(26), kPhrase, 78, 0, 0.85);
    flute.Line(score.Bar(30), "r:.5 E5:.5 G5:.5 C6:.5 B5:.5 A5:.5 F#5:.5 A5:.5 | G5:1.5> r:2.5", 78, 0, 0.85);

    // The glockenspiel: the intro's hook, a falling line of single bells
    // off the beat in B, and the tune an octave up in A''.
    glock.Line(score.Bar(0), "G5:.5 B5:.5 E6:1 D6:.5 B5:.5 G5:1 | A5:.5 D6:.5 G6:1 F#6:1 r:1", 72);
    for (int bar = 18; bar < 26; ++bar) {
        static constexpr const char* kBells[] = {"B6", "A6", "F#6", "G6", "E6", "D6", "E6", "D6"};
        glock.Add(score.Bar(bar) + 0.5, 1, Pitch(kBells[bar - 18]), 60);
    }
    glock.Line(score.Bar(26), kPhrase, 52, 12, 0.85);
    return score;
}

}  // namespace datagen
