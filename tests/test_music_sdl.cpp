// The real sequencer: FluidSynth frame by frame without any sound output,
// then the whole device on SDL's dummy audio driver (which plays in real
// time, silently) and with no audio driver at all.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "harness.h"
#include "menu/music.h"
#include "midi_samples.h"
#include "platform/files.h"
#include "platform/sdl/midi_render.h"
#include "platform/sdl/sdl_midi.h"
#include "platform/sdl/soundfont.h"
#include "platform/sdl/synth.h"
#include "platform/smf.h"
#include "shell/common.h"
#include "shell/form1.h"

namespace {

using platform::MidiMode;
namespace err = platform::midierr;

// A synthesizer with no SoundFont sounds nothing, but keeps every
// controller value it is sent, which shows when each event arrived.
class Render : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    static constexpr int kBlock = 1024;
    void SetUp() override {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", kRate);
        synth = new_fluid_synth(settings);
        ASSERT_NE(synth, nullptr);
    }
    void TearDown() override {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    platform::MidiSequence Piece(const std::vector<uint8_t>& bytes) {
        platform::MidiSequence seq;
        EXPECT_EQ(platform::ParseMidi(bytes.data(), bytes.size(), seq), err::kOk);
        return seq;
    }
    int Volume() {
        int v = -1;
        fluid_synth_get_cc(synth, 0, 7, &v);
        return v;
    }
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::vector<float> block = std::vector<float>(2 * kBlock);
};

TEST_F(Render, EachEventAtItsFrameAndTheEndInTheBlockThatHoldsIt) {
    // Volume 50 at 200 ms = frame 8820, in block 8; the piece ends at
    // 400 ms = frame 17640, in block 17.
    testutil::MidiTrack t;
    t.Raw(0, {0xB0, 7, 100}).Raw(200, {0xB0, 7, 50}).Note(300, 100, 60).End(400);
    platform::sdl::MidiRender r(synth, kRate);
    r.Load(Piece(testutil::MidiFile({t})));
    EXPECT_EQ(r.Length(), 17640);
    EXPECT_EQ(r.Milliseconds(r.Length()), 400u);
    r.Start();
    std::vector<int> volumes;
    int endedIn = -1;
    for (int b = 0; b < 20 && endedIn < 0; ++b) {
        if (r.Render(block.data(), kBlock)) endedIn = b;
        volumes.push_back(Volume());
    }
    EXPECT_EQ(endedIn, 17);
    EXPECT_EQ(volumes[7], 100);
    EXPECT_EQ(volumes[8], 50);
    EXPECT_FALSE(r.Playing());
    EXPECT_EQ(r.Position(), r.Length());

    // Played again from its end it ends at once; rewound, it starts over.
    r.Start();
    EXPECT_TRUE(r.Render(block.data(), kBlock));
    r.Rewind();
    r.Start();
    EXPECT_FALSE(r.Render(block.data(), kBlock));
    EXPECT_EQ(r.Position(), kBlock);
    EXPECT_EQ(Volume(), 100);
}

TEST_F(Render, StopKeepsThePlaceAndNothingMovesWhileStopped) {
    platform::sdl::MidiRender r(synth, kRate);
    r.Load(Piece(testutil::ShortPiece(400)));
    r.Start();
    r.Render(block.data(), kBlock);
    r.Stop();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(r.Render(block.data(), kBlock));
    EXPECT_EQ(r.Position(), kBlock);
}

TEST_F(Render, RestsOfAMonthAndOfCenturiesKeepTheirLength) {
    platform::sdl::MidiRender r(synth, kRate);
    // 2 796 202.656250 s at 44.1 kHz; us * rate alone would overflow for
    // the 142 years, whose milliseconds stop at the largest count.
    r.Load(Piece(testutil::MonthOfRest()));
    EXPECT_EQ(r.Length(), 123312537141);
    EXPECT_EQ(r.Milliseconds(r.Length()), 2796202656u);
    r.Start();
    for (int b = 0; b < 10; ++b) EXPECT_FALSE(r.Render(block.data(), kBlock));
    EXPECT_TRUE(r.Playing());
    EXPECT_EQ(r.Position(), 10 * kBlock);
    EXPECT_EQ(Volume(), 100) << "the event after the rest is a month away";
    r.Stop();
    EXPECT_FALSE(r.Playing());

    r.Load(Piece(testutil::LongestRest(1, 0xFFFFFF)));
    EXPECT_EQ(r.Length(), 198608730989160);
    EXPECT_EQ(r.Milliseconds(r.Length()), UINT32_MAX);
    EXPECT_EQ(r.Milliseconds(kRate), 1000u);
}

// The SoundFont read through callbacks that count how often it is opened:
// FluidSynth opens it for every instrument whose samples it reads. What the
// audio callback runs (Render) must never open it.
class SampleLoading : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    static inline int opens = 0;
    static void* Open(const char* path) {
        ++opens;
        return std::fopen(path, "rb");
    }
    static int Read(void* buf, fluid_long_long_t count, void* f) {
        return std::fread(buf, size_t(count), 1, static_cast<FILE*>(f)) == 1 ? FLUID_OK : FLUID_FAILED;
    }
    static int Seek(void* f, fluid_long_long_t offset, int origin) {
        return fseeko(static_cast<FILE*>(f), off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    }
    static fluid_long_long_t Tell(void* f) { return ftello(static_cast<FILE*>(f)); }
    static int CloseFile(void* f) { return std::fclose(static_cast<FILE*>(f)) == 0 ? FLUID_OK : FLUID_FAILED; }

    void SetUp() override {
        const std::string soundFont = platform::sdl::FindSoundFont(platform::sdl::StandardSoundFonts());
        ASSERT_FALSE(soundFont.empty()) << "no General MIDI SoundFont installed (timgm6mb-soundfont)";
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", kRate);
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = new_fluid_synth(settings);
        ASSERT_NE(synth, nullptr);
        fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
        fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, CloseFile);
        fluid_synth_add_sfloader(synth, loader);  // tried before the standard one
        ASSERT_NE(fluid_synth_sfload(synth, soundFont.c_str(), 1), FLUID_FAILED);
    }
    void TearDown() override {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    // Plays the loaded piece to its end; its loudest sample.
    float PlayToEnd(platform::sdl::MidiRender& r) {
        std::vector<float> block(2 * 1024);
        float peak = 0;
        r.Start();
        for (int b = 0; b < 200; ++b) {
            const bool ended = r.Render(block.data(), 1024);
            for (float v : block) peak = std::max(peak, std::abs(v));
            if (ended) break;
        }
        EXPECT_FALSE(r.Playing()) << "the piece did not end";
        return peak;
    }
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

TEST_F(SampleLoading, EveryInstrumentAPieceSelectsIsReadBeforeItPlays) {
    // Instruments picked at the start and in the middle, after a bank
    // select the SoundFont lacks (FluidSynth falls back to bank 0), on the
    // drum channel, and the piano every channel holds after a reset.
    testutil::MidiTrack t;
    t.Program(0, 0, 48).Note(0, 200, 60, 0, 100);
    t.Program(300, 0, 73).Note(300, 200, 72, 0, 100);
    t.Raw(0, {0xB1, 0, 8}).Program(0, 1, 24).Note(100, 300, 55, 1, 100);
    t.Program(0, 9, 0).Note(0, 100, 36, 9, 110).Note(250, 100, 38, 9, 110);
    t.Note(400, 100, 64, 2, 100);
    t.End(600);
    const std::vector<uint8_t> bytes = testutil::MidiFile({t});
    platform::MidiSequence piece;
    ASSERT_EQ(platform::ParseMidi(bytes.data(), bytes.size(), piece), err::kOk);

    platform::sdl::MidiRender r(synth, kRate);
    const int before = opens;
    r.Load(piece);
    EXPECT_GT(opens, before) << "the piece's samples were read by Load";
    const int loaded = opens;
    EXPECT_GT(PlayToEnd(r), 0.01f) << "the notes sounded";
    EXPECT_EQ(opens, loaded) << "samples were read while rendering, on the audio thread";

    // Played again from its start, and once more after an unload and a
    // load: the reading is all Load's.
    r.Rewind();
    PlayToEnd(r);
    r.Unload();
    r.Load(piece);
    const int reloaded = opens;
    PlayToEnd(r);
    EXPECT_EQ(opens, reloaded) << "samples were read while rendering, on the audio thread";
}

// The headless backend with the real sequencer: its notifications, posted
// as SDL events from the audio thread, join the headless event queue.
class RealMusicBackend : public platform::HeadlessBackend {
public:
    std::unique_ptr<platform::MidiDevice> device = platform::CreateSdlMidiDevice();
    platform::MidiDevice& Midi() override { return *device; }
    bool PollEvent(platform::Event& e) override {
        const uint32_t type = platform::SdlMidiEventType();
        SDL_Event ev;
        while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, type, type) == 1) Push(Notification(ev));
        return HeadlessBackend::PollEvent(e);
    }
    // Blocks in real time for the device's next notification, at most ms;
    // its arrival time on SDL's clock, or nothing.
    std::optional<uint32_t> AwaitNotification(uint32_t ms) {
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, int(ms)) != 1 || ev.type != platform::SdlMidiEventType()) return {};
        const uint32_t at = SDL_GetTicks();
        Push(Notification(ev));
        return at;
    }

private:
    static platform::Event Notification(const SDL_Event& ev) {
        platform::Event e;
        e.kind = platform::Event::Kind::MusicNotify;
        e.window = platform::WindowId(ev.user.code);
        return e;
    }
};

// The program started on that backend from a folder of our own.
class RealMusic : public ::testing::Test {
protected:
    explicit RealMusic(const char* driver = "dummy") : env_("SDL_AUDIODRIVER", driver) {}
    void SetUp() override {
        sys = std::make_unique<RealMusicBackend>();
        platform::SetSys(sys.get());
        platform::App::Initialize();
    }
    void TearDown() override {
        if (started_) {
            Program::ShutDownModules();
            Program::DestroyForms();
        }
        platform::App::Finalize();
        sys.reset();
        platform::SetSys(nullptr);
    }
    void Start() {
        dir.Write("EVENT/start.eve", testutil::ReadFile(platform::ExecutableDir() + "EVENT/start.eve"));
        Program::StartModules();
        Common::AppDir = dir.Path();
        Program::CreateForms();
        started_ = true;
    }

    testutil::ScopedEnv env_;
    std::unique_ptr<RealMusicBackend> sys;
    testutil::TempDir dir;
    bool started_ = false;
};

TEST_F(RealMusic, AShortPieceEndsOnTimeAndStartsAgainFromItsBeginning) {
    dir.Write("music/title.bgm", testutil::ShortPiece(500));
    Start();
    ASSERT_TRUE(sys->Boxes().empty()) << sys->Boxes()[0].text;
    ASSERT_TRUE(Main::MusicAvailable);
    ASSERT_EQ(Main::Player.Length(), 500u);

    // Where the piece stands is looked at every few milliseconds while we
    // wait, so that the end's expected time comes from the latest look.
    uint32_t lookedAt = SDL_GetTicks(), position = Main::Player.Position();
    std::optional<uint32_t> arrived;
    const uint32_t deadline = lookedAt + 3000;
    while (!arrived && int32_t(deadline - SDL_GetTicks()) > 0) {
        arrived = sys->AwaitNotification(5);
        if (!arrived && Main::Player.Mode() == MidiMode::Playing) {
            lookedAt = SDL_GetTicks();
            position = Main::Player.Position();
        }
    }
    ASSERT_TRUE(arrived) << "no notification within 3 s of a 0.5 s piece";
    const int32_t late = int32_t(*arrived - (lookedAt + (500 - position)));
    EXPECT_LE(std::abs(late), 50) << "the notification came " << late << " ms after the piece's end";
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Stopped);
    EXPECT_EQ(Main::Player.Position(), 500u);

    Common::PumpMessages();  // PlayerNotify
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_LT(Main::Player.Position(), 200u) << "started again from its beginning";
}

TEST_F(RealMusic, BadFilesAreRefusedWithTheirReason) {
    platform::MidiDevice& midi = sys->Midi();
    std::filesystem::create_directories(dir.Path() + "folder.bgm");
    std::vector<uint8_t> cut = testutil::ShortPiece(400);
    cut.resize(cut.size() - 3);
    const struct {
        std::string path;
        platform::MidiError code;
    } cases[] = {
        {dir.Write("garbage.bgm", {0x00, 0xFF, 0x10, 'M', 'T'}), err::kNotMidi},
        {dir.Write("cut.bgm", cut), err::kTruncated},
        {dir.Write("none.bgm", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 1, 0xF4}), err::kNoTracks},
        {dir.Path() + "folder.bgm", err::kNotAFile},
        {dir.Path() + "missing.bgm", err::kFileNotFound},
    };
    for (const auto& c : cases) {
        platform::MidiId id = 7;
        EXPECT_EQ(midi.Open("Sequencer", c.path, id), c.code) << c.path;
        EXPECT_EQ(id, 0u);
    }
    platform::MidiId id = 0;
    ASSERT_EQ(midi.Open("sequencer", dir.Write("good.bgm", testutil::ShortPiece(300)), id), err::kOk);
    uint32_t length = 0;
    EXPECT_EQ(midi.Length(id, length), err::kOk);
    EXPECT_EQ(length, 300u);
    EXPECT_EQ(midi.Close(id), err::kOk);
    platform::MidiMode mode;
    EXPECT_EQ(midi.Mode(id, mode), err::kInvalidId);
    EXPECT_EQ(mode, MidiMode::NotReady);
}

TEST_F(RealMusic, DuringAMonthLongRestStopAndCloseNotifyAtOnce) {
    platform::MidiDevice& midi = sys->Midi();
    platform::MidiId id = 0;
    ASSERT_EQ(midi.Open("Sequencer", dir.Write("month.bgm", testutil::MonthOfRest()), id), err::kOk);
    uint32_t ms = 0;
    EXPECT_EQ(midi.Length(id, ms), err::kOk);
    EXPECT_EQ(ms, 2796202656u);
    const std::pair<const char*, std::function<platform::MidiError()>> cuts[] = {
        {"stop", [&] { return midi.Stop(id); }}, {"close", [&] { return midi.Close(id); }}};
    for (const auto& [name, cut] : cuts) {
        ASSERT_EQ(midi.Play(id, 1), err::kOk);
        MidiMode mode;
        EXPECT_EQ(midi.Mode(id, mode), err::kOk);
        EXPECT_EQ(mode, MidiMode::Playing);
        EXPECT_EQ(cut(), err::kOk);
        // Posted by the request itself, before it returns.
        platform::Event e;
        ASSERT_TRUE(sys->PollEvent(e)) << name;
        EXPECT_EQ(e.kind, platform::Event::Kind::MusicNotify) << name;
        EXPECT_FALSE(sys->PollEvent(e)) << name;
    }
}

// Sound outputs SDL has open (playing or paused).
int OpenOutputs() {
    int n = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) n += SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    return n;
}

// Closing sound output waits for SDL's audio thread to drain, a tenth of a
// second on which nothing moves; a change of music, a close and an open,
// must not pay it. Output with no piece to play goes when the program
// waits for the reader, and a piece opened later brings it back.
TEST_F(RealMusic, SoundOutputOutlivesACloseUntilTheProgramWaitsForTheReader) {
    dir.Write("music/title.bgm", testutil::ShortPiece(500));
    dir.Write("music/general.bgm", testutil::ShortPiece(500));
    Start();
    ASSERT_TRUE(Main::MusicAvailable);
    EXPECT_EQ(OpenOutputs(), 1);

    ASSERT_TRUE(Main::ChangeMusic("general.bgm")) << (sys->Boxes().empty() ? "" : sys->Boxes().back().text);
    EXPECT_EQ(OpenOutputs(), 1);
    sys->Push(platform::Event{});
    sys->WaitEvent(-1);
    EXPECT_EQ(OpenOutputs(), 1) << "a piece is open and playing";

    Main::Player.Close();
    EXPECT_EQ(OpenOutputs(), 1) << "let go at once by the close";
    sys->WaitEvent(0);
    EXPECT_EQ(OpenOutputs(), 1) << "let go by a timed wait";
    sys->WaitEvent(-1);
    EXPECT_EQ(OpenOutputs(), 0) << "kept while the program waits for the reader";

    Main::Player.FileName = Common::DataPath("music\\title.bgm");
    Main::Player.Open();
    Main::Player.Play();
    EXPECT_EQ(Main::Player.Error(), 0);
    EXPECT_EQ(OpenOutputs(), 1);
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
}

TEST_F(RealMusic, WithoutASoundFontEveryOpenSaysSo) {
    sys->device = platform::CreateSdlMidiDevice({dir.Path() + "none.sf2", dir.Path()});
    const std::string piece = dir.Write("a.bgm", testutil::ShortPiece(300));
    for (int i = 0; i < 2; ++i) {
        platform::MidiId id = 0;
        EXPECT_EQ(sys->Midi().Open("Sequencer", piece, id), err::kNoSoundFont);
    }
    EXPECT_NE(platform::MidiErrorText(err::kNoSoundFont).find("timgm6mb-soundfont"), std::string::npos);
}

class NoSoundOutput : public RealMusic {
protected:
    NoSoundOutput() : RealMusic("no-such-driver") {}
};

TEST_F(NoSoundOutput, ShowsOneBoxAndStartUpGoesOn) {
    dir.Write("music/title.bgm", testutil::ShortPiece(500));
    Start();
    ASSERT_EQ(sys->Boxes().size(), 1u);
    EXPECT_EQ(sys->Boxes()[0].text,
              platform::MidiErrorText(err::kNoAudioDevice) + "\r" + dir.Path() + "music/title.bgm");
    EXPECT_FALSE(Main::MusicAvailable);
    EXPECT_TRUE(sys->WindowOf(Form1->Handle()).visible);
    EXPECT_TRUE(Main::ChangeMusic("title.bgm"));
    EXPECT_EQ(sys->Boxes().size(), 1u);
}

// The synthesizer as the player makes it, its gain among its settings,
// plays a demo piece at the loudness the pieces were mixed for: a peak of
// -8 to -5 dBFS, as loud as other programs sound, with room to spare below
// full scale. Straight through the renderer, from a fresh synthesizer, so
// that the figure does not move from one run to the next.
TEST(Loudness, ADemoPiecePeaksAsThePiecesWereMixed) {
    const std::string soundFont = platform::sdl::FindSoundFont(platform::sdl::StandardSoundFonts());
    ASSERT_FALSE(soundFont.empty()) << "no General MIDI SoundFont is installed";
    constexpr int kRate = 44100, kBlock = 4096;
    platform::sdl::Synth synth = platform::sdl::MakeSynth(soundFont, kRate);
    ASSERT_TRUE(synth.loaded) << soundFont;
    platform::MidiSequence piece;
    const std::string path = platform::ExecutableDir() + "music/love.bgm";
    ASSERT_EQ(platform::ReadMidiFile(path, piece), err::kOk) << path;
    double peak = 0;
    {
        platform::sdl::MidiRender render(synth.synth, kRate);
        render.Load(piece);
        render.Start();
        // The piece, and two seconds more for its last notes and the reverb.
        std::vector<float> block(2 * kBlock);
        for (int64_t done = 0; done < render.Length() + 2 * kRate; done += kBlock) {
            render.Render(block.data(), kBlock);
            for (float v : block) peak = std::max(peak, double(std::fabs(v)));
        }
        render.Unload();
    }
    platform::sdl::FreeSynth(synth);
    ASSERT_GT(peak, 0) << "silence";
    const double dbfs = 20 * std::log10(peak);
    EXPECT_GE(dbfs, -8.0) << "too quiet";
    EXPECT_LE(dbfs, -5.0) << "too loud";
}

}  // namespace
