// Background music on the headless backend's sequencer: the program starts
// from a folder of our own whose music\ holds short pieces of known
// length, and the tests read the requests the player sent and when.
#include <filesystem>

#include "harness.h"
#include "midi_samples.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/common.h"
#include "shell/form1.h"

namespace {

using platform::MidiMode;
namespace err = platform::midierr;

const char* const kMissingPiece = "ファイルが見つかりません。\r再インストールしてください。";

// Drives the program's real start-up against the headless backend's sequencer. A test writes its
// pieces into `dir` first, then calls Start(), which already opens the title piece; from there
// times are counted from `t0` on the virtual clock.
class MusicTest : public testutil::Headless {
protected:
    void TearDown() override {
        // Skipped when Start() never ran or the test has shut the program down itself. The modules
        // and forms go while the headless backend is still up.
        if (started_) {
            Program::ShutDownModules();
            Program::DestroyForms();
        }
        Headless::TearDown();
    }

    // The program's start-up with AppDir at our folder; the title picture
    // comes along so that only music can go wrong.
    void Start() {
        dir.Write("EVENT/start.eve", testutil::ReadFile(platform::ExecutableDir() + "EVENT/start.eve"));
        Program::StartModules();
        // Set between the two calls, so that CreateForms() already looks for the title piece in
        // the test's folder.
        Common::AppDir = dir.Path();
        Program::CreateForms();
        started_ = true;
        t0 = Common::TickNow();
    }

    // `ms` is the piece's length, so a test can work out when it ends: a 400 ms piece started at
    // +0 ends at +400.
    void Piece(const std::string& name, uint32_t ms) { dir.Write("music/" + name, testutil::ShortPiece(ms)); }

    // The requests from the n-th on, as "op +ms since t0" ("open name +ms").
    std::vector<std::string> Requests(size_t from = 0) {
        std::vector<std::string> out;
        const auto& all = sys.MidiFake().Requests();
        for (size_t i = from; i < all.size(); ++i) {
            std::string s = all[i].op;
            // The folder is dropped because its path is not known beforehand; requests without a
            // path, such as "play", stay as they are.
            if (!all[i].path.empty()) s += " " + std::filesystem::path(all[i].path).filename().string();
            // The signed cast makes a request sent 5 ms before `t0` read "+-5" instead of a huge
            // wrapped number.
            out.push_back(s + " +" + std::to_string(int32_t(all[i].at - t0)));
        }
        return out;
    }
    // Taken as a mark before a step and handed to Requests(), so that the log holds just what that
    // step sent.
    size_t Sent() { return sys.MidiFake().Requests().size(); }

    testutil::TempDir dir;
    uint32_t t0 = 0;
    bool started_ = false;
};

using Log = std::vector<std::string>;

TEST_F(MusicTest, APieceThatEndsStartsAgainFromItsBeginning) {
    Piece("title.bgm", 400);
    Start();
    EXPECT_TRUE(Main::MusicAvailable);
    EXPECT_TRUE(sys.Boxes().empty());
    // The 400 ms piece ends at 400, 800 and 1200 within this wait; the last restart is then 100 ms
    // old, which is the position checked below.
    EXPECT_TRUE(Common::WaitUntil(t0, 1300));
    EXPECT_EQ(Requests(), (Log{"open title.bgm +0", "play +0", "seek +400", "play +400", "seek +800", "play +800",
                               "seek +1200", "play +1200"}));
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_EQ(Main::Player.Position(), 100u);
    EXPECT_EQ(Main::Player.Length(), 400u);
}

TEST_F(MusicTest, WithBgmOffCheckedChangeMusicLeavesTheNewPieceSilentAtItsStart) {
    Piece("title.bgm", 400);
    Piece("general.bgm", 600);
    Start();
    // Set after Start(), so the title is already playing and has to be closed by the change.
    SysMenu::BGMOFFChecked = true;
    const size_t before = Sent();
    EXPECT_TRUE(Main::ChangeMusic("general.bgm"));
    // The title's play, cut short by the close, still notifies; with the
    // mark checked that starts nothing.
    EXPECT_TRUE(Common::WaitUntil(t0, 2000));
    // The open is followed by a stop and no play. The wait outlasts both pieces (400 and 600 ms),
    // so a restart set off by a notification would show here as further requests.
    EXPECT_EQ(Requests(before), (Log{"close +0", "open general.bgm +0", "stop +0"}));
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Stopped);
    EXPECT_EQ(Main::Player.Position(), 0u);
}

TEST_F(MusicTest, ALeftOverNotificationFindsTheNewPiecePlayingAndChangesNothing) {
    Piece("title.bgm", 400);
    Piece("general.bgm", 600);
    Start();
    ASSERT_TRUE(Common::WaitUntil(t0, 150));
    const size_t before = Sent();
    EXPECT_TRUE(Main::ChangeMusic("general.bgm"));
    // ChangeMusic() handles no messages itself, so the close's notification is still queued here
    // and is delivered during the next wait.
    ASSERT_EQ(sys.Pending(), 1u) << "the title's interrupted play notifies";
    // Waits from +150 to +450. The new 600 ms piece has no end of its own in that time, so the
    // left-over notification is the one thing that could restart it, and position 300 shows that
    // it did not.
    EXPECT_TRUE(Common::WaitUntil(t0 + 150, 300));
    EXPECT_EQ(sys.Pending(), 0u);
    EXPECT_EQ(Requests(before), (Log{"close +150", "open general.bgm +150", "play +150"}));
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_EQ(Main::Player.Position(), 300u);
}

TEST_F(MusicTest, ChangeMusicToThePiecePlayingStartsItAgain) {
    Piece("title.bgm", 400);
    Start();
    ASSERT_TRUE(Common::WaitUntil(t0, 250));
    // The upper-case name must find the file written as title.bgm. The position is 250 before the
    // call, so 0 afterwards means a fresh start, not a piece left running.
    EXPECT_TRUE(Main::ChangeMusic("TITLE.BGM"));
    EXPECT_EQ(Main::Player.Position(), 0u);
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
}

TEST_F(MusicTest, ReleaseAtExitClosesThePiece) {
    Piece("title.bgm", 400);
    Start();
    Program::ShutDownModules();
    EXPECT_EQ(Requests().back(), "close +0");
    Program::DestroyForms();
    // The test has done TearDown()'s work itself; clearing the flag keeps it from being done
    // twice.
    started_ = false;
}

TEST_F(MusicTest, TheLongestRestsPlayOutAndChangeMusicAnswersAtOnceDuringThem) {
    // At 500 ticks to the quarter and 120 beats a minute the longest delta
    // time rests 3.1 days: the piece ends on time and starts again.
    dir.Write("music/title.bgm", testutil::LongestRest(500, 500000));
    dir.Write("music/month.bgm", testutil::MonthOfRest());
    Piece("general.bgm", 600);
    Start();
    ASSERT_TRUE(sys.Boxes().empty());
    // 120 beats a minute is 500000 µs a quarter; over 500 ticks that makes a tick 1 ms, so the
    // delta's count of ticks is also the rest's length in ms.
    const uint32_t rest = testutil::kLongestDelta;  // ms
    EXPECT_EQ(Main::Player.Length(), rest);
    // The extra second carries the clock past the end, so that the restart gets into the log.
    EXPECT_TRUE(Common::WaitUntil(t0, rest + 1000));
    const std::string end = "+" + std::to_string(rest);
    EXPECT_EQ(Requests(), (Log{"open title.bgm +0", "play +0", "seek " + end, "play " + end}));

    // A month's rest, an hour in: the change comes at once.
    EXPECT_TRUE(Main::ChangeMusic("month.bgm"));
    EXPECT_EQ(Main::Player.Length(), uint32_t(testutil::kMonthOfRestUs / 1000));
    // The clock already stands days after `t0`, so the hour is measured from a new start.
    const uint32_t t1 = Common::TickNow(), hour = 3600000;
    EXPECT_TRUE(Common::WaitUntil(t1, hour));
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_EQ(Main::Player.Position(), hour);
    const size_t before = Sent();
    EXPECT_TRUE(Main::ChangeMusic("general.bgm"));
    const std::string now = "+" + std::to_string(Common::TickNow() - t0);
    // The virtual clock has not moved, so ChangeMusic() did not wait for the rest to finish.
    EXPECT_EQ(Common::TickNow(), t1 + hour);
    EXPECT_EQ(Requests(before), (Log{"close " + now, "open general.bgm " + now, "play " + now}));
    // The title's interrupted play notified too, but that message was handled during the hour's
    // wait, which leaves one.
    EXPECT_EQ(sys.Pending(), 1u) << "the month's interrupted play notifies";
}

// A piece that is not there: no file, or a folder by its name.
class MissingPiece : public MusicTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingPiece, SilencesTheMusicShowsTheMessageAndAnswersFalse) {
    Piece("title.bgm", 400);
    std::filesystem::create_directories(dir.Path() + "music/folder.bgm");
    Start();
    const size_t before = Sent();
    EXPECT_FALSE(Main::ChangeMusic(GetParam()));
    ASSERT_EQ(sys.Boxes().size(), 1u);
    // The box's text is the fixed message, a carriage return and the full path that was tried.
    EXPECT_EQ(sys.Boxes()[0].text, std::string(kMissingPiece) + "\r" + dir.Path() + "music/" + GetParam());
    EXPECT_EQ(sys.Boxes()[0].caption, "カナリエ");
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Information);
    EXPECT_FALSE(Main::Player.IsOpen());
    // The title's notification comes to a closed player: nothing happens.
    EXPECT_TRUE(Common::WaitUntil(t0, 1000));
    // There is a close but no open: the missing piece is found out before the device is asked. The
    // wait runs past the title's 400 ms, so a late restart would show as well.
    EXPECT_EQ(Requests(before), (Log{"close +0"}));
    EXPECT_EQ(sys.Boxes().size(), 1u);
}

// Test names may not contain the dots of the file names, so they are picked by index; the order
// must follow that of Values().
INSTANTIATE_TEST_SUITE_P(Names, MissingPiece, ::testing::Values("missing.bgm", "folder.bgm"),
                         [](const auto& info) { return std::string(info.index == 0 ? "NoFile" : "AFolder"); });

TEST_F(MusicTest, WithoutMusicChangeMusicAnswersTrueAndTouchesNothing) {
    Piece("general.bgm", 600);  // but no title piece
    Start();
    ASSERT_FALSE(Main::MusicAvailable);
    const size_t before = Sent();
    // With no music available even a name that does not exist answers true without a box, so true
    // alone does not mean that a piece is playing.
    EXPECT_TRUE(Main::ChangeMusic("missing.bgm"));
    EXPECT_TRUE(Main::ChangeMusic("general.bgm"));
    EXPECT_EQ(Sent(), before);
    EXPECT_EQ(sys.Boxes().size(), 1u) << "only the start-up's";
}

// One way for the title piece to fail: `prepare` runs before Start() and sets up the folder or the
// fake device, and `code` is the error whose text the box must show.
struct StartCase {
    const char* name;
    std::function<void(testutil::TempDir&, platform::FakeMidi&)> prepare;
    platform::MidiError code;
};

class NoTitleMusic : public MusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NoTitleMusic, ShowsOneBoxAndStartUpGoesOnSilently) {
    GetParam().prepare(dir, sys.MidiFake());
    Start();
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, platform::MidiErrorText(GetParam().code) + "\r" + dir.Path() + "music/title.bgm");
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Information);
    EXPECT_FALSE(Main::MusicAvailable);
    EXPECT_FALSE(Main::Player.IsOpen());
    EXPECT_TRUE(sys.WindowOf(Form1->Handle()).visible);
    // The open is sent even when the file is missing, so the error comes from the device here,
    // unlike in ChangeMusic(), and no play follows it.
    EXPECT_EQ(Requests(), (Log{"open title.bgm +0"}));
}

const StartCase kStartCases[] = {
    {"NoFile", [](testutil::TempDir&, platform::FakeMidi&) {}, err::kFileNotFound},
    {"NoSoundOutput",
     [](testutil::TempDir& d, platform::FakeMidi& m) {
         d.Write("music/title.bgm", testutil::ShortPiece(400));
         // The piece itself is good, so the failure can come only from the device.
         m.FailOpens(err::kNoAudioDevice);
     },
     err::kNoAudioDevice},
    {"Garbage",
     [](testutil::TempDir& d, platform::FakeMidi&) { d.Write("music/title.bgm", {'R', 'I', 'F', 'F', 0, 1}); },
     err::kNotMidi},
    {"AFolder",
     [](testutil::TempDir& d, platform::FakeMidi&) {
         std::filesystem::create_directories(d.Path() + "music/title.bgm");
     },
     err::kNotAFile},
};

INSTANTIATE_TEST_SUITE_P(Table, NoTitleMusic, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadPiece {
    const char* name;
    std::vector<uint8_t> bytes;
    platform::MidiError code;
};

// Keeps the first half of a good piece's bytes, so that the file breaks off partway and is
// expected to be told apart from one that is not MIDI.
std::vector<uint8_t> Truncated() {
    std::vector<uint8_t> v = testutil::ShortPiece(400);
    v.resize(v.size() / 2);
    return v;
}

class BadPieces : public MusicTest, public ::testing::WithParamInterface<BadPiece> {};

TEST_P(BadPieces, RaiseThePlayersErrorAndTheMusicGoesOnAfterwards) {
    Piece("title.bgm", 400);
    Piece("general.bgm", 600);
    dir.Write("music/bad.bgm", GetParam().bytes);
    Start();
    // As a menu handler would run it: the error leaves the handler and the
    // default error handling shows it.
    bool returned = false;
    platform::App::Guarded([&] {
        Main::ChangeMusic("bad.bgm");
        returned = true;
    });
    EXPECT_FALSE(returned);
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_EQ(sys.Boxes()[0].text, platform::MidiErrorText(GetParam().code) + "\r" + dir.Path() + "music/bad.bgm");
    EXPECT_EQ(sys.Boxes()[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(Main::Player.Error(), GetParam().code);
    EXPECT_FALSE(Main::Player.IsOpen());
    EXPECT_TRUE(Main::ChangeMusic("general.bgm"));
    // ChangeMusic() also answers true when music is unavailable, so the mode is what proves that
    // the player recovered.
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
}

const BadPiece kBadPieces[] = {
    {"Garbage", {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'}, err::kNotMidi},
    {"Truncated", Truncated(), err::kTruncated},
    {"ZeroTracks", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 1, 0xF4}, err::kNoTracks},
};

INSTANTIATE_TEST_SUITE_P(Table, BadPieces, ::testing::ValuesIn(kBadPieces),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts the music module without forms or a title piece, so the tests drive Main::Player directly
// and nothing has been sent to the device beforehand.
class PlayerAlone : public testutil::Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        Music::StartUp();
    }
    void TearDown() override {
        Music::ShutDown();
        Headless::TearDown();
    }
};

TEST_F(PlayerAlone, PlayStopAndRewindWithoutAPieceRaiseTheMissingDeviceError) {
    const std::pair<const char*, void (MediaPlayer::*)()> ops[] = {
        {"play", &MediaPlayer::Play}, {"stop", &MediaPlayer::Stop}, {"rewind", &MediaPlayer::Rewind}};
    for (const auto& [name, op] : ops) {
        // A try for each operation, so that one that raises nothing is reported and the rest still
        // run.
        try {
            (Main::Player.*op)();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const platform::Error& e) {
            EXPECT_STREQ(e.what(), "No MIDI device is open.") << name;
        }
    }
    EXPECT_TRUE(sys.MidiFake().Requests().empty()) << "nothing was sent";
    EXPECT_EQ(Main::Player.Mode(), MidiMode::NotReady);
    EXPECT_EQ(Main::Player.Error(), err::kInvalidId);
}

TEST_F(PlayerAlone, DuringAMonthLongRestNoEndComesAndStopAndCloseNotifyAtOnce) {
    // Longer than the 24 days the headless clock can schedule ahead: the
    // device must not take the end for one already past.
    testutil::TempDir dir;
    Main::Player.FileName = dir.Write("month.bgm", testutil::MonthOfRest());
    Main::Player.Open();
    Main::Player.Play();
    const uint32_t hour = 3600000;
    // Advance() moves the clock but leaves messages queued, so Pending() adds up over the test: 0
    // here, 1 after the stop, 2 after the close.
    sys.Advance(hour);
    EXPECT_EQ(sys.Pending(), 0u) << "no end notified a month early";
    EXPECT_EQ(Main::Player.Mode(), MidiMode::Playing);
    EXPECT_EQ(Main::Player.Position(), hour);
    Main::Player.Stop();
    EXPECT_EQ(sys.Pending(), 1u) << "the stop notifies";
    // Stopping keeps the position, here one hour; it does not rewind.
    EXPECT_EQ(Main::Player.Position(), hour);
    Main::Player.Play();
    sys.Advance(hour);
    EXPECT_EQ(sys.Pending(), 1u);
    Main::Player.Close();
    EXPECT_EQ(sys.Pending(), 2u) << "the close notifies";
}

TEST_F(PlayerAlone, AnErrorCodeWithoutWordsGetsThePlayersOwn) {
    testutil::TempDir dir;
    Main::Player.FileName = dir.Write("a.bgm", testutil::ShortPiece(100));
    // 999 has no text of its own, so the message is built from the number, followed by a carriage
    // return and the file name.
    sys.MidiFake().FailOpens(999);
    try {
        Main::Player.Open();
        ADD_FAILURE() << "the open raised nothing";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.what(), "Unknown music device error 999.\r" + Main::Player.FileName);
    }
    EXPECT_EQ(Main::Player.ErrorMessage(), "Unknown music device error 999.\r" + Main::Player.FileName);
    Main::Player.DeviceType = "WaveAudio";
    // Takes the forced failure away, so that the error below comes from the device type.
    sys.MidiFake().FailOpens(0);
    EXPECT_THROW(Main::Player.Open(), platform::Error);
    EXPECT_EQ(Main::Player.Error(), err::kUnknownDeviceType);
}

}  // namespace
