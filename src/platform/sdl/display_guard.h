#pragma once
// The display's keeper for the endings no handler sees: SIGKILL, a crash,
// the X connection cut (xkill). Before the display first leaves the
// desktop's mode, the program starts kanarie_guard, which lies beside it:
// a small process with an X connection of its own that notes the screen's
// RandR configuration as it is, then waits on a socket from the program.
// It is told when the program's mode is on and when the display has been
// given back. When the socket closes (the program ended, however) while
// the program's mode is on and still shows, it puts the noted
// configuration back; then, whatever it found, it exits.
//
// One guard a run, started on the first switch and kept until the program
// ends; a program that never switches starts none.
#include <sys/types.h>

namespace platform::sdl {

// Starts the guard unless it runs already; waits (at most two seconds)
// until it has noted the configuration. When it cannot run the reason is
// printed once on standard error, and the program goes on without it.
void StartDisplayGuard();
// The program's mode is on: the guard notes what the screen shows now.
void GuardModeSet();
// The display is given back: the guard has nothing to do.
void GuardModeGivenBack();
// The guard's process, 0 if none: it is no child of a message box.
pid_t DisplayGuardProcess();
// The end of the socket: the guard exits (the program's end does the same).
void EndDisplayGuard();

}  // namespace platform::sdl
