// Game pads on the real SDL backend, driven through SDL's virtual pads on
// the dummy video driver: each button against the key or mouse twin it
// stands for, in the same situation, must leave the game the same, and do
// what the reader expects there; pads plugged in and pulled out; the
// shoulder that skips while it is held. And the watch that wakes the
// program only when a pad has something to say.
#include <SDL.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "harness.h"
#include "menu/menuform.h"
#include "menu/sysmenu_state.h"
#include "platform/sdl/pad_watch.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_pad.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/reading.h"
#include "text/backlog.h"
#include "text/text.h"

namespace {

using platform::Key;
using platform::MouseButton;

// What the reader can tell of the game's state.
struct State {
    bool clickPending, messageVisible, viewing;
    int page;
    bool menuOpen;
    int menu, item;
    bool bar, autoOn, skipOn, ctrlHeld, bgmOff;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& os, const State& s) {
    return os << "{pending " << s.clickPending << ", shown " << s.messageVisible << ", viewing " << s.viewing << " page "
              << s.page << ", menu " << s.menuOpen << " " << s.menu << "/" << s.item << " bar " << s.bar << ", auto "
              << s.autoOn << ", skip " << s.skipOn << ", ctrl " << s.ctrlHeld << ", bgm off " << s.bgmOff << "}";
}

State Now() {
    return {Common::ClickPending,
            Main::MessageVisible,
            Backlog::Viewing(),
            Backlog::Viewing() ? Backlog::PageShown() : -1,
            MenuForm->MenuOpen(),
            MenuForm->MainMenu1.Open(),
            MenuForm->MainMenu1.Current(),
            platform::Sys().WindowVisible(MenuForm->Handle()),
            Reading::AutoOn,
            Reading::SkipOn,
            Reading::CtrlHeld,
            SysMenu::BGMOFFChecked};
}

class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        sys_ = platform::CreateSdlBackend();
        platform::SetSys(sys_.get());
        platform::App::Initialize();
        Program::StartModules();
        Program::CreateForms();
        Common::PumpMessages();
    }
    void TearDown() override {
        while (!attached_.empty()) Detach(attached_.back());
        Program::ShutDownModules();
        Program::DestroyForms();
        platform::App::Finalize();
        sys_.reset();
        platform::SetSys(nullptr);
    }

    // A pad plugged in, with every button and both sticks SDL names; its
    // instance id.
    SDL_JoystickID Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "kanarie test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        attached_.push_back(id);
        Settle();
        return id;
    }
    void Detach(SDL_JoystickID id) {
        std::erase(attached_, id);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        Settle();
    }
    // Handles what is waiting, and what that brings (a pad read brings its
    // buttons, a pad plugged in brings a read), as the program's loop does:
    // one round of handling takes only what was there when it began.
    static void Settle() {
        for (int round = 0; round < 10; ++round) {
            Common::PumpMessages();
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        }
        ADD_FAILURE() << "events without end";
    }
    // The pad's button pressed or let go, and what follows handled.
    static void Set(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(pad), button, down ? 1 : 0);
        platform::sdl::WakePads();
        Settle();
    }
    static void Press(SDL_JoystickID pad, SDL_GameControllerButton button) {
        Set(pad, button, true);
        Set(pad, button, false);
    }
    static void Tilt(SDL_JoystickID pad, double x, double y) {
        SDL_Joystick* j = SDL_JoystickFromInstanceID(pad);
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767));
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y * 32767));
        platform::sdl::WakePads();
        Settle();
    }

    std::unique_ptr<platform::Backend> sys_;
    std::vector<SDL_JoystickID> attached_;

private:
    testutil::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"}, audio_{"SDL_AUDIODRIVER", "dummy"};
    // SDL drops a pad's presses while none of the program's windows has
    // the keyboard, and on the dummy driver none ever has it.
    testutil::ScopedEnv focus_{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    // The settings the buttons change (auto, music off) are kept in a
    // folder of the test's own, for no other test to start with.
    testutil::TempDir userHome_;
    testutil::ScopedEnv config_{"XDG_CONFIG_HOME", (userHome_.Path() + "config").c_str()},
        state_{"XDG_STATE_HOME", (userHome_.Path() + "state").c_str()},
        data_{"XDG_DATA_HOME", (userHome_.Path() + "data").c_str()};
};

// --- the situations the reader meets ---------------------------------------

// Nothing open: the menu closed, the view closed, nothing running by itself.
void Plain() {
    if (Backlog::Viewing()) Backlog::Close(Form1->Canvas());
    if (MenuForm->MenuOpen()) MenuForm->FormKeyDown(Key::Escape);
    MenuForm->Hide();
    Reading::StopSkipping();
    Reading::AutoOn = false;
    SysMenu::BGMOFFChecked = !Main::MusicAvailable;
}

// A click wait on the fourth page of a story, the text window shown.
void AtAClickWait() {
    Plain();
    Backlog::Clear();
    for (const char* page : {"one", "two", "three", "four"}) {
        Backlog::Record(page, 0, 0);
        Backlog::PageCleared();
    }
    Main::MessageVisible = true;
    Text::TextBusy = false;
    Common::ClickPending = true;
}

void LookingBack() {
    AtAClickWait();
    Backlog::Open(Form1->Canvas());  // at the third page
}

void InTheMenu() {
    AtAClickWait();
    MenuForm->OpenFromKeyboard();
}

// The 設定 drop-down open at BGM OFF, which A must choose.
void AtBgmOff() {
    InTheMenu();
    MenuForm->FormKeyDown(Key::Right);
    MenuForm->FormKeyDown(Key::Down);
}

// The game window as SDL knows it.
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        int width = 0, height = 0;
        if (w != nullptr) SDL_GetWindowSize(w, &width, &height);
        if (width == TForm1::ClientWidth && height == TForm1::ClientHeight) return w;
    }
    return nullptr;
}

// The twins as the window system sends them to the game window.
struct Twin {
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint8 button = 0;
};
Twin Key_(SDL_Keycode k) { return {k, 0}; }
Twin Mouse(Uint8 b) { return {SDLK_UNKNOWN, b}; }

void Send(const Twin& twin) {
    const Uint32 window = SDL_GetWindowID(GameWindow());
    ASSERT_NE(window, 0u);
    if (twin.key != SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = twin.key;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    } else {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = window;
        e.button.button = twin.button;
        e.button.state = SDL_PRESSED;
        e.button.x = 320;
        e.button.y = 240;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    Common::PumpMessages();
}

struct Case {
    const char* name;
    SDL_GameControllerButton button;
    void (*arrange)();
    Twin (*twin)();
    bool (*did)(const State& before, const State& after);  // what the reader sees happen
};

const Case kCases[] = {
    {"A_GoesOnAtAMark", SDL_CONTROLLER_BUTTON_A, AtAClickWait, [] { return Mouse(SDL_BUTTON_LEFT); },
     [](const State&, const State& a) { return !a.clickPending; }},
    {"B_HidesTheText", SDL_CONTROLLER_BUTTON_B, AtAClickWait, [] { return Mouse(SDL_BUTTON_RIGHT); },
     [](const State&, const State& a) { return !a.messageVisible && a.clickPending; }},
    {"Y_OpensTheView", SDL_CONTROLLER_BUTTON_Y, AtAClickWait, [] { return Key_(SDLK_PAGEUP); },
     [](const State&, const State& a) { return a.viewing; }},
    {"Start_OpensTheMenu", SDL_CONTROLLER_BUTTON_START, AtAClickWait, [] { return Key_(SDLK_ESCAPE); },
     [](const State&, const State& a) { return a.menuOpen && a.menu == 0; }},
    {"X_SwitchesAutoOn", SDL_CONTROLLER_BUTTON_X, AtAClickWait, [] { return Key_(SDLK_a); },
     [](const State&, const State& a) { return a.autoOn; }},
    {"Back_SwitchesSkipOn", SDL_CONTROLLER_BUTTON_BACK, AtAClickWait, [] { return Key_(SDLK_TAB); },
     [](const State&, const State& a) { return a.skipOn; }},
    {"Up_OpensTheView", SDL_CONTROLLER_BUTTON_DPAD_UP, AtAClickWait, [] { return Key_(SDLK_UP); },
     [](const State&, const State& a) { return a.viewing; }},
    {"Up_PagesBack", SDL_CONTROLLER_BUTTON_DPAD_UP, LookingBack, [] { return Key_(SDLK_UP); },
     [](const State& b, const State& a) { return a.viewing && a.page == b.page - 1; }},
    {"Down_PagesForward", SDL_CONTROLLER_BUTTON_DPAD_DOWN, LookingBack, [] { return Key_(SDLK_DOWN); },
     [](const State& b, const State& a) { return a.viewing && a.page == b.page + 1; }},
    {"Y_PagesBack", SDL_CONTROLLER_BUTTON_Y, LookingBack, [] { return Key_(SDLK_PAGEUP); },
     [](const State& b, const State& a) { return a.viewing && a.page == b.page - 1; }},
    {"B_ClosesTheView", SDL_CONTROLLER_BUTTON_B, LookingBack, [] { return Mouse(SDL_BUTTON_RIGHT); },
     [](const State&, const State& a) { return !a.viewing && a.messageVisible && a.clickPending; }},
    {"Down_MovesInTheMenu", SDL_CONTROLLER_BUTTON_DPAD_DOWN, InTheMenu, [] { return Key_(SDLK_DOWN); },
     [](const State&, const State& a) { return a.menuOpen && a.item == 1; }},
    {"Up_MovesInTheMenu", SDL_CONTROLLER_BUTTON_DPAD_UP, InTheMenu, [] { return Key_(SDLK_UP); },
     [](const State&, const State& a) {
         return a.menuOpen && a.item == int(MenuForm->MainMenu1.Menus[0].Items.size()) - 1 && !a.viewing;
     }},
    {"Right_SwitchesMenus", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InTheMenu, [] { return Key_(SDLK_RIGHT); },
     [](const State&, const State& a) { return a.menuOpen && a.menu == 1; }},
    {"Left_SwitchesMenus", SDL_CONTROLLER_BUTTON_DPAD_LEFT, InTheMenu, [] { return Key_(SDLK_LEFT); },
     [](const State&, const State& a) { return a.menuOpen && a.menu == 1; }},
    {"B_CancelsTheMenu", SDL_CONTROLLER_BUTTON_B, InTheMenu, [] { return Key_(SDLK_ESCAPE); },
     [](const State&, const State& a) { return !a.menuOpen && !a.bar && a.messageVisible && a.clickPending; }},
    {"A_ChoosesInTheMenu", SDL_CONTROLLER_BUTTON_A, AtBgmOff, [] { return Key_(SDLK_RETURN); },
     [](const State& b, const State& a) { return !a.menuOpen && a.bgmOff != b.bgmOff && a.clickPending; }},
};

class PadTwins : public Pads, public ::testing::WithParamInterface<Case> {};

TEST_P(PadTwins, DoWhatTheirTwinDoes) {
    const Case& c = GetParam();
    const SDL_JoystickID pad = Attach();
    ASSERT_EQ(platform::sdl::PadsOpen(), 1);
    if (c.arrange == AtBgmOff && !MenuForm->BGMOFF.Enabled) GTEST_SKIP() << "no music here: BGM OFF is greyed";

    c.arrange();
    const State before = Now();
    Send(c.twin());
    const State byTwin = Now();

    c.arrange();
    ASSERT_EQ(Now(), before);
    Press(pad, c.button);
    const State byPad = Now();
    EXPECT_EQ(byPad, byTwin);
    EXPECT_TRUE(c.did(before, byPad)) << "before " << before << ", after " << byPad;
    Plain();
}

INSTANTIATE_TEST_SUITE_P(Table, PadTwins, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

// A box takes the pad as it takes the keys: A is OK, B is Cancel. The
// press is waiting before the box opens; should the box not take it, a
// quit request ends the box (as Cancel) after a while rather than the test
// waiting for ever.
TEST_F(Pads, AnswerABoxAOkBCancel) {
    const SDL_JoystickID pad = Attach();
    for (auto [button, ok] : {std::pair{SDL_CONTROLLER_BUTTON_A, true}, std::pair{SDL_CONTROLLER_BUTTON_B, false}}) {
        AtAClickWait();
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(pad), button, 1);
        platform::sdl::WakePads();
        const SDL_TimerID bound = SDL_AddTimer(
            5000, [](Uint32, void*) -> Uint32 { platform::Sys().PostQuit(); return 0; }, nullptr);
        const bool answer = platform::App::Confirm("pad");
        SDL_RemoveTimer(bound);
        EXPECT_EQ(answer, ok) << "button " << int(button);
        Set(pad, button, false);
        ASSERT_FALSE(platform::App::QuitRequested()) << "the box did not take the pad";
        // The game did not see the press: the wait and the text are as they were.
        EXPECT_TRUE(Common::ClickPending);
        EXPECT_TRUE(Main::MessageVisible);
    }
}

// Pads come and go while the story waits; each one plugged in works, and
// two at once both do.
TEST_F(Pads, PlugInAndPullOutWhileTheStoryWaits) {
    EXPECT_EQ(platform::sdl::PadsOpen(), 0);
    AtAClickWait();
    const SDL_JoystickID first = Attach();
    Press(first, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Common::ClickPending) << "the first pad";

    AtAClickWait();
    const SDL_JoystickID second = Attach();
    EXPECT_EQ(platform::sdl::PadsOpen(), 2);
    Press(second, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Main::MessageVisible) << "the second pad, beside the first";
    Press(first, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Main::MessageVisible) << "the first pad, beside the second";

    Detach(first);
    EXPECT_EQ(platform::sdl::PadsOpen(), 1);
    Press(second, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Common::ClickPending) << "the second pad, the first pulled out";

    Detach(second);
    EXPECT_EQ(platform::sdl::PadsOpen(), 0);
    AtAClickWait();
    const SDL_JoystickID again = Attach();
    Press(again, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Common::ClickPending) << "a pad plugged in again";
}

// The right shoulder skips while it is held, as Ctrl does: let go, or its
// pad pulled out, skipping stops. Skipping goes on while any pad holds it.
TEST_F(Pads, TheShoulderSkipsWhileHeld) {
    AtAClickWait();
    const SDL_JoystickID pad = Attach();
    Set(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_TRUE(Reading::Skipping()) << "held";
    Set(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_FALSE(Reading::Skipping()) << "let go";

    Set(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_TRUE(Reading::Skipping());
    Detach(pad);
    EXPECT_FALSE(Reading::Skipping()) << "its pad pulled out while it was held";

    const SDL_JoystickID one = Attach(), two = Attach();
    Set(one, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Set(two, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Set(one, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_TRUE(Reading::Skipping()) << "the other pad still holds it";
    Detach(two);
    EXPECT_FALSE(Reading::Skipping()) << "the last pad holding it pulled out";
}

// The left stick moves as the D-pad does once past a third of its travel;
// it presses once for as long as it stays over (wavering a little back
// inside the zone included), and again after it came back.
TEST_F(Pads, TheStickMovesPastItsDeadZone) {
    const SDL_JoystickID pad = Attach();
    InTheMenu();
    Tilt(pad, 0.0, 0.3);
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 0) << "inside the dead zone";
    Tilt(pad, 0.1, 0.4);
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 1) << "past it, downwards";
    Tilt(pad, 0.0, 0.9);
    Tilt(pad, 0.0, 0.2);
    Tilt(pad, 0.0, 0.5);
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 1) << "held the same way, wavering at the zone's edge: one press";
    Tilt(pad, 0.0, 0.0);
    Tilt(pad, 0.0, 0.5);
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 2) << "back and over again";
    Tilt(pad, 0.6, 0.2);
    EXPECT_EQ(MenuForm->MainMenu1.Open(), 1) << "to the right: the next menu";
    Tilt(pad, 0.0, 0.0);

    AtAClickWait();
    Tilt(pad, 0.0, -0.5);
    EXPECT_TRUE(Backlog::Viewing()) << "up at a click wait looks back";
    Tilt(pad, 0.0, 0.0);
}

// Held down, the stick goes on moving after a short delay, as the arrow
// keys do; let go, it stops. This one waits real time, half a second or so.
TEST_F(Pads, TheStickRepeatsWhileHeld) {
    const SDL_JoystickID pad = Attach();
    InTheMenu();
    Tilt(pad, 0.0, 1.0);
    ASSERT_EQ(MenuForm->MainMenu1.Current(), 1);
    const Uint32 start = SDL_GetTicks();
    while (MenuForm->MainMenu1.Current() == 1 && SDL_GetTicks() - start < 3000) {
        platform::Sys().WaitEvent(100);
        Common::PumpMessages();
    }
    EXPECT_EQ(MenuForm->MainMenu1.Current(), 2) << "no repeat within 3 s";
    Tilt(pad, 0.0, 0.0);
    const int stopped = MenuForm->MainMenu1.Current();
    const Uint32 after = SDL_GetTicks();
    while (SDL_GetTicks() - after < 600) {
        platform::Sys().WaitEvent(100);
        Common::PumpMessages();
    }
    EXPECT_EQ(MenuForm->MainMenu1.Current(), stopped) << "it went on after the stick came back";
}

// --- the watch ---------------------------------------------------------

class Wakes {
public:
    void operator()() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // Waits (a bounded time) for a wake after the n-th.
    bool After(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return count_ > n; });
    }
    int Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// The watch wakes the program when a device file has something to read,
// when it goes away, and when files come and go in the folder; it reads
// what it was woken for, so one piece of news wakes it once.
TEST(PadWatch, WakesForNewsOnly) {
    testutil::TempDir dir;
    const std::string fifo = dir.Path() + "pad";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Wakes wakes;
    {
        platform::sdl::PadWatch watch([&] { wakes(); }, dir.Path());
        ASSERT_TRUE(watch.Watch(fifo));
        EXPECT_FALSE(watch.Watch(dir.Path() + "none"));
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(write(writer, "x", 1), 1);
        ASSERT_TRUE(wakes.After(0)) << "a pad's news";
        // Read away: nothing more comes of it (a second write is the only
        // way to see the first was taken).
        ASSERT_EQ(write(writer, "y", 1), 1);
        ASSERT_TRUE(wakes.After(1));
        const int afterTwo = wakes.Count();
        EXPECT_EQ(afterTwo, 2) << "woken again for news already read";

        testutil::TempDir().Write("unrelated", {1});  // elsewhere: no wake
        dir.Write("event7", {1});
        ASSERT_TRUE(wakes.After(afterTwo)) << "a file come into the folder";
        const int afterFolder = wakes.Count();

        close(writer);  // the pad pulled out
        ASSERT_TRUE(wakes.After(afterFolder)) << "a pad gone";
        for (int i = 0; i < 100 && !watch.Watched().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(watch.Watched().empty()) << "the gone pad is still watched";
    }
    const int atEnd = wakes.Count();
    dir.Write("event8", {1});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(wakes.Count(), atEnd) << "a wake after the watch ended";
}

}  // namespace
