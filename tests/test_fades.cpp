// The four fades on the virtual clock, in the byte form at 24 and 32 bits
// and the word form at 16: step counts and the course of every channel,
// what a stop or an unreadable or mismatched picture leaves behind, the
// mouse input dropped at the end, and the vector kernels against the
// portable ones. The courses run again on the portable kernels.
#include <algorithm>
#include <string>

#include "cg/cg.h"
#include "cg/fade_kernels.h"
#include "harness.h"
#include "menu/menuform.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "transition_probe.h"

namespace {

using platform::Event;
using platform::Surface;
using Raw = std::vector<int>;  // one pixel's channels, as testutil::RawPixel reads them

// Lets a table row or a loop choose a fade at run time: RunFade maps each value to its CG
// function, and FadesIn tells which ones take their target from LoadBuffer.
enum class Op { OutBlack, OutWhite, InBlack, InWhite };

// Passes on the fade's own result. The tests below expect true after a fade that reached its last
// step, and false after a stop, a picture of another size or unreadable pixels.
bool RunFade(Op op, Surface& window) {
    switch (op) {
        case Op::OutBlack: return CG::FadeOutBlack(window);
        case Op::OutWhite: return CG::FadeOutWhite(window);
        case Op::InBlack: return CG::FadeInBlack(window);
        case Op::InWhite: return CG::FadeInWhite(window);
    }
    // Reached only by a value outside the four enumerators; it gives every path a return value.
    return false;
}
bool FadesIn(Op op) { return op == Op::InBlack || op == Op::InWhite; }

using testutil::SameSurface;

Event Make(Event::Kind kind, platform::WindowId w) {
    Event e;
    e.kind = kind;
    e.window = w;
    return e;
}

// Everything still queued, in order, as (kind, window) pairs.
std::vector<std::pair<Event::Kind, platform::WindowId>> Queued(platform::HeadlessBackend& sys) {
    std::vector<std::pair<Event::Kind, platform::WindowId>> out;
    // Each poll takes an event out without dispatching it, so the queue is empty afterwards. A
    // test that wants the same input again has to push it again.
    for (Event e; sys.PollEvent(e);) out.emplace_back(e.kind, e.window);
    return out;
}

// --- step counts and courses ------------------------------------------

struct CourseCase {
    const char* name;
    int depth;
    Op op;
    Raw scene;    // every pixel of BackBuffer before the fade
    // Left empty in the fade-out rows, since RunCourse fills LoadBuffer only where FadesIn holds.
    Raw picture;  // every pixel of LoadBuffer (fading in)
    // Each channel's value after each step; as many steps as the fade takes.
    std::vector<std::vector<int>> channels;
};

// GoogleTest finds this by its name and signature and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const CourseCase& c, std::ostream* os) { *os << c.name; }

// Bytes move by 16 a step and are clamped at the end: 255 - 16 = 239, and so on down to 15, from
// which the sixteenth step goes to 0 and not below.
const std::vector<int> k255ToBlack = {239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 63, 47, 31, 15, 0};
// The same stride upwards: fifteen steps reach 240, and the sixteenth would give 256, so it stops
// at 255.
const std::vector<int> k0ToWhite = {16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 255};
// Five-bit channels move by 2 a step: fifteen steps lead from 31 to 1, and the sixteenth is cut
// short at 0.
const std::vector<int> kWord31ToBlack = {29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1, 0};
const std::vector<int> kWord0ToWhite = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 31};
// A channel that stays put still needs one entry for each step, because RunCourse reads every
// channel with at(s), which throws on a shorter list.
std::vector<int> Steady(int value, int steps) { return std::vector<int>(size_t(steps), value); }

// In these rows the step count is the longest way any channel has to go, divided by the stride (16
// for bytes, 2 for words) and rounded down, plus one. A way of 100 gives 6 + 1 = 7 steps, a way of
// 16 gives 1 + 1 = 2. Where the way is an exact multiple of the stride, the last step therefore
// changes nothing. Fading in, each channel's own count fixes its start: 40 needs 2 + 1 = 3 steps,
// so in a fade of 7 it stays at 0 for four steps and moves from the fifth.
const CourseCase kCourses[] = {
    // Fading out: bytes are B, G, R (and the fourth byte); words R, G, B.
    {"Byte255ToBlackIn16Steps", 24, Op::OutBlack, {255, 0, 0}, {}, {k255ToBlack, Steady(0, 16), Steady(0, 16)}},
    {"Byte255ToBlackIn16StepsAt32", 32, Op::OutBlack, {0, 0, 255, 0}, {},
     {Steady(0, 16), Steady(0, 16), k255ToBlack, Steady(0, 16)}},
    {"Byte16ToBlackIn2StepsTheSecondChangingNothing", 24, Op::OutBlack, {16, 16, 16}, {},
     {{0, 0}, {0, 0}, {0, 0}}},
    {"BlackToBlackIn1StepChangingNothing", 32, Op::OutBlack, {0, 0, 0, 0}, {}, {{0}, {0}, {0}, {0}}},
    {"FourthByteCountsAndFadesAt32", 32, Op::OutBlack, {0, 0, 0, 240}, {},
     {Steady(0, 16), Steady(0, 16), Steady(0, 16),
      {224, 208, 192, 176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0, 0}}},
    {"ByteToWhite", 24, Op::OutWhite, {0, 255, 250}, {}, {k0ToWhite, Steady(255, 16), Steady(255, 16)}},
    {"Word31ToBlackReads29To1Then0", 16, Op::OutBlack, {31, 0, 0}, {},
     {kWord31ToBlack, Steady(0, 16), Steady(0, 16)}},
    {"WordToWhite", 16, Op::OutWhite, {0, 31, 30}, {}, {kWord0ToWhite, Steady(31, 16), Steady(31, 16)}},
    // Fading in: bright targets start early, dark ones late, all arrive
    // with the last step.
    {"ByteFromBlack100And40And0In7Steps", 24, Op::InBlack, {0, 0, 0}, {100, 40, 0},
     {{16, 32, 48, 64, 80, 96, 100}, {0, 0, 0, 0, 16, 32, 40}, Steady(0, 7)}},
    {"ByteFromBlack100And40And0In7StepsAt32", 32, Op::InBlack, {0, 0, 0, 0}, {100, 40, 0, 0},
     {{16, 32, 48, 64, 80, 96, 100}, {0, 0, 0, 0, 16, 32, 40}, Steady(0, 7), Steady(0, 7)}},
    {"ByteFromWhiteDarkest0In16Steps", 24, Op::InWhite, {255, 255, 255}, {0, 128, 255},
     {{239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 63, 47, 31, 15, 0},
      {255, 255, 255, 255, 255, 255, 255, 255, 239, 223, 207, 191, 175, 159, 143, 128}, Steady(255, 16)}},
    {"WordFromBlack", 16, Op::InBlack, {0, 0, 0}, {31, 10, 0},
     {kWord0ToWhite, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 6, 8, 10, 10}, Steady(0, 16)}},
    {"WordFromWhite", 16, Op::InWhite, {31, 31, 31}, {0, 15, 31},
     {kWord31ToBlack, {31, 31, 31, 31, 31, 31, 31, 29, 27, 25, 23, 21, 19, 17, 15, 15}, Steady(31, 16)}},
};

class FadeCourse : public testutil::Started, public ::testing::WithParamInterface<CourseCase> {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam().depth, 60}); }

    // Plans one probe for each expected step, runs the fade, then compares what the probes saw
    // with the table. Both suites call it, so the portable kernels are held to exactly the same
    // values as the default choice.
    void RunCourse() {
        const CourseCase& c = GetParam();
        Surface& window = Form1->Canvas();
        testutil::FillRaw(CG::BackBuffer, c.scene);
        if (FadesIn(c.op)) {
            // A fade-in is refused unless the picture has BackBuffer's size, so LoadBuffer gets
            // the scene's 640 x 480 before it is filled.
            CG::LoadBuffer.SetSize(640, 480);
            testutil::FillRaw(CG::LoadBuffer, c.picture);
        }
        // The first channel's list sets the length for the whole row; the other lists must be at
        // least as long.
        const size_t steps = c.channels.at(0).size();

        // Halfway through each step's wait: the channels at two corners of
        // BackBuffer, and whether the window shows BackBuffer.
        std::vector<Raw> first, last;
        std::vector<bool> shown;
        testutil::FrameProbe probe(sys);
        const uint32_t t0 = Common::TickNow();
        // The probes have to be planned before the fade starts, as RunFade comes back only after
        // the last step. Steps 0, 1 and 2 are read at 25, 75 and 125 ms, well away from the
        // moments when the frame changes.
        for (size_t s = 0; s < steps; ++s)
            probe.At(t0 + 50 * uint32_t(s) + 25, [&] {
                first.push_back(testutil::RawPixel(CG::BackBuffer, 0, 0));
                // The opposite corner shows that a step spans the buffer from one end to the other
                // and does not stop after its first block of pixels.
                last.push_back(testutil::RawPixel(CG::BackBuffer, 639, 479));
                shown.push_back(SameSurface(window, CG::BackBuffer));
            });

        EXPECT_TRUE(RunFade(c.op, window));
        // The last step is held for its full 50 ms too, so 7 steps take 350 ms.
        EXPECT_EQ(int32_t(Common::TickNow() - t0), 50 * int32_t(steps)) << "steps of 50 ms";
        // Turns the table round, from one list per channel to one pixel per step, the shape the
        // probes record. In the row with 100, 40 and 0, the fifth step becomes {80, 16, 0}.
        std::vector<Raw> expected(steps);
        for (size_t s = 0; s < steps; ++s)
            for (const auto& channel : c.channels) expected[s].push_back(channel.at(s));
        // The comparison covers the length as well: a step whose probe did not run would leave the
        // recorded list short.
        EXPECT_EQ(first, expected);
        EXPECT_EQ(last, expected);
        EXPECT_EQ(shown, std::vector<bool>(steps, true));
        EXPECT_TRUE(SameSurface(window, CG::BackBuffer));
        // The end of a fade also rebuilds DimBuffer, with each channel of BackBuffer halved.
        EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer));
    }
};

TEST_P(FadeCourse, StepsAndChannels) { RunCourse(); }

INSTANTIATE_TEST_SUITE_P(Examples, FadeCourse, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

// The same courses on the portable kernels, all that a processor without
// AVX2 runs; there the comparison of the kernel sets below skips itself.
class FadeCourseOnPortableKernels : public FadeCourse {
protected:
    // The kernels are chosen before the program starts, so that the whole run, start-up included,
    // is on the portable set.
    void SetUp() override {
        CG::Fade::UseKernels(&CG::Fade::PortableKernels());
        FadeCourse::SetUp();
    }
    // The choice of kernels outlives the fixture, so it is undone here once the program has ended;
    // otherwise it would carry over into later tests.
    void TearDown() override {
        FadeCourse::TearDown();
        CG::Fade::UseKernels(nullptr);
    }
};

TEST_P(FadeCourseOnPortableKernels, StepsAndChannels) {
    // Without this check the suite could pass on the vector kernels and say nothing about the
    // portable ones.
    ASSERT_EQ(&CG::Fade::ActiveKernels(), &CG::Fade::PortableKernels());
    RunCourse();
}

INSTANTIATE_TEST_SUITE_P(Examples, FadeCourseOnPortableKernels, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

// --- whole pictures, the common ending, failures ----------------------

class Fades : public testutil::Started, public ::testing::WithParamInterface<int> {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam(), 60}); }
    Surface& Window() { return Form1->Canvas(); }
    // Moves and clicks for the game window and the menu window, and a
    // repaint that is not mouse input.
    std::vector<Event> Input() {
        return {Make(Event::Kind::MouseMove, Form1->Handle()), Make(Event::Kind::MouseMove, MenuForm->Handle()),
                Make(Event::Kind::MouseDown, Form1->Handle()), Make(Event::Kind::MouseDown, MenuForm->Handle()),
                Make(Event::Kind::Paint, Form1->Handle())};
    }
    // Input() without the two mouse events of the game window, in the same order. The two lists
    // must be changed together.
    std::vector<std::pair<Event::Kind, platform::WindowId>> InputLeft() {
        return {{Event::Kind::MouseMove, MenuForm->Handle()},
                {Event::Kind::MouseDown, MenuForm->Handle()},
                {Event::Kind::Paint, Form1->Handle()}};
    }
};

// Fades out to a colour and back in to a loaded picture, first through black, then through white.
// Whole surfaces are compared here, where the courses above look at two corners only. The second
// round starts from the picture that the first one left in BackBuffer.
TEST_P(Fades, ARoundTripThroughEachColourEndsExactlyOnThePicture) {
    const std::string title = Common::DataPath("EVENT\\start.eve");
    struct Case {
        Op out, in;
        Raw dimmed;  // DimBuffer after the fade-out
    };
    const bool words = GetParam() == 16;
    // The raw pixel has four entries at 32 bits and three at 24 and 16, so the expected values
    // must have the same length to compare equal.
    const Raw black = GetParam() == 32 ? Raw{0, 0, 0, 0} : Raw{0, 0, 0};
    // At 32 bits the fourth byte fades like a channel, to white too.
    const Raw white = words ? Raw{31, 31, 31} : Raw(size_t(GetParam() / 8), 255);
    // Halving rounds down: 255 becomes 127 and 31 becomes 15.
    const Raw halfWhite = words ? Raw{15, 15, 15} : Raw(size_t(GetParam() / 8), 127);
    for (const Case& c : {Case{Op::OutBlack, Op::InBlack, black}, Case{Op::OutWhite, Op::InWhite, halfWhite}}) {
        SCOPED_TRACE(c.out == Op::OutBlack ? "black" : "white");
        ASSERT_TRUE(RunFade(c.out, Window()));
        Surface uniform(GetParam());
        uniform.SetSize(640, 480);
        testutil::FillRaw(uniform, c.out == Op::OutBlack ? black : white);
        EXPECT_TRUE(SameSurface(CG::BackBuffer, uniform)) << "every channel at the colour";
        EXPECT_TRUE(SameSurface(Window(), uniform));
        EXPECT_EQ(testutil::RawPixel(CG::DimBuffer, 320, 240), c.dimmed);

        // The picture goes into LoadBuffer, the fade-in's target, so it has to be loaded before
        // the fade starts.
        ASSERT_TRUE(CG::LoadPicture(title));
        ASSERT_TRUE(RunFade(c.in, Window()));
        EXPECT_TRUE(SameSurface(CG::BackBuffer, CG::LoadBuffer)) << "no copy needed after the last step";
        EXPECT_TRUE(SameSurface(Window(), CG::BackBuffer));
        EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer));
    }
    EXPECT_TRUE(sys.Boxes().empty());
}

TEST_P(Fades, MouseInputPendingOnTheGameWindowAtTheEndIsDropped) {
    // With every channel at its maximum the fade to black takes 16 steps at all three depths,
    // which is what the end time below is reckoned from.
    testutil::FillRaw(CG::BackBuffer, GetParam() == 16 ? Raw{31, 31, 31} : Raw(size_t(GetParam() / 8), 255));
    // Arriving as the last step's wait ends, too late to be dispatched.
    const uint32_t end = Common::TickNow() + 16 * 50;
    for (const Event& e : Input()) sys.Schedule(end, e);
    EXPECT_TRUE(CG::FadeOutBlack(Window()));
    // The queue check depends on this: had the fade ended later, the events could have been
    // dispatched during a wait, and had it ended earlier, they would not have arrived yet.
    ASSERT_EQ(Common::TickNow(), end);
    EXPECT_EQ(Queued(sys), InputLeft());
}

TEST_P(Fades, APictureOfAnotherSizeIsNotFadedIn) {
    const Surface scene = CG::BackBuffer, shown = Window();
    CG::LoadBuffer.SetSize(320, 240);
    // Red marks the old contents of DimBuffer, so that the rebuild can be told from a buffer that
    // was simply left as it was.
    CG::DimBuffer.brush.SetColor(platform::clRed);
    CG::DimBuffer.FillRect({0, 0, 640, 480});
    for (const Event& e : Input()) sys.Push(e);
    const uint32_t t0 = Common::TickNow();
    for (Op op : {Op::InBlack, Op::InWhite}) {
        EXPECT_FALSE(RunFade(op, Window()));
        EXPECT_EQ(Common::TickNow(), t0) << "no step, no wait";
        EXPECT_TRUE(SameSurface(CG::BackBuffer, scene));
        EXPECT_TRUE(SameSurface(Window(), shown)) << "nothing drawn";
        EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer)) << "DimBuffer still rebuilt";
        EXPECT_EQ(Queued(sys), InputLeft()) << "and pending mouse input still dropped";
        // Queued() emptied the queue, so the next fade needs fresh input to drop.
        for (const Event& e : Input()) sys.Push(e);
    }
    EXPECT_TRUE(sys.Boxes().empty());
}

// The game window always has the scene's shape; any other surface gets
// each step's BackBuffer drawn at (0, 0) all the same.
TEST_P(Fades, AWindowOfAnotherShapeGetsEveryStepDrawn) {
    Surface wide(GetParam());
    wide.SetSize(700, 500);
    wide.brush.SetColor(platform::clRed);
    // Red fills the strips 60 pixels wide and 20 high that the 640 x 480 scene does not reach.
    wide.FillRect({0, 0, 700, 500});
    ASSERT_TRUE(CG::LoadPicture(Common::DataPath("EVENT\\start.eve")));
    // The fade to white comes first because it leaves BackBuffer white, the state from which a
    // fade in from white sets out.
    ASSERT_TRUE(RunFade(Op::OutWhite, wide));
    ASSERT_TRUE(RunFade(Op::InWhite, wide));
    Surface shown(GetParam());
    shown.SetSize(640, 480);
    // Cuts out the scene's part of the larger surface, to have something of LoadBuffer's own size
    // to compare with it.
    shown.CopyRect({0, 0, 640, 480}, wide, {0, 0, 640, 480});
    EXPECT_TRUE(SameSurface(shown, CG::LoadBuffer));
    // One point right of column 639 and one below row 479: both are still red, so the scene was
    // drawn neither stretched nor with the rest cleared.
    EXPECT_EQ(wide.ColorAt(650, 100), platform::clRed);
    EXPECT_EQ(wide.ColorAt(100, 490), platform::clRed);
}

INSTANTIATE_TEST_SUITE_P(Depth, Fades, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return "Bits" + std::to_string(info.param); });

// The parameter is a function that returns the kernel set, called only inside the test. It gives
// null where the processor lacks the instructions, and the test is then skipped and not failed.
class FadeKernels : public ::testing::TestWithParam<const CG::Fade::Kernels* (*)()> {};

TEST_P(FadeKernels, MatchThePortableOnes) {
    const CG::Fade::Kernels* vec = GetParam()();
    if (vec == nullptr) GTEST_SKIP() << "this processor lacks the instructions";
    const CG::Fade::Kernels& ref = CG::Fade::PortableKernels();
    using CG::Fade::Toward;

    // Every byte value, and every word (bit 15 set too): sizes that leave
    // a partial block at the end.
    std::vector<uint8_t> bytes(256 * 3 + 5);
    // 7 is odd, so any 256 neighbouring entries hold every byte value once, in a scattered order:
    // entry 36 is 252, entry 37 is 259 - 256 = 3.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    std::vector<uint16_t> words(0x10000 + 17);
    // The last 17 entries wrap round and repeat 0 to 16.
    for (size_t i = 0; i < words.size(); ++i) words[i] = uint16_t(i);
    // Every (target, current) pair of bytes, and of 5-bit channels spread
    // over red, green and blue in different combinations.
    std::vector<uint8_t> targets(0x10000 + 33), currents(targets.size());
    // The high byte of the index is the target and the low byte the current value: entry 0x1234
    // pairs target 0x12 with current 0x34. The 33 entries past 0x10000 start again from target 0.
    for (size_t i = 0; i < targets.size(); ++i) targets[i] = uint8_t(i >> 8), currents[i] = uint8_t(i);
    std::vector<uint16_t> wordTargets(1024 * 3 + 9), wordCurrents(wordTargets.size());
    // The low five bits of the index give the current value and the next five the target: 70 gives
    // target 2 and current 6. So 1024 indices in a row cover all 32 x 32 pairs.
    auto channelPair = [](size_t i, unsigned& v, unsigned& c) { v = (i >> 5) & 31, c = i & 31; };
    for (size_t i = 0; i < wordTargets.size(); ++i) {
        unsigned v[3], c[3];
        channelPair(i, v[0], c[0]);
        // An odd factor only reorders the 1024 pairs, so green and blue also meet each of them,
        // but beside different neighbours. For i = 1, red uses index 1, green 10 and blue 18. A
        // kernel that lets one channel spill into the next would then differ from the portable
        // one.
        channelPair(i * 7 + 3, v[1], c[1]);
        channelPair(i * 13 + 5, v[2], c[2]);
        // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Bit 15 is set in every
        // fifth target and every third current word, so it occurs in both, in either one alone and
        // in neither.
        wordTargets[i] = uint16_t((v[0] << 10) | (v[1] << 5) | v[2] | (i % 5 == 0 ? 0x8000 : 0));
        wordCurrents[i] = uint16_t((c[0] << 10) | (c[1] << 5) | c[2] | (i % 3 == 0 ? 0x8000 : 0));
    }

    // A kernel's result in place, run with and without a copy, after
    // checking that the copy received the same.
    auto run = [](auto kernel, auto pixels, bool withCopy) {
        auto copy = pixels;
        // The copy would otherwise start out as the input, and a pixel the kernel failed to copy
        // would go unnoticed wherever the fade leaves its value unchanged.
        std::fill(copy.begin(), copy.end(), 0);
        auto at = [](auto& v) { return reinterpret_cast<uint8_t*>(v.data()); };
        // A null second pointer asks for the work in place only. The pixels came in by value, so
        // the caller's vector stays as it was for the next run.
        kernel(CG::Fade::Run{at(pixels), withCopy ? at(copy) : nullptr});
        if (withCopy) {
            EXPECT_EQ(copy, pixels) << "the copy";
        }
        return pixels;
    };
    const uint8_t* wordSrc = reinterpret_cast<const uint8_t*>(wordTargets.data());

    for (Toward toward : {Toward::Black, Toward::White}) {
        SCOPED_TRACE(toward == Toward::Black ? "black" : "white");
        for (const auto* form : {&CG::Fade::kByteForm, &CG::Fade::kWordForm}) {
            const bool byteForm = form == &CG::Fade::kByteForm;
            // One set of tables serves every step of a fade-out, so no step number is needed. The
            // fade-in tables further down are built for a number of steps, and the kernel is told
            // which step to do.
            const CG::Fade::OutTables t = CG::Fade::BuildOutTables(*form, toward);
            for (bool copies : {false, true}) {
                SCOPED_TRACE(copies ? "with a copy" : "in place only");
                if (byteForm) {
                    // Ties a kernel set to this form's arguments, leaving only the Run open, so
                    // that run() can treat the vector set and the portable one alike.
                    auto k = [&](const CG::Fade::Kernels& set) {
                        return [&](const CG::Fade::Run& r) { set.outBytes(r, bytes.size(), t); };
                    };
                    EXPECT_EQ(run(k(*vec), bytes, copies), run(k(ref), bytes, copies)) << "fade-out, bytes";
                } else {
                    auto k = [&](const CG::Fade::Kernels& set) {
                        // The length counts words here, not bytes, although the Run holds byte
                        // pointers.
                        return [&](const CG::Fade::Run& r) { set.outWords(r, words.size(), t); };
                    };
                    EXPECT_EQ(run(k(*vec), words, copies), run(k(ref), words, copies)) << "fade-out, words";
                }
                // From the shortest possible fade to 16 steps, the longest in the courses above;
                // every step is checked, as channels start at different steps.
                for (int steps : {1, 2, 7, 16})
                    for (int s = 1; s <= steps; ++s) {
                        const auto in = CG::Fade::BuildInTables(*form, toward, steps);
                        if (byteForm) {
                            auto k = [&](const CG::Fade::Kernels& set) {
                                return [&](const CG::Fade::Run& r) {
                                    // The kernel reads as many targets as there are current
                                    // values, so both vectors must have the same length.
                                    set.inBytes(r, targets.data(), currents.size(), *in, s);
                                };
                            };
                            // An assertion, so the test ends at the first step that differs and
                            // does not print large vectors again for each one after it.
                            ASSERT_EQ(run(k(*vec), currents, copies), run(k(ref), currents, copies))
                                << "fade-in, bytes, step " << s << " of " << steps;
                        } else {
                            auto k = [&](const CG::Fade::Kernels& set) {
                                return [&](const CG::Fade::Run& r) {
                                    set.inWords(r, wordSrc, wordCurrents.size(), *in, s);
                                };
                            };
                            ASSERT_EQ(run(k(*vec), wordCurrents, copies), run(k(ref), wordCurrents, copies))
                                << "fade-in, words, step " << s << " of " << steps;
                        }
                    }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, FadeKernels, ::testing::Values(&CG::Fade::Avx512Kernels, &CG::Fade::Avx2Kernels),
                         [](const auto& info) { return info.index == 0 ? "Avx512" : "Avx2"; });

// --- unreadable pixels ------------------------------------------------

struct UnreadableCase {
    const char* name;
    int depth;
    Op op;
    bool emptySurfaces;  // BackBuffer and LoadBuffer both 0 x 0: equal sizes, nothing to read
    // The texts of the message boxes, in the order in which they must appear.
    std::vector<std::string> boxes;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// An 8-bit display gets true-colour surfaces, whose pixels cannot be
// handed out at 8 bits.
const UnreadableCase kUnreadable[] = {
    {"FadeOutAt8Bits", 8, Op::OutBlack, false, {"Can't get Bit Data\rallocated:1228800"}},
    {"ByteFadeInNamesTheSource", 8, Op::InWhite, false,
     {"Can't get Bit Data\rallocated:1228800", "Can't get Source Data"}},
    {"ByteFadeInOfNothing", 24, Op::InBlack, true, {"Can't get BitmapInfo", "Can't get Source Data"}},
    {"WordFadeInAddsNoMessage", 16, Op::InBlack, true, {"Can't get BitmapInfo"}},
};

class Unreadable : public testutil::Started, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    void SetUpDisplay() override { sys.SetDisplay({1024, 768, GetParam().depth, 60}); }
};

TEST_P(Unreadable, TheFadeReportsAndDrawsNothing) {
    const UnreadableCase& c = GetParam();
    Surface& window = Form1->Canvas();
    if (c.emptySurfaces) {
        // Both are emptied, so that the sizes still agree and the fade gets as far as trying to
        // read the pixels.
        CG::BackBuffer.SetSize(0, 0);
        CG::LoadBuffer.SetSize(0, 0);
    } else {
        // With the picture at the scene's size, a fade-in can only fail on the pixels, not on a
        // mismatch of sizes.
        CG::LoadBuffer.SetSize(640, 480);
    }
    const Surface shown = window;
    const Event click = Make(Event::Kind::MouseDown, Form1->Handle());
    sys.Push(click);
    const uint32_t t0 = Common::TickNow();
    EXPECT_FALSE(RunFade(c.op, window));
    EXPECT_EQ(Common::TickNow(), t0);
    EXPECT_TRUE(SameSurface(window, shown));
    std::vector<std::string> boxes;
    for (const auto& b : sys.Boxes()) boxes.push_back(b.text);
    EXPECT_EQ(boxes, c.boxes);
    // The click was pushed before the fade, so an empty queue means that pending input is dropped
    // even when no step was made.
    EXPECT_EQ(sys.Pending(), 0u) << "the purge ran";
}

INSTANTIATE_TEST_SUITE_P(Cases, Unreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a stop mid-fade --------------------------------------------------

// Input that arrives after a wait looked at the queue for the last time:
// queued as the pump that saw the stop presents its windows, so it is
// still waiting when the fade ends.
class LateInputBackend : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // Filled by the test at the moment of the stop and queued by the next Present.
    std::vector<Event> late;
    void Present() override {
        HeadlessBackend::Present();
        for (const Event& e : late) Push(e);
        // Cleared so that the events are queued once and not again with every later frame.
        late.clear();
    }
};

struct StopCase {
    const char* name;
    int depth;
    Op op;
    Raw scene, picture;
    // Three strides from the start: 3 x 16 = 48, 255 - 48 = 207, or 3 x 2 = 6 for words. The
    // targets 40 and 10 have not begun to move by then, so their channels are still 0.
    Raw afterStep3;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStops[] = {
    {"ByteFadeIn", 24, Op::InBlack, {0, 0, 0}, {100, 40, 0}, {48, 0, 0}},
    {"ByteFadeInAt32", 32, Op::InBlack, {0, 0, 0, 0}, {100, 40, 0, 0}, {48, 0, 0, 0}},
    {"WordFadeIn", 16, Op::InBlack, {0, 0, 0}, {31, 10, 0}, {6, 0, 0}},
    {"ByteFadeOut", 24, Op::OutBlack, {255, 0, 0}, {}, {207, 0, 0}},
    {"WordFadeOut", 16, Op::OutWhite, {0, 31, 31}, {}, {6, 31, 31}},
};

// The program started as testutil::Started starts it, on a backend with
// late input.
class StopMidFade : public ::testing::TestWithParam<StopCase> {
protected:
    // The backend has to be in place before anything uses it, and the display's depth set before
    // the modules and forms start up on it.
    void SetUp() override {
        platform::SetSys(&sys);
        platform::App::Initialize();
        sys.SetDisplay({1024, 768, GetParam().depth, 60});
        Program::StartModules();
        Program::CreateForms();
    }
    void TearDown() override {
        Program::ShutDownModules();
        Program::DestroyForms();
        platform::App::Finalize();
        // Comes last, as the steps before it may still use the backend; the backend is a member of
        // the fixture and goes away with it.
        platform::SetSys(nullptr);
    }
    LateInputBackend sys{1000};
};

TEST_P(StopMidFade, KeepsTheFrameRebuildsDimBufferAndDropsInput) {
    const StopCase& c = GetParam();
    Surface& window = Form1->Canvas();
    testutil::FillRaw(CG::BackBuffer, c.scene);
    if (FadesIn(c.op)) {
        CG::LoadBuffer.SetSize(640, 480);
        testutil::FillRaw(CG::LoadBuffer, c.picture);
    }
    testutil::FrameProbe probe(sys);
    const uint32_t t0 = Common::TickNow();
    // 125 ms is the middle of the third step's wait, the steps being drawn at 0, 50 and 100 ms.
    probe.At(t0 + 2 * 50 + 25, [&] {
        Common::AbortRequested = true;
        // Handed over together with the stop, so that the events reach the queue with the next
        // Present. Pushed earlier, they could be dispatched during a wait and would not test the
        // purge.
        sys.late = {Make(Event::Kind::MouseMove, Form1->Handle()), Make(Event::Kind::MouseMove, MenuForm->Handle()),
                    Make(Event::Kind::MouseDown, Form1->Handle()), Make(Event::Kind::MouseDown, MenuForm->Handle())};
    });
    EXPECT_FALSE(RunFade(c.op, window));
    // The fade returns at the moment of the stop and does not wait out the third step, which would
    // have ended at 150 ms.
    EXPECT_EQ(int32_t(Common::TickNow() - t0), 125);
    EXPECT_EQ(testutil::RawPixel(CG::BackBuffer, 0, 0), c.afterStep3);
    EXPECT_EQ(testutil::RawPixel(CG::BackBuffer, 639, 479), c.afterStep3);
    EXPECT_TRUE(SameSurface(window, CG::BackBuffer)) << "the window keeps the third step's frame";
    EXPECT_TRUE(testutil::HalfOf(CG::DimBuffer, CG::BackBuffer)) << "DimBuffer rebuilt from it";
    const std::vector<std::pair<Event::Kind, platform::WindowId>> left = {
        {Event::Kind::MouseMove, MenuForm->Handle()}, {Event::Kind::MouseDown, MenuForm->Handle()}};
    EXPECT_EQ(Queued(sys), left) << "the game window's input dropped, the menu's kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, StopMidFade, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
