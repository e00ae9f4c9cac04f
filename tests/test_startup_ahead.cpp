// The program asks for its text face and its SoundFont before the backend
// exists; helper threads look them up once the title has been presented,
// and the music opens after the title. Whatever the order they finish in,
// both must arrive: the title music plays and the text window's face
// measures its characters. So must the title's half-brightness copy, which
// is made once the title is on screen.
#include <gtest/gtest.h>

#include "cg/cg.h"
#include "harness.h"
#include "menu/music.h"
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

}  // namespace
