// Message boxes keep the program alive: while one is up the windows go on
// painting and the music goes on (their handlers run under the default
// error handling), the windows take no mouse, and a quit request (SIGTERM)
// ends the box as Cancel and reaches the program's loop. On the real SDL
// backend with SDL's dummy video and audio drivers, our own box on screen;
// and on the headless backend, which must behave the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "harness.h"
#include "menu/music.h"
#include "midi_samples.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_midi.h"
#include "shell/common.h"
#include "shell/form1.h"

namespace {

using platform::MidiMode;

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushWindowEvent(platform::WindowId w, uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = uint32_t(w);
    e.window.event = what;
    SDL_PushEvent(&e);
}

void PushClick(platform::WindowId w) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = uint32_t(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = e.button.y = 10;
    SDL_PushEvent(&e);
}

// The SDL backend on the dummy drivers, installed as the platform. A box
// that nothing answers is answered with Escape after a few seconds, so a
// fault fails a test instead of hanging it; `answer`, polled from SDL's
// timer thread, may answer earlier by returning the key to press.
class SdlBox : public ::testing::Test {
protected:
    static constexpr uint32_t kGiveUpMs = 4000;

    void SetUp() override {
        Keep("SDL_VIDEODRIVER", "dummy");
        Keep("SDL_AUDIODRIVER", "dummy");
        // The program's own boxes take SIGTERM as SDL gives it to them, as
        // a quit request among the events: SDL's handling of the signal,
        // which the test binary otherwise goes without, is wanted here. A
        // box these tests leave open is answered after kGiveUpMs.
        Keep("SDL_NO_SIGNAL_HANDLERS", "0");
        sys = platform::CreateSdlBackend();
        platform::SetSys(sys.get());
        platform::App::Initialize();
        start = SDL_GetTicks();
        timer = SDL_AddTimer(10, Poll, this);
        ASSERT_NE(timer, 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_RemoveTimer(timer);
        if (programStarted) {
            Program::ShutDownModules();
            Program::DestroyForms();
        }
        platform::App::Finalize();
        sys.reset();
        platform::SetSys(nullptr);
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

    // Milliseconds since `from`, on SDL's clock.
    static uint32_t Since(uint32_t from) { return SDL_GetTicks() - from; }

    // What the windows were sent on their way up is handled and forgotten.
    void Settle() { platform::App::ProcessMessages(); }

    std::unique_ptr<platform::Backend> sys;
    bool programStarted = false;
    std::function<SDL_Keycode()> answer;  // SDLK_UNKNOWN: not yet
    std::atomic<bool> armed{false};       // set after `answer`: it may be called
    std::atomic<uint32_t> start{0};

private:
    void Keep(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name.c_str(), value, 1);
    }
    static Uint32 Poll(Uint32 interval, void* self) {
        auto* t = static_cast<SdlBox*>(self);
        SDL_Keycode key = t->armed && t->answer ? t->answer() : SDLK_UNKNOWN;
        if (key == SDLK_UNKNOWN && Since(t->start) > kGiveUpMs) key = SDLK_ESCAPE;
        if (key == SDLK_UNKNOWN) return interval;
        PushKey(key);
        t->start = SDL_GetTicks();  // the next box gets as long
        t->armed = false;
        return interval;
    }

    SDL_TimerID timer = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The program's title piece, a short one, ends while a box is up: it must
// start again from its beginning then, not when the box is answered. The
// box is answered once the device has posted two ends, which it only does
// if the first one restarted the piece.
TEST_F(SdlBox, APieceThatEndsWhileABoxIsUpStartsAgainAtOnce) {
    testutil::TempDir dir;
    dir.Write("EVENT/start.eve", testutil::ReadFile(platform::ExecutableDir() + "EVENT/start.eve"));
    dir.Write("music/title.bgm", testutil::ShortPiece(300));
    static std::atomic<int> ends;
    ends = 0;
    auto countEnds = [](void*, SDL_Event* e) {
        if (e->type == platform::SdlMidiEventType()) ++ends;
        return 0;
    };
    SDL_AddEventWatch(countEnds, nullptr);
    Program::StartModules();
    Common::AppDir = dir.Path();
    Program::CreateForms();
    programStarted = true;
    ASSERT_TRUE(Main::MusicAvailable) << "no sound device or SoundFont for the dummy audio driver";
    ASSERT_EQ(Main::Player.Mode(), MidiMode::Playing);

    answer = [] { return ends >= 2 ? SDLK_RETURN : SDLK_UNKNOWN; };
    armed = true;
    const uint32_t shown = SDL_GetTicks();
    platform::App::ShowMessage("曲が終わっても箱は開いたまま");
    const uint32_t open = Since(shown);
    SDL_DelEventWatch(countEnds, nullptr);

    EXPECT_GE(ends.load(), 2) << "the piece's end waited for the box (open " << open << " ms)";
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_LT(Main::Player.Position(), 300u);
}

// A window of our own whose handlers count what reaches them.
class Probe : public platform::Form {
public:
    Probe() {
        platform::WindowDesc desc;
        desc.title = "probe";
        desc.width = 64;
        desc.height = 48;
        CreateHandle(desc);
    }
    ~Probe() override { DestroyHandle(); }
    void FormPaint() override {
        ++paints;
        if (onPaint) onPaint();
    }
    void FormMouseDown(platform::MouseButton, int, int) override { ++clicks; }
    int paints = 0, clicks = 0;
    std::function<void()> onPaint;
};

// Paint requests reach the window's handler while a box is up, each under
// the default error handling: a paint that fails shows its own error box
// and leaves the first box up. A click on the window is not the program's,
// during the box or after it.
TEST_F(SdlBox, WindowsPaintDuringABoxUnderTheDefaultErrorHandlingAndTakeNoClicks) {
    Probe probe;
    Settle();
    probe.paints = 0;
    bool failed = false;
    probe.onPaint = [&] {
        if (!failed) {
            failed = true;
            throw platform::Error("the paint failed");
        }
    };
    // Queued before the box, read by its loop in this order: the failing
    // paint's error box takes the first Return; the second paint goes
    // through; Escape answers the first box.
    PushClick(probe.Handle());
    PushWindowEvent(probe.Handle(), SDL_WINDOWEVENT_EXPOSED);
    PushKey(SDLK_RETURN);
    PushWindowEvent(probe.Handle(), SDL_WINDOWEVENT_EXPOSED);
    PushKey(SDLK_ESCAPE);
    testing::internal::CaptureStderr();
    const bool ok = sys->Confirm("描き直しても箱は開いたまま", platform::App::Title);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(ok) << "the first box took the error box's Return";
    EXPECT_EQ(probe.paints, 2);
    EXPECT_NE(said.find("the paint failed"), std::string::npos) << said;
    platform::App::ProcessMessages();
    EXPECT_EQ(probe.clicks, 0);
    EXPECT_FALSE(platform::App::QuitRequested());
}

// SIGTERM while a box is up ends it at once as Cancel; a box asked for
// after that ends at once too; the quit request then reaches the loop.
TEST_F(SdlBox, SigtermEndsTheBoxesAndReachesTheLoop) {
    Probe probe;
    Settle();
    probe.paints = 0;
    probe.onPaint = [] { std::raise(SIGTERM); };  // while the box is up
    PushWindowEvent(probe.Handle(), SDL_WINDOWEVENT_EXPOSED);
    uint32_t asked = SDL_GetTicks();
    EXPECT_FALSE(sys->Confirm("終了してよいですか？", platform::App::Title));
    EXPECT_LT(Since(asked), 1000u) << "the box waited for an answer";
    EXPECT_EQ(probe.paints, 1);

    asked = SDL_GetTicks();
    sys->MessageBox("もう一つ", platform::App::Title, platform::MessageKind::Information);
    EXPECT_LT(Since(asked), 1000u) << "a box after the quit waited for an answer";
    EXPECT_FALSE(platform::App::QuitRequested());
    platform::App::ProcessMessages();
    EXPECT_TRUE(platform::App::QuitRequested());
}

// The headless backend's boxes: the same rules on the virtual clock.
class HeadlessBox : public testutil::Headless {
protected:
    void TearDown() override {
        Program::ShutDownModules();
        Program::DestroyForms();
        Headless::TearDown();
    }
    void Start() {
        dir.Write("EVENT/start.eve", testutil::ReadFile(platform::ExecutableDir() + "EVENT/start.eve"));
        dir.Write("music/title.bgm", testutil::ShortPiece(400));
        Program::StartModules();
        Common::AppDir = dir.Path();
        Program::CreateForms();
        t0 = Common::TickNow();
    }
    // The plays the device was asked for, in ms since the start.
    std::vector<uint32_t> Plays() {
        std::vector<uint32_t> at;
        for (const auto& r : sys.MidiFake().Requests())
            if (r.op == "play") at.push_back(r.at - t0);
        return at;
    }
    testutil::TempDir dir;
    uint32_t t0 = 0;
};

TEST_F(HeadlessBox, MusicGoesOnClicksAreDroppedAndTheQuitEndsTheBox) {
    Start();
    sys.SetBoxTime(1000);
    sys.OnBox([&](const platform::HeadlessBackend::Box&) { sys.Push(testutil::Click(Form1->Handle())); });
    platform::App::ShowMessage("箱");
    EXPECT_EQ(Common::TickNow() - t0, 1000u);
    EXPECT_EQ(Plays(), (std::vector<uint32_t>{0, 400, 800})) << "the piece restarted at its ends";
    EXPECT_EQ(sys.Pending(), 0u) << "the click during the box was kept";

    // The quit request: the box ends as Cancel whatever the script says,
    // and so does the next one; the program's loop still gets the quit.
    sys.AnswerConfirm(true);
    sys.OnBox([&](const platform::HeadlessBackend::Box&) { platform::App::Terminate(); });
    EXPECT_FALSE(sys.Confirm("終了してよいですか？", platform::App::Title));
    EXPECT_EQ(Common::TickNow() - t0, 1000u);
    EXPECT_FALSE(sys.Confirm("終了してよいですか？", platform::App::Title));
    platform::App::ProcessMessages();
    EXPECT_TRUE(platform::App::QuitRequested());
}

}  // namespace
