// The reader's conveniences on the headless backend: looking back at the
// pages already read, skipping, and auto, over the whole demo story.
#include <algorithm>

#include "menu/background.h"
#include "platform/sjis.h"
#include "shell/reading.h"
#include "story_fixture.h"
#include "text/backlog.h"

namespace {

using platform::Event;
using platform::Key;
using platform::MouseButton;

Event Wheel(platform::WindowId w, int notches) {
    Event e = testutil::Move(w, 320, 240);
    e.kind = Event::Kind::MouseWheel;
    e.wheel = notches;
    return e;
}
Event KeyUp(platform::WindowId w, Key key) {
    Event e = testutil::KeyPress(w, key);
    e.kind = Event::Kind::KeyUp;
    return e;
}

class ReaderRun : public testutil::StoryRun {
protected:
    platform::WindowId Game() const { return Form1->Handle(); }
    platform::Surface& Window() const { return Form1->Canvas(); }
    // Starts the story as the menu does; returns when it is over.
    void Play() { MenuForm->GameStartClick(); }
    // Every text the story printed, in order, as the trace quotes them.
    std::string TextsPrinted() const {
        std::string all;
        for (const auto& e : trace)
            if (e.step == "PrintLine" || e.step == "PrintText") all += e.args.substr(1, e.args.size() - 2);
        return all;
    }
    // Runs `actions` one at a time at click wait `at` (counted from 1): each
    // is handled before the next is given; the wait is then clicked on.
    void AtClickWait(int at, std::vector<std::function<void()>> actions) {
        steps_ = std::move(actions);
        atClickWait = [this, at] {
            if (clickWaits < at || next_ >= steps_.size()) return false;
            steps_[next_++]();
            return next_ < steps_.size();  // after the last one the reader clicks on
        };
    }
    size_t Done() const { return next_; }

private:
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

// --- look back --------------------------------------------------------------

struct Input {
    const char* name;
    std::function<Event(platform::WindowId)> event;
};
const Input kBack[] = {
    {"WheelUp", [](auto w) { return Wheel(w, 1); }},
    {"PageUp", [](auto w) { return testutil::KeyPress(w, Key::PageUp); }},
    {"Up", [](auto w) { return testutil::KeyPress(w, Key::Up); }},
};
const Input kForward[] = {
    {"WheelDown", [](auto w) { return Wheel(w, -1); }},
    {"PageDown", [](auto w) { return testutil::KeyPress(w, Key::PageDown); }},
    {"Down", [](auto w) { return testutil::KeyPress(w, Key::Down); }},
};
const Input kClose[] = {
    {"Escape", [](auto w) { return testutil::KeyPress(w, Key::Escape); }},
    {"RightButton", [](auto w) { return testutil::Click(w, 300, 300, MouseButton::Right); }},
    {"LeftButton", [](auto w) { return testutil::Click(w, 300, 300); }},
    {"Return", [](auto w) { return testutil::KeyPress(w, Key::Return); }},
};

class LookBack : public ReaderRun,
                 public ::testing::WithParamInterface<std::tuple<Input, Input, Input>> {};

TEST_P(LookBack, OpensPagesAndClosesToTheSamePixelsWithoutMovingTheStory) {
    const auto& [back, forward, close] = GetParam();
    platform::Surface before, firstView;
    size_t traced = 0;
    int pages = 0;
    auto send = [this](const Input& in) { sys.ScheduleIn(0, in.event(Game())); };
    // Click wait 12 lies a few pages into the story.
    AtClickWait(12, {
        [&] {
            before = Window();
            traced = trace.size();
            pages = Backlog::Pages();
            ASSERT_GE(pages, 3);
            send(back);
        },
        [&] {
            ASSERT_TRUE(Backlog::Viewing());
            EXPECT_EQ(Backlog::PageShown(), pages - 2) << "opens at the page before the current one";
            EXPECT_FALSE(testutil::SameSurface(Window(), before));
            firstView = Window();
            send(back);
        },
        [&] {
            EXPECT_EQ(Backlog::PageShown(), pages - 3);
            send(forward);
        },
        [&] {
            EXPECT_EQ(Backlog::PageShown(), pages - 2);
            EXPECT_TRUE(testutil::SameSurface(Window(), firstView)) << "the same page draws the same";
            sys.ScheduleIn(0, testutil::Paint(Game()));
        },
        [&] {
            EXPECT_TRUE(testutil::SameSurface(Window(), firstView)) << "a repaint keeps the view";
            send(close);
        },
        [&] {
            EXPECT_FALSE(Backlog::Viewing());
            EXPECT_TRUE(testutil::SameSurface(Window(), before)) << "the window as it was";
            EXPECT_EQ(trace.size(), traced) << "no step ran while the view was open";
            EXPECT_TRUE(Common::ClickPending) << "the closing input did not reach the story";
        },
    });
    Play();
    EXPECT_EQ(Done(), 6u);
    EXPECT_EQ(Steps("PrintLine").size(), 265u) << "the story went on to its end";
}

std::string Named(const ::testing::TestParamInfo<std::tuple<Input, Input, Input>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
           std::get<2>(info.param).name;
}
INSTANTIATE_TEST_SUITE_P(Inputs, LookBack,
                         ::testing::Combine(::testing::ValuesIn(kBack), ::testing::ValuesIn(kForward),
                                            ::testing::ValuesIn(kClose)),
                         Named);

TEST_F(ReaderRun, PagingStopsAtTheFirstPageAndForwardPastTheNewestCloses) {
    platform::Surface before;
    AtClickWait(8, {
        [&] {
            before = Window();
            sys.ScheduleIn(0, Wheel(Game(), 1));
        },
        [&] {
            ASSERT_TRUE(Backlog::Viewing());
            sys.ScheduleIn(0, Wheel(Game(), 50));  // far more notches than pages
        },
        [&] {
            EXPECT_EQ(Backlog::PageShown(), 0);
            for (int i = 1; i < Backlog::Pages(); ++i) sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::PageDown));
        },
        [&] {
            EXPECT_TRUE(Backlog::Viewing());
            EXPECT_EQ(Backlog::PageShown(), Backlog::Pages() - 1) << "the newest page, without its mark";
            sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::PageDown));
        },
        [&] {
            EXPECT_FALSE(Backlog::Viewing());
            EXPECT_TRUE(testutil::SameSurface(Window(), before));
        },
    });
    Play();
    EXPECT_EQ(Done(), 5u);
}

TEST_F(ReaderRun, LookingBackOpensOnlyAtAClickWaitAndNotOverAnOpenMenu) {
    // Over the title nothing is waiting: the keys and the wheel do nothing.
    sys.Push(Wheel(Game(), 1));
    sys.Push(testutil::KeyPress(Game(), Key::PageUp));
    Common::PumpMessages();
    EXPECT_FALSE(Backlog::Viewing());
    // With the menu open, Up moves in the menu.
    AtClickWait(3, {
        [&] {
            sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape));
            sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Up));
        },
        [&] {
            EXPECT_FALSE(Backlog::Viewing());
            EXPECT_EQ(MenuForm->MainMenu1.Current(), 4);  // 終了, round from the first
            sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape));
        },
    });
    Play();
    EXPECT_EQ(Done(), 2u);
}

// However a click wait ended, nothing looks back from it afterwards: not
// while the story runs on, nor at the title once the story is over.
struct WaitEnd {
    const char* name;
    std::function<bool(platform::HeadlessBackend&, platform::WindowId)> end;  // true: it ended so
};
const WaitEnd kWaitEnds[] = {
    {"Clicked",
     [](auto& sys, auto game) {
         sys.ScheduleIn(100, testutil::Click(game, 300, 300));
         return Common::WaitClick();
     }},
    {"Skipped",
     [](auto&, auto) {
         Reading::SkipOn = true;
         const bool went = Common::WaitClick();
         Reading::SkipOn = false;
         return went;
     }},
    {"EndedByAuto",
     [](auto&, auto) {
         Reading::AutoOn = true;
         const bool went = Common::WaitClick();
         Reading::AutoOn = false;
         return went;
     }},
    {"Stopped",
     [](auto&, auto) {
         Common::AbortRequested = true;
         return !Common::WaitClick();
     }},
};
struct Afterwards {
    const char* name;
    std::function<void(platform::HeadlessBackend&, const std::vector<Event>&)> send;
};
const Afterwards kAfterwards[] = {
    {"WhileTheStoryRunsOn",
     [](auto& sys, const auto& inputs) {
         for (const Event& e : inputs) sys.ScheduleIn(10, e);
         Common::WaitUntil(sys.Ticks(), 100);  // typing, say: it takes input meanwhile
     }},
    {"AtTheTitle",
     [](auto& sys, const auto& inputs) {
         for (const Event& e : inputs) sys.Push(e);
         Common::PumpMessages();
     }},
};

class AfterAClickWait : public ReaderRun, public ::testing::WithParamInterface<std::tuple<WaitEnd, Afterwards>> {};

TEST_P(AfterAClickWait, NothingLooksBack) {
    const auto& [ending, after] = GetParam();
    // Two pages read, the second on screen.
    Main::MessageVisible = true;
    Backlog::Record("\x82\xa0", 40, 40);
    Backlog::PageCleared();
    Backlog::Record("\x82\xa2", 40, 40);
    ASSERT_TRUE(ending.end(sys, Game())) << "the wait did not end as " << ending.name;
    after.send(sys, {Wheel(Game(), 1), testutil::KeyPress(Game(), Key::PageUp), testutil::KeyPress(Game(), Key::Up)});
    EXPECT_FALSE(Backlog::Viewing());
    // The same key at a click wait does open the view.
    Common::ClickPending = true;
    Form1->FormKeyDown(Key::PageUp);
    EXPECT_TRUE(Backlog::Viewing());
    Backlog::Close(Window());
    Common::ClickPending = false;
}

INSTANTIATE_TEST_SUITE_P(Table, AfterAClickWait,
                         ::testing::Combine(::testing::ValuesIn(kWaitEnds), ::testing::ValuesIn(kAfterwards)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The reader starts the story again at a click wait: the new run looks
// back only from its own click waits, and not at all once it is over. The
// wait it was started at is the story outside's, which only stops there.
TEST_F(ReaderRun, AStoryStartedInsideAnotherLooksBackOnlyFromItsOwnWaits) {
    const std::vector<Input> backs(std::begin(kBack), std::end(kBack));
    bool nested = false, sent = false;
    int stepsUnderTheView = 0;
    AtClickWait(5, {[&] {
                        sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape));
                        sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Return));  // はじめから
                        nested = true;
                    },
                    // The next wait is the new run's: the reader clicks only there.
                    [] {}});
    onStep = [&](const Scenario::TraceEntry& e) {
        if (Backlog::Viewing()) ++stepsUnderTheView;
        // While the new run types the rest of its first page.
        if (nested && !sent && e.step == "PrintLine") {
            for (const Input& in : backs) sys.ScheduleIn(1, in.event(Game()));
            sent = true;
        }
    };
    Play();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Done(), 2u);
    EXPECT_EQ(stepsUnderTheView, 0) << "the view opened while the story ran on under it";
    EXPECT_EQ(Steps("ClearTextLayers").size(), 1u) << "the new run read to its end";
    for (const Input& in : backs) sys.Push(in.event(Game()));
    Common::PumpMessages();
    EXPECT_FALSE(Backlog::Viewing()) << "at the title";
}

// While a drop-down is open the wheel and every key the menu has no use
// for go nowhere: not to the view, not to skip, auto or the text window.
TEST_F(ReaderRun, TheWheelAndTheKeysTheMenuDoesNotUseGoNowhereWhileItIsOpen) {
    const auto bar = [] { return MenuForm->Handle(); };
    const Input kIgnored[] = {
        {"WheelUpOverTheGame", [](auto w) { return Wheel(w, 1); }},
        {"WheelDownOverTheGame", [](auto w) { return Wheel(w, -1); }},
        {"WheelUpOverTheBar", [&](auto) { return Wheel(bar(), 1); }},
        {"WheelUpOverTheDropDown", [](auto) { return Wheel(MenuForm->DropDownHandle(), 1); }},
        {"PageUp", [](auto w) { return testutil::KeyPress(w, Key::PageUp); }},
        {"PageDown", [](auto w) { return testutil::KeyPress(w, Key::PageDown); }},
        {"A", [](auto w) { return testutil::KeyPress(w, Key::A); }},
        {"Tab", [](auto w) { return testutil::KeyPress(w, Key::Tab); }},
        {"Ctrl", [](auto w) { return testutil::KeyPress(w, Key::Ctrl); }},
        {"H", [](auto w) { return testutil::KeyPress(w, Key::H); }},
        {"Space", [](auto w) { return testutil::KeyPress(w, Key::Space); }},
    };
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        // ゲーム opened with the pointer at the top edge.
        sys.ScheduleIn(0, testutil::Move(Game(), 300, 3));
        const auto r = MenuForm->MainMenu1.CaptionRect(0, MenuForm->Canvas().Height());
        sys.ScheduleIn(0, testutil::Click(bar(), (r.Left + r.Right) / 2, 5));
    });
    for (const Input& in : kIgnored) {
        steps.push_back([&] {
            ASSERT_EQ(MenuForm->MainMenu1.Open(), 0);
            sys.ScheduleIn(0, in.event(Game()));
        });
        steps.push_back([&] {
            SCOPED_TRACE(in.name);
            EXPECT_FALSE(Backlog::Viewing());
            EXPECT_EQ(MenuForm->MainMenu1.Open(), 0);
            EXPECT_EQ(MenuForm->MainMenu1.Current(), -1);
            EXPECT_FALSE(Reading::AutoOn);
            EXPECT_FALSE(Reading::Skipping());
            EXPECT_TRUE(Main::MessageVisible);
            EXPECT_TRUE(Common::ClickPending);
            if (Backlog::Viewing()) Backlog::Close(Window());
            sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape));  // closed, and open again for the next
            sys.ScheduleIn(0, testutil::Move(Game(), 300, 3));
            const auto r = MenuForm->MainMenu1.CaptionRect(0, MenuForm->Canvas().Height());
            sys.ScheduleIn(0, testutil::Click(bar(), (r.Left + r.Right) / 2, 5));
        });
    }
    steps.push_back([&] { sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape)); });
    AtClickWait(3, steps);
    Play();
    EXPECT_EQ(Done(), steps.size());
}

TEST_F(ReaderRun, TheHistoryHoldsEveryTextWithThePageBreaksTheReaderSaw) {
    // At every click wait: how many pages there are, and the text mask as
    // the window showed it.
    std::vector<std::pair<int, platform::Surface>> seen;
    atClickWait = [&] {
        seen.emplace_back(Backlog::Pages(), Text::TextMask);
        return false;
    };
    Play();
    ASSERT_EQ(Steps("PrintLine").size() + Steps("PrintText").size(), 295u);
    std::string held;
    for (int i = 0; i < Backlog::Pages(); ++i) held += platform::SjisToUtf8(Backlog::PageText(i));
    EXPECT_EQ(held, TextsPrinted());

    // Each page drawn again matches the text window at the last click
    // wait it was on screen, but for the marks its waits drew there.
    const int markArea = std::max(Text::LineMark.Width() * Text::LineMark.Height(),
                                  Text::PageMark.Width() * Text::PageMark.Height());
    platform::Surface layer, mask;
    int checked = 0;
    for (size_t k = 0; k < seen.size(); ++k) {
        if (k + 1 < seen.size() && seen[k + 1].first == seen[k].first) continue;  // not its last wait
        const int page = seen[k].first - 1;
        const auto waits = std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == page + 1; });
        Backlog::DrawPage(page, layer, mask, 640, 480);
        const platform::Surface& shown = seen[k].second;
        // A mark is copied in whole, its clear part over any glyph it meets.
        int differ = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) differ += mask.ColorAt(x, y) != shown.ColorAt(x, y);
        EXPECT_LE(differ, waits * markArea) << "page " << page << ": more than its " << waits << " marks";
        ++checked;
    }
    // Every page but the last was waited on; the last holds the closing
    // line, after which the story waits no more.
    EXPECT_EQ(checked, Backlog::Pages() - 1);
    const std::string closing = Steps("PrintLine").back().args;
    EXPECT_TRUE(platform::SjisToUtf8(Backlog::PageText(Backlog::Pages() - 1)).ends_with(closing.substr(1, closing.size() - 2)));
}

TEST_F(ReaderRun, AStoryStartedAgainLooksBackOverItsOwnText) {
    int pagesBefore = 0;
    AtClickWait(10, {[&] {
        pagesBefore = Backlog::Pages();
        sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Escape));
        sys.ScheduleIn(0, testutil::KeyPress(Game(), Key::Return));  // はじめから, inside the story
    }});
    int pagesAtNestedStart = -1;
    onStep = [&](const Scenario::TraceEntry&) {
        if (pagesAtNestedStart < 0 && clickWaits == 10 && Done() == 1) pagesAtNestedStart = Backlog::Pages();
    };
    Play();
    EXPECT_GE(pagesBefore, 3);
    EXPECT_LE(pagesAtNestedStart, 1) << "the nested run began with a fresh history";
}

// --- skip ---------------------------------------------------------------------

TEST_F(ReaderRun, CtrlHeldSkipsTheWholeStoryWithNoClick) {
    int waitsAnswered = 0;
    atClickWait = [&] {
        ++waitsAnswered;
        return false;
    };
    Play();
    const uint32_t normal = sys.Ticks();
    ASSERT_GT(waitsAnswered, 40);

    trace.clear();
    waitsAnswered = 0;
    const uint32_t start = sys.Ticks();
    sys.Push(testutil::KeyPress(Game(), Key::Ctrl));
    Common::PumpMessages();
    Play();
    EXPECT_EQ(waitsAnswered, 0) << "no click wait waited";
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
    EXPECT_LT(sys.Ticks() - start, (normal - 0) / 20) << "a skipped story takes a fraction of its time";
    EXPECT_FALSE(Reading::Skipping()) << "the end of the story stops skipping";
}

TEST_F(ReaderRun, LettingCtrlGoOrTabAgainReadsNormallyAtOnce) {
    struct Case {
        Event on, off;
    };
    for (const Case& c : {Case{testutil::KeyPress(Game(), Key::Ctrl), KeyUp(Game(), Key::Ctrl)},
                          Case{testutil::KeyPress(Game(), Key::Tab), testutil::KeyPress(Game(), Key::Tab)}}) {
        trace.clear();
        clickWaits = 0;
        int waitsAnswered = 0;
        // Skipping from the start, off again at the 100th step. Skipping
        // waits for nothing, so no virtual time passes to schedule it by.
        sys.Push(c.on);
        Common::PumpMessages();
        size_t offAt = 0, firstWaitAt = 0;
        onStep = [&](const Scenario::TraceEntry&) {
            if (trace.size() == 100) sys.Push(c.off), offAt = trace.size();
        };
        atClickWait = [&] {
            if (waitsAnswered++ == 0) firstWaitAt = trace.size();
            return false;
        };
        Play();
        EXPECT_GT(waitsAnswered, 20) << "the waits after the key were clicked on";
        EXPECT_EQ(offAt, 100u);
        EXPECT_LE(firstWaitAt - offAt, 12u) << "the first wait after the key waited";
        EXPECT_EQ(Steps("PrintLine").size(), 265u);
        EXPECT_FALSE(Reading::Skipping());
    }
}

TEST_F(ReaderRun, SkippingStopsAtABoxAndAtTheMenu) {
    // A box: quitting asked from the window manager's close, answered Cancel.
    sys.Push(testutil::KeyPress(Game(), Key::Tab));
    Common::PumpMessages();
    ASSERT_TRUE(Reading::Skipping());
    sys.AnswerConfirm(false);
    Event close;
    close.kind = Event::Kind::Close;
    close.window = Game();
    sys.Push(close);
    Common::PumpMessages();
    EXPECT_EQ(sys.Boxes().size(), 1u);
    EXPECT_FALSE(Reading::Skipping());

    // The menu: opened while Ctrl is held.
    sys.Push(testutil::KeyPress(Game(), Key::Ctrl));
    sys.Push(testutil::KeyPress(Game(), Key::Escape));
    Common::PumpMessages();
    EXPECT_TRUE(MenuForm->MenuOpen());
    EXPECT_FALSE(Reading::Skipping()) << "Ctrl must be pressed again";
}

TEST_F(ReaderRun, SkippingStopsBeforeEveryKindOfBox) {
    struct Box {
        const char* name;
        std::function<void()> show;
    };
    const Box boxes[] = {
        {"information", [] { platform::App::ShowMessage("a message"); }},
        {"error", [] { platform::App::ShowException("an error"); }},
        {"question", [] { platform::App::Confirm("a question"); }},
    };
    for (const Box& box : boxes) {
        for (Key key : {Key::Tab, Key::Ctrl}) {
            SCOPED_TRACE(testing::Message() << box.name << (key == Key::Tab ? ", Tab" : ", Ctrl"));
            sys.Push(testutil::KeyPress(Game(), key));
            Common::PumpMessages();
            ASSERT_TRUE(Reading::Skipping());
            bool skippingUnderTheBox = true;
            sys.OnBox([&](const auto&) { skippingUnderTheBox = Reading::Skipping(); });
            box.show();
            sys.OnBox(nullptr);
            EXPECT_FALSE(skippingUnderTheBox) << "skipping went on while the box was up";
            EXPECT_FALSE(Reading::Skipping());
        }
    }
}

// Ctrl let go stops skipping whichever of the game's windows has the
// keyboard by then: the focus may move while it is held (a click on the
// black around the game, the menu bar).
TEST_F(ReaderRun, LettingCtrlGoStopsSkippingWhicheverWindowHasTheKeyboard) {
    struct Holder {
        const char* name;
        platform::WindowId (*window)();
    };
    const Holder holders[] = {
        {"game", [] { return Form1->Handle(); }},
        {"backdrop", [] { return BackGround->Handle(); }},
        {"bar", [] { return MenuForm->Handle(); }},
    };
    for (const Holder& pressed : holders) {
        for (const Holder& released : holders) {
            SCOPED_TRACE(testing::Message() << "pressed on the " << pressed.name << ", let go on the " << released.name);
            sys.Push(testutil::KeyPress(pressed.window(), Key::Ctrl));
            Common::PumpMessages();
            ASSERT_TRUE(Reading::Skipping());
            sys.Push(KeyUp(released.window(), Key::Ctrl));
            Common::PumpMessages();
            EXPECT_FALSE(Reading::Skipping());
            Reading::StopSkipping();
        }
    }
}

// --- auto ---------------------------------------------------------------------

TEST_F(ReaderRun, AutoReadsTheWholeStoryWithNoInput) {
    // Its pauses make the story some twice as long as a reader who clicks
    // the moment each mark shows.
    BoundStories(3);
    sys.Push(testutil::KeyPress(Game(), Key::A));
    Common::PumpMessages();
    ASSERT_TRUE(Reading::AutoOn);
    atClickWait = [] {
        ADD_FAILURE() << "a click wait waited for the reader";
        return false;
    };
    Play();
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
    EXPECT_TRUE(Reading::AutoOn) << "auto stays on";
}

TEST_F(ReaderRun, AutoPauseFollowsTheTextTypedSinceTheLastWait) {
    // Directly at the wait: a text of n characters, then the wait; it ends
    // AutoPauseFor(n) later, and a click ends it at once.
    Main::MessageVisible = true;
    Reading::AutoOn = true;
    for (int n : {0, 1, 25, 50}) {
        Reading::Typed(n);
        const uint32_t start = sys.Ticks();
        ASSERT_TRUE(Common::WaitClick());
        EXPECT_EQ(int32_t(sys.Ticks() - start), Reading::AutoPauseFor(n)) << n << " characters";
    }
    Reading::Typed(25);
    const uint32_t start = sys.Ticks();
    sys.ScheduleIn(300, testutil::Click(Game(), 300, 300));
    ASSERT_TRUE(Common::WaitClick());
    EXPECT_EQ(sys.Ticks() - start, 300u);
    EXPECT_EQ(Reading::AutoPauseFor(25), Reading::AutoBaseMs + 25 * Reading::AutoPerCharMs);
}

TEST_F(ReaderRun, AutoHoldsWhileTheMenuIsOpenOrTheTextHidden) {
    Main::MessageVisible = true;
    Reading::AutoOn = true;
    const int32_t pause = Reading::AutoPauseFor(0);
    struct Case {
        const char* name;
        Event hold, release;
    };
    const Case cases[] = {
        {"menu", testutil::KeyPress(Game(), Key::Escape), testutil::KeyPress(Game(), Key::Escape)},
        {"hidden text", testutil::Click(Game(), 300, 300, MouseButton::Right),
         testutil::Click(Game(), 300, 300, MouseButton::Right)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t start = sys.Ticks();
        sys.ScheduleIn(100, c.hold);
        sys.ScheduleIn(5000, c.release);
        ASSERT_TRUE(Common::WaitClick());
        EXPECT_EQ(int32_t(sys.Ticks() - start), 5000 + pause) << "the pause counts anew from the release";
    }
}

TEST_F(ReaderRun, AutosSignIsOnTheWindowOnlyAndGoesWithAuto) {
    const platform::Rect sign = Reading::AutoSignArea;
    auto area = [&](const platform::Surface& s) {
        platform::Surface part;
        part.SetSize(sign.Right - sign.Left, sign.Bottom - sign.Top);
        part.CopyRect({0, 0, part.Width(), part.Height()}, s, sign);
        return part;
    };
    // At a click wait the reader presses A twice; the handler runs as the
    // key's dispatch runs it, with the story waiting.
    bool checked = false;
    AtClickWait(5, {[&] {
        const platform::Surface before = Window(), layer = Text::TextLayer, back = CG::BackBuffer;
        Form1->FormKeyDown(Key::A);
        EXPECT_FALSE(testutil::SameSurface(area(Window()), area(before))) << "the sign shows";
        EXPECT_TRUE(testutil::SameSurface(Text::TextLayer, layer));
        EXPECT_TRUE(testutil::SameSurface(CG::BackBuffer, back));
        Form1->FormKeyDown(Key::A);
        EXPECT_TRUE(testutil::SameSurface(Window(), before)) << "gone without a trace";
        // Drawn again at the next wait with nothing drawn between: still one sign to take away.
        Form1->FormKeyDown(Key::A);
        Reading::DrawAutoSign(Window());
        Form1->FormKeyDown(Key::A);
        EXPECT_TRUE(testutil::SameSurface(Window(), before)) << "a sign drawn twice left one behind";
        Form1->FormKeyDown(Key::A);
        Form1->FormPaint();
        EXPECT_FALSE(testutil::SameSurface(area(Window()), area(before))) << "a repaint keeps it";
        Form1->FormKeyDown(Key::A);
        checked = true;
    }});
    Play();
    EXPECT_TRUE(checked);
}

}  // namespace
