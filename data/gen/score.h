#pragma once
// A small score notation for the demo music: each part is a list of notes
// placed in beats (quarter notes), written either one by one or as a
// compact melody string, and the whole score becomes a standard MIDI file
// whose every track ends exactly where the piece turns back to its start.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

constexpr int kTicksPerBeat = 480;
constexpr int kPercussionChannel = 9;  // "channel 10" in General MIDI's counting

// "C4" is middle C (60); sharps "F#5", flats "Bb3". Throws
// std::invalid_argument on anything else.
int Pitch(std::string_view name);
// Several names separated by spaces: "F3 A3 C4".
std::vector<int> Pitches(std::string_view names);

struct Note {
    double beat = 0, length = 0;
    int pitch = 0, velocity = 0;
};

// One instrument on its own channel and track.
struct Part {
    std::string name;
    int channel = 0;  // 0-based
    int program = 0;  // General MIDI, 0-based
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::vector<Note> notes;

    void Add(double beat, double length, int pitch, int velocity);
    // All pitches together, or rolled upwards `roll` beats apart.
    void Chord(double beat, double length, const std::vector<int>& pitches, int velocity, double roll = 0);
    // A melody: tokens "NAME:LENGTH" with the length in beats ("1", ".5",
    // "1/3"), "r:LENGTH" for a rest, a trailing '>' accents the note. Each
    // note sounds for `gate` of its length. Returns the beat after it.
    double Line(double beat, std::string_view text, int velocity, int transpose = 0, double gate = 0.92);
    // A broken chord: every `step` beats the next digit of `pattern` picks
    // a pitch from `pitches` ('-' leaves the step silent); every note
    // rings on until `until`, as under a held pedal.
    void Broken(double beat, double step, double until, const std::vector<int>& pitches, std::string_view pattern,
                int velocity);
    // Percussion on a grid: one character per `step`, 'X' loud, 'x' soft,
    // anything else silent. Returns the beat after the pattern.
    double Hits(double beat, double step, int key, std::string_view pattern, int loud, int soft);
};

struct Score {
    std::string title;
    double tempo = 120;  // quarter notes per minute
    int beatsPerBar = 4;
    int keySharps = 0;
    bool minor = false;
    double lengthBeats = 0;  // where every track ends and the piece restarts
    // The notes' velocities are the piece's dynamics, each part against the
    // others; the file carries them times `loudness` (at most 127). A
    // synthesizer's level follows the square of the velocity, so all notes
    // move by the same number of decibels, bar the loudest, which meet at
    // the top.
    double loudness = 1;
    std::deque<Part> parts;  // a deque, so a part stays put while later ones are added

    // The reference stays valid for the life of the score.
    Part& AddPart(std::string name, int channel, int program, int volume, int pan, int reverb, int chorus = 0);
    double Bar(int index) const { return double(index) * beatsPerBar; }  // 0-based bar -> beat
};

// Format 1: a conductor track (name, tempo, metre, key) and one track per
// part opening with its program and mix (CC7 volume, CC10 pan, CC91
// reverb, CC93 chorus), its notes at the score's loudness. A note that
// would still sound at the end is cut there; a note struck again before it
// ended is released first. Throws std::logic_error on a note outside the
// piece or a shared channel.
std::vector<uint8_t> EncodeScore(const Score& score);

}  // namespace datagen
