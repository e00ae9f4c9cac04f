#include "platform/headless/fake_midi.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>

#include "platform/headless/headless_backend.h"
#include "platform/smf.h"

namespace platform {

using namespace midierr;

MidiError FakeMidi::Record(const std::string& op, MidiError result, const std::string& path) {
    requests_.push_back({op, path, sys_.Ticks(), result});
    return result;
}

void FakeMidi::Notify() {
    Event e;
    e.kind = Event::Kind::MusicNotify;
    e.window = notify_;
    sys_.Push(e);
}

void FakeMidi::Catch() {
    if (playing_ && sys_.Ticks() - startedAt_ >= length_ - startedFrom_) {
        playing_ = false;
        position_ = length_;
        // A scheduled notification is due and stays scheduled; one too far
        // ahead to schedule is posted now that its time has come.
        if (owes_ && !scheduled_) Notify();
        owes_ = false;
    }
}

void FakeMidi::Interrupt() {
    Catch();
    if (!playing_) return;
    position_ = startedFrom_ + (sys_.Ticks() - startedAt_);
    playing_ = false;
    if (owes_) {
        if (scheduled_) sys_.Unschedule(pendingEnd_);
        Notify();
        owes_ = false;
    }
}

MidiError FakeMidi::Open(const std::string& deviceType, const std::string& path, MidiId& id) {
    id = 0;
    if (strcasecmp(deviceType.c_str(), "Sequencer") != 0) return Record("open", kUnknownDeviceType, path);
    if (failOpens_ != 0) return Record("open", failOpens_, path);
    MidiSequence piece;
    if (MidiError e = ReadMidiFile(path, piece)) return Record("open", e, path);
    if (open_ != 0) Close(open_);
    open_ = id = ++lastId_;
    // Milliseconds stop at their largest value, as the real device's do.
    length_ = uint32_t(std::clamp<int64_t>((piece.lengthUs + 500) / 1000, 1, UINT32_MAX));
    position_ = 0;
    playing_ = false;
    return Record("open", kOk, path);
}

MidiError FakeMidi::Close(MidiId id) {
    if (!Valid(id)) return Record("close", kInvalidId);
    Interrupt();
    open_ = 0;
    return Record("close", kOk);
}

MidiError FakeMidi::Play(MidiId id, WindowId notify) {
    if (!Valid(id)) return Record("play", kInvalidId);
    Interrupt();  // a play still running is superseded
    playing_ = true;
    startedAt_ = sys_.Ticks();
    startedFrom_ = position_;
    notify_ = notify;
    owes_ = true;
    // The virtual clock's script holds times up to 2^31 ms (24 days) ahead;
    // a later end would read as one already past and come at once.
    const uint32_t left = length_ - position_;
    scheduled_ = left <= uint32_t(INT32_MAX);
    if (scheduled_) {
        Event e;
        e.kind = Event::Kind::MusicNotify;
        e.window = notify;
        pendingEnd_ = sys_.Enqueue(startedAt_ + left, e, true);
    }
    return Record("play", kOk);
}

MidiError FakeMidi::Stop(MidiId id) {
    if (!Valid(id)) return Record("stop", kInvalidId);
    Interrupt();
    return Record("stop", kOk);
}

MidiError FakeMidi::SeekToStart(MidiId id) {
    if (!Valid(id)) return Record("seek", kInvalidId);
    Interrupt();
    position_ = 0;
    return Record("seek", kOk);
}

MidiError FakeMidi::Mode(MidiId id, MidiMode& mode) {
    mode = MidiMode::NotReady;
    if (!Valid(id)) return kInvalidId;
    Catch();
    mode = playing_ ? MidiMode::Playing : MidiMode::Stopped;
    return kOk;
}

MidiError FakeMidi::Position(MidiId id, uint32_t& ms) {
    ms = 0;
    if (!Valid(id)) return kInvalidId;
    Catch();
    ms = playing_ ? startedFrom_ + (sys_.Ticks() - startedAt_) : position_;
    return kOk;
}

MidiError FakeMidi::Length(MidiId id, uint32_t& ms) {
    ms = 0;
    if (!Valid(id)) return kInvalidId;
    ms = length_;
    return kOk;
}

}  // namespace platform
