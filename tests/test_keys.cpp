// The keyboard twins of the mouse on the game window: each key against its
// mouse twin, in the same situation, must leave the same flags and the
// same picture; and the keys that open the menu.
#include <functional>

#include "story_fixture.h"

namespace {

using platform::Key;
using platform::MouseButton;

// arrange sets the globals a press acts on. It runs afresh before each twin, so what the first
// press changed does not carry into the second through the flags it sets.
struct Situation {
    const char* name;
    std::function<void()> arrange;
};

struct KeyCase {
    const char* name;
    Key key;
    MouseButton twin;
};

const KeyCase kKeys[] = {
    {"Return", Key::Return, MouseButton::Left},
    {"KeypadEnter", Key::KeypadEnter, MouseButton::Left},
    {"Space", Key::Space, MouseButton::Left},
    {"H", Key::H, MouseButton::Right},
};

// AtTheTitle sets only MessageVisible; ClickPending and TextBusy stay as the steps before it left
// them.
const Situation kSituations[] = {
    {"AtAClickWait",
     [] {
         Main::MessageVisible = true;
         Common::ClickPending = true;
         Text::TextBusy = false;
     }},
    {"WhileTyping",
     [] {
         Main::MessageVisible = true;
         Common::ClickPending = false;
         Text::TextBusy = true;
     }},
    {"WithTheTextHidden",
     [] {
         Main::MessageVisible = false;
         Common::ClickPending = true;
         Text::TextBusy = false;
     }},
    {"AtTheTitle", [] { Main::MessageVisible = false; }},
};

// Snapshot of what a press can change, compared member by member: one differing byte of the window
// is enough to make two states unequal.
struct State {
    bool clickPending, messageVisible, textBusy;
    std::vector<uint8_t> window;
    bool operator==(const State&) const = default;
};

class KeyTwins : public testutil::StoryRun,
                 public ::testing::WithParamInterface<std::tuple<KeyCase, Situation>> {
protected:
    // Arranges the flags, delivers e straight to the queue or from within a message box, handles
    // what is queued, then copies the outcome, so that later drawing cannot alter a returned
    // State.
    State After(const platform::Event& e, const std::function<void()>& arrange, bool boxUp) {
        arrange();
        if (boxUp) {
            // The key comes while a message box is up: the box takes it.
            sys.SetBoxTime(100);
            // The handler holds its own copy of e and pushes it once the box is up. It is cleared
            // after the box, or a later box would push the event again.
            sys.OnBox([this, e](const auto&) { sys.Push(e); });
            platform::App::ShowMessage("a box");
            sys.OnBox(nullptr);
        } else {
            sys.Push(e);
        }
        // With a box up this also handles whatever the box left in the queue, so a key that
        // slipped past it would show in the State.
        Common::PumpMessages();
        const platform::Surface& w = Form1->Canvas();
        return {Common::ClickPending, Main::MessageVisible, Text::TextBusy,
                std::vector<uint8_t>(w.Bits(), w.Bits() + size_t(w.Stride()) * size_t(w.Height()))};
    }
};

TEST_P(KeyTwins, DoWhatTheirMouseTwinDoes) {
    const auto& [k, s] = GetParam();
    for (bool boxUp : {false, true}) {
        // The pointer was last seen at (200, 300): the key clicks there.
        sys.Push(testutil::Move(Form1->Handle(), 200, 300));
        Common::PumpMessages();
        const platform::Surface before = Form1->Canvas();
        const State byMouse = After(testutil::Click(Form1->Handle(), 200, 300, k.twin), s.arrange, boxUp);
        // Puts back the picture from before the mouse press; otherwise the key would start from
        // what the mouse had painted.
        Form1->Canvas().Draw(0, 0, before);
        const State byKey = After(testutil::KeyPress(Form1->Handle(), k.key), s.arrange, boxUp);
        // A failure prints only two of the flags. If both pairs match, the difference is in
        // textBusy or in the picture.
        EXPECT_TRUE(byKey == byMouse) << (boxUp ? "with a box up" : "") << ": pending " << byKey.clickPending
                                      << "/" << byMouse.clickPending << ", shown " << byKey.messageVisible << "/"
                                      << byMouse.messageVisible;
        if (boxUp) {
            State untouched = byKey;
            // Sets the globals to the situation's values again, to compare with the copy taken
            // after the key: AtAClickWait sets ClickPending true, so it must still be true there.
            s.arrange();
            EXPECT_EQ(untouched.clickPending, Common::ClickPending) << "the box took the key";
            EXPECT_EQ(untouched.messageVisible, Main::MessageVisible) << "the box took the key";
        }
        // The next pass must not inherit a pending click, which AtTheTitle would not reset.
        Common::ClickPending = false;
    }
}

// Four keys by four situations make 16 tests, named like Space_WhileTyping, each run without and
// with a box.
INSTANTIATE_TEST_SUITE_P(Table, KeyTwins, ::testing::Combine(::testing::ValuesIn(kKeys), ::testing::ValuesIn(kSituations)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Serves TEST_P and TEST_F alike; only the TEST_P body may call GetParam, as the others have no
// parameter.
class MenuKeys : public testutil::StoryRun, public ::testing::WithParamInterface<Key> {};

TEST_P(MenuKeys, OpenGameAndEscapeClosesAndPutsTheBarAway) {
    sys.Push(testutil::KeyPress(Form1->Handle(), GetParam()));
    Common::PumpMessages();
    ASSERT_TRUE(MenuForm->MenuOpen());
    EXPECT_EQ(MenuForm->MainMenu1.Open(), 0);
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 0);
    EXPECT_TRUE(sys.WindowVisible(MenuForm->Handle()));
    int fx, fy, mx, my;
    sys.WindowPosition(Form1->Handle(), fx, fy);
    sys.WindowPosition(MenuForm->Handle(), mx, my);
    EXPECT_EQ(std::make_pair(mx, my), std::make_pair(fx, fy));
    sys.Push(testutil::KeyPress(MenuForm->Handle(), Key::Escape));
    Common::PumpMessages();
    EXPECT_FALSE(MenuForm->MenuOpen());
    EXPECT_FALSE(sys.WindowVisible(MenuForm->Handle())) << "the pointer is not at the top edge";
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, ::testing::Values(Key::Escape, Key::F10, Key::Alt));

TEST_F(MenuKeys, EscapeKeepsTheBarThePointerBrought) {
    // y 5 lies in the top band that brings the bar. The first Escape then opens the menu and the
    // second closes it, all in one pump.
    sys.Push(testutil::Move(Form1->Handle(), 300, 5));
    sys.Push(testutil::KeyPress(Form1->Handle(), Key::Escape));
    sys.Push(testutil::KeyPress(MenuForm->Handle(), Key::Escape));
    Common::PumpMessages();
    EXPECT_FALSE(MenuForm->MenuOpen());
    EXPECT_TRUE(sys.WindowVisible(MenuForm->Handle()));
}

TEST_F(MenuKeys, TheStoryCanBeStartedAndReadWithTheKeysAlone) {
    // Escape, Return on はじめから; then Space at every click wait.
    atClickWait = [this] {
        sys.ScheduleIn(0, testutil::KeyPress(Form1->Handle(), Key::Space));
        return true;
    };
    // Escape opens the first menu with its first item lit, so Return needs no arrow key before it.
    // The story runs inside the single PumpMessages below, which is why atClickWait is set
    // beforehand.
    sys.Push(testutil::KeyPress(Form1->Handle(), Key::Escape));
    sys.Push(testutil::KeyPress(MenuForm->Handle(), Key::Return));
    Common::PumpMessages();
    EXPECT_EQ(Steps("PrintLine").size(), 265u);
    EXPECT_FALSE(Main::MessageVisible);
}

}  // namespace
