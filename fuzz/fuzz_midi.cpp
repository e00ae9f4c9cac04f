// libFuzzer target: arbitrary bytes through the MIDI reader. It either
// answers kOk with a sequence the sequencer can play as it stands, or one
// of the reader's refusals with an empty sequence; anything else aborts,
// and so does any crash, leak or undefined behaviour the sanitizers see.
#include <cstdint>
#include <cstdlib>

#include "platform/smf.h"

namespace {

using namespace platform::midierr;

bool IsRefusal(platform::MidiError e) {
    switch (e) {
        case kNotMidi:
        case kTruncated:
        case kNoTracks:
        case kUnsupportedFormat:
        case kCorrupt:
        case kEmpty:
        case kTooLong: return !platform::MidiErrorText(e).empty();
        default: return false;
    }
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::MidiSequence seq;
    const platform::MidiError e = platform::ParseMidi(data, size, seq);
    if (e != kOk) {
        Check(IsRefusal(e));
        Check(seq.events.empty() && seq.sysex.empty() && seq.lengthUs == 0);
        return 0;
    }
    Check(seq.lengthUs > 0 && seq.lengthUs <= platform::kMaxMidiLengthUs);
    // Memory in step with the input: every event takes at least two bytes
    // of it (a delta and a data byte under running status), every
    // system-exclusive byte one.
    Check(seq.events.size() <= size / 2 && seq.sysex.size() <= size);
    int64_t last = 0;  // also rules out a time before the start
    for (const platform::MidiEvent& ev : seq.events) {
        Check(ev.us >= last && ev.us <= seq.lengthUs);
        last = ev.us;
        if (ev.status == 0xF0) {
            Check(uint64_t(ev.sysexAt) + ev.sysexLength <= seq.sysex.size());
        } else {
            Check(ev.status >= 0x80 && ev.status <= 0xEF && ((ev.data1 | ev.data2) & 0x80) == 0);
            Check(ev.sysexAt == 0 && ev.sysexLength == 0);
        }
    }
    return 0;
}
