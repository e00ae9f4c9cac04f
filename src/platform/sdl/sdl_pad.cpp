#include "platform/sdl/sdl_pad.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/sdl/pad_watch.h"

namespace platform::sdl {

namespace {

// A third of the stick's travel: a stick at rest, or brushed by a thumb
// on its way to a button, stays still.
constexpr int kDeadZone = 32767 / 3;
// Up and down go on while held, as the arrow keys do: first after a short
// delay, then a few times a second, a page or a menu item at a time.
constexpr Uint32 kRepeatDelayMs = 400;
constexpr Uint32 kRepeatMs = 120;

struct Pad {
    SDL_GameController* controller = nullptr;
    std::string watched;  // its device file, watched; empty for none
    bool polled = false;  // a device file the watch could not open: SDL polls for it
    bool shoulder = false;
    Key stick = Key::Other;  // the direction the stick is held in
    int x = 0, y = 0;
};

// The held direction that repeats, and by what it is held.
struct Repeat {
    SDL_TimerID timer = 0;
    SDL_JoystickID pad = -1;
    Key key = Key::Other;
    bool byStick = false;
    int generation = 0;  // a tick queued before the repeat stopped carries an older one
};

bool g_started = false;
Uint32 g_wakeEvent = 0, g_repeatEvent = 0;
std::atomic<bool> g_wakeQueued{false};
std::unique_ptr<PadWatch> g_watch;
std::map<SDL_JoystickID, Pad> g_pads;
int g_polled = 0;
Repeat g_repeat;

Key KeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Return;
        case SDL_CONTROLLER_BUTTON_B: return Key::Cancel;
        case SDL_CONTROLLER_BUTTON_X: return Key::A;
        case SDL_CONTROLLER_BUTTON_Y: return Key::PageUp;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Tab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Ctrl;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        default: return Key::Other;
    }
}

bool Repeats(Key k) { return k == Key::Up || k == Key::Down; }

// How far the stick at (x, y) leans towards direction k (SDL's y grows
// downwards).
int Towards(Key k, int x, int y) {
    switch (k) {
        case Key::Up: return -y;
        case Key::Down: return y;
        case Key::Left: return -x;
        case Key::Right: return x;
        default: return 0;
    }
}

// The direction the stick is held in: the axis it leans furthest along,
// once past the dead zone. A direction held is let go only back under half
// the dead zone, so that a stick resting at the zone's edge does not
// press again and again.
Key StickKey(Key held, int x, int y) {
    if (std::max(std::abs(x), std::abs(y)) > kDeadZone) {
        if (std::abs(y) >= std::abs(x)) return y < 0 ? Key::Up : Key::Down;
        return x < 0 ? Key::Left : Key::Right;
    }
    return Towards(held, x, y) > kDeadZone / 2 ? held : Key::Other;
}

Uint32 SDLCALL RepeatTick(Uint32 /*interval*/, void* generation) {
    SDL_Event e{};
    e.type = g_repeatEvent;
    e.user.code = Sint32(intptr_t(generation));
    SDL_PushEvent(&e);
    return kRepeatMs;
}

void StopRepeat() {
    if (g_repeat.timer != 0) SDL_RemoveTimer(g_repeat.timer);
    g_repeat.timer = 0;
    ++g_repeat.generation;
}

void StartRepeat(SDL_JoystickID pad, Key key, bool byStick) {
    StopRepeat();
    g_repeat.pad = pad;
    g_repeat.key = key;
    g_repeat.byStick = byStick;
    g_repeat.timer = SDL_AddTimer(kRepeatDelayMs, RepeatTick, reinterpret_cast<void*>(intptr_t(g_repeat.generation)));
}

// SDL looks after pads whose file the watch could not open as it would
// without us: by reading every pad every millisecond while one is there.
void CountPolled(int change) {
    g_polled += change;
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, g_polled > 0 ? "1" : "0");
}

bool AnyShoulderHeld() {
    return std::any_of(g_pads.begin(), g_pads.end(), [](const auto& p) { return p.second.shoulder; });
}

bool Press(Event& out, Key key) {
    out.kind = Event::Kind::KeyDown;
    out.key = key;
    return true;
}

bool LetGoOfCtrl(Event& out) {
    out.kind = Event::Kind::KeyUp;
    out.key = Key::Ctrl;
    return true;
}

void Open(int index) {
    SDL_GameController* controller = SDL_GameControllerOpen(index);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (g_pads.count(id) != 0) {
        SDL_GameControllerClose(controller);  // open already: only SDL's count went up
        return;
    }
    Pad pad;
    pad.controller = controller;
    const char* path = SDL_GameControllerPath(controller);
    if (SDL_JoystickIsVirtual(index)) {
        // Moved by the program itself, which calls WakePads.
    } else if (path != nullptr && g_watch != nullptr && g_watch->Watch(path)) {
        pad.watched = path;
    } else {
        pad.polled = true;
        CountPolled(+1);
    }
    g_pads[id] = pad;
    WakePads();  // what it said before the watch began
}

// A pad pulled out. What it held has been let go already: SDL sends the
// releases of a pad's held buttons before it says the pad is gone.
void Close(SDL_JoystickID id) {
    auto it = g_pads.find(id);
    if (it == g_pads.end()) return;
    if (!it->second.watched.empty() && g_watch != nullptr) g_watch->Unwatch(it->second.watched);
    if (it->second.polled) CountPolled(-1);
    SDL_GameControllerClose(it->second.controller);
    g_pads.erase(it);
    if (g_repeat.pad == id) StopRepeat();
}

bool Button(const SDL_ControllerButtonEvent& b, Event& out) {
    auto it = g_pads.find(b.which);
    if (it == g_pads.end()) return false;
    Pad& pad = it->second;
    const Key key = KeyOf(b.button);
    if (key == Key::Other) return false;
    if (b.state == SDL_PRESSED) {
        if (key == Key::Ctrl) pad.shoulder = true;
        if (Repeats(key)) StartRepeat(b.which, key, false);
        return Press(out, key);
    }
    if (g_repeat.timer != 0 && g_repeat.pad == b.which && !g_repeat.byStick && g_repeat.key == key) StopRepeat();
    if (key != Key::Ctrl || !pad.shoulder) return false;
    // Skipping goes on while any pad's shoulder is still held.
    pad.shoulder = false;
    return !AnyShoulderHeld() && LetGoOfCtrl(out);
}

bool Stick(const SDL_ControllerAxisEvent& a, Event& out) {
    auto it = g_pads.find(a.which);
    if (it == g_pads.end()) return false;
    Pad& pad = it->second;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.x = a.value;
    else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.y = a.value;
    else
        return false;
    const Key key = StickKey(pad.stick, pad.x, pad.y);
    if (key == pad.stick) return false;
    if (g_repeat.timer != 0 && g_repeat.pad == a.which && g_repeat.byStick) StopRepeat();
    pad.stick = key;
    if (key == Key::Other) return false;
    if (Repeats(key)) StartRepeat(a.which, key, true);
    return Press(out, key);
}

}  // namespace

void StartPads() {
    if (g_started) return;
    g_started = true;
    // SDL reads the pads when the watch says they have news, not every
    // millisecond (pad_watch.h). It reads them through the kernel's
    // drivers, which report a change once, not through their raw HID
    // reports, which many pads send many times a second while nothing
    // moves. It learns of pads plugged in from the same folder the watch
    // watches, not from udev, whose word may come after the watch's.
    // A user's setting of any of the three comes first.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint("SDL_JOYSTICK_DISABLE_UDEV", "1");
    g_wakeEvent = SDL_RegisterEvents(2);
    if (g_wakeEvent == Uint32(-1)) return;
    g_repeatEvent = g_wakeEvent + 1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        g_wakeEvent = g_repeatEvent = 0;
        return;
    }
    g_watch = std::make_unique<PadWatch>(&WakePads);
}

void StopPads() {
    if (!g_started) return;
    g_started = false;
    StopRepeat();
    g_watch.reset();  // no wake comes after this
    for (auto& [id, pad] : g_pads) SDL_GameControllerClose(pad.controller);
    g_pads.clear();
    g_polled = 0;
    if (g_wakeEvent != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_wakeEvent = g_repeatEvent = 0;
    g_wakeQueued = false;
}

bool IsPadEvent(const SDL_Event& e) {
    if (g_wakeEvent == 0) return false;
    // SDL's joystick and game-controller events share one block of types.
    return (e.type >= SDL_JOYAXISMOTION && e.type < SDL_FINGERDOWN) || e.type == g_wakeEvent || e.type == g_repeatEvent;
}

bool TranslatePad(const SDL_Event& e, Event& out) {
    out = Event{};
    if (g_wakeEvent == 0) return false;
    if (e.type == g_wakeEvent) {
        // Cleared first: news that comes while SDL reads queues another wake.
        g_wakeQueued = false;
        SDL_GameControllerUpdate();
        return false;
    }
    if (e.type == g_repeatEvent)
        return g_repeat.timer != 0 && e.user.code == g_repeat.generation && Press(out, g_repeat.key);
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return false;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return Button(e.cbutton, out);
        case SDL_CONTROLLERAXISMOTION: return Stick(e.caxis, out);
        default: return false;  // the joystick events the controller events come from
    }
}

void WakePads() {
    if (g_wakeEvent == 0 || g_wakeQueued.exchange(true)) return;
    SDL_Event e{};
    e.type = g_wakeEvent;
    SDL_PushEvent(&e);
}

int PadsOpen() { return int(g_pads.size()); }

}  // namespace platform::sdl
