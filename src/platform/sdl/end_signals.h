#pragma once
// The ways the program can be told to end from outside. SDL turns SIGTERM
// and SIGINT into the quit request; a closed terminal (SIGHUP) and the
// terminal's quit key (SIGQUIT) are asked the same, so that they too end
// through the program's own close, which gives the display back, and
// leave no core file. Nothing the program could do in a handler would help
// after a crash; its core file goes where the system's policy sends it.
namespace platform::sdl {

// After SDL_Init, whose handlers the two signals are passed on to. A signal
// ignored at start (nohup) stays ignored.
void TakeEndSignals();

}  // namespace platform::sdl
