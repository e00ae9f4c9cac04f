#pragma once
// Plays one piece on a FluidSynth synthesizer, frame by frame: each event
// goes to the synthesizer at its own frame, so the piece's end is known to
// the frame and position and length are exact. Not thread-safe: the device
// calls it from the audio callback and, under the audio lock, from the
// program's thread.
//
// With dynamic sample loading FluidSynth reads an instrument's samples from
// the SoundFont when a channel first selects it, by a program change, and
// drops them when no channel holds it any more. A program change played in
// the audio callback would read the disk there, holding the audio lock the
// program's thread waits on. So Load selects every instrument the piece
// will, and pins it: its samples are read then, on the caller's thread, and
// stay until the piece is unloaded.
#include <cstdint>
#include <vector>

#include "platform/sdl/fluid_api.h"
#include "platform/smf.h"

namespace platform::sdl {

class MidiRender {
public:
    MidiRender(fluid_synth_t* synth, int rate);
    int Rate() const { return rate_; }

    // The piece, stopped at its start, with the samples of every instrument
    // it selects read; the sound of the one before is cut and its samples
    // let go.
    void Load(const MidiSequence& piece);
    void Unload();
    bool Loaded() const { return loaded_; }

    void Start() { playing_ = true; }
    // Stops where it is; sounding notes are released.
    void Stop();
    void Rewind();
    bool Playing() const { return playing_; }
    int64_t Position() const { return position_; }  // frames
    int64_t Length() const { return end_; }
    uint32_t Milliseconds(int64_t frames) const;

    // Fills `frames` stereo frames, interleaved. True when the piece reached
    // its end within them; it then stands stopped at its length, and the
    // rest of the block carries the dying notes.
    bool Render(float* out, int frames);

private:
    // A preset of a loaded SoundFont.
    struct Preset {
        int sfont, bank, program;
        bool operator==(const Preset&) const = default;
    };

    void Send(const MidiEvent& e);
    void ReleaseAll();
    void PinPresets();
    void PinChannelPreset(int channel);
    void UnpinPresets();

    const FluidApi* f_;
    fluid_synth_t* synth_;
    int rate_;
    std::vector<MidiEvent> events_;
    std::vector<int64_t> frameOf_;  // each event's frame
    std::vector<uint8_t> sysex_;
    std::vector<Preset> pinned_;  // held in memory for the loaded piece
    bool loaded_ = false, playing_ = false;
    int64_t position_ = 0, end_ = 0;
    size_t next_ = 0;       // the first event not yet sent
    int64_t quietFor_ = 0;  // frames rendered with nothing playing or sounding
};

}  // namespace platform::sdl
