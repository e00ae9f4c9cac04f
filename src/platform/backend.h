#pragma once
// The one seam between the game and the machine. Everything the game asks
// of the outside world (time, events, windows, message boxes, display
// modes, music) goes through a Backend; the SDL backend is the real
// program, the headless backend runs the same code on a virtual clock for
// tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

using WindowId = int;
constexpr WindowId kNoWindow = 0;

enum class MouseButton { Left, Right, Middle };

// The keys the program and its menu act on; every other key is Other. Alt
// comes when it is let go without another key pressed meanwhile, as the
// key that opens a desktop menu. Ctrl comes pressed and let go (KeyDown and
// KeyUp), since it counts while it is held; no other key comes let go.
// Cancel is a pad's B, which no single key stands for: it hides and shows
// the text window as H does, and cancels where Escape would (an open menu,
// a box) and closes the look-back view.
enum class Key {
    Other, Return, KeypadEnter, Space, Escape, Up, Down, Left, Right, F10, Alt, H,
    PageUp, PageDown, Tab, A, Ctrl, Cancel,
};

struct Event {
    enum class Kind {
        Paint,        // part of the window must be drawn again
        MouseMove,    // x, y in the window's client area
        MouseDown,    // button, x, y
        MouseUp,      // button, x, y
        KeyDown,      // key, to the window that has the keyboard
        KeyUp,        // key (Ctrl only) let go
        MouseWheel,   // wheel: notches, positive away from the reader; x, y as MouseMove
        MenuCommand,  // command: the id of the chosen menu item
        Close,        // the user closed the window
        Quit,         // the quit request; never dispatched to a window
        MusicNotify,  // the music device finished or interrupted a play
    };
    Kind kind = Kind::Paint;
    WindowId window = kNoWindow;
    int x = 0, y = 0;
    MouseButton button = MouseButton::Left;
    Key key = Key::Other;
    int command = 0;
    int wheel = 0;
};

struct WindowDesc {
    std::string title;
    int left = 0, top = 0, width = 0, height = 0;
    bool borderless = true;
    bool topMost = false;
    // A menu bar or drop-down: over every other window while shown, outside
    // the window manager's care (no frame, no focus, no taskbar entry).
    bool popup = false;
    bool visible = true;
    Color background = clBlack;  // what the canvas holds before anything is drawn
    // The window only ever shows its background colour. A backend may then
    // paint it some cheaper way and keep an empty canvas for it.
    bool solid = false;
};

struct DisplayMode {
    int width = 0, height = 0, depth = 0, refresh = 0;
    bool operator==(const DisplayMode&) const = default;
};

enum class MessageKind { Information, Error };

class MidiDevice;  // platform/midi.h

class Backend {
public:
    virtual ~Backend() = default;

    // --- time ---------------------------------------------------------
    // The millisecond tick; wraps after 2^32 ms.
    virtual uint32_t Ticks() = 0;
    // Sleeps without taking any event until Ticks() has gone ms past what
    // it read at the call; what was drawn is shown first.
    virtual void Sleep(uint32_t ms) = 0;

    // --- events -------------------------------------------------------
    // Blocks until an event is waiting or Ticks() has gone timeoutMs past
    // what it read at the call (negative: no limit); true when one is
    // waiting. What was drawn is shown first.
    virtual bool WaitEvent(int timeoutMs) = 0;
    // Takes the next waiting event, without blocking.
    virtual bool PollEvent(Event& e) = 0;
    // Queues the quit request behind what is already waiting.
    virtual void PostQuit() = 0;
    // Drops the mouse moves, presses, releases and wheel turns waiting for
    // one window.
    virtual void PurgeMouse(WindowId w) = 0;
    // Whether a form holds the pointer (App::SetCapture): a menu with a
    // drop-down open, which reads every motion against the edges of its
    // windows. A backend whose window system reports a motion beyond a
    // window as one on its edge then gives the pointer's real place, which
    // may cost a round trip to the window system for each such motion;
    // otherwise, and for presses and releases always, events keep the
    // place they were reported at.
    virtual void HoldPointer(bool held) { (void)held; }
    // Shows every canvas changed since it was last shown.
    virtual void Present() = 0;
    // While held, nothing drawn reaches the screen: Present and every call
    // that presents on its way (Sleep, WaitEvent, the boxes) leave the
    // canvases unshown. Letting go shows nothing by itself; the next
    // Present shows what the canvases then hold.
    virtual void HoldPresents(bool hold) = 0;

    // --- windows ------------------------------------------------------
    virtual WindowId CreateWindow(const WindowDesc& desc) = 0;
    virtual void DestroyWindow(WindowId w) = 0;
    virtual void ShowWindow(WindowId w, bool visible) = 0;
    virtual bool WindowVisible(WindowId w) = 0;
    // Brings a window in front of the others (of its layer).
    virtual void RaiseWindow(WindowId w) = 0;
    // Position of the window's client area on the screen.
    virtual void MoveWindow(WindowId w, int left, int top) = 0;
    virtual void WindowPosition(WindowId w, int& left, int& top) = 0;
    // Changing the size gives the canvas that size.
    virtual void ResizeWindow(WindowId w, int width, int height) = 0;
    // The window's client area, drawn on directly by the game.
    virtual Surface& Canvas(WindowId w) = 0;
    // The canvas takes the pixels of `picture`, which has its size and
    // depth, as they are, and `picture` is left empty: what drawing it
    // would show, without the copy, and without the new pages a canvas not
    // made yet would be given only to be overwritten. False, and nothing
    // done, where the sizes or depths differ or the backend cannot.
    virtual bool AdoptCanvas(WindowId w, Surface& picture) {
        (void)w;
        (void)picture;
        return false;
    }

    // --- dialogs ------------------------------------------------------
    // A modal box with one OK button; a '\r' in the text starts a new line.
    // Texts are UTF-8.
    virtual void MessageBox(const std::string& text, const std::string& caption,
                            MessageKind kind) = 0;
    // A modal OK/Cancel box: OK is the default (Return), Cancel is what
    // Escape or closing the box chooses. True for OK.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    // Either box ends as if closed (Cancel) when the quit request comes,
    // from the desktop (a logout, SIGTERM) or from the program; a box asked
    // for while the request waits ends at once. The request stays waiting for the
    // program's own loop.
    //
    // While a box is up the program's windows take no mouse or keys, but
    // they go on painting and the music goes on notifying: the box hands
    // those events to `dispatch` (the application's handlers) as they come.
    // Without a dispatcher they wait for the box to close, as the rest does.
    virtual void SetModalDispatch(std::function<void(const Event&)> dispatch) { (void)dispatch; }

    // --- display ------------------------------------------------------
    // The primary display's size and bits per pixel (16, 24 or 32).
    virtual DisplayMode CurrentDisplay() = 0;
    // The display modes on offer, index 0 upwards; false past the last.
    virtual bool EnumDisplayMode(int index, DisplayMode& mode) = 0;
    // Switches the display; true on success.
    virtual bool SetDisplayMode(const DisplayMode& mode) = 0;
    // Takes the game out of full screen whatever mode was asked for: the
    // display gets the mode it had before the program first switched it,
    // as far as the system can set it. For when no listed mode serves.
    virtual void LeaveFullScreen() = 0;
    // Height of a one-line menu bar in pixels.
    virtual int MenuBarHeight() = 0;

    // --- music --------------------------------------------------------
    // The MIDI sequencer; it posts Event::Kind::MusicNotify to the window
    // a play names.
    virtual MidiDevice& Midi() = 0;
};

// The backend the program runs on; set once before any module starts.
Backend& Sys();
void SetSys(Backend* backend);

}  // namespace platform
