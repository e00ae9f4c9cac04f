#pragma once
// Game pads, through SDL's game-controller layer, which knows the common
// pads by itself. A pad is one more source of the events the keys already
// send: each button becomes its keyboard twin's press, so that it reaches
// the same handlers and does there what that key does, whatever is open.
//
//   A           Return   go on at a mark; choose in a menu; OK in a box
//   B           Cancel   hide or show the text window; cancel a menu or a
//                        box; close the look-back view
//   X           A        auto on and off
//   Y           PageUp   look back at a click wait, and page back
//   Start       Escape   the menu
//   Back        Tab      skip on and off
//   right shoulder       Ctrl, pressed and let go: skip while it is held
//   D-pad, left stick    Up, Down, Left, Right; up and down repeat while held
//
// Pads come and go while the program runs. None wakes the program while
// nothing is touched (platform/sdl/pad_watch.h).
#include <SDL.h>

#include "platform/backend.h"

namespace platform::sdl {

// Opens SDL's game-controller layer; the pads plugged in are opened as
// their events come, like the ones plugged in later. Once only; without
// the layer (SDL cannot start it) pads do nothing.
void StartPads();
// Closes the pads and ends the watch, before SDL ends.
void StopPads();

// An event of the pads: a button, an axis, a pad plugged in or pulled out,
// or one of the pads' own (see WakePads).
bool IsPadEvent(const SDL_Event& e);
// Takes one such event; true when it means a key pressed or let go for
// the game, given in `out` (kind and key; the caller names the window).
bool TranslatePad(const SDL_Event& e, Event& out);

// Asks for the pads to be read soon, as the watch does when a pad has
// something new. SDL's virtual pads, which have no device to watch, are
// read when this is called.
void WakePads();

// Pads open now.
int PadsOpen();

}  // namespace platform::sdl
