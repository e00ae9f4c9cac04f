// The music device: what opening the first piece adds to start-up (sound
// output, synthesizer, SoundFont and the piece), the memory that stays
// resident after it, and the CPU the synthesizer takes while a piece plays.
// SDL's dummy audio driver stands in for a sound card: it calls the
// synthesizer in real time as a card would, so the work is the same and
// only nothing is heard.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "../tests/midi_samples.h"
#include "platform/midi.h"
#include "platform/sdl/sdl_midi.h"
#include "platform/sdl/soundfont.h"
#include "sampling.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kPieces[] = {"title.bgm", "general.bgm", "love.bgm"};

std::filesystem::path MusicDir() {
    if (const char* p = std::getenv("KANARIE_BENCH_MUSIC"); p && *p) return p;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path().parent_path() / "bin" / "music";
}

// A stand-in when the data set has no music: 16 s of four voices, chords,
// melody, bass and drums, about as busy as a piece of background music.
std::string GeneratedPiece() {
    testutil::MidiTrack t;
    t.Program(0, 0, 0).Program(0, 1, 48).Program(0, 2, 33);
    for (uint32_t beat = 0; beat < 32; ++beat) {
        const uint32_t at = beat * 500;
        const uint8_t root = uint8_t(48 + (beat / 4 % 4) * 2);
        for (uint8_t k : {0, 4, 7}) t.Note(at, 480, uint8_t(root + 12 + k), 1, 70);
        t.Note(at, 240, uint8_t(root + 24), 0, 90).Note(at + 250, 240, uint8_t(root + 28), 0, 80);
        t.Note(at, 480, uint8_t(root - 12), 2, 90);
        t.Note(at, 100, 36, 9, 100).Note(at + 250, 100, 42, 9, 70);
    }
    t.End(16000);
    const std::string path = (std::filesystem::temp_directory_path() / "kanarie-bench-piece.mid").string();
    const std::vector<uint8_t> bytes = testutil::MidiFile({t});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The piece to play for index i, and a label saying which it was.
bool PieceFor(int i, std::string& path, std::string& label) {
    path = (MusicDir() / kPieces[i]).string();
    label = kPieces[i];
    if (std::filesystem::is_regular_file(path)) return true;
    if (i != 0) return false;
    path = GeneratedPiece();
    label = "generated test piece (no " + std::string(kPieces[0]) + " built)";
    return true;
}

std::vector<std::string> SoundFonts() {
    if (const char* p = std::getenv("KANARIE_BENCH_SOUNDFONT"); p && *p) return {p};
    return platform::sdl::StandardSoundFonts();
}

double CpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void UseDummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// Each round makes a new device and opens the title piece: everything the
// program's start-up pays for music. The first round's growth in resident
// memory is what stays while the piece is open.
void BM_MidiStartUp(benchmark::State& state) {
    UseDummyAudio();
    std::string path, label;
    PieceFor(0, path, label);
    bench::Series wall, cpu;
    double grew = -1;
    for (auto _ : state) {
        auto device = platform::CreateSdlMidiDevice(SoundFonts());
        const double rss0 = ResidentMiB(), cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        platform::MidiId id = 0;
        const platform::MidiError e = device->Open("Sequencer", path, id);
        const auto t1 = Clock::now();
        if (e != 0) {
            state.SkipWithError(platform::MidiErrorText(e).c_str());
            return;
        }
        cpu.ms.push_back((CpuSeconds() - cpu0) * 1000);
        if (grew < 0) grew = ResidentMiB() - rss0;
        wall.Add(t1 - t0);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["wall_med_ms"] = wall.Median();
    state.counters["wall_min_ms"] = wall.Min();
    state.counters["cpu_med_ms"] = cpu.Median();
    state.counters["rss_mib"] = grew;
    state.SetLabel(platform::sdl::FindSoundFont(SoundFonts()));
}
BENCHMARK(BM_MidiStartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// One piece playing for a while: the process's CPU time over the wall
// time, the program's thread only waiting meanwhile.
void BM_MidiPlaying(benchmark::State& state) {
    UseDummyAudio();
    std::string path, label;
    if (!PieceFor(int(state.range(0)), path, label)) {
        state.SkipWithError(("no " + path).c_str());
        return;
    }
    auto device = platform::CreateSdlMidiDevice(SoundFonts());
    platform::MidiId id = 0;
    if (platform::MidiError e = device->Open("Sequencer", path, id)) {
        state.SkipWithError(platform::MidiErrorText(e).c_str());
        return;
    }
    uint32_t lengthMs = 0;
    device->Length(id, lengthMs);
    const auto span = std::chrono::milliseconds(std::min<uint32_t>(8000, lengthMs));
    double share = 0;
    for (auto _ : state) {
        device->SeekToStart(id);
        device->Play(id, platform::kNoWindow);
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(span);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        share = 100 * (CpuSeconds() - cpu0) / seconds;
        device->Stop(id);
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_percent"] = share;
    state.counters["seconds"] = double(span.count()) / 1000;
    state.SetLabel(label);
}
BENCHMARK(BM_MidiPlaying)->DenseRange(0, 2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
