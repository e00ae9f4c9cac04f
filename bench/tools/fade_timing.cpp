// kanarie_fade_timing: the real program's fades on the SDL backend, timed
// frame by frame. It lies beside kanarie and its data set and starts the
// program as kanarie does (modules, windows, the title picture), then runs
// fade-out and fade-in pairs through black and white over the title
// picture, and prints when each step began against the ideal schedule of
// one step every 50 ms from the fade's first.
//
//   kanarie_fade_timing [pairs]
//
// A step begins where the fade reads the tick before drawing; the backend
// is wrapped to note the real time of every tick read, and the step starts
// are the reads followed by a change of the game window's canvas. Prints
// "frames", "lateness" and "overshoot" lines (milliseconds) for
// measure_fades.sh, and a "bare lateness" line: the same 50 ms waits in a
// loop that draws nothing, the floor the fades are held against.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cg/cg.h"
#include "cg/fade_tables.h"
#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/program.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct TickRead {
    clock_type::time_point at;
    uint64_t generation;  // of the game window's canvas
};

// Passes everything to the real backend; notes the tick reads.
class Recorder : public platform::Backend {
public:
    explicit Recorder(platform::Backend& real) : real_(real) {}
    bool recording = false;
    std::vector<TickRead> reads;

    uint32_t Ticks() override {
        const uint32_t t = real_.Ticks();
        if (recording) reads.push_back({clock_type::now(), Form1 ? real_.Canvas(Form1->Handle()).Generation() : 0});
        return t;
    }
    void Sleep(uint32_t ms) override { real_.Sleep(ms); }
    bool WaitEvent(int timeoutMs) override { return real_.WaitEvent(timeoutMs); }
    bool PollEvent(platform::Event& e) override { return real_.PollEvent(e); }
    void PostQuit() override { real_.PostQuit(); }
    void PurgeMouse(platform::WindowId w) override { real_.PurgeMouse(w); }
    void Present() override { real_.Present(); }
    void HoldPresents(bool hold) override { real_.HoldPresents(hold); }
    platform::WindowId CreateWindow(const platform::WindowDesc& d) override { return real_.CreateWindow(d); }
    void DestroyWindow(platform::WindowId w) override { real_.DestroyWindow(w); }
    void ShowWindow(platform::WindowId w, bool v) override { real_.ShowWindow(w, v); }
    bool WindowVisible(platform::WindowId w) override { return real_.WindowVisible(w); }
    void RaiseWindow(platform::WindowId w) override { real_.RaiseWindow(w); }
    void MoveWindow(platform::WindowId w, int l, int t) override { real_.MoveWindow(w, l, t); }
    void WindowPosition(platform::WindowId w, int& l, int& t) override { real_.WindowPosition(w, l, t); }
    void ResizeWindow(platform::WindowId w, int wd, int h) override { real_.ResizeWindow(w, wd, h); }
    platform::Surface& Canvas(platform::WindowId w) override { return real_.Canvas(w); }
    // Nobody is there to close a box: say what it said instead.
    void MessageBox(const std::string& t, const std::string&, platform::MessageKind) override {
        std::fprintf(stderr, "message box: %s\n", t.c_str());
    }
    bool Confirm(const std::string& t, const std::string&) override {
        std::fprintf(stderr, "confirmation: %s\n", t.c_str());
        return false;
    }
    platform::DisplayMode CurrentDisplay() override { return real_.CurrentDisplay(); }
    bool EnumDisplayMode(int i, platform::DisplayMode& m) override { return real_.EnumDisplayMode(i, m); }
    bool SetDisplayMode(const platform::DisplayMode& m) override { return real_.SetDisplayMode(m); }
    void LeaveFullScreen() override { real_.LeaveFullScreen(); }
    int MenuBarHeight() override { return real_.MenuBarHeight(); }
    platform::MidiDevice& Midi() override { return real_.Midi(); }

private:
    platform::Backend& real_;
};

double Ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The steps a fade of this surface takes, as the fade counts them.
int StepsOf(const platform::Surface& s, CG::Fade::Toward toward) {
    CG::PixelBlock block;
    if (!CG::GrabPixels(s, block)) return 0;
    const size_t pixels = size_t(s.Width()) * size_t(s.Height());
    if (CG::ScreenDepth == 16)
        return CG::Fade::WordSteps(reinterpret_cast<const uint16_t*>(block.bits.data()), pixels, toward);
    return CG::Fade::ByteSteps(block.bits.data(), pixels * size_t(block.info->bmiHeader.biBitCount / 8), toward);
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100 * double(v.size() - 1) + 0.5))];
}

struct Timeline {
    std::vector<double> lateness, overshoot;
    int frames = 0, expected = 0, fades = 0;
};

// Runs one fade with recording on and adds its step starts to the timeline.
bool Fade(Recorder& rec, Timeline& line, bool (*fade)(platform::Surface&), int expected) {
    rec.reads.clear();
    rec.recording = true;
    const bool ok = fade(Form1->Canvas());
    rec.recording = false;
    std::vector<clock_type::time_point> starts;
    for (size_t i = 0; i + 1 < rec.reads.size(); ++i)
        if (rec.reads[i + 1].generation != rec.reads[i].generation) starts.push_back(rec.reads[i].at);
    for (size_t k = 0; k < starts.size(); ++k) {
        line.lateness.push_back(Ms(starts[k] - starts[0]) - 50.0 * double(k));
        if (k > 0) line.overshoot.push_back(Ms(starts[k] - starts[k - 1]) - 50.0);
    }
    line.frames += int(starts.size());
    line.expected += expected;
    ++line.fades;
    return ok;
}

// The floor: the fades' own loop of 50 ms timed waits (read the tick, wait
// until 50 ms have passed since it) with nothing drawn, as many loops of as
// many steps as the fades took, timed the same way on the same display in
// the same run, between the fades.
Timeline BareWaits(int loops, int steps) {
    Timeline line;
    for (int n = 0; n < loops; ++n) {
        std::vector<clock_type::time_point> starts;
        for (int k = 0; k < steps; ++k) {
            starts.push_back(clock_type::now());
            if (!Common::WaitUntil(Common::TickNow(), 50)) return line;
        }
        for (size_t k = 0; k < starts.size(); ++k) {
            line.lateness.push_back(Ms(starts[k] - starts[0]) - 50.0 * double(k));
            if (k > 0) line.overshoot.push_back(Ms(starts[k] - starts[k - 1]) - 50.0);
        }
        line.frames += int(starts.size());
        ++line.fades;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    std::unique_ptr<platform::Backend> real;
    try {
        real = platform::CreateSdlBackend();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "no display: %s\n", e.what());
        return 1;
    }
    Recorder rec(*real);
    platform::SetSys(&rec);
    Program::StartModules();
    Program::CreateForms();
    // Let the window appear and settle before the first fade.
    Common::WaitMs(1000);

    const std::string title = Common::DataPath("EVENT\\start.eve");
    Timeline line, bare;
    bool ok = true;
    using CG::Fade::Toward;
    // Each pair of fades is followed by as many bare loops of as many
    // steps, so that both meet the same moments of a shared machine: a
    // neighbour's burst that falls on one and not the other moved the p99
    // of either by several milliseconds from run to run.
    for (int p = 0; p < pairs && ok; ++p) {
        const bool black = p % 2 == 0;
        const Toward toward = black ? Toward::Black : Toward::White;
        const int framesBefore = line.frames;
        ok = Fade(rec, line, black ? CG::FadeOutBlack : CG::FadeOutWhite, StepsOf(CG::BackBuffer, toward)) &&
             CG::LoadPicture(title) &&
             Fade(rec, line, black ? CG::FadeInBlack : CG::FadeInWhite, StepsOf(CG::LoadBuffer, toward));
        const Timeline loops = BareWaits(2, std::max(2, (line.frames - framesBefore) / 2));
        bare.lateness.insert(bare.lateness.end(), loops.lateness.begin(), loops.lateness.end());
        bare.frames += loops.frames;
        bare.overshoot.insert(bare.overshoot.end(), loops.overshoot.begin(), loops.overshoot.end());
    }
    std::printf("depth %d\n", CG::ScreenDepth);
    std::printf("frames %d expected %d fades %d%s\n", line.frames, line.expected, line.fades, ok ? "" : " stopped");
    std::printf("lateness p50 %.2f p99 %.2f max %.2f\n", Percentile(line.lateness, 50), Percentile(line.lateness, 99),
                Percentile(line.lateness, 100));
    std::printf("overshoot p50 %.2f p99 %.2f max %.2f\n", Percentile(line.overshoot, 50),
                Percentile(line.overshoot, 99), Percentile(line.overshoot, 100));
    std::printf("bare overshoot p50 %.2f p99 %.2f max %.2f\n", Percentile(bare.overshoot, 50),
                Percentile(bare.overshoot, 99), Percentile(bare.overshoot, 100));
    std::printf("bare lateness p50 %.2f p99 %.2f max %.2f steps %d\n", Percentile(bare.lateness, 50),
                Percentile(bare.lateness, 99), Percentile(bare.lateness, 100), bare.frames);

    Program::ShutDownModules();
    Program::DestroyForms();
    platform::SetSys(nullptr);
    return ok ? 0 : 1;
}
