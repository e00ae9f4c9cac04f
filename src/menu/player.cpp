#include "menu/player.h"

#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "platform/error.h"
#include "shell/form1.h"

namespace {
platform::MidiDevice& Device() { return platform::Sys().Midi(); }
}  // namespace

void MediaPlayer::Open() {
    Close();
    error_ = Device().Open(DeviceType, FileName, id_);
    if (error_ != 0) {
        id_ = 0;
        throw platform::Error(ErrorMessage());
    }
}

void MediaPlayer::Close() {
    if (id_ == 0) return;
    error_ = Device().Close(id_);
    id_ = 0;
}

void MediaPlayer::RequireOpen() const {
    if (id_ == 0) throw platform::Error("No MIDI device is open.");
}

void MediaPlayer::Play() {
    RequireOpen();
    // A piece that has played to its end would end again at once.
    if (Position() == Length()) Rewind();
    error_ = Device().Play(id_, NotifyWindow);
}

void MediaPlayer::Stop() {
    RequireOpen();
    error_ = Device().Stop(id_);
}

void MediaPlayer::Rewind() {
    RequireOpen();
    Device().SeekToStart(id_);
}

platform::MidiMode MediaPlayer::Mode() {
    platform::MidiMode mode;
    error_ = Device().Mode(id_, mode);
    return mode;
}

uint32_t MediaPlayer::Position() {
    uint32_t ms;
    error_ = Device().Position(id_, ms);
    return ms;
}

uint32_t MediaPlayer::Length() {
    uint32_t ms;
    error_ = Device().Length(id_, ms);
    return ms;
}

std::string MediaPlayer::ErrorMessage() const {
    std::string text = Device().ErrorText(error_);
    if (text.empty()) text = "Unknown music device error " + std::to_string(error_) + ".";
    return NamingFile(text, FileName);
}

std::string NamingFile(const std::string& words, const std::string& path) {
    return path.empty() ? words : words + "\r" + path;
}

namespace Main {

void PlayerNotify() {
    // Whatever the notification says: a piece that stands stopped has
    // ended (a stop from the menu checks BGM OFF first), while one that
    // plays was started after the play that notifies here.
    if (Player.Mode() == platform::MidiMode::Stopped && !SysMenu::BGMOFFChecked) Player.Play();
}

}  // namespace Main

void TForm1::MusicNotify() { Main::PlayerNotify(); }
