// The waits on the virtual clock: what each dispatches, when it returns and
// what it answers, in the order of tests the stop protocol depends on.
#include <cstdint>
#include <functional>

#include "harness.h"
#include "platform/error.h"
#include "shell/common.h"

namespace {

using platform::Event;

// A window that notes when each of its events was handled and can act on
// one (a click that answers the wait, a menu command that stops the story).
class Probe : public platform::Form {
public:
    Probe() {
        platform::WindowDesc d;
        d.width = 640;
        d.height = 480;
        CreateHandle(d);
    }
    ~Probe() override { DestroyHandle(); }
    std::vector<uint32_t> handled;
    std::function<void(const Event&)> onEvent;

    void FormMouseDown(platform::MouseButton b, int x, int y) override {
        Event e;
        e.kind = Event::Kind::MouseDown;
        e.button = b;
        e.x = x;
        e.y = y;
        Note(e);
    }
    void FormPaint() override { Note(Event{}); }
    void MenuCommand(int command) override {
        Event e;
        e.kind = Event::Kind::MenuCommand;
        e.command = command;
        Note(e);
    }

private:
    void Note(const Event& e) {
        handled.push_back(Common::TickNow());
        if (onEvent) onEvent(e);
    }
};

Event Command(platform::WindowId w, int id) {
    Event e;
    e.kind = Event::Kind::MenuCommand;
    e.window = w;
    e.command = id;
    return e;
}

struct WaitCase {
    const char* name;
    uint32_t start;  // the virtual tick when the wait begins
    // Arranges events, flags and handler actions before the wait.
    std::function<void(platform::HeadlessBackend&, Probe&)> arrange;
    std::function<bool()> wait;
    bool result;
    int32_t elapsed;                 // virtual ms the wait took
    std::vector<int32_t> handledAt;  // ms after the start when events were handled
    bool abortAfter;
};

class Waits : public testutil::Headless, public ::testing::WithParamInterface<WaitCase> {
protected:
    Waits() : testutil::Headless(GetParam().start) {}
    void SetUp() override {
        testutil::Headless::SetUp();
        Common::StartUp();
    }
    void TearDown() override {
        Common::ShutDown();
        testutil::Headless::TearDown();
    }
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

constexpr uint32_t kNearWrap = 0xFFFFFFFFu - 40;

void ClearsClick(Probe& p) {
    p.onEvent = [](const Event& e) {
        if (e.kind == Event::Kind::MouseDown) Common::ClickPending = false;
    };
}

const WaitCase kCases[] = {
    {"WaitMsZeroPumpsOnce", 1000,
     [](auto& sys, auto& p) { sys.Push(testutil::Paint(p.Handle())); },
     [] { return Common::WaitMs(0); }, true, 0, {0}, false},
    {"WaitMsNegativePumpsOnce", 1000,
     [](auto& sys, auto& p) { sys.Push(testutil::Paint(p.Handle())); },
     [] { return Common::WaitMs(-20); }, true, 0, {0}, false},
    {"WaitMsHoldsAClickUntilItsPeriodEnds", 1000,
     [](auto& sys, auto& p) { sys.ScheduleIn(30, testutil::Click(p.Handle())); },
     [] { return Common::WaitMs(100); }, true, 100, {100}, false},
    {"WaitMsSeesAPendingStopAfterItsPeriod", 1000,
     [](auto&, auto&) { Common::AbortRequested = true; },
     [] { return Common::WaitMs(50); }, false, 50, {}, false},
    {"WaitMsAcrossTheTickWrap", kNearWrap, [](auto&, auto&) {},
     [] { return Common::WaitMs(100); }, true, 100, {}, false},
    {"WaitUntilZeroIgnoresFlags", 1000,
     [](auto& sys, auto& p) {
         Common::AbortRequested = true;
         sys.Push(testutil::Paint(p.Handle()));
     },
     [] { return Common::WaitUntil(Common::TickNow(), 0); }, true, 0, {}, true},
    {"WaitUntilPastStartReturnsAtOnce", 1000,
     [](auto& sys, auto& p) { sys.Push(testutil::Paint(p.Handle())); },
     [] { return Common::WaitUntil(Common::TickNow() - 80, 50); }, true, 0, {}, false},
    {"WaitUntilHandlesEventsAsTheyCome", 1000,
     [](auto& sys, auto& p) {
         sys.ScheduleIn(20, testutil::Paint(p.Handle()));
         sys.ScheduleIn(35, testutil::Click(p.Handle()));
     },
     [] { return Common::WaitUntil(Common::TickNow(), 50); }, true, 50, {20, 35}, false},
    {"WaitUntilStopsAtAStopRequest", 1000,
     [](auto& sys, auto& p) {
         sys.ScheduleIn(20, Command(p.Handle(), 1));
         p.onEvent = [](const Event&) { Common::AbortRequested = true; };
     },
     [] { return Common::WaitUntil(Common::TickNow(), 50); }, false, 20, {20}, false},
    {"WaitUntilStopsOnQuit", 1000, [](auto& sys, auto&) { sys.PostQuit(); },
     [] { return Common::WaitUntil(Common::TickNow(), 50); }, false, 0, {}, false},
    {"WaitUntilAcrossTheTickWrap", kNearWrap,
     [](auto& sys, auto& p) { sys.ScheduleIn(60, testutil::Paint(p.Handle())); },
     [] { return Common::WaitUntil(Common::TickNow(), 100); }, true, 100, {60}, false},
    {"WaitClickEndsWithTheClick", 1000,
     [](auto& sys, auto& p) {
         sys.ScheduleIn(250, testutil::Click(p.Handle()));
         ClearsClick(p);
     },
     [] { return Common::WaitClick(); }, true, 250, {250}, false},
    {"WaitClickUnansweredClickGoesOn", 1000,
     [](auto& sys, auto& p) {
         sys.ScheduleIn(100, testutil::Click(p.Handle()));  // handled, but does not answer
         sys.ScheduleIn(300, Command(p.Handle(), 1));
         p.onEvent = [](const Event& e) {
             if (e.kind == Event::Kind::MenuCommand) Common::ClickPending = false;
         };
     },
     [] { return Common::WaitClick(); }, true, 300, {100, 300}, false},
    {"WaitClickWithAStopAlreadySet", 1000,
     [](auto&, auto&) { Common::AbortRequested = true; }, [] { return Common::WaitClick(); }, false,
     0, {}, false},
    {"WaitClickStopWinsOverClickInOnePump", 1000,
     [](auto& sys, auto& p) {
         sys.ScheduleIn(40, testutil::Click(p.Handle()));
         sys.ScheduleIn(40, Command(p.Handle(), 1));
         p.onEvent = [](const Event& e) {
             if (e.kind == Event::Kind::MouseDown) Common::ClickPending = false;
             if (e.kind == Event::Kind::MenuCommand) Common::AbortRequested = true;
         };
     },
     [] { return Common::WaitClick(); }, false, 40, {40, 40}, false},
    {"WaitClickStopsAfterANestedStory", 1000,
     [](auto& sys, auto& p) {
         // A menu command runs a whole inner story inside the outer wait,
         // then asks the interrupted one to stop, as the start command does.
         sys.ScheduleIn(10, Command(p.Handle(), 1));
         sys.ScheduleIn(500, testutil::Click(p.Handle()));  // must not be reached
         p.onEvent = [](const Event& e) {
             if (e.kind != Event::Kind::MenuCommand) return;
             Common::AbortRequested = false;
             EXPECT_TRUE(Common::WaitMs(30));
             EXPECT_TRUE(Common::WaitUntil(Common::TickNow(), 40));
             Common::AbortRequested = true;
         };
     },
     [] { return Common::WaitClick(); }, false, 80, {10}, false},
    // Periods at the ends of the 32-bit range: the elapsed time is compared
    // with the period, never subtracted from it.
    {"WaitMsLongestPeriod", 1000, [](auto&, auto&) {}, [] { return Common::WaitMs(INT32_MAX); }, true,
     INT32_MAX, {}, false},
    {"WaitMsMostNegativePeriodPumpsOnce", 1000,
     [](auto& sys, auto& p) { sys.Push(testutil::Paint(p.Handle())); },
     [] { return Common::WaitMs(INT32_MIN); }, true, 0, {0}, false},
    {"WaitUntilMostNegativePeriodFromAPastStart", 1000,
     [](auto& sys, auto& p) { sys.Push(testutil::Paint(p.Handle())); },
     [] { return Common::WaitUntil(Common::TickNow() - 80, INT32_MIN); }, true, 0, {}, false},
    {"WaitUntilLongestPeriodFromAPastStart", 1000,
     [](auto& sys, auto& p) { sys.ScheduleIn(60, testutil::Paint(p.Handle())); },
     [] { return Common::WaitUntil(Common::TickNow() - 80, INT32_MAX); }, true, INT32_MAX - 80, {60}, false},
    // The period ends 80 + (2^31 - 51) ms after the wait begins: more than
    // the elapsed time here can show without wrapping.
    {"WaitUntilLongPeriodFromAStartAhead", 1000, [](auto&, auto&) {},
     [] { return Common::WaitUntil(Common::TickNow() + 80, INT32_MAX - 50); }, true,
     int32_t(uint32_t(INT32_MAX) + 30u), {}, false},
};

TEST_P(Waits, Behave) {
    const WaitCase& c = GetParam();
    Probe probe;
    c.arrange(sys, probe);
    const uint32_t start = Common::TickNow();
    const bool result = c.wait();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(int32_t(Common::TickNow() - start), c.elapsed);
    std::vector<int32_t> at;
    for (uint32_t t : probe.handled) at.push_back(int32_t(t - start));
    EXPECT_EQ(at, c.handledAt);
    EXPECT_EQ(Common::AbortRequested, c.abortAfter);
    EXPECT_FALSE(Common::ClickPending);
}

INSTANTIATE_TEST_SUITE_P(Table, Waits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WaitsHeadless : public testutil::Headless {};

TEST_F(WaitsHeadless, AClickWaitWithNothingScheduledFailsInsteadOfHanging) {
    Common::StartUp();
    EXPECT_THROW(Common::WaitClick(), platform::Fatal);
    Common::ShutDown();
}

TEST_F(WaitsHeadless, AClickWaitTheScriptAnswersInVainFailsAfterAThousandAnswers) {
    // Each answer is taken for something else (here, a paint for a window
    // gone): at one tick for ever, had nothing counted them.
    Common::StartUp();
    int answers = 0;
    sys.OnIdle([&] {
        ++answers;
        sys.Push(testutil::Paint(99));
    });
    EXPECT_THROW(Common::WaitClick(), platform::Fatal);
    EXPECT_EQ(answers, 1000);
    // Answers the clock moves between are counted afresh: many hundreds at
    // each of a few ticks, the last of which ends the wait, fail nothing.
    answers = 0;
    sys.OnIdle([&] {
        if (++answers == 2000) Common::ClickPending = false;
        if (answers % 900 == 0)
            sys.ScheduleIn(1, testutil::Paint(99));
        else
            sys.Push(testutil::Paint(99));
    });
    EXPECT_TRUE(Common::WaitClick());
    EXPECT_EQ(answers, 2000);
    Common::ShutDown();
}

TEST_F(WaitsHeadless, AFrameIsShownEvenWhenItsPeriodIsAlreadyOver) {
    // A frame that took its whole period to draw returns from its wait at
    // once; it must still reach the screen before the next one is drawn.
    Common::StartUp();
    const int before = sys.Presents();
    EXPECT_TRUE(Common::WaitUntil(Common::TickNow() - 80, 50));
    EXPECT_TRUE(Common::WaitUntil(Common::TickNow(), 0));
    EXPECT_EQ(sys.Presents(), before + 2);
    Common::ShutDown();
}

TEST_F(WaitsHeadless, ALoopThatNeverLetsTheClockMoveFailsInsteadOfHanging) {
    Common::StartUp();
    EXPECT_THROW(
        for (;;) Common::WaitUntil(Common::TickNow(), 0), platform::Fatal);
    // The next test of the same binary starts afresh.
    EXPECT_TRUE(Common::WaitMs(10));
    Common::ShutDown();
}

TEST_F(WaitsHeadless, QuitMakesEveryLaterWaitStop) {
    Common::StartUp();
    sys.PostQuit();
    EXPECT_FALSE(Common::WaitMs(10));
    EXPECT_FALSE(Common::WaitClick());
    EXPECT_FALSE(Common::WaitUntil(Common::TickNow(), 10));
    EXPECT_TRUE(Common::WaitUntil(Common::TickNow(), 0));  // the time test comes first
    Common::ShutDown();
}

}  // namespace
