// The demo story on the virtual clock, started as the menu starts it: the
// whole run against its scene table and what the reader sees at its
// pictures, its delays, its end state, and the stops that end it early.
#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "gen/jpeg_writer.h"
#include "menu/music.h"
#include "menu/save_file.h"
#include "platform/error.h"
#include "platform/sjis.h"
#include "story_fixture.h"
#include "transition_probe.h"

namespace {

using Scenario::Op;
using Scenario::TraceEntry;
using Row = std::tuple<int, std::string, std::string>;  // scene, step, arguments (texts left out)

// What the scene table says should run, one row per step, as the trace
// names them.
std::vector<Row> TableRows() {
    static const char* const kName[] = {"", "", "", "PageMarkWait", "ShowCharacter", "ChangeBackground",
                                        "EventViaBlack", "EventViaWhite", "FadeOutBlack", "FadeOutWhite",
                                        "FadeInBlack", "LoadPicture", "ShowTextLayer", "ShowDimmed",
                                        "RedrawScene", "ChangeMusic", "WaitMs"};
    std::vector<Row> rows;
    int scene = 0;
    for (const Scenario::Step& s : Scenario::Scenes()) {
        switch (s.op) {
            case Op::Scene: scene = s.n; break;
            case Op::Lines:
                for (int i = 0; i < s.n; ++i) rows.emplace_back(scene, "PrintLine", "");
                break;
            case Op::TextWait:
                rows.emplace_back(scene, "PrintText", "");
                rows.emplace_back(scene, "LineWait", "");
                break;
            case Op::Character:
                rows.emplace_back(scene, kName[int(s.op)], std::to_string(s.x) + ", " + s.name);
                break;
            case Op::Wait: rows.emplace_back(scene, kName[int(s.op)], std::to_string(s.n)); break;
            default: rows.emplace_back(scene, kName[int(s.op)], s.name ? s.name : ""); break;
        }
    }
    return rows;
}

std::vector<Row> Rows(const std::vector<TraceEntry>& trace, bool scenes) {
    std::vector<Row> rows;
    for (const auto& e : trace)
        if ((e.scene != 0) == scenes)
            rows.emplace_back(e.scene, e.step, e.step.starts_with("Print") ? "" : e.args);
    return rows;
}

// Pages that turn by themselves, as the text window lays the story out:
// every text fits one line, a page holds 19, and a text typed on the last
// line fills the page.
int AutomaticPageTurns(const std::vector<TraceEntry>& trace) {
    constexpr int kLastLine = 18;
    int line = 0, turns = 0;
    for (const auto& e : trace) {
        if (e.step == "PrintLine" || e.step == "PrintText") {
            if (line == kLastLine) {
                ++turns;
                line = 0;  // a text after a turned page starts at home, without an empty line
            } else if (e.step == "PrintLine") {
                ++line;
            }
        } else if (e.step == "LineWait" || e.step == "NewLine") {
            ++line;
        } else if (e.step == "PageMarkWait") {
            line = 0;
        }
    }
    return turns;
}

class Story : public testutil::StoryRun {};

TEST_F(Story, PlaysWholeFromTheOpeningToTheTitle) {
    // What the reader sees after each picture step: the picture itself.
    std::vector<std::string> unlike;
    onStep = [&](const TraceEntry& e) {
        std::string picture;
        if (e.step == "ChangeBackground") picture = "BG\\" + e.args;
        if (e.step == "EventViaBlack" || e.step == "EventViaWhite") picture = "EVENT\\" + e.args;
        if (e.step == "FadeInBlack") picture = "event\\title.eve";
        if (!picture.empty() && !testutil::SameSurface(CG::BackBuffer, Picture(picture))) unlike.push_back(picture);
    };
    const uint32_t begin = sys.Ticks();
    MenuForm->GameStartClick();

    EXPECT_TRUE(sys.Boxes().empty()) << sys.Boxes().front().text;
    EXPECT_TRUE(unlike.empty()) << unlike.front();
    EXPECT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TraceEntry& e) { return e.result; }));

    // Every row of the scene table, in order, and nothing else.
    EXPECT_EQ(Rows(trace, true), TableRows());
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
    EXPECT_EQ(Steps("PrintText").size(), 30u);
    EXPECT_EQ(Steps("PageMarkWait").size(), 9u);

    // The opening, the ending and the tail.
    const std::vector<Row> outside = Rows(trace, false);
    ASSERT_EQ(outside.size(), 12u);
    const std::vector<Row> expected = {
        {0, "LoadPicture", "BG\\road.bg"}, {0, "WipeIn", ""},   {0, "ShowCharacter", "0, sara.chr"},
        {0, "ShowDimmed", ""},             {0, "WaitMs", "1000"}, {0, "NewLine", ""},
        {0, "PrintLine", ""},              {0, "WaitMs", "5000"}, {0, "ClearTextLayers", ""},
        {0, "LoadPicture", "EVENT\\start.eve"}, {0, "WipeIn", ""}, {0, "ChangeMusic", "title.bgm"}};
    EXPECT_EQ(outside, expected);
    for (int i : {0, 1, 2, 3, 5, 8, 9, 10, 11}) EXPECT_FALSE(trace[size_t(i < 4 ? i : trace.size() - 12 + i)].consulted);

    // The delays: the title card for 3 s, 1 s before the closing line and
    // 5 s after it.
    for (size_t i = 0; i + 1 < trace.size(); ++i) {
        if (trace[i].step == "WaitMs") {
            EXPECT_EQ(int32_t(trace[i + 1].start - trace[i].start), std::stoi(trace[i].args)) << i;
        }
    }
    EXPECT_EQ(Steps("WaitMs").size(), 3u);

    // The music, as the device was asked for it.
    EXPECT_EQ(PiecesOpened(), (std::vector<std::string>{"title.bgm", "general.bgm", "love.bgm", "general.bgm",
                                                         "love.bgm", "general.bgm", "title.bgm"}));
    EXPECT_EQ(sys.MidiFake().Requests().back().op, "play");

    // The end: the title at full brightness, the text window hidden and
    // empty, the next start free to run.
    EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\start.eve")));
    EXPECT_TRUE(testutil::SameSurface(Form1->Canvas(), CG::BackBuffer));
    EXPECT_FALSE(Main::MessageVisible);
    EXPECT_TRUE(TextLayersClear());
    EXPECT_TRUE(Common::AbortRequested);
    EXPECT_EQ(Main::SaveRecord.Flag1, 0);
    EXPECT_EQ(Main::SaveRecord.Flag2, 0);
    EXPECT_EQ(Main::SaveRecord.Progress, Scenario::kClickWaits) << "the last click wait reached";
    const int turns = AutomaticPageTurns(trace);
    EXPECT_GT(turns, 0);
    EXPECT_EQ(clickWaits, int(Steps("LineWait").size() + Steps("PageMarkWait").size()) + turns)
        << "a click at every line and page mark, and at every page that turned by itself";
    RecordProperty("virtual_ms", std::to_string(sys.Ticks() - begin));
}

TEST_F(Story, TheClosingLineIsTheLastTextOfTheStoryFile) {
    MenuForm->GameStartClick();
    const auto lines = Steps("PrintLine");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().scene, 0);
    EXPECT_EQ(lines.back().args, "\"        ――世界に一羽だけの、カナリエへ。\"");
}

// --- stops --------------------------------------------------------------

struct StopCase {
    const char* name;
    // Installs the stop on the fixture before the story starts.
    void (*arrange)(testutil::StoryRun& run, std::function<bool()>& atClickWait,
                    std::function<void(const TraceEntry&)>& onStep, platform::HeadlessBackend& sys,
                    testutil::FrameProbe& probe);
    bool backToTitle;    // the tail ran
    bool textCleared;    // the last page was cleared before the tail
    const char* music;   // the piece playing at the end
    int lastScene;       // the scene of the last step traced before the ending, -1 when the story ran on
    const char* lastStep = nullptr;  // that step and its arguments, when it matters which
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

void StopNow(platform::HeadlessBackend& sys) {
    Common::AbortRequested = true;
    sys.Push(testutil::Paint(Form1->Handle()));  // wakes the wait to see it
}

const StopCase kStops[] = {
    {"DuringTheOpeningWipeGoesOn",
     [](auto&, auto&, auto&, auto& sys, auto& probe) {
         probe.At(sys.Ticks() + 120, [] { Common::AbortRequested = true; });
     },
     true, true, "title.bgm", -1},
    {"AtAClickWaitInScene6EverythingStays",
     [](auto&, auto& atClickWait, auto& onStep, auto& sys, auto&) {
         static int scene;
         scene = 0;
         onStep = [](const TraceEntry& e) { scene = e.scene; };
         atClickWait = [&sys] {
             if (scene != 6) return false;
             StopNow(sys);
             return true;
         };
     },
     false, false, "love.bgm", 6},
    {"WhileTheClosingLineIsTypedTheTailStillRuns",
     [](auto&, auto&, auto& onStep, auto& sys, auto& probe) {
         onStep = [&sys, &probe](const TraceEntry& e) {
             if (e.scene == 0 && e.step == "NewLine") probe.At(sys.Ticks() + 120, [] { Common::AbortRequested = true; });
         };
     },
     true, false, "title.bgm", -1},
    {"InThePauseBeforeTheClosingLineReturnsAtOnce",
     [](auto&, auto&, auto& onStep, auto& sys, auto& probe) {
         onStep = [&sys, &probe](const TraceEntry& e) {
             if (e.scene == 14 && e.step == "PrintLine") probe.At(sys.Ticks() + 500, [] { Common::AbortRequested = true; });
         };
     },
     false, false, "general.bgm", 14},
    {"InThePauseAfterTheLastSceneEndsTheStoryThere",
     [](auto&, auto&, auto& onStep, auto& sys, auto& probe) {
         static int lines;  // scene 14's PrintLine steps so far; the 20th is its last step
         lines = 0;
         onStep = [&sys, &probe](const TraceEntry& e) {
             if (e.scene == 14 && e.step == "PrintLine" && ++lines == 20)
                 probe.At(sys.Ticks() + 500, [] { Common::AbortRequested = true; });
         };
     },
     false, false, "general.bgm", 0, "WaitMs 1000"},
};

class StoryStop : public testutil::StoryRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoryStop, EndsWhereTheStoryTableSays) {
    const StopCase& c = GetParam();
    testutil::FrameProbe probe(sys);
    c.arrange(*this, atClickWait, onStep, sys, probe);
    MenuForm->GameStartClick();

    EXPECT_EQ(PiecesOpened().back(), c.music);
    EXPECT_EQ(Main::MessageVisible, !c.backToTitle);
    EXPECT_EQ(TextLayersClear(), c.textCleared);
    if (c.backToTitle) {
        EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\start.eve")));
    }
    if (c.lastScene >= 0) {
        EXPECT_EQ(trace.back().scene, c.lastScene);
        EXPECT_FALSE(trace.back().result);
        EXPECT_TRUE(trace.back().consulted);
        if (c.lastStep) {
            EXPECT_EQ(trace.back().step + " " + trace.back().args, c.lastStep);
        }
    } else {
        EXPECT_EQ(Rows(trace, true), TableRows()) << "every scene ran";
    }
    if (c.lastScene == 6) {
        EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\eve02.eve")));
    }
    EXPECT_TRUE(Common::AbortRequested);
}

INSTANTIATE_TEST_SUITE_P(Table, StoryStop, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// --- missing files -------------------------------------------------------

TEST_F(Story, AMissingBackgroundIsReportedAndTheStoryGoesOn) {
    testutil::TempDir dir;
    UseDataCopy(dir);
    std::filesystem::remove(dir.Path() + "BG/okujou.bg");
    MenuForm->GameStartClick();
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_NE(sys.Boxes()[0].text.find("Can't Open " + dir.Path() + "BG/okujou.bg"), std::string::npos)
        << sys.Boxes()[0].text;
    EXPECT_EQ(Rows(trace, true), TableRows());
    EXPECT_FALSE(Main::MessageVisible);
}

TEST_F(Story, AMissingEventPictureStopsTheStoryWithTheWindowFaded) {
    testutil::TempDir dir;
    UseDataCopy(dir);
    std::filesystem::remove(dir.Path() + "EVENT/eve01.eve");
    MenuForm->GameStartClick();
    ASSERT_EQ(sys.Boxes().size(), 1u);
    EXPECT_NE(sys.Boxes()[0].text.find("Can't Open " + dir.Path() + "EVENT/eve01.eve"), std::string::npos)
        << sys.Boxes()[0].text;
    EXPECT_EQ(trace.back().step, "EventViaBlack");
    EXPECT_FALSE(trace.back().result);
    EXPECT_TRUE(AllOf(Form1->Canvas(), platform::clBlack));
    EXPECT_TRUE(Main::MessageVisible);
}

TEST_F(Story, PicturesOfAnotherSizeNeitherCrashNorHang) {
    // A small background wipes in what it has; a large event picture cannot
    // be faded in, and its step ends the story, as an unreadable one does.
    testutil::TempDir dir;
    UseDataCopy(dir);
    auto jpeg = [](int w, int h) { return datagen::EncodeJpeg(w, h, std::vector<uint8_t>(size_t(w * h * 3), 200)); };
    dir.Write("BG/okujou.bg", jpeg(320, 240));
    dir.Write("EVENT/eve01.eve", jpeg(800, 600));
    MenuForm->GameStartClick();
    EXPECT_TRUE(sys.Boxes().empty());
    EXPECT_EQ(trace.back().step, "EventViaBlack");
    EXPECT_EQ(trace.back().args, "eve01.eve");
    EXPECT_FALSE(trace.back().result);
    EXPECT_EQ(CG::BackBuffer.Width(), 640);
    EXPECT_EQ(CG::BackBuffer.Height(), 480);
}

// --- fast text -------------------------------------------------------------

TEST_F(Story, FastTextSkipsTheLineMarksButWaitsAtEveryPage) {
    BoundStories(2);
    MenuForm->GameStartClick();
    const int normal = clickWaits;
    clickWaits = 0;
    trace.clear();
    Text::FastText = true;
    MenuForm->GameStartClick();
    Text::FastText = false;
    EXPECT_EQ(Rows(trace, true), TableRows());
    EXPECT_EQ(normal - clickWaits, 30) << "one click less for every line wait";
    EXPECT_GE(clickWaits, 9);
}

// --- a story started inside a story -----------------------------------------

TEST_F(Story, AStartAtAClickWaitRunsTheNewStoryWholeThenStopsTheOldOne) {
    testutil::FrameProbe probe(sys);
    bool started = false;
    atClickWait = [&] {
        if (started) return false;
        started = true;
        probe.At(sys.Ticks(), [] { MenuForm->GameStartClick(); });
        return true;
    };
    MenuForm->GameStartClick();

    // The inner run is complete; the outer one stopped at its first click
    // wait (scene 1's first line wait), without going back to the title.
    const auto stops = std::count_if(trace.begin(), trace.end(), [](const TraceEntry& e) { return !e.result; });
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(trace.back().step, "LineWait");
    EXPECT_EQ(trace.back().scene, 1);
    EXPECT_FALSE(trace.back().result);
    EXPECT_EQ(Steps("ClearTextLayers").size(), 1u) << "one ending: the inner run's";
    EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\start.eve")));
    EXPECT_FALSE(Main::MessageVisible);
    EXPECT_TRUE(Common::AbortRequested);
}

TEST_F(Story, AStartDuringTheOpeningWipeLetsTheOldStoryGoOnAfterwards) {
    testutil::FrameProbe probe(sys);
    BoundStories(2);
    probe.At(sys.Ticks() + 100, [] { MenuForm->GameStartClick(); });
    MenuForm->GameStartClick();
    // The outer wipe used the stop up; both runs reached the title.
    EXPECT_EQ(Steps("ClearTextLayers").size(), 2u);
    EXPECT_EQ(Steps("PrintLine").size(), 2u * 265u);
    // The one step that answered false: the outer wipe, ended early by the
    // stop the inner run left, and not consulted.
    std::vector<TraceEntry> stopped;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(stopped), [](const TraceEntry& e) { return !e.result; });
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].step, "WipeIn");
    EXPECT_FALSE(stopped[0].consulted);
    EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, Picture("EVENT\\start.eve")));
    EXPECT_FALSE(Main::MessageVisible);
}

TEST_F(Story, AStoryThatLeavesByAnErrorInsideAFadeLeavesTheFadeWhole) {
    // The inner story loads the narrow sprite of scene 1 and then fails on
    // a music file that cannot be opened: the outer story is not told to
    // stop, and its fade-in goes on from its own pixels.
    testutil::TempDir dir;
    UseDataCopy(dir);
    dir.Write("music/love.bgm", {'n', 'o', 't', ' ', 'M', 'I', 'D', 'I'});
    testutil::FrameProbe probe(sys);
    bool started = false;
    onStep = [&](const TraceEntry& e) {
        if (!started && e.scene == 2 && e.step == "LoadPicture") {
            started = true;
            probe.At(sys.Ticks() + 60, [] { MenuForm->GameStartClick(); });  // inside the fade-in
        }
    };
    const platform::Surface card = Picture("event\\title.eve");
    bool cardShown = false;
    auto outer = onStep;
    onStep = [&](const TraceEntry& e) {
        outer(e);
        if (e.scene == 2 && e.step == "FadeInBlack" && e.result) cardShown = testutil::SameSurface(CG::BackBuffer, card);
    };
    // The outer story meets the same music file later and leaves by the
    // same error, as the menu's handler would: shown, and the program goes on.
    platform::App::Guarded([] { MenuForm->GameStartClick(); });
    EXPECT_TRUE(cardShown) << "the outer fade-in ended on the title card";
    ASSERT_EQ(sys.Boxes().size(), 2u);
    for (const auto& box : sys.Boxes())
        EXPECT_NE(box.text.find(dir.Path() + "music/love.bgm"), std::string::npos) << box.text;
    EXPECT_EQ(Steps("ChangeMusic").size(), 0u) << "neither run got past its first music change";
}

}  // namespace
