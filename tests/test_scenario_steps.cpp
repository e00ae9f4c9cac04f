// The scenario steps on their own: the mask a sprite's name chooses, the
// links of an event step's chain that must not run once one has failed,
// and the purge of queued mouse input every picture step ends with,
// whether it ran whole or was stopped.
#include <functional>
#include <string>

#include "scenario/steps.h"
#include "story_fixture.h"
#include "transition_probe.h"

namespace {

class ScenarioStep : public testutil::StoryRun {
protected:
    static platform::Surface Bmp(const std::string& relative) {
        platform::Surface s;
        platform::LoadBmpFile(platform::ResolvePath(Common::DataPath(relative)), s);
        return s;
    }
    // The purges made since `from`, and `n` purges of the game window's input.
    std::vector<platform::WindowId> PurgesSince(size_t from) const {
        return {sys.Purges().begin() + ptrdiff_t(from), sys.Purges().end()};
    }
    static std::vector<platform::WindowId> GameWindow(int n) { return std::vector<platform::WindowId>(size_t(n), Form1->Handle()); }
};

// --- the mask a sprite takes ---------------------------------------------

struct MaskCase {
    const char* name;
    const char* sprite;  // as the story would pass it
    const char* mask;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// The name decides exactly, letter case and all; the files themselves are
// found whatever their case.
const MaskCase kMasks[] = {
    {"Sara", "sara.chr", "CHR\\saramsk.chr"},
    {"SaraInCapitals", "SARA.CHR", "CHR\\htmmsk.chr"},
    {"SaraCapitalised", "Sara.chr", "CHR\\htmmsk.chr"},
    {"SaraWithTheExtensionInCapitals", "sara.CHR", "CHR\\htmmsk.chr"},
    {"Hitomi", "hitomi.chr", "CHR\\htmmsk.chr"},
    {"HitomiInCapitals", "HITOMI.CHR", "CHR\\htmmsk.chr"},
};

class SpriteMask : public ScenarioStep, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SpriteMask, IsChosenByTheExactName) {
    const MaskCase& c = GetParam();
    const platform::Surface sara = Bmp("CHR\\saramsk.chr"), hitomi = Bmp("CHR\\htmmsk.chr");
    ASSERT_FALSE(testutil::SameSurface(sara, hitomi)) << "the two masks must differ to tell them apart";

    EXPECT_TRUE(Main::ShowCharacter(170, c.sprite));
    EXPECT_TRUE(sys.Boxes().empty()) << sys.Boxes().front().text;
    EXPECT_TRUE(testutil::SameSurface(CG::LoadBuffer, Bmp(std::string("CHR\\") + c.sprite)));
    EXPECT_TRUE(testutil::SameSurface(CG::MaskBuffer, Bmp(c.mask))) << "expected " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteMask, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

// --- every picture step ends with a purge, whole or stopped -----------------

// Each fade drops the input queued while it ran, and the step drops what
// came after: the reveal and the wipe leave it to the step.
struct PurgeCase {
    const char* name;
    std::function<bool()> step;
    bool stopped;  // a stop request waits for the step's first wait
    int purges;    // the fades' that ran and the step's own
};

void PrintTo(const PurgeCase& c, std::ostream* os) { *os << c.name; }

const PurgeCase kPurges[] = {
    {"ShowCharacter", [] { return Main::ShowCharacter(340, "hitomi.chr"); }, false, 1},
    {"ShowCharacterStopped", [] { return Main::ShowCharacter(340, "hitomi.chr"); }, true, 1},
    {"ChangeBackground", [] { return Main::ChangeBackground("rooms.bg"); }, false, 1},
    {"ChangeBackgroundStopped", [] { return Main::ChangeBackground("rooms.bg"); }, true, 1},
    {"EventViaBlack", [] { return Main::EventViaBlack("eve01.eve"); }, false, 3},
    {"EventViaBlackStopped", [] { return Main::EventViaBlack("eve01.eve"); }, true, 2},
    {"EventViaWhite", [] { return Main::EventViaWhite("eve05.eve"); }, false, 3},
    {"EventViaWhiteStopped", [] { return Main::EventViaWhite("eve05.eve"); }, true, 2},
};

class StepPurge : public ScenarioStep, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(StepPurge, EndsTheStepWhateverItAnswers) {
    const PurgeCase& c = GetParam();
    const size_t before = sys.Purges().size();
    Common::AbortRequested = c.stopped;
    EXPECT_EQ(c.step(), !c.stopped);
    EXPECT_EQ(PurgesSince(before), GameWindow(c.purges));
}

INSTANTIATE_TEST_SUITE_P(Table, StepPurge, ::testing::ValuesIn(kPurges),
                         [](const auto& info) { return std::string(info.param.name); });

// --- an event step's chain stops at its first failing link -------------------

enum class Link { FadeOut, Picture, FadeIn };

struct ChainCase {
    const char* name;
    bool white;
    Link fails;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const ChainCase kChains[] = {
    {"BlackFadeOutStopped", false, Link::FadeOut}, {"BlackPictureMissing", false, Link::Picture},
    {"BlackFadeInStopped", false, Link::FadeIn},   {"WhiteFadeOutStopped", true, Link::FadeOut},
    {"WhitePictureMissing", true, Link::Picture},  {"WhiteFadeInStopped", true, Link::FadeIn},
};

class EventChain : public ScenarioStep, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(EventChain, RunsNoLinkAfterTheOneThatFailed) {
    const ChainCase& c = GetParam();
    testutil::TempDir dir;
    UseDataCopy(dir);
    const platform::Surface event = Picture("EVENT\\eve03.eve");
    const platform::Surface title = CG::LoadBuffer;  // loaded last, at start-up
    ASSERT_FALSE(testutil::SameSurface(title, event));
    const size_t before = sys.Purges().size();
    testutil::FrameProbe probe(sys);
    std::function<void()> watch;

    switch (c.fails) {
        case Link::FadeOut: Common::AbortRequested = true; break;
        case Link::Picture: std::filesystem::remove(dir.Path() + "EVENT/eve03.eve"); break;
        case Link::FadeIn: {
            // Stopped once the picture is in and fading: looked for at every step.
            watch = [&] {
                if (testutil::SameSurface(CG::LoadBuffer, event)) Common::AbortRequested = true;
                else probe.At(sys.Ticks() + 50, watch);
            };
            probe.At(sys.Ticks() + 50, watch);
            break;
        }
    }
    const bool r = c.white ? Main::EventViaWhite("eve03.eve") : Main::EventViaBlack("eve03.eve");

    EXPECT_FALSE(r);
    EXPECT_EQ(PurgesSince(before), GameWindow(c.fails == Link::FadeIn ? 3 : 2)) << "the fades' and the step's";
    EXPECT_EQ(testutil::SameSurface(CG::LoadBuffer, event), c.fails == Link::FadeIn) << "the picture loaded";
    if (c.fails == Link::Picture) {
        ASSERT_EQ(sys.Boxes().size(), 1u);
        EXPECT_NE(sys.Boxes()[0].text.find("Can't Open"), std::string::npos) << sys.Boxes()[0].text;
        EXPECT_TRUE(AllOf(Form1->Canvas(), c.white ? platform::clWhite : platform::clBlack))
            << "no fade-in after the missing picture";
    } else {
        EXPECT_TRUE(sys.Boxes().empty());
    }
    if (c.fails == Link::FadeOut) {
        EXPECT_TRUE(testutil::SameSurface(CG::LoadBuffer, title));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EventChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
