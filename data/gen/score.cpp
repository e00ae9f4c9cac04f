/*
 * Turns compact music notation into a MIDI file. The Part methods split text with Words, read it
 * with Pitch and ParseLength, and append Notes in beats through Add, so malformed notation throws
 * while a part is being written. EncodeScore works on the finished score: it converts beats to
 * ticks, lets Untangle clear up overlaps and cut notes at the end, and fills one track per part
 * after a conductor track. Notes placed outside the piece and shared channels come to light only
 * there.
 */
#include "gen/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "gen/midi_writer.h"

namespace datagen {

namespace {

double ParseLength(std::string_view text) {
    const auto slash = text.find('/');
    try {
        if (slash == std::string_view::npos) return std::stod(std::string(text));
        return std::stod(std::string(text.substr(0, slash))) / std::stod(std::string(text.substr(slash + 1)));
    } catch (const std::exception&) {
        throw std::invalid_argument("bad note length \"" + std::string(text) + "\"");
    }
}

// Bar lines count as blanks, so melodies can be written with '|' between measures. The words are
// views into `text`, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t\n|", at);
        if (start == std::string_view::npos) break;
        const size_t stop = std::min(text.find_first_of(" \t\n|", start), text.size());
        words.push_back(text.substr(start, stop - start));
        at = stop;
    }
    return words;
}

// Negative beats become tick 0. Callers round absolute positions, not durations, so rounding
// errors do not pile up over a long part.
uint32_t Ticks(double beats) { return uint32_t(std::lround(std::max(0.0, beats) * kTicksPerBeat)); }

struct Timed {
    uint32_t on, off;
    int pitch, velocity;
};

// Same-pitch notes on one channel must not overlap: the synthesizer would
// end the later one at the earlier one's release.
std::vector<Timed> Untangle(const std::vector<Note>& notes, uint32_t end) {
    std::vector<Timed> timed;
    for (const Note& n : notes) {
        const uint32_t on = Ticks(n.beat);
        const uint32_t off = std::min(Ticks(n.beat + n.length), end);
        if (on >= end) throw std::logic_error("a note starts at or after the end of the piece");
        // Drops notes that round to no length or have a negative one, such as the late notes of a
        // chord whose roll outlasts its length.
        if (off > on) timed.push_back({on, off, n.pitch, n.velocity});
    }
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.on < b.on; });
    // Maps each pitch to its latest note. Earlier notes of that pitch have by then been cut or
    // dropped, so comparing with this one entry is enough.
    std::map<int, size_t> sounding;
    std::vector<bool> dropped(timed.size(), false);
    for (size_t i = 0; i < timed.size(); ++i) {
        auto it = sounding.find(timed[i].pitch);
        if (it != sounding.end()) {
            Timed& before = timed[it->second];
            if (before.off > timed[i].on) {
                // Equal starts need their own case, since cutting the earlier note would leave it
                // no length. The later entry survives with the greater velocity and the later end.
                if (before.on == timed[i].on) {  // struck twice at once: keep the louder
                    timed[i].velocity = std::max(timed[i].velocity, before.velocity);
                    timed[i].off = std::max(timed[i].off, before.off);
                    dropped[it->second] = true;
                } else {
                    // Notes at ticks 0-480 and 240-720 become 0-240 and 240-720.
                    before.off = timed[i].on;
                }
            }
        }
        sounding[timed[i].pitch] = i;
    }
    std::vector<Timed> kept;
    for (size_t i = 0; i < timed.size(); ++i)
        if (!dropped[i]) kept.push_back(timed[i]);
    return kept;
}

}  // namespace

int Pitch(std::string_view name) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad pitch \"" + std::string(name) + "\"");
    int pitch = kSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') ++pitch, ++at;
    else if (name[at] == 'b') --pitch, ++at;
    const std::string_view octave = name.substr(at);
    // Accepts a single digit or exactly "-1", so a name that stops after its accidental, like
    // "C#", is rejected.
    if (octave.empty() || (octave.size() == 1 && (octave[0] < '0' || octave[0] > '9')) ||
        (octave.size() == 2 && !(octave[0] == '-' && octave[1] == '1')) || octave.size() > 2)
        throw std::invalid_argument("bad pitch \"" + std::string(name) + "\"");
    const int number = octave == "-1" ? -1 : octave[0] - '0';
    // Octave -1 starts at 0, so C4 is 0 + 5 * 12 = 60. An accidental may cross the octave: Cb4
    // gives 59, the same as B3.
    pitch += (number + 1) * 12;
    if (pitch < 0 || pitch > 127) throw std::invalid_argument("pitch out of range \"" + std::string(name) + "\"");
    return pitch;
}

std::vector<int> Pitches(std::string_view names) {
    std::vector<int> pitches;
    for (std::string_view word : Words(names)) pitches.push_back(Pitch(word));
    return pitches;
}

void Part::Add(double beat, double length, int pitch, int velocity) {
    // Velocity stays at 1 or more because MIDI reads a note-on with velocity 0 as a release.
    notes.push_back({beat, length, pitch, std::clamp(velocity, 1, 127)});
}

void Part::Chord(double beat, double length, const std::vector<int>& pitches, int velocity, double roll) {
    for (size_t i = 0; i < pitches.size(); ++i) {
        // Later pitches start later but lose the same amount of length, so the whole chord ends
        // together.
        const double offset = roll * double(i);
        Add(beat + offset, length - offset, pitches[i], velocity);
    }
}

double Part::Line(double beat, std::string_view text, int velocity, int transpose, double gate) {
    for (std::string_view word : Words(text)) {
        const size_t colon = word.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("melody token without length: " + std::string(word));
        std::string_view length = word.substr(colon + 1);
        const bool accent = !length.empty() && length.back() == '>';
        if (accent) length.remove_suffix(1);
        const double beats = ParseLength(length);
        const std::string_view name = word.substr(0, colon);
        if (name != "r") Add(beat, beats * gate, Pitch(name) + transpose, velocity + (accent ? 12 : 0));
        // Advances by the full length, not the gated one, so `gate` shortens the sound without
        // moving what follows. From beat 0, "C4:1 r:.5 D4:1/2" puts D4 at 1.5 and returns 2.
        beat += beats;
    }
    return beat;
}

void Part::Broken(double beat, double step, double until, const std::vector<int>& pitches, std::string_view pattern,
                  int velocity) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c < '0' || c > '9') continue;
        const size_t index = size_t(c - '0');
        if (index >= pitches.size()) throw std::invalid_argument("broken-chord pattern names a missing pitch");
        // Position comes from the index in the pattern, so silent characters take up time: "0-2"
        // with step 0.5 plays pitch 0 at once and pitch 2 one beat later.
        const double at = beat + step * double(i);
        // The first stroke leans in a little, as a hand does.
        Add(at, until - at, pitches[index], velocity + (i == 0 ? 6 : 0));
    }
}

double Part::Hits(double beat, double step, int key, std::string_view pattern, int loud, int soft) {
    for (char c : pattern) {
        // A hit lasts half a step, so repeated hits on one key never overlap.
        if (c == 'X') Add(beat, step * 0.5, key, loud);
        else if (c == 'x') Add(beat, step * 0.5, key, soft);
        beat += step;
    }
    return beat;
}

Part& Score::AddPart(std::string name, int channel, int program, int volume, int pan, int reverb, int chorus) {
    Part part;
    part.name = std::move(name);
    part.channel = channel;
    part.program = program;
    part.volume = volume;
    part.pan = pan;
    part.reverb = reverb;
    part.chorus = chorus;
    parts.push_back(std::move(part));
    return parts.back();
}

std::vector<uint8_t> EncodeScore(const Score& score) {
    const uint32_t end = Ticks(score.lengthBeats);
    // Also catches a positive length of less than half a tick, which rounds to 0.
    if (end == 0) throw std::logic_error("a piece of no length");
    std::vector<midi::Track> tracks;

    // This reference is good only until the next emplace_back, which may move the vector's
    // elements, so the conductor track is completed before any part's track is added.
    midi::Track& conductor = tracks.emplace_back();
    conductor.Name(score.title);
    conductor.TimeSignature(0, score.beatsPerBar, 2);
    conductor.KeySignature(0, score.keySharps, score.minor);
    conductor.Tempo(0, score.tempo);
    conductor.End(end);

    // One part per channel is what lets Untangle work on each part alone and still rule out
    // overlaps on the whole channel.
    std::set<int> channels;
    for (const Part& part : score.parts) {
        if (!channels.insert(part.channel).second) throw std::logic_error("two parts share MIDI channel");
        midi::Track& track = tracks.emplace_back();
        track.Name(part.name);
        track.Program(0, part.channel, part.program);
        track.Control(0, part.channel, 7, part.volume);
        track.Control(0, part.channel, 10, part.pan);
        track.Control(0, part.channel, 91, part.reverb);
        track.Control(0, part.channel, 93, part.chorus);
        for (const Timed& n : Untangle(part.notes, end)) {
            // Clamped again after scaling: 100 at loudness 1.5 would be 150 and becomes 127, while
            // a very soft note that rounds to 0 is kept at 1.
            const int velocity = std::clamp(int(std::lround(n.velocity * score.loudness)), 1, 127);
            // Events are handed over note by note, not in time order: in a chord, the first note's
            // release is added before the second note's start.
            track.NoteOn(n.on, part.channel, n.pitch, velocity);
            track.NoteOff(n.off, part.channel, n.pitch);
        }
        track.End(end);
    }
    return midi::EncodeFile(tracks, kTicksPerBeat);
}

}  // namespace datagen
