#include "platform/sdl/sdl_midi.h"

#include <SDL.h>
#include <strings.h>

#include <future>

#include "platform/ahead.h"
#include "platform/sdl/fluid_api.h"
#include "platform/sdl/midi_render.h"
#include "platform/sdl/soundfont.h"
#include "platform/sdl/synth.h"
#include "platform/smf.h"

namespace platform {

namespace sdl {
namespace {

using namespace midierr;

// 2048 frames are 46 ms at 44.1 kHz: the audio thread wakes 22 times a
// second, half as often as with 1024, which is what the program costs
// beside the synthesis while it waits for the reader. Background music
// needs no lower latency, and a piece's end still reaches the program
// within one block of being played.
constexpr int kBlockFrames = 2048;
constexpr int kRate = 44100;

// Made ahead by PrepareSdlMidi on a thread of its own while the program
// starts; the first open takes it if it fits the SoundFont and the rate.
std::future<Synth> g_ahead;

Synth TakeAhead() {
    if (!g_ahead.valid()) return Synth();
    ReleaseAheadWork();
    return g_ahead.get();
}

class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~AudioLock() { SDL_UnlockAudioDevice(d_); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID d_;
};

class SdlMidi final : public MidiDevice {
public:
    explicit SdlMidi(std::vector<std::string> soundFonts) : soundFonts_(std::move(soundFonts)) {}
    ~SdlMidi() override { Release(); }

    MidiError Open(const std::string& deviceType, const std::string& path, MidiId& id) override {
        id = 0;
        if (strcasecmp(deviceType.c_str(), "Sequencer") != 0) return kUnknownDeviceType;
        if (MidiError e = Start()) return e;
        // Read and checked here, so that the audio thread only ever plays
        // pieces known to be whole.
        MidiSequence piece;
        if (MidiError e = ReadMidiFile(path, piece)) {
            if (open_ == 0) CloseDevice();
            return e;
        }
        if (device_ == 0 && !OpenDevice(render_->Rate(), 0)) return kNoAudioDevice;
        AudioLock lock(device_);
        if (open_ != 0) CloseLocked();
        render_->Load(piece);
        open_ = id = ++lastId_;
        return kOk;
    }

    MidiError Close(MidiId id) override {
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        CloseLocked();
        // Sound output stays for the piece that usually follows: closing
        // it waits for SDL's audio thread to drain two blocks, about 0.1 s
        // with nothing on screen moving (a change of music held the
        // story's opening wipe back that long). Idle lets it go.
        return kOk;
    }

    void Idle() override {
        if (open_ == 0) CloseDevice();
    }

    MidiError Play(MidiId id, WindowId notify) override {
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        Interrupt();  // a play still running is superseded
        notify_ = notify;
        owes_ = true;
        render_->Start();
        return kOk;
    }

    MidiError Stop(MidiId id) override {
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        Interrupt();
        return kOk;
    }

    MidiError SeekToStart(MidiId id) override {
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        Interrupt();
        render_->Rewind();
        return kOk;
    }

    MidiError Mode(MidiId id, MidiMode& mode) override {
        mode = MidiMode::NotReady;
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        mode = render_->Playing() ? MidiMode::Playing : MidiMode::Stopped;
        return kOk;
    }

    MidiError Position(MidiId id, uint32_t& ms) override {
        ms = 0;
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        ms = render_->Milliseconds(render_->Position());
        return kOk;
    }

    MidiError Length(MidiId id, uint32_t& ms) override {
        ms = 0;
        if (!Valid(id)) return kInvalidId;
        AudioLock lock(device_);
        ms = render_->Milliseconds(render_->Length());
        return kOk;
    }

private:
    bool Valid(MidiId id) const { return id != 0 && id == open_; }

    static void Post(WindowId window) {
        SDL_Event e{};
        e.type = SdlMidiEventType();
        e.user.code = window;
        SDL_PushEvent(&e);
    }

    // Under the audio lock: ends a play, posting the notification it owes.
    void Interrupt() {
        if (!render_->Playing()) return;
        render_->Stop();
        if (owes_) Post(notify_);
        owes_ = false;
    }

    void CloseLocked() {
        Interrupt();
        render_->Unload();
        open_ = 0;
    }

    // The audio thread: all it does besides synthesis is post the end.
    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<SdlMidi*>(self);
        const int frames = bytes / int(2 * sizeof(float));
        if (d->render_->Render(reinterpret_cast<float*>(stream), frames) && d->owes_) {
            d->owes_ = false;
            Post(d->notify_);
        }
    }

    // Sets up sound output, synthesizer and SoundFont once; a failure is
    // kept and answered to every later open.
    MidiError Start() {
        if (!started_) {
            started_ = true;
            startError_ = StartUp();
            if (startError_ != kOk) Release();
        }
        return startError_;
    }

    MidiError StartUp() {
        Synth ahead = TakeAhead();
        if (!QuietFluidSynth()) {
            FreeSynth(ahead);
            return kSynthFailed;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            FreeSynth(ahead);
            return kNoAudioDevice;
        }
        audioStarted_ = true;
        const std::string soundFont = FindSoundFont(soundFonts_);
        if (soundFont.empty()) {
            FreeSynth(ahead);
            return kNoSoundFont;
        }

        const int rate = OpenDevice(kRate, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (rate == 0) {
            FreeSynth(ahead);
            return kNoAudioDevice;
        }

        if (ahead.soundFont != soundFont || ahead.rate != rate) {
            FreeSynth(ahead);
            ahead = MakeSynth(soundFont, rate);
        }
        settings_ = ahead.settings;
        synth_ = ahead.synth;
        if (!ahead.loaded) return kSynthFailed;
        render_ = std::make_unique<sdl::MidiRender>(synth_, rate);
        SDL_PauseAudioDevice(device_, 0);
        return kOk;
    }

    // Opens sound output at `rate` and answers the rate it runs at, 0 when
    // it cannot be opened. The device is open only while a piece is, or
    // until the program next waits for the reader: SDL's audio thread wakes
    // at every block even when paused, so with the music closed it is
    // closed too, and the program sleeps while the reader reads.
    int OpenDevice(int rate, int allowedChanges) {
        SDL_AudioSpec want{}, have{};
        want.freq = rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBlockFrames;
        want.callback = Callback;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowedChanges);
        if (device_ == 0) return 0;
        if (render_ != nullptr) SDL_PauseAudioDevice(device_, 0);
        return have.freq;
    }

    // Not under the audio lock: closing waits for the audio thread to end.
    void CloseDevice() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    void Release() {
        CloseDevice();  // the callback has ended when this returns
        render_.reset();
        if (synth_ != nullptr) Fluid()->delete_fluid_synth(synth_);
        if (settings_ != nullptr) Fluid()->delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
        if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
        open_ = 0;
    }

    const std::vector<std::string> soundFonts_;
    bool started_ = false;
    MidiError startError_ = kOk;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<sdl::MidiRender> render_;
    MidiId open_ = 0, lastId_ = 0;
    // Shared with the audio thread, under the audio lock.
    WindowId notify_ = kNoWindow;
    bool owes_ = false;
};

}  // namespace
}  // namespace sdl

std::unique_ptr<MidiDevice> CreateSdlMidiDevice(std::vector<std::string> soundFonts) {
    return std::make_unique<sdl::SdlMidi>(std::move(soundFonts));
}

std::unique_ptr<MidiDevice> CreateSdlMidiDevice() { return CreateSdlMidiDevice(sdl::StandardSoundFonts()); }

void PrepareSdlMidi() {
    if (sdl::g_ahead.valid()) return;
    const std::string soundFont = sdl::FindSoundFont(sdl::StandardSoundFonts());
    if (soundFont.empty()) return;  // said at the first open
    sdl::g_ahead = DoAhead<sdl::Synth>([soundFont] { return sdl::MakeSynth(soundFont, sdl::kRate); });
}

void DiscardSdlMidiAhead() {
    if (!AheadWorkReleased()) {
        sdl::g_ahead = {};  // never begun: FinishAheadWork drops it
        return;
    }
    sdl::Synth ahead = sdl::TakeAhead();
    sdl::FreeSynth(ahead);
}

uint32_t SdlMidiEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace platform
