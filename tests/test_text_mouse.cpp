// The mouse on the game window: the menu band at its top edge, the
// hide/show toggle of the text window, the left button answering click
// waits, and the routing to the choice list.
#include "menu/menuform.h"
#include "text/select.h"
#include "text_fixture.h"

namespace {

using platform::MouseButton;
using texttest::SameImage;
using texttest::Sjis;

// Every case starts with a page of text already typed and the text window in step with it, so a
// press has something to hide, show or leave alone. Presses go through the window's own message
// queue, so the form's handlers decide what happens.
class Mouse : public texttest::TextWindow {
protected:
    void SetUp() override {
        texttest::TextWindow::SetUp();
        // FastText draws the page as one piece with no typing delay, so the clock does not move
        // during set-up. It is switched off again below because the flag is global to the text
        // module.
        Text::FastText = true;
        EXPECT_TRUE(Text::PrintText(Sjis("頁の文字").c_str(), Window()));
        Text::FastText = false;
    }
    // The text window as shown: the dimmed scene with the page over it.
    platform::Surface Page() {
        // The expected picture is built by the same overlay call on a separate surface, starting
        // from the dimmed scene and not from the window under test.
        platform::Surface page = CG::DimBuffer;
        Text::ShowTextLayer(page);
        return page;
    }
    // Pumps at once, so the press has been handled when this returns. Use PressIn for a press that
    // must arrive later, while a wait is running.
    void Press(MouseButton b, int x = 300, int y = 300) {
        sys.Push(testutil::Click(Form1->Handle(), x, y, b));
        Common::PumpMessages();
    }
};

// The two flags are the state before the presses; visibleAfter decides both the flag and the
// picture that are expected.
struct PressCase {
    const char* name;
    bool visible, busy;
    std::vector<MouseButton> presses;
    bool visibleAfter;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class Presses : public Mouse, public ::testing::WithParamInterface<PressCase> {};

const PressCase kPresses[] = {
    {"RightHidesTheTextWindow", true, false, {MouseButton::Right}, false},
    {"MiddleHidesItToo", true, false, {MouseButton::Middle}, false},
    {"RightShowsItAgain", false, false, {MouseButton::Right}, true},
    {"TwoRightPressesLeaveItAsItWas", true, false, {MouseButton::Right, MouseButton::Right}, true},
    {"RightWhileTypingDoesNothing", true, true, {MouseButton::Right}, true},
    {"RightWhileTypingLeavesItHidden", false, true, {MouseButton::Right}, false},
    {"LeftWithoutAWaitChangesNothing", true, false, {MouseButton::Left}, true},
};

// The window must be put in step with the visible flag before the presses. In the cases where
// nothing may happen, the picture compared at the end is the one drawn here.
TEST_P(Presses, Toggle) {
    const PressCase& c = GetParam();
    Main::MessageVisible = c.visible;
    Text::TextBusy = c.busy;
    if (c.visible) Window().Draw(0, 0, Page()); else CG::ShowBackBuffer(Window());
    // Hiding and showing may change the window but not the text layer; the toggle needs the layer
    // intact to bring the page back.
    const platform::Surface layer = Text::TextLayer;
    for (MouseButton b : c.presses) Press(b);
    EXPECT_EQ(Main::MessageVisible, c.visibleAfter);
    EXPECT_TRUE(SameImage(Window(), c.visibleAfter ? Page() : CG::BackBuffer));
    EXPECT_TRUE(SameImage(Text::TextLayer, layer)) << "the page itself is never touched";
    EXPECT_EQ(Text::TextBusy, c.busy);
    // With no wait running, a left press must not leave a click behind that the next wait would
    // take as its own.
    EXPECT_FALSE(Common::ClickPending);
}

INSTANTIATE_TEST_SUITE_P(Table, Presses, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// The presses are given in milliseconds from the start of the wait, and endsAt is the time of the
// one that must end it.
struct ClickWaitCase {
    const char* name;
    bool visible;
    bool leftBefore;  // a left press handled before the wait begins
    std::vector<std::pair<uint32_t, MouseButton>> presses;
    uint32_t endsAt;
};

void PrintTo(const ClickWaitCase& c, std::ostream* os) { *os << c.name; }

class ClickWaits : public Mouse, public ::testing::WithParamInterface<ClickWaitCase> {};

// In the second case the left press at 100 is ignored because the text window is hidden, the right
// press at 200 shows it, and the left press at 300 ends the wait. The third case hides at 100,
// ignores 200, shows at 300 and ends at 400.
const ClickWaitCase kClickWaits[] = {
    {"LeftEndsTheWait", true, false, {{100, MouseButton::Left}}, 100},
    {"LeftWhileHiddenWaitsForTheTextWindow", false, false,
     {{100, MouseButton::Left}, {200, MouseButton::Right}, {300, MouseButton::Left}}, 300},
    {"MiddleHidesAndShowsDuringTheWait", true, false,
     {{100, MouseButton::Middle}, {200, MouseButton::Left}, {300, MouseButton::Middle}, {400, MouseButton::Left}},
     400},
    {"AnEarlierLeftIsNotRemembered", true, true, {{500, MouseButton::Left}}, 500},
};

TEST_P(ClickWaits, End) {
    const ClickWaitCase& c = GetParam();
    Main::MessageVisible = c.visible;
    Text::TextBusy = false;
    // If this press were remembered, the wait would end after 0 ms and not at 500.
    if (c.leftBefore) Press(MouseButton::Left);
    // All presses are scheduled first, because WaitClick does not return until one of them has
    // ended it.
    for (auto [at, b] : c.presses) PressIn(at, b);
    const uint32_t start = Common::TickNow();
    EXPECT_TRUE(Common::WaitClick());
    EXPECT_EQ(Common::TickNow() - start, c.endsAt);
    // The text window is up at the end of every case, since a left press counts only while it is
    // shown.
    EXPECT_TRUE(Main::MessageVisible);
}

INSTANTIATE_TEST_SUITE_P(Table, ClickWaits, ::testing::ValuesIn(kClickWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// With the text layers cleared there is no text to overlay, so showing the text window amounts to
// the dimmed scene and hiding it to the plain one.
TEST_F(Mouse, RightAtTheTitleDimsItAndRightAgainRestoresIt) {
    Main::MessageVisible = false;
    Text::ClearTextLayers();
    CG::ShowBackBuffer(Window());
    Press(MouseButton::Right);
    EXPECT_TRUE(SameImage(Window(), CG::DimBuffer));
    Press(MouseButton::Right);
    EXPECT_TRUE(SameImage(Window(), CG::BackBuffer));
}

// Row 15 is the last one inside the band and row 16 the first outside; a negative y, above the
// window, still counts as inside. The last two moves both show the menu, which proves that it is
// raised again even when already visible.
TEST_F(Mouse, TheTopSixteenRowsDropTheMenuDown) {
    struct Move {
        int x, y;
        bool shown;
    };
    const Move moves[] = {{10, 15, true}, {10, 16, false}, {630, 0, true}, {10, 479, false}, {320, -3, true}, {320, 15, true}};
    int left = 0, top = 0;
    sys.WindowPosition(Form1->Handle(), left, top);
    // A reference, so that visible and raised are read as they stand after each move.
    auto& menu = sys.WindowOf(MenuForm->Handle());
    for (const Move& m : moves) {
        const int raised = menu.raised;
        sys.Push(testutil::Move(Form1->Handle(), m.x, m.y));
        Common::PumpMessages();
        EXPECT_EQ(menu.visible, m.shown) << "at y = " << m.y;
        if (!m.shown) continue;
        int menuLeft = -1, menuTop = -1;
        sys.WindowPosition(MenuForm->Handle(), menuLeft, menuTop);
        EXPECT_EQ(menuLeft, left);
        EXPECT_EQ(menuTop, top);
        EXPECT_EQ(menu.raised, raised + 1) << "brought to the front on every move";
    }
}

struct RouteCase {
    const char* name;
    bool active, visible;
    bool routed;
};

// The pointer at (120, 110) lies inside the one choice, so only the active and visible flags
// decide whether the list hears of it. A hidden list must stay active, ready for when the text
// window returns.
TEST_F(Mouse, MovesAndLeftPressesReachALiveChoiceList) {
    const RouteCase cases[] = {
        {"ActiveAndShown", true, true, true},
        {"ActiveButHidden", true, false, false},
        {"NotActive", false, true, false},
    };
    for (const RouteCase& c : cases) {
        // The whole list is set again for each case, because a pick ends it by clearing
        // ChoiceActive. Hover and result are numbered from 1, with 0 for none.
        Select::ChoiceCount = 1;
        Select::ChoiceTexts[0] = Sjis("はい");
        Select::ChoiceRects[0] = {100, 100, 160, 124};
        Select::ChoiceArea = {100, 100, 160, 124};
        Select::ChoiceHover = 0;
        Select::ChoiceResult = 0;
        Select::ChoiceActive = c.active;
        Main::MessageVisible = c.visible;
        sys.Push(testutil::Move(Form1->Handle(), 120, 110));
        Common::PumpMessages();
        EXPECT_EQ(Select::ChoiceHover, c.routed ? 1 : 0) << c.name;
        Press(MouseButton::Left, 120, 110);
        EXPECT_EQ(Select::ChoiceResult, c.routed ? 1 : 0) << c.name;
        EXPECT_EQ(Select::ChoiceActive, c.active && !c.routed) << c.name;
    }
}

// One press serves both purposes: the reader does not have to click once to end the wait and a
// second time to choose.
TEST_F(Mouse, OneLeftPressEndsTheWaitAndPicksTheChoice) {
    Select::ChoiceCount = 1;
    Select::ChoiceTexts[0] = Sjis("はい");
    Select::ChoiceRects[0] = {100, 100, 160, 124};
    Select::ChoiceActive = true;
    sys.ScheduleIn(100, testutil::Click(Form1->Handle(), 120, 110));
    EXPECT_TRUE(Common::WaitClick());
    EXPECT_EQ(Select::ChoiceResult, 1);
    EXPECT_FALSE(Select::ChoiceActive);
}

TEST_F(Mouse, TheListIsTwoLongAfterStartUp) {
    // Set by the main module, which starts after the choice list's own 0.
    EXPECT_EQ(Select::ChoiceCount, 2);
    EXPECT_FALSE(Select::ChoiceActive);
}

}  // namespace
