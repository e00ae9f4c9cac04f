// Reading standard MIDI files: how long a piece lasts and when each event
// sounds, across tempo changes, tracks and time divisions; and the files a
// sequencer must refuse, each with its own reason.
#include <sys/stat.h>

#include <filesystem>

#include "harness.h"
#include "midi_samples.h"
#include "platform/smf.h"

namespace {

using platform::MidiSequence;
using testutil::MidiFile;
using testutil::MidiTrack;
namespace err = platform::midierr;

MidiSequence Parse(const std::vector<uint8_t>& bytes, platform::MidiError expected = err::kOk) {
    MidiSequence seq;
    EXPECT_EQ(platform::ParseMidi(bytes.data(), bytes.size(), seq), expected);
    return seq;
}

// The time of the first event with this status and first data byte.
int64_t TimeOf(const MidiSequence& seq, uint8_t status, uint8_t data1) {
    for (const auto& e : seq.events)
        if (e.status == status && e.data1 == data1) return e.us;
    return -1;
}

TEST(MidiTiming, TempoChangesApplyToEveryTrackFromTheirTick) {
    // 480 ticks to the quarter: the first quarter at 0.5 s, the second at
    // 0.25 s after the tempo doubles; the second track's note at tick 720
    // lies in the faster part.
    MidiTrack conductor;
    conductor.Tempo(0, 500000).Tempo(480, 250000).End(960);
    MidiTrack melody;
    melody.Note(240, 10, 60).Note(720, 240, 62);
    MidiSequence seq = Parse(MidiFile({conductor, melody}, 480));
    EXPECT_EQ(seq.lengthUs, 750000);
    EXPECT_EQ(TimeOf(seq, 0x90, 60), 250000);
    EXPECT_EQ(TimeOf(seq, 0x90, 62), 500000 + 125000);
}

TEST(MidiTiming, TheLongestTrackSetsTheLength) {
    MidiTrack a, b;
    a.Note(0, 100, 60).End(300);
    b.Note(200, 400, 64);  // no end-of-track event: it ends with its last note
    EXPECT_EQ(Parse(MidiFile({a, b})).lengthUs, 600000);
    EXPECT_EQ(Parse(MidiFile({b, a})).lengthUs, 600000);
}

TEST(MidiTiming, ASmpteDivisionFixesTheTickWhateverTheTempo) {
    // 25 frames of 40 ticks a second: one tick is one millisecond.
    MidiTrack t;
    t.Tempo(0, 250000).Note(500, 500, 60).End(1000);
    const uint16_t division = uint16_t(uint8_t(-25)) << 8 | 40;
    MidiSequence seq = Parse(MidiFile({t}, division));
    EXPECT_EQ(seq.lengthUs, 1000000);
    EXPECT_EQ(TimeOf(seq, 0x90, 60), 500000);
}

TEST(MidiTiming, EventsOfOneTickKeepTheirOrderAcrossTracks) {
    MidiTrack a, b;
    a.Raw(100, {0xB0, 7, 10});
    b.Raw(100, {0xB0, 7, 20}).Raw(50, {0xB0, 7, 30});
    MidiSequence seq = Parse(MidiFile({a, b}));
    ASSERT_EQ(seq.events.size(), 3u);
    EXPECT_EQ(seq.events[0].data2, 30);
    EXPECT_EQ(seq.events[1].data2, 10);  // track order wins at one tick
    EXPECT_EQ(seq.events[2].data2, 20);
}

TEST(MidiTiming, RunningStatusAndSystemExclusiveMessages) {
    // Hand-written track: note on, a second note on by running status, a
    // GM-reset message, then the end.
    std::vector<uint8_t> body = {0x00, 0x90, 60, 100, 0x10, 64, 100, 0x00, 0xF0, 0x05, 0x7E, 0x7F,
                                 0x09, 0x01, 0xF7, 0x20, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> file = MidiFile({}, 500);
    file[11] = 1;  // one track
    const uint8_t head[] = {'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(body.size())};
    file.insert(file.end(), head, head + 8);
    file.insert(file.end(), body.begin(), body.end());
    MidiSequence seq = Parse(file);
    ASSERT_EQ(seq.events.size(), 3u);
    EXPECT_EQ(seq.events[1].status, 0x90);
    EXPECT_EQ(seq.events[1].data1, 64);
    EXPECT_EQ(seq.events[1].us, 16000);
    EXPECT_EQ(seq.events[2].status, 0xF0);
    EXPECT_EQ(std::vector<uint8_t>(seq.sysex.begin() + seq.events[2].sysexAt,
                                   seq.sysex.begin() + seq.events[2].sysexAt + seq.events[2].sysexLength),
              (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
    EXPECT_EQ(seq.lengthUs, 48000);
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    platform::MidiError code;
};

std::vector<uint8_t> WithTrack(std::vector<uint8_t> body, uint16_t tracks = 1) {
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, uint8_t(tracks), 1, 0xF4,
                                 'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(body.size())};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> v, size_t at, uint8_t b) {
    v[at] = b;
    return v;
}

std::vector<BadCase> BadCases() {
    const std::vector<uint8_t> good = testutil::ShortPiece(400);
    return {
        {"Empty", {}, err::kNotMidi},
        {"Text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, err::kNotMidi},
        {"HeaderCut", Cut(good, 11), err::kTruncated},
        {"TrackCut", Cut(good, good.size() - 5), err::kTruncated},
        {"FewerTracksThanTheHeaderSays", Patched(good, 11, 2), err::kTruncated},
        {"ZeroTracks", Patched(Cut(good, 14), 11, 0), err::kNoTracks},
        {"FormatTwo", Patched(good, 9, 2), err::kUnsupportedFormat},
        {"ZeroDivision", Patched(Patched(good, 12, 0), 13, 0), err::kUnsupportedFormat},
        {"DataWithoutStatus", WithTrack({0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}), err::kCorrupt},
        {"RealTimeByteInATrack", WithTrack({0x00, 0xF8, 0x00, 0xFF, 0x2F, 0x00}), err::kCorrupt},
        {"DataByteWithTopBitSet", WithTrack({0x00, 0x90, 0x3C, 0xC0, 0x00, 0xFF, 0x2F, 0x00}), err::kCorrupt},
        {"FiveByteDelta", WithTrack({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40}), err::kCorrupt},
        {"EventCutAtTheChunkEnd", WithTrack({0x00, 0x90, 0x3C}), err::kTruncated},
        {"MetaLengthPastTheChunk", WithTrack({0x00, 0xFF, 0x01, 0x10, 'a'}), err::kTruncated},
        {"NothingToPlay", WithTrack({0x00, 0xFF, 0x2F, 0x00}), err::kEmpty},
        {"LastsLongerThanADay", WithTrack({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}), err::kCorrupt},
    };
}

class BadMidi : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMidi, IsRefusedWithItsReason) {
    Parse(GetParam().bytes, GetParam().code);
    EXPECT_FALSE(platform::MidiErrorText(GetParam().code).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadMidi, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFiles, AreFoundInAnyLetterCaseAndRefusedWhenNoFile) {
    testutil::TempDir dir;
    dir.Write("music/title.bgm", testutil::ShortPiece(400));
    std::filesystem::create_directories(dir.Path() + "music/folder.bgm");
    // Larger than any piece: refused without being read (a sparse file).
    const std::string huge = dir.Write("music/huge.bgm", {'M', 'T', 'h', 'd'});
    std::filesystem::resize_file(huge, platform::kMaxMidiFileBytes + 1);

    struct Case {
        const char* path;
        platform::MidiError code;
    } cases[] = {
        {"MUSIC/Title.BGM", err::kOk},
        {"music/none.bgm", err::kFileNotFound},
        {"music/folder.bgm", err::kNotAFile},
        {"music/huge.bgm", err::kTooLarge},
    };
    for (const Case& c : cases) {
        MidiSequence seq;
        EXPECT_EQ(platform::ReadMidiFile(dir.Path() + c.path, seq), c.code) << c.path;
    }
    MidiSequence seq;
    ASSERT_EQ(platform::ReadMidiFile(dir.Path() + "music/title.bgm", seq), err::kOk);
    EXPECT_EQ(seq.lengthUs, 400000);
}

}  // namespace
