// The reader's place: resuming by replay at every click wait of the story
// gives what reading up to there gives, byte for byte; the save record's
// progress both ways; the place the player keeps by itself; what a resume
// shows (nothing on its way) and says (no box of the scenes it passes).
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/music.h"
#include "menu/save_file.h"
#include "platform/user_files.h"
#include "scenario/story.h"
#include "settings/place.h"
#include "shell/reading.h"
#include "story_fixture.h"
#include "text/backlog.h"

namespace {

uint64_t Hash(const platform::Surface& s) {
    uint64_t h = 1469598103934665603ull;
    const size_t n = size_t(s.Stride()) * size_t(s.Height());
    for (size_t i = 0; i < n; ++i) h = (h ^ s.Bits()[i]) * 1099511628211ull;
    return h ^ uint64_t(s.Depth());
}

// What the reader has in front of them at a click wait.
struct Seen {
    uint64_t window = 0, layer = 0, mask = 0;
    std::string piece;  // the piece of music open, by file name
    bool playing = false;
    std::vector<std::string> pages;  // the look-back view's pages
    bool operator==(const Seen&) const = default;
};

std::vector<uint8_t> Record(int32_t progress, uint8_t flag1 = 0, uint8_t flag2 = 0) {
    std::vector<uint8_t> bytes{flag1, flag2, 0, 0, 0, 0, 0, 0};
    std::memcpy(bytes.data() + 4, &progress, 4);
    return bytes;
}

// The story stops at the click wait it is in, as when the reader starts
// another from there: the wait sees the request once something wakes it.
void StopHere() {
    Common::AbortRequested = true;
    static_cast<platform::HeadlessBackend&>(platform::Sys()).Push(testutil::Paint(Form1->Handle()));
}

class Resume : public testutil::StoryRun, public ::testing::WithParamInterface<int> {
protected:
    // The save file goes beside a copy of the data, not into the build's
    // folder that tests running at the same time share.
    void SetUp() override {
        StoryRun::SetUp();
        UseDataCopy(data_);
    }
    testutil::TempDir data_;

    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam(), 60}, {{1024, 768, GetParam(), 60}}); }

    Seen Now() {
        Seen s;
        s.window = Hash(Form1->Canvas());
        s.layer = Hash(Text::TextLayer);
        s.mask = Hash(Text::TextMask);
        const auto pieces = PiecesOpened();
        s.piece = pieces.empty() ? "" : pieces.back();
        s.playing = Main::Player.IsOpen() && Main::Player.Mode() == platform::MidiMode::Playing;
        for (int i = 0; i < Backlog::Pages(); ++i) s.pages.push_back(Backlog::PageText(i));
        return s;
    }

    // The story read from its start to its end, what is seen at each click wait.
    std::vector<Seen> ReadWhole() {
        std::vector<Seen> seen;
        atClickWait = [&] {
            seen.push_back(Now());
            return false;  // and the reader clicks
        };
        MenuForm->GameStartClick();
        atClickWait = nullptr;
        return seen;
    }

    // Loads a save naming `place` and stops the story at the first click
    // wait it shows the reader: what is seen there, and at the first
    // present after the load.
    Seen LoadAndStop(int32_t place, uint64_t& firstPresent, int& waitsShown) {
        std::filesystem::create_directories(Main::SaveFolder());
        std::ofstream(Main::SaveFilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(Record(place).data()), 8);
        Seen seen;
        firstPresent = 0;
        waitsShown = 0;
        sys.OnPresent([&] {
            if (firstPresent == 0) firstPresent = Hash(Form1->Canvas());
        });
        atClickWait = [&] {
            if (waitsShown++ == 0) seen = Now();
            StopHere();
            return true;
        };
        MenuForm->LoadGameClick();
        atClickWait = nullptr;
        sys.OnPresent(nullptr);
        return seen;
    }
};

TEST_P(Resume, EveryClickWaitReachedByReplayIsWhatReadingShowsThere) {
    BoundStories(2);
    const std::vector<Seen> read = ReadWhole();
    ASSERT_EQ(int(read.size()), Scenario::kClickWaits) << "the story's click waits";
    for (int k = 1; k <= Scenario::kClickWaits; ++k) {
        uint64_t firstPresent = 0;
        int shown = 0;
        const Seen resumed = LoadAndStop(k, firstPresent, shown);
        ASSERT_EQ(shown, 1) << "wait " << k;
        EXPECT_EQ(Place::Reached, k);
        EXPECT_EQ(resumed.window, read[size_t(k - 1)].window) << "the window at wait " << k;
        EXPECT_EQ(resumed.layer, read[size_t(k - 1)].layer) << "the text layer at wait " << k;
        EXPECT_EQ(resumed.mask, read[size_t(k - 1)].mask) << "the text mask at wait " << k;
        EXPECT_EQ(resumed.piece, read[size_t(k - 1)].piece) << "the music at wait " << k;
        EXPECT_EQ(resumed.playing, read[size_t(k - 1)].playing) << "the music at wait " << k;
        EXPECT_EQ(resumed.pages, read[size_t(k - 1)].pages) << "the pages to look back on at wait " << k;
        // Nothing of the way there reached the screen: the first frame shown
        // after the choice is the wait's own.
        EXPECT_EQ(firstPresent, read[size_t(k - 1)].window) << "the first frame shown, resuming at " << k;
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Resume, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

class KeptPlace : public testutil::StoryRun {
protected:
    void SetUp() override {
        StoryRun::SetUp();
        UseDataCopy(data_);  // its own save file, as in Resume
    }
    testutil::TempDir data_;

    std::string PlaceFile() { return platform::UserFolderPath(platform::UserFolder::State) + "place"; }
    std::string PlaceText() {
        std::string text;
        return platform::ReadSmallFile(PlaceFile(), text) == 0 ? text : "(none)";
    }
    void WriteSave(const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(Main::SaveFolder());
        std::ofstream(Main::SaveFilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

TEST_F(KeptPlace, IsNotedAtEveryClickWaitAndTakenAwayAtTheStorysEnd) {
    // The title, with the menu opened and closed: nothing is written.
    MenuForm->OpenFromKeyboard();
    sys.Push(testutil::KeyPress(MenuForm->Handle(), platform::Key::Escape));
    Common::PumpMessages();
    EXPECT_FALSE(std::filesystem::exists(platform::UserFolderPath(platform::UserFolder::State)));
    EXPECT_FALSE(MenuForm->ContinueGame.Enabled);

    std::vector<std::string> noted;
    atClickWait = [&] {
        noted.push_back(PlaceText());
        EXPECT_TRUE(MenuForm->ContinueGame.Enabled);
        return false;
    };
    MenuForm->GameStartClick();
    ASSERT_EQ(int(noted.size()), Scenario::kClickWaits);
    for (int k = 1; k <= Scenario::kClickWaits; ++k) EXPECT_EQ(noted[size_t(k - 1)], std::to_string(k) + "\n");
    EXPECT_EQ(PlaceText(), "(none)") << "read to the end, nothing is kept";
    EXPECT_EQ(::Place::Kept(), 0);
}

TEST_F(KeptPlace, ContinueTakesTheReaderBackToTheWaitKept) {
    // Read to the fifth wait; the program ends there (its modules start
    // again as at the next run, reading the file).
    int waits = 0;
    uint64_t at5 = 0;
    atClickWait = [&] {
        if (++waits < 5) return false;
        at5 = Hash(Form1->Canvas());
        platform::App::Terminate();
        return true;
    };
    MenuForm->GameStartClick();
    Program::ShutDownModules();
    Program::DestroyForms();
    platform::App::Initialize();
    Program::StartModules();
    Program::CreateForms();
    EXPECT_TRUE(MenuForm->ContinueGame.Enabled);
    int shown = 0;
    uint64_t seen = 0;
    atClickWait = [&] {
        if (shown++ == 0) seen = Hash(Form1->Canvas());
        StopHere();
        return true;
    };
    MenuForm->ContinueGameClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(::Place::Reached, 5);
    EXPECT_EQ(seen, at5);
}

TEST_F(KeptPlace, ASaveHoldsTheWaitItIsMadeAt) {
    for (const int at : {1, 2, Scenario::kClickWaits}) {
        int waits = 0;
        atClickWait = [&] {
            if (++waits < at) return false;
            EXPECT_TRUE(MenuForm->SaveGame.Enabled);
            MenuForm->SaveGameClick();
            StopHere();
            return true;
        };
        MenuForm->GameStartClick();
        EXPECT_EQ(testutil::ReadFile(Main::SaveFilePath()), Record(at)) << "saved at wait " << at;
    }
    MenuForm->OpenFromKeyboard();
    EXPECT_FALSE(MenuForm->SaveGame.Enabled) << "back at the title";
}

struct LoadCase {
    const char* name;
    int32_t progress;
    int resumesAt;  // 0: refused
};

class Loading : public KeptPlace, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, ProgressNamesTheWaitOrIsRefused) {
    const LoadCase& c = GetParam();
    WriteSave(Record(c.progress, 7, 9));
    Main::SaveRecord = {};
    const uint64_t before = Hash(Form1->Canvas());
    int shown = 0;
    atClickWait = [&] {
        ++shown;
        StopHere();
        return true;
    };
    platform::App::Guarded([] { MenuForm->LoadGameClick(); });
    if (c.resumesAt > 0) {
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(::Place::Reached, c.resumesAt);
        EXPECT_TRUE(sys.Boxes().empty());
        return;
    }
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(trace.empty()) << "no story starts";
    EXPECT_EQ(Hash(Form1->Canvas()), before) << "the screen stays as it was";
    EXPECT_EQ(Main::SaveRecord.Progress, 0) << "the record stays as it was";
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_NE(sys.Boxes()[0].text.find(Main::SaveFilePath()), std::string::npos) << sys.Boxes()[0].text;
    EXPECT_NE(sys.Boxes()[0].text.find("place " + std::to_string(c.progress)), std::string::npos) << sys.Boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Records, Loading,
                         ::testing::Values(LoadCase{"KeptNoPlace", 0, 1}, LoadCase{"First", 1, 1},
                                           LoadCase{"Second", 2, 2}, LoadCase{"Last", Scenario::kClickWaits, Scenario::kClickWaits},
                                           LoadCase{"PastTheLast", Scenario::kClickWaits + 1, 0},
                                           LoadCase{"Negative", -1, 0}, LoadCase{"Lowest", INT32_MIN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptPlace, AReplayRaisesNoBoxOfTheScenesItPasses) {
    // A picture of the opening is missing: a reader sees its box there;
    // one who resumes further on does not.
    std::filesystem::remove(data_.Path() + "BG/road.bg");
    int shown = 0;
    atClickWait = [&] {
        ++shown;
        StopHere();
        return true;
    };
    WriteSave(Record(3));
    MenuForm->LoadGameClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(sys.Boxes().empty());
    MenuForm->GameStartClick();
    ASSERT_EQ(sys.Boxes().size(), 1u) << "read from the start, the reader is told";
    EXPECT_NE(sys.Boxes()[0].text.find("road.bg"), std::string::npos);
}

}  // namespace
