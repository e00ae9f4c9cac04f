// The program looks its text face up and loads its SoundFont on helper
// threads before the backend exists, and shows the title before it opens
// the music. Whatever the order they finish in, both must arrive: the
// title music plays and the text window's face measures its characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "menu/music.h"
#include "platform/app.h"
#include "platform/font.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_midi.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "text/text.h"

namespace {

class Env {
public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~Env() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

TEST(StartUpAhead, TheFaceAndTheMusicMadeAheadArriveAfterTheTitleIsShown) {
    Env video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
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

    Program::ShutDownModules();
    Program::DestroyForms();
    platform::App::Finalize();
    platform::DiscardSdlMidiAhead();
    sys.reset();
    platform::SetSys(nullptr);
}

}  // namespace
