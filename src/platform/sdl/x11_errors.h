#pragma once
// SDL ends a blocking wait on X11 by sending a message to one of the
// program's windows over a second X connection, even while that window is
// about to be destroyed (a message box being answered, the program ending).
// When the destruction reaches the X server first, the server answers
// BadWindow, and Xlib's default handler ends the whole process. These
// filters drop exactly that error and pass every other one on.
namespace platform::sdl {

// Before SDL_Init: SDL keeps this as the handler it restores on SDL_Quit,
// when the last of those messages may still be answered.
void FilterStaleWakeupsBeforeInit();
// After SDL_Init: in front of SDL's own handler while the program runs.
void FilterStaleWakeupsAfterInit();

}  // namespace platform::sdl
