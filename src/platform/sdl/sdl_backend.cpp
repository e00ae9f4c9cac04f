#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <map>

#include "platform/ahead.h"
#include "platform/error.h"
#include "platform/midi.h"
#include "platform/sdl/display_guard.h"
#include "platform/sdl/end_signals.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_midi.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/tick_clock.h"
#include "platform/sdl/x11_errors.h"

namespace platform::sdl {

namespace {

constexpr int kMenuBarHeight = 20;

Key KeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_F10: return Key::F10;
        case SDLK_h: return Key::H;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_TAB: return Key::Tab;
        case SDLK_a: return Key::A;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        default: return Key::Other;
    }
}

// The keys that go on while held: moving in a menu and paging back.
bool Repeats(Key k) { return k == Key::Up || k == Key::Down || k == Key::PageUp || k == Key::PageDown; }

bool IsMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
}

uint32_t MouseWindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        default: return e.button.windowID;
    }
}

int DropMouseOf(void* window, SDL_Event* e) {
    return IsMouse(*e) && MouseWindowOf(*e) == *static_cast<uint32_t*>(window) ? 0 : 1;
}

class SdlBackend final : public Backend {
public:
    SdlBackend()
        : quitEvent_(SDL_RegisterEvents(1)), musicEvent_(SdlMidiEventType()), midi_(CreateSdlMidiDevice()) {
        // The game takes no text; without this every key press would also
        // queue a text event, and an input method would be involved.
        SDL_StopTextInput();
        SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
        SDL_EventState(SDL_TEXTEDITING, SDL_DISABLE);
    }
    ~SdlBackend() override {
        midi_.reset();  // its audio thread ends before SDL does
        StopPads();
        windows_.clear();
        SDL_Quit();
        EndDisplayGuard();  // SDL has given the display back, if it still had to
    }

    uint32_t Ticks() override { return uint32_t(TickCount()); }

    void Sleep(uint32_t ms) override {
        Present();
        SleepUntilTick(TickCount() + ms);
    }

    bool WaitEvent(int timeoutMs) override {
        Present();
        if (timeoutMs < 0) midi_->Idle();
        if (!held_.empty()) return true;
        if (altDue_ != 0) {
            // A pending Alt alone is an event of its own, due at altDue_.
            const int left = int(altDue_ - SDL_GetTicks());
            if (left <= 0) return true;
            if (timeoutMs < 0 || left < timeoutMs) {
                if (SDL_WaitEventTimeout(nullptr, left) == 1) return true;
                return int(altDue_ - SDL_GetTicks()) <= 0;
            }
        }
        if (timeoutMs <= 0) return SDL_WaitEventTimeout(nullptr, timeoutMs < 0 ? -1 : 0) == 1;
        // Over when the clock reaches the tick it is due at, as a wait that
        // looked at the clock all the time would see it: SDL waits for one
        // millisecond less, and the fraction left is slept to that tick.
        const uint64_t due = TickCount() + uint64_t(timeoutMs);
        if (timeoutMs > 1 && SDL_WaitEventTimeout(nullptr, timeoutMs - 1) == 1) return true;
        SleepUntilTick(due);
        return false;
    }

    bool PollEvent(Event& out) override {
        SDL_Event e;
        while (NextEvent(e))
            if (Translate(e, out)) return true;
        if (altDue_ != 0 && int(altDue_ - SDL_GetTicks()) <= 0) {
            out = Event{};
            out.kind = Event::Kind::KeyDown;
            out.key = Key::Alt;
            out.window = altWindow_;
            altDue_ = 0;
            return true;
        }
        return false;
    }

    void PostQuit() override {
        SDL_Event e{};
        e.type = quitEvent_;
        SDL_PushEvent(&e);
    }

    void HoldPointer(bool held) override { pointerHeld_ = held; }

    void PurgeMouse(WindowId w) override {
        SDL_PumpEvents();
        uint32_t id = Get(w).SdlId();
        if (id == 0) return;  // never shown, so nothing came from it
        SDL_FilterEvents(DropMouseOf, &id);
    }

    void HoldPresents(bool hold) override { presentsHeld_ = hold; }

    void Present() override {
        if (presentsHeld_) return;
        bool shown = false;
        for (auto& [id, window] : windows_) {
            window->Present();
            shown = shown || window->Visible();
        }
        // The first frame is out: what was started ahead may go on, and
        // the pads may start, which costs a little.
        if (shown) ReleaseAheadWork();
        if (shown) StartPads();
    }

    WindowId CreateWindow(const WindowDesc& desc) override {
        const WindowId id = nextId_;
        auto window = std::make_unique<SdlWindow>(id, desc);
        ++nextId_;
        if (desc.topMost && fullScreenHost_ == kNoWindow) fullScreenHost_ = id;
        windows_[id] = std::move(window);
        return id;
    }

    void DestroyWindow(WindowId w) override {
        windows_.erase(w);
        if (w == fullScreenHost_) fullScreenHost_ = kNoWindow;
    }

    void ShowWindow(WindowId w, bool visible) override { Get(w).Show(visible); }
    bool WindowVisible(WindowId w) override { return Get(w).Visible(); }
    void RaiseWindow(WindowId w) override { Get(w).Raise(); }
    void MoveWindow(WindowId w, int left, int top) override { Get(w).Move(left, top); }
    void WindowPosition(WindowId w, int& left, int& top) override { Get(w).Position(left, top); }
    void ResizeWindow(WindowId w, int width, int height) override { Get(w).Resize(width, height); }
    Surface& Canvas(WindowId w) override { return Get(w).Canvas(); }
    bool AdoptCanvas(WindowId w, Surface& picture) override { return Get(w).AdoptCanvas(picture); }

    void MessageBox(const std::string& text, const std::string& caption,
                    MessageKind kind) override {
        RunBox({text, caption, false, kind == MessageKind::Error});
    }

    bool Confirm(const std::string& text, const std::string& caption) override {
        return RunBox({text, caption, true, false});
    }

    void SetModalDispatch(std::function<void(const Event&)> dispatch) override {
        modalDispatch_ = std::move(dispatch);
    }

    DisplayMode CurrentDisplay() override { return DesktopMode(); }
    bool EnumDisplayMode(int index, DisplayMode& mode) override { return ListedMode(index, mode); }
    bool SetDisplayMode(const DisplayMode& mode) override {
        if (fullScreenHost_ == kNoWindow) return false;
        return SwitchDisplayMode(Get(fullScreenHost_).Handle(), mode);
    }
    void LeaveFullScreen() override {
        if (fullScreenHost_ != kNoWindow) sdl::LeaveFullScreen(Get(fullScreenHost_).Handle());
    }
    int MenuBarHeight() override { return kMenuBarHeight; }
    MidiDevice& Midi() override { return *midi_; }

private:
    SdlWindow& Get(WindowId w) {
        auto it = windows_.find(w);
        if (it == windows_.end()) throw Fatal("no window " + std::to_string(w));
        return *it->second;
    }
    SdlWindow* Find(uint32_t sdlId) {
        if (sdlId == 0) return nullptr;
        for (auto& [id, window] : windows_)
            if (window->SdlId() == sdlId) return window.get();
        return nullptr;
    }
    WindowId IdOf(uint32_t sdlId) {
        SdlWindow* w = Find(sdlId);
        return w != nullptr ? w->Id() : kNoWindow;
    }

    // Events kept back during a message box come before anything newer.
    bool NextEvent(SDL_Event& e) {
        if (held_.empty()) return SDL_PollEvent(&e) == 1;
        e = held_.front();
        held_.pop_front();
        return true;
    }

    // SDL keeps a pointer event's point inside the window it gives it to, so
    // a point on a window's edge may stand for one beyond it: the pointer
    // that leaves the menu bar for the drop-down below comes as a motion on
    // the bar's last row. There the X server is asked where the pointer is,
    // and the point is given in the window's coordinates, outside it if
    // that is where the pointer lies. That asking costs two round trips to
    // the X server, so it is done only for motions while the pointer is
    // held (HoldPointer), when a menu reads them against its windows' edges:
    // at other times the top edge is where readers call the menu, and every
    // motion there would pay for it. A press or a release keeps the point
    // it was reported at, which is where the click was, not where the
    // pointer has gone since.
    void PlacePointer(Event& out) {
        SdlWindow& w = Get(out.window);
        if (out.x > 0 && out.y > 0 && out.x < w.Width() - 1 && out.y < w.Height() - 1) return;
        int screenX = 0, screenY = 0, left = 0, top = 0;
        SDL_GetGlobalMouseState(&screenX, &screenY);
        w.Position(left, top);
        out.x = screenX - left;
        out.y = screenY - top;
    }

    // False for what the game has no use for.
    bool Translate(const SDL_Event& e, Event& out) {
        out = Event{};
        switch (e.type) {
            case SDL_QUIT:  // SIGTERM or SIGINT
                out.kind = Event::Kind::Quit;
                return true;
            case SDL_WINDOWEVENT: {
                SdlWindow* w = Find(e.window.windowID);
                if (w == nullptr) return false;
                out.window = w->Id();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                        w->MarkExposed();
                        out.kind = Event::Kind::Paint;
                        return true;
                    case SDL_WINDOWEVENT_CLOSE:
                        altDue_ = 0;
                        out.kind = Event::Kind::Close;
                        return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        w->MarkExposed();
                        return false;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!w->TopMost()) KeepTopMostInFront();
                        return false;
                    default:
                        return false;
                }
            }
            case SDL_MOUSEMOTION:
                if (Find(e.motion.windowID) == nullptr) return false;
                out = {Event::Kind::MouseMove, IdOf(e.motion.windowID), e.motion.x, e.motion.y};
                if (pointerHeld_) PlacePointer(out);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.type == SDL_MOUSEBUTTONDOWN) altAlone_ = false, altDue_ = 0;  // Alt with a click is no menu key
                if (Find(e.button.windowID) == nullptr) return false;
                switch (e.button.button) {
                    case SDL_BUTTON_LEFT: out.button = MouseButton::Left; break;
                    case SDL_BUTTON_RIGHT: out.button = MouseButton::Right; break;
                    case SDL_BUTTON_MIDDLE: out.button = MouseButton::Middle; break;
                    default: return false;
                }
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp;
                out.window = IdOf(e.button.windowID);
                out.x = e.button.x;
                out.y = e.button.y;
                return true;
            }
            case SDL_MOUSEWHEEL: {
                if (Find(e.wheel.windowID) == nullptr || e.wheel.y == 0) return false;
                out.kind = Event::Kind::MouseWheel;
                out.window = IdOf(e.wheel.windowID);
                out.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool alt = e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT;
                if (e.type == SDL_KEYUP) {
                    // Alt alone: pressed and let go with nothing in between.
                    // It counts only once a moment has passed with nothing
                    // else: Alt+F4 reaches us as Alt alone (the window manager
                    // keeps the F4), and its close may come just after.
                    if (alt && altAlone_) {
                        altDue_ = SDL_GetTicks() + kAltAloneMs;
                        altWindow_ = IdOf(e.key.windowID);
                    }
                    altAlone_ = false;
                    // Ctrl counts while it is held: its release is the one that comes.
                    if (KeyOf(e.key.keysym) != Key::Ctrl) return false;
                    out.kind = Event::Kind::KeyUp;
                    out.key = Key::Ctrl;
                    out.window = IdOf(e.key.windowID);
                    return true;
                }
                altDue_ = 0;
                if (e.key.repeat != 0 && !Repeats(KeyOf(e.key.keysym))) return false;
                altAlone_ = alt && e.key.repeat == 0;
                if (alt) return false;
                out.key = KeyOf(e.key.keysym);
                out.kind = Event::Kind::KeyDown;
                out.window = IdOf(e.key.windowID);
                return true;
            }
            default:
                if (IsPadEvent(e)) {
                    // A pad's keys go where the keyboard's would.
                    if (!TranslatePad(e, out)) return false;
                    out.window = KeyboardWindow();
                    return true;
                }
                if (e.type == musicEvent_) {
                    out.kind = Event::Kind::MusicNotify;
                    out.window = WindowId(e.user.code);
                    return true;
                }
                if (e.type != quitEvent_) return false;
                out.kind = Event::Kind::Quit;
                return true;
        }
    }

    // Openbox lifts a focused frameless window that fills the screen (the
    // backdrop) over the always-on-top ones; they take the focus back to
    // stay in front, in the order they were made.
    void KeepTopMostInFront() {
        for (auto& [id, window] : windows_)
            if (window->TopMost() && window->Visible()) window->Raise();
    }

    // The window with the keys, or else the game window in front.
    WindowId KeyboardWindow() {
        SDL_Window* focus = SDL_GetKeyboardFocus();
        const WindowId id = focus != nullptr ? IdOf(SDL_GetWindowID(focus)) : kNoWindow;
        return id != kNoWindow ? id : fullScreenHost_;
    }

    // The window a box belongs to: the one with the keys, or else the game
    // window in front.
    SDL_Window* BoxOwner() {
        SDL_Window* focus = SDL_GetKeyboardFocus();
        if (focus != nullptr && Find(SDL_GetWindowID(focus)) != nullptr) return focus;
        if (fullScreenHost_ == kNoWindow || !Get(fullScreenHost_).Visible()) return nullptr;
        return Get(fullScreenHost_).Handle();
    }

    bool IsQuit(const SDL_Event& e) const { return e.type == SDL_QUIT || e.type == quitEvent_; }

    // A quit request on its way to the program: held back by a box that
    // it ended, or still in SDL's queue.
    bool QuitWaiting() {
        for (const SDL_Event& e : held_)
            if (IsQuit(e)) return true;
        SDL_PumpEvents();
        return SDL_HasEvent(SDL_QUIT) || SDL_HasEvent(quitEvent_);
    }

    // While a box is up the game's windows take no input: mouse events are
    // dropped, and what the box does not pass on waits for the game in the
    // order it came. They do go on painting, and the music goes on: the
    // dispatcher runs their handlers at once. The quit request ends the
    // box, as it ends every box asked for while it waits, and stays for
    // the game's loop.
    bool RunBox(BoxRequest request) {
        if (QuitWaiting()) return false;
        Present();
        request.owner = BoxOwner();
        return RunMessageBox(request, [this](const SDL_Event& e) {
            if (IsMouse(e)) return true;
            if (IsQuit(e)) {
                held_.push_back(e);
                return false;
            }
            const bool exposed = e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED;
            if (exposed || (e.type == musicEvent_ && modalDispatch_)) {
                Event out;
                if (Translate(e, out) && modalDispatch_) {
                    const auto dispatch = modalDispatch_;  // a handler may set another
                    dispatch(out);
                }
                Present();  // what the handler drew, or the canvas as it was
                return true;
            }
            held_.push_back(e);
            return true;
        });
    }

    const uint32_t quitEvent_;
    const uint32_t musicEvent_;  // the MIDI device's notification
    std::unique_ptr<MidiDevice> midi_;
    std::map<WindowId, std::unique_ptr<SdlWindow>> windows_;
    WindowId nextId_ = 1;
    WindowId fullScreenHost_ = kNoWindow;  // the first top-most window
    std::deque<SDL_Event> held_;
    std::function<void(const Event&)> modalDispatch_;  // paint and music during a box
    bool altAlone_ = false;  // Alt is down and nothing else was pressed since
    bool presentsHeld_ = false;  // a replay is drawing what the reader must not see
    static constexpr Uint32 kAltAloneMs = 250;
    Uint32 altDue_ = 0;      // when a let-go Alt alone becomes the menu key; 0: none pending
    WindowId altWindow_ = kNoWindow;
    bool pointerHeld_ = false;  // a form holds the pointer: motions on an edge are placed
};

}  // namespace

}  // namespace platform::sdl

namespace {

// The video drivers the program runs on: X11, and SDL's dummy driver, which
// draws into windows shown nowhere, for the tests and benchmarks that ask
// for it by name.
bool Serves(const char* driver) {
    return driver != nullptr && (SDL_strcasecmp(driver, "x11") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<platform::Backend> platform::CreateSdlBackend() {
    // A borderless window kept in front of a backdrop that covers the
    // screen is what X11 lets a program do and Wayland does not: SDL is
    // asked for X11 alone, with no fallback to a driver that would run the
    // game in no window at all. A user's SDL_VIDEODRIVER comes before this
    // hint in SDL, and has to name a driver that serves.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0' && !Serves(asked))
        throw platform::Error(std::string("SDL_VIDEODRIVER=") + asked +
                              " asks for another video driver; unset it or set it to x11");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A plain framebuffer: the accelerated window surface would load Mesa
    // and LLVM, ~120 MB resident for nothing we need.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click on a game window that is not focused still counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A press is not to move the pointer grab to the window with the focus:
    // a quick click on a menu item would then release on the game window.
    // The menu holds the pointer itself while it is open.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The game window must stay when the menu or a message box takes the
    // focus from it in full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing a message box that happens to be the only window is a
    // Cancel, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A story player is read, not watched: the screen saver may come on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    platform::sdl::FilterStaleWakeupsBeforeInit();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // SDL says no more than that its driver is not available.
        const char* display = SDL_getenv("DISPLAY");
        if (display == nullptr || *display == '\0') throw platform::Error("DISPLAY is not set");
        throw platform::Error(std::string("cannot open display ") + display);
    }
    if (!Serves(SDL_GetCurrentVideoDriver())) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        SDL_Quit();
        throw platform::Error("SDL started the video driver " + driver);
    }
    platform::sdl::FilterStaleWakeupsAfterInit();
    platform::sdl::TakeEndSignals();
    return std::make_unique<platform::sdl::SdlBackend>();
}
