#include "platform/sdl/midi_render.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/error.h"

namespace platform::sdl {

MidiRender::MidiRender(fluid_synth_t* synth, int rate) : f_(Fluid()), synth_(synth), rate_(rate) {
    // A synthesizer to play on means the library is there.
    if (f_ == nullptr) throw Fatal("MidiRender: FluidSynth is not loaded");
}

void MidiRender::Load(const MidiSequence& piece) {
    UnpinPresets();
    f_->fluid_synth_system_reset(synth_);
    // Whole seconds apart from the rest: us * rate_ would overflow 64 bits
    // after six years of music, and one delta time can ask for 142.
    auto frame = [this](int64_t us) { return us / 1000000 * rate_ + (us % 1000000 * rate_ + 500000) / 1000000; };
    events_ = piece.events;
    sysex_ = piece.sysex;
    // A piece shorter than a frame still ends, after one frame.
    end_ = std::max<int64_t>(1, frame(piece.lengthUs));
    frameOf_.clear();
    frameOf_.reserve(events_.size());
    for (const MidiEvent& e : events_) frameOf_.push_back(std::min(end_, frame(e.us)));
    position_ = 0;
    next_ = 0;
    playing_ = false;
    loaded_ = true;
    PinPresets();
}

void MidiRender::PinPresets() {
    // The piece's program changes, bank selects and system exclusive
    // messages go to the synthesizer as playing will send them, so that it
    // picks each instrument by its own rules (the drum channel, a bank the
    // SoundFont lacks); every instrument a channel holds on the way is
    // pinned. The channels then start the piece from a reset again.
    constexpr int kChannels = 16;
    for (int ch = 0; ch < kChannels; ++ch) PinChannelPreset(ch);
    for (const MidiEvent& e : events_) {
        const int kind = e.status & 0xF0;
        if (kind == 0xB0 && (e.data1 == 0 || e.data1 == 32)) {
            Send(e);
        } else if (kind == 0xC0) {
            Send(e);
            PinChannelPreset(e.status & 0x0F);
        } else if (e.status == 0xF0) {
            Send(e);  // a reset, or a part made a drum part
            for (int ch = 0; ch < kChannels; ++ch) PinChannelPreset(ch);
        }
    }
    f_->fluid_synth_system_reset(synth_);
}

void MidiRender::PinChannelPreset(int channel) {
    fluid_preset_t* preset = f_->fluid_synth_get_channel_preset(synth_, channel);
    if (preset == nullptr) return;  // no SoundFont has the program
    const Preset p{f_->fluid_sfont_get_id(f_->fluid_preset_get_sfont(preset)), f_->fluid_preset_get_banknum(preset),
                   f_->fluid_preset_get_num(preset)};
    if (std::find(pinned_.begin(), pinned_.end(), p) != pinned_.end()) return;
    // A sample that cannot be read is left silent by FluidSynth, as it
    // would be when playing selects it.
    if (f_->fluid_synth_pin_preset(synth_, p.sfont, p.bank, p.program) == FLUID_OK) pinned_.push_back(p);
}

void MidiRender::UnpinPresets() {
    for (const Preset& p : pinned_) f_->fluid_synth_unpin_preset(synth_, p.sfont, p.bank, p.program);
    pinned_.clear();
}

uint32_t MidiRender::Milliseconds(int64_t frames) const {
    // Past 49 days the count of milliseconds stops at its largest value
    // rather than wrapping round to a time near the start.
    return uint32_t(std::min<int64_t>(frames * 1000 / rate_, UINT32_MAX));
}

void MidiRender::Unload() {
    f_->fluid_synth_system_reset(synth_);
    UnpinPresets();
    events_.clear();
    frameOf_.clear();
    sysex_.clear();
    loaded_ = playing_ = false;
    position_ = end_ = 0;
    next_ = 0;
}

void MidiRender::ReleaseAll() {
    for (int ch = 0; ch < 16; ++ch) f_->fluid_synth_cc(synth_, ch, 64, 0);  // sustain pedal up
    f_->fluid_synth_all_notes_off(synth_, -1);
}

void MidiRender::Stop() {
    playing_ = false;
    ReleaseAll();
}

void MidiRender::Rewind() {
    position_ = 0;
    next_ = 0;
    ReleaseAll();
}

void MidiRender::Send(const MidiEvent& e) {
    const int ch = e.status & 0x0F;
    switch (e.status & 0xF0) {
        case 0x80: f_->fluid_synth_noteoff(synth_, ch, e.data1); break;
        case 0x90:
            if (e.data2 == 0) f_->fluid_synth_noteoff(synth_, ch, e.data1);
            else f_->fluid_synth_noteon(synth_, ch, e.data1, e.data2);
            break;
        case 0xA0: f_->fluid_synth_key_pressure(synth_, ch, e.data1, e.data2); break;
        case 0xB0: f_->fluid_synth_cc(synth_, ch, e.data1, e.data2); break;
        case 0xC0: f_->fluid_synth_program_change(synth_, ch, e.data1); break;
        case 0xD0: f_->fluid_synth_channel_pressure(synth_, ch, e.data1); break;
        case 0xE0: f_->fluid_synth_pitch_bend(synth_, ch, e.data2 << 7 | e.data1); break;
        case 0xF0:
            f_->fluid_synth_sysex(synth_, reinterpret_cast<const char*>(sysex_.data() + e.sysexAt),
                              int(e.sysexLength), nullptr, nullptr, nullptr, 0);
            break;
    }
}

bool MidiRender::Render(float* out, int frames) {
    bool ended = false;
    for (int done = 0; done < frames;) {
        int64_t chunk = frames - done;
        if (playing_) {
            while (next_ < events_.size() && frameOf_[next_] <= position_) Send(events_[next_++]);
            if (position_ >= end_) {
                playing_ = false;
                ended = true;
                continue;
            }
            // Up to the next event, so that it sounds at its own frame.
            int64_t until = next_ < events_.size() ? frameOf_[next_] : end_;
            chunk = std::min(chunk, until - position_);
            quietFor_ = 0;
        } else if (f_->fluid_synth_get_active_voice_count(synth_) > 0) {
            quietFor_ = 0;
        } else if (quietFor_ >= rate_) {
            // A second after the last voice the reverb has died away too:
            // silence costs nothing to make.
            std::memset(out + 2 * done, 0, sizeof(float) * 2 * size_t(chunk));
            break;
        } else {
            quietFor_ += chunk;
        }
        f_->fluid_synth_write_float(synth_, int(chunk), out, 2 * done, 2, out, 2 * done + 1, 2);
        if (playing_) position_ += chunk;
        done += int(chunk);
    }
    return ended;
}

}  // namespace platform::sdl
