// Reading standard MIDI files: how long a piece lasts and when each event
// sounds, across tempo changes, tracks and time divisions; and the files a
// sequencer must refuse, each with its own reason.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "harness.h"
#include "midi_samples.h"
#include "platform/smf.h"

namespace {

using platform::MidiSequence;
using testutil::MidiFile;
using testutil::MidiTrack;
namespace err = platform::midierr;

// A mismatch is recorded with EXPECT, not ASSERT, so the sequence comes back even after a failed
// parse. Callers that index into its events assert the count first.
MidiSequence Parse(const std::vector<uint8_t>& bytes, platform::MidiError expected = err::kOk) {
    MidiSequence seq;
    EXPECT_EQ(platform::ParseMidi(bytes.data(), bytes.size(), seq), expected);
    return seq;
}

// The time of the first event with this status and first data byte.
int64_t TimeOf(const MidiSequence& seq, uint8_t status, uint8_t data1) {
    // Events are scanned in stored order, so a status and data byte that occur twice give the
    // earlier position.
    for (const auto& e : seq.events)
        if (e.status == status && e.data1 == data1) return e.us;
    // No event is expected at a negative time, so a missing one fails the comparison instead of
    // passing as time 0.
    return -1;
}

TEST(MidiTiming, TempoChangesApplyToEveryTrackFromTheirTick) {
    // 480 ticks to the quarter: the first quarter at 0.5 s, the second at
    // 0.25 s after the tempo doubles; the second track's note at tick 720
    // lies in the faster part.
    MidiTrack conductor;
    // The ticks are absolute. The first 480 last 500000 us and the 480 from there to tick 960 last
    // 250000 us, 750000 in all.
    conductor.Tempo(0, 500000).Tempo(480, 250000).End(960);
    MidiTrack melody;
    melody.Note(240, 10, 60).Note(720, 240, 62);
    MidiSequence seq = Parse(MidiFile({conductor, melody}, 480));
    EXPECT_EQ(seq.lengthUs, 750000);
    EXPECT_EQ(TimeOf(seq, 0x90, 60), 250000);
    // 240 ticks past the change at 250000 us per 480 ticks make 125000 us. Had the tempo stayed
    // within the conductor's own track, this note would come at 750000.
    EXPECT_EQ(TimeOf(seq, 0x90, 62), 500000 + 125000);
}

TEST(MidiTiming, TheLongestTrackSetsTheLength) {
    MidiTrack a, b;
    a.Note(0, 100, 60).End(300);
    b.Note(200, 400, 64);  // no end-of-track event: it ends with its last note
    // Track b ends at tick 200 + 400 = 600, or 600000 us, while a stops at 300. Both orders are
    // tried so that neither the first nor the last track can set the length merely by its place.
    EXPECT_EQ(Parse(MidiFile({a, b})).lengthUs, 600000);
    EXPECT_EQ(Parse(MidiFile({b, a})).lengthUs, 600000);
}

TEST(MidiTiming, ASmpteDivisionFixesTheTickWhateverTheTempo) {
    // 25 frames of 40 ticks a second: one tick is one millisecond.
    MidiTrack t;
    t.Tempo(0, 250000).Note(500, 500, 60).End(1000);
    // The high byte is the frame rate as a negative number, 0xE7 for -25, and the low byte the
    // ticks in a frame, giving 0xE728. The set top bit tells this form from ticks to the quarter.
    const uint16_t division = uint16_t(uint8_t(-25)) << 8 | 40;
    MidiSequence seq = Parse(MidiFile({t}, division));
    // 1000 ticks at 1000 us each. The tempo event in the track must not change this.
    EXPECT_EQ(seq.lengthUs, 1000000);
    EXPECT_EQ(TimeOf(seq, 0x90, 60), 500000);
}

TEST(MidiTiming, EventsOfOneTickKeepTheirOrderAcrossTracks) {
    MidiTrack a, b;
    a.Raw(100, {0xB0, 7, 10});
    // The later tick is added first; the event at tick 50 is still expected at the front of the
    // merged list.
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
    // With no tracks given, the file is a header alone. At 500 ticks to the quarter and the
    // default tempo of 500000 us, one tick is 1000 us.
    std::vector<uint8_t> file = MidiFile({}, 500);
    // Bytes 10 and 11 of the header hold the track count, high byte first. Without this the
    // appended track would not be counted.
    file[11] = 1;  // one track
    // The length goes into the lowest of four bytes, so this form serves bodies of up to 255
    // bytes.
    const uint8_t head[] = {'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(body.size())};
    file.insert(file.end(), head, head + 8);
    file.insert(file.end(), body.begin(), body.end());
    MidiSequence seq = Parse(file);
    ASSERT_EQ(seq.events.size(), 3u);
    EXPECT_EQ(seq.events[1].status, 0x90);
    EXPECT_EQ(seq.events[1].data1, 64);
    // Delta 0x10 is 16 ticks. The end event follows 0x20, or 32, ticks later, which gives the
    // length of 48000 us below.
    EXPECT_EQ(seq.events[1].us, 16000);
    EXPECT_EQ(seq.events[2].status, 0xF0);
    // A message's bytes lie in the shared sysex buffer at its own offset. The length 5 in the
    // track counts the closing 0xF7, but the four stored bytes leave it out.
    EXPECT_EQ(std::vector<uint8_t>(seq.sysex.begin() + seq.events[2].sysexAt,
                                   seq.sysex.begin() + seq.events[2].sysexAt + seq.events[2].sysexLength),
              (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
    EXPECT_EQ(seq.lengthUs, 48000);
}

TEST(MidiTiming, TheLongestDeltaTimeIsARestOfItsFullLength) {
    // 0x0FFFFFFF ticks of a millisecond, of 1/96 s (a month), and of 16.8 s
    // (the slowest tempo at one tick to the quarter: 142 years).
    const struct {
        uint16_t division;
        uint32_t usPerQuarter;
        // Ticks times usPerQuarter divided by division: 268435455 * 500000 / 500 = 268435455000.
        // The last row, 268435455 * 16777215, is far beyond 32 bits.
        int64_t us;
    } cases[] = {
        {500, 500000, 268435455000},
        {96, 1000000, testutil::kMonthOfRestUs},
        {1, 0xFFFFFF, 4503599342157825},
    };
    // Each byte carries seven bits and a set top bit says another follows, so these four bytes
    // hold 28 one bits, 0x0FFFFFFF.
    const uint8_t longest[] = {0xFF, 0xFF, 0xFF, 0x7F};
    for (const auto& c : cases) {
        const std::vector<uint8_t> file = testutil::LongestRest(c.division, c.usPerQuarter);
        // Makes sure the sample really holds the rest as one delta; the same total split over
        // several events would not test the longest one.
        ASSERT_NE(std::search(file.begin(), file.end(), longest, longest + 4), file.end());
        MidiSequence seq = Parse(file);
        EXPECT_EQ(seq.lengthUs, c.us) << c.division;
        ASSERT_EQ(seq.events.size(), 2u);
        EXPECT_EQ(seq.events[0].us, 0);
        EXPECT_EQ(seq.events[1].us, c.us) << "the event after the rest";
        EXPECT_EQ(seq.events[1].data2, 50);
    }
}

TEST(MidiFiles, ARiffMidiFileIsReadFromItsDataChunk) {
    const std::vector<uint8_t> bare = testutil::ShortPiece(400);
    // The bare file is the reference: the RIFF wrapping must change neither times nor events,
    // whether read from memory or from disk.
    const MidiSequence want = Parse(bare);
    testutil::TempDir dir;
    MidiSequence fromFile;
    ASSERT_EQ(platform::ReadMidiFile(dir.Write("piece.rmi", testutil::Rmid(bare)), fromFile), err::kOk);
    for (const MidiSequence& got : {Parse(testutil::Rmid(bare)), fromFile}) {
        EXPECT_EQ(got.lengthUs, want.lengthUs);
        // Stops the test before the loop indexes past a shorter list.
        ASSERT_EQ(got.events.size(), want.events.size());
        for (size_t i = 0; i < want.events.size(); ++i) {
            EXPECT_EQ(got.events[i].us, want.events[i].us) << i;
            EXPECT_EQ(got.events[i].status, want.events[i].status) << i;
            EXPECT_EQ(got.events[i].data1, want.events[i].data1) << i;
        }
    }
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<uint8_t> bytes;
    platform::MidiError code;
};

// Wraps a body in a sound header, format 1 at 0x01F4 = 500 ticks to the quarter, so that the body
// alone decides the outcome. No end-of-track event is added. The body size and the track count
// each fill one byte, so both must stay below 256.
std::vector<uint8_t> WithTrack(std::vector<uint8_t> body, uint16_t tracks = 1) {
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, uint8_t(tracks), 1, 0xF4,
                                 'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(body.size())};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> v, size_t n) {
    // An n beyond the size would pad with zeros instead of cutting.
    v.resize(n);
    return v;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> v, size_t at, uint8_t b) {
    // The index is unchecked and must lie inside the vector. In the header, byte 9 is the low half
    // of the format, 11 that of the track count, and 12 and 13 are the division.
    v[at] = b;
    return v;
}

std::vector<BadCase> BadCases() {
    // A piece that parses, so each row made from it is refused for the one thing changed.
    // ZeroTracks also cuts it to the 14 header bytes, leaving no track data behind the count of 0.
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
        // Running status is cancelled by a system-exclusive message and by an escape.
        {"DataAfterSysExHasNoStatusToRunOn",
         WithTrack({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
         err::kCorrupt},
        {"DataAfterAnEscapeHasNoStatusToRunOn",
         WithTrack({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF7, 0x01, 0xF8, 0x00, 0x3E, 0x40, 0x00, 0xFF, 0x2F, 0x00}),
         err::kCorrupt},
        // Three of the longest rests at the slowest tempo, one tick to the
        // quarter: 428 years.
        {"TimesAddUpToCenturies",
         Patched(Patched(WithTrack({0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF,  //
                                    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00,  //
                                    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00,  //
                                    0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}),
                         12, 0),
                 13, 1),
         err::kTooLong},
        {"RiffOfAnotherForm", testutil::Riff("WAVE", {testutil::RiffChunk("data", good)}), err::kNotMidi},
        {"RiffWithoutItsDataChunk", testutil::Riff("RMID", {testutil::RiffChunk("DISP", {1, 0, 0, 0})}),
         err::kNotMidi},
        {"RiffDataThatIsNotMidi", testutil::Rmid({'h', 'e', 'l', 'l', 'o'}), err::kNotMidi},
        {"RiffDataChunkPastTheEnd", Cut(testutil::Rmid(good), testutil::Rmid(good).size() - 4), err::kTruncated},
        {"RiffCutInAChunkHeader", Cut(testutil::Rmid(good), 14), err::kTruncated},
        {"RiffChunkPastTheEndBeforeTheData",
         testutil::Riff("RMID",
                        {{'D', 'I', 'S', 'P', 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, testutil::RiffChunk("data", good)}),
         err::kTruncated},
    };
}

class BadMidi : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMidi, IsRefusedWithItsReason) {
    // The check against the expected code happens inside Parse; the sequence itself is of no
    // interest here.
    Parse(GetParam().bytes, GetParam().code);
    EXPECT_FALSE(platform::MidiErrorText(GetParam().code).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadMidi, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFiles, AreFoundInAnyLetterCaseAndRefusedWhenNoFile) {
    testutil::TempDir dir;
    dir.Write("music/title.bgm", testutil::ShortPiece(400));
    // A directory with a music file's name must be told apart from a missing file.
    std::filesystem::create_directories(dir.Path() + "music/folder.bgm");
    // Larger than any piece: refused without being read (a sparse file).
    const std::string huge = dir.Write("music/huge.bgm", {'M', 'T', 'h', 'd'});
    // One byte over the limit is the smallest size to refuse. The file starts with a valid
    // signature, so the refusal has to come from its size.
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
