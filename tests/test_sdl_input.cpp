// The SDL backend's reading of the keys and the pointer, on SDL's dummy
// video driver with events queued as the X11 driver queues them: Ctrl
// comes pressed and let go; a press or a release keeps the place it was
// reported at, and a motion on a window's edge is placed where the pointer
// really is only while a form holds the pointer (a menu's drop-down is
// open), since finding out costs round trips to the X server.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "harness.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::Event;

class SdlInput : public ::testing::Test {
protected:
    static constexpr int kLeft = 100, kTop = 80, kWidth = 200, kHeight = 100;

    void SetUp() override {
        sys = platform::CreateSdlBackend();
        platform::WindowDesc desc;
        desc.title = "kanarie input test";
        desc.left = kLeft;
        desc.top = kTop;
        desc.width = kWidth;
        desc.height = kHeight;
        desc.visible = true;
        window = sys->CreateWindow(desc);
        for (uint32_t id = 1; id < 256 && sdlId == 0; ++id) {
            SDL_Window* w = SDL_GetWindowFromID(id);
            if (w != nullptr && std::string(SDL_GetWindowTitle(w)) == desc.title) sdlId = id;
        }
        ASSERT_NE(sdlId, 0u);
        Through(nullptr);  // what showing the window queued
    }
    void TearDown() override { sys.reset(); }

    // The input event the backend makes of one SDL event, if any.
    std::optional<Event> Through(const SDL_Event* e) {
        if (e != nullptr) {
            SDL_Event copy = *e;
            SDL_PushEvent(&copy);
        }
        std::optional<Event> input;
        Event out;
        while (sys->PollEvent(out))
            if (out.kind != Event::Kind::Paint) input = out;
        return input;
    }
    SDL_Event KeyEvent(uint32_t type, SDL_Keycode sym) const {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = sdlId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        return e;
    }
    SDL_Event Pointer(uint32_t type, int x, int y) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = sdlId;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = sdlId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    testutil::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<platform::Backend> sys;
    platform::WindowId window = platform::kNoWindow;
    uint32_t sdlId = 0;
};

TEST_F(SdlInput, CtrlComesPressedAndLetGo) {
    struct Case {
        const char* name;
        uint32_t type;
        SDL_Keycode sym;
        std::optional<Event::Kind> kind;  // none: nothing comes
    };
    const Case cases[] = {
        {"left Ctrl pressed", SDL_KEYDOWN, SDLK_LCTRL, Event::Kind::KeyDown},
        {"left Ctrl let go", SDL_KEYUP, SDLK_LCTRL, Event::Kind::KeyUp},
        {"right Ctrl pressed", SDL_KEYDOWN, SDLK_RCTRL, Event::Kind::KeyDown},
        {"right Ctrl let go", SDL_KEYUP, SDLK_RCTRL, Event::Kind::KeyUp},
        {"Return let go", SDL_KEYUP, SDLK_RETURN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_Event e = KeyEvent(c.type, c.sym);
        const std::optional<Event> got = Through(&e);
        ASSERT_EQ(got.has_value(), c.kind.has_value());
        if (!got) continue;
        EXPECT_EQ(got->kind, *c.kind);
        EXPECT_EQ(got->key, platform::Key::Ctrl);
        EXPECT_EQ(got->window, window);
    }
}

TEST_F(SdlInput, OnlyMotionsWhileThePointerIsHeldArePlacedWhereThePointerIs) {
    // Where the pointer really is, in the window's coordinates: on the
    // dummy driver, somewhere else than the window's corner.
    int screenX = 0, screenY = 0, left = 0, top = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    sys->WindowPosition(window, left, top);
    const std::pair<int, int> pointer{screenX - left, screenY - top};
    ASSERT_NE(pointer, std::make_pair(0, 0));
    struct Case {
        const char* name;
        uint32_t type;
        bool held;
        bool placed;
    };
    const Case cases[] = {
        {"motion", SDL_MOUSEMOTION, false, false},
        {"press", SDL_MOUSEBUTTONDOWN, false, false},
        {"release", SDL_MOUSEBUTTONUP, false, false},
        {"motion, held", SDL_MOUSEMOTION, true, true},
        {"press, held", SDL_MOUSEBUTTONDOWN, true, false},
        {"release, held", SDL_MOUSEBUTTONUP, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys->HoldPointer(c.held);
        // On the window's top-left corner, as SDL keeps a point beyond it.
        const SDL_Event e = Pointer(c.type, 0, 0);
        const std::optional<Event> got = Through(&e);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->window, window);
        EXPECT_EQ(std::make_pair(got->x, got->y), c.placed ? pointer : std::make_pair(0, 0));
    }
    sys->HoldPointer(false);
}

}  // namespace
