// The program asks for its text face and its SoundFont before the backend
// exists; helper threads look them up once the title has been presented,
// and the music opens after the title. Whatever the order they finish in,
// both must arrive: the title music plays and the text window's face
// measures its characters. So must the title's half-brightness copy, which
// is made once the title is on screen. And work asked for ahead is let go
// of as the program ends, begun or not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "cg/cg.h"
#include "harness.h"
#include "menu/music.h"
#include "platform/ahead.h"
#include "platform/app.h"
#include "platform/font.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_midi.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "text/text.h"
#include "transition_probe.h"

namespace {

TEST(StartUpAhead, TheFaceAndTheMusicMadeAheadArriveAfterTheTitleIsShown) {
    // Start-up waits for both on the main thread: work ahead that never
    // began would hold it, and this test, for ever.
    testutil::Deadline deadline(30, "the text face and the synthesizer made ahead");
    testutil::ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    Text::PrefetchTextFont();
    platform::PrepareSdlMidi();
    auto sys = platform::CreateSdlBackend();
    platform::SetSys(sys.get());
    platform::App::Initialize();
    Program::StartModules();
    Program::CreateForms();

    EXPECT_TRUE(platform::Sys().WindowVisible(Form1->Handle()));
    EXPECT_TRUE(Main::MusicAvailable) << "no sound device or SoundFont for the dummy audio driver";
    EXPECT_EQ(Main::Player.Mode(), platform::MidiMode::Playing);
    // Two full-width characters, 24 pixels each in the bold face.
    EXPECT_GE(platform::MeasureWidth(Text::TextLayer.font, "かな"), 48);
    // The title, not a blank scene, and its copy under the text window.
    EXPECT_NE(CG::BackBuffer.ColorAt(320, 240), CG::BackBuffer.ColorAt(0, 0));
    EXPECT_EQ(CG::DimBuffer.Width(), 640);
    EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer));

    Program::ShutDownModules();
    Program::DestroyForms();
    platform::App::Finalize();
    platform::DiscardSdlMidiAhead();
    sys.reset();
    platform::SetSys(nullptr);
}

// What work asked for ahead holds (a synthesizer, a lookup's state) is let
// go when the program ends: work never begun is dropped unrun, and its
// result answers at once that it never came; work begun is waited for.
// Each in a process of its own, where nothing has released work ahead yet:
// once released in a process it stays released.
TEST(AheadWork, FinishLetsGoOfWorkNeverBegunAndWaitsForWorkBegun) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::_Exit(1);
    };
    EXPECT_EXIT(
        {
            if (platform::AheadWorkReleased()) fail("released before the test");
            auto held = std::make_shared<int>(0);
            platform::ahead::Add([held] { ++*held; });
            std::future<int> result = platform::DoAhead<int>([] { return 1; });
            platform::FinishAheadWork();
            if (held.use_count() != 1) fail("work never begun still holds what it was given");
            if (*held != 0) fail("work never begun ran");
            if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                fail("the result of work dropped would be waited for for ever");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            auto held = std::make_shared<int>(0);
            platform::ReleaseAheadWork();
            platform::ahead::Add([held] { ++*held; });
            platform::FinishAheadWork();
            if (*held != 1) fail("work begun was not waited for");
            if (held.use_count() != 1) fail("work begun still holds what it was given");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
