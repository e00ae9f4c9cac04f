#pragma once
// The headless backend's MIDI sequencer: it reads pieces as the real one
// does (so bad files fail the same way and every piece has its true
// length), plays them silently on the virtual clock, records every request
// for tests to read, and posts the end of a play as a MusicNotify event at
// the virtual time the piece ends (an end more than 24 days ahead, past
// what the clock's script can hold, is posted when a request finds the
// play over). Like the real device it holds one piece at a time, and a
// stop, close, rewind or new play of a play that still waits to notify
// posts that notification at once.
#include <string>
#include <vector>

#include "platform/midi.h"

namespace platform {

class HeadlessBackend;

class FakeMidi : public MidiDevice {
public:
    struct Request {
        std::string op;    // "open", "close", "play", "stop", "seek"
        std::string path;  // open's file
        uint32_t at = 0;   // virtual time
        MidiError result = 0;
    };

    explicit FakeMidi(HeadlessBackend& sys) : sys_(sys) {}

    const std::vector<Request>& Requests() const { return requests_; }
    // Every later open fails with `code` (e.g. no audio device); 0 undoes.
    void FailOpens(MidiError code) { failOpens_ = code; }

    MidiError Open(const std::string& deviceType, const std::string& path, MidiId& id) override;
    MidiError Close(MidiId id) override;
    MidiError Play(MidiId id, WindowId notify) override;
    MidiError Stop(MidiId id) override;
    MidiError SeekToStart(MidiId id) override;
    MidiError Mode(MidiId id, MidiMode& mode) override;
    MidiError Position(MidiId id, uint32_t& ms) override;
    MidiError Length(MidiId id, uint32_t& ms) override;

private:
    MidiError Record(const std::string& op, MidiError result, const std::string& path = {});
    bool Valid(MidiId id) const { return id != 0 && id == open_; }
    // Brings the piece up to the virtual clock: a play whose end has come
    // is over.
    void Catch();
    // Ends the play now, posting its notification if it still owes one.
    void Interrupt();
    void Notify();  // posts MusicNotify to notify_ now

    HeadlessBackend& sys_;
    std::vector<Request> requests_;
    MidiError failOpens_ = 0;
    MidiId open_ = 0, lastId_ = 0;
    uint32_t length_ = 0, position_ = 0;
    bool playing_ = false;
    uint32_t startedAt_ = 0, startedFrom_ = 0;
    WindowId notify_ = kNoWindow;
    uint64_t pendingEnd_ = 0;  // the scheduled notification, while it owes one
    bool scheduled_ = false;   // false: the end is too far ahead to schedule
    bool owes_ = false;
};

}  // namespace platform
