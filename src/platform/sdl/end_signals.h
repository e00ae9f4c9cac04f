#pragma once
// The ways the program can be told to end from outside. SDL turns SIGTERM
// and SIGINT into the quit request; a closed terminal (SIGHUP) and the
// terminal's quit key (SIGQUIT) are asked the same, so that they too end
// through the program's own close, which gives the display back. Nothing
// the program could do in a handler would help after a crash: it leaves
// no core file either, as a reader's data folder, the usual working
// folder, keeps nothing of the program's but the save.
namespace platform::sdl {

// After SDL_Init, whose handlers the two signals are passed on to. A signal
// ignored at start (nohup) stays ignored.
void TakeEndSignals();

}  // namespace platform::sdl
