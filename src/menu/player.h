#pragma once
// The music player component: one piece at a time on the backend's MIDI
// sequencer, opened by device type and file name, reporting the end of
// each play to its window. Every request keeps the device's answer as the
// error code of the player's last request.
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/midi.h"

namespace Main {
// The player's notification (the main window's MusicNotify): a piece that
// has ended starts again.
void PlayerNotify();
}  // namespace Main

class MediaPlayer {
public:
    // Settings, read by Open and Play.
    std::string DeviceType = "Sequencer";
    std::string FileName;                             // the full path of the piece
    platform::WindowId NotifyWindow = platform::kNoWindow;  // where a play's end is reported

    // Closes any open piece first. On failure Error() is non-zero and a
    // platform::Error carrying ErrorMessage() is raised.
    void Open();
    void Close();  // nothing when no piece is open
    // Returns at once; the piece plays on from where it stands, or from its
    // start when it stands at its end. Play, Stop and Rewind raise the
    // player's missing-device error when no piece is open.
    void Play();
    void Stop();
    void Rewind();  // its answer is not kept as the error code
    platform::MidiMode Mode();
    uint32_t Position();  // milliseconds
    uint32_t Length();

    bool IsOpen() const { return id_ != 0; }
    platform::MidiError Error() const { return error_; }
    // The device's words for Error(), or the player's own when it has none,
    // naming FileName as NamingFile does.
    std::string ErrorMessage() const;

private:
    void RequireOpen() const;

    platform::MidiId id_ = 0;
    platform::MidiError error_ = 0;
};

// Every music message about a file names it, so that the reader (and the
// copy of each message on stderr) can tell which file: the words, then
// the path as it was opened on a line of its own.
std::string NamingFile(const std::string& words, const std::string& path);
