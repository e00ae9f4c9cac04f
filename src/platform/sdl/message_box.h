#pragma once
// Our own modal message box: an always-on-top SDL window that takes the
// focus, shows Japanese whatever the locale and answers OK or Cancel.
#include <SDL.h>

#include <functional>
#include <string>

namespace platform::sdl {

struct BoxRequest {
    std::string text;  // UTF-8; "\r", "\n" or "\r\n" start a new line
    std::string caption;
    bool confirm = false;  // OK and Cancel instead of OK alone
    bool error = false;    // shows the error sign
    // The window SDL's own box is the dialog of, so that the window manager
    // puts it in front of the game's windows, which stay on top, and gives
    // it the keys; null for none.
    SDL_Window* owner = nullptr;
};

// Runs the box until it is answered; true for OK. Keys and the pads go to
// the box, whichever of the program's windows holds the focus. Every event that is
// not the box's own is handed to `other`, in order, and may run handlers
// of the program (a box of their own among them); `other` answers false to
// end the box as if it were closed, which is Cancel. Without a usable
// Japanese font it falls back to SDL's own box, owned by request.owner, and
// prints a question's text (a plain box's text is its caller's to say, as
// App::ShowMessage does); a SIGTERM or SIGINT ends that box too, and
// reaches `other` as SDL_QUIT.
bool RunMessageBox(const BoxRequest& request, const std::function<bool(const SDL_Event&)>& other);

}  // namespace platform::sdl
