#pragma once
// The display's keeper for the endings no handler sees: SIGKILL, a crash,
// the X connection cut (xkill). Before the display first leaves the
// desktop's mode, the program starts display_guard, which lies beside it:
// a small process with an X connection of its own that waits on a socket
// from the program. Before each switch it is told the size the display
// switches to, and notes the screen's RandR configuration as it is then;
// it is told when the display has been given back. When the socket closes
// (the program ended, however) while it is armed, and the screen shows the
// switch, whole or part of the way, it puts the noted configuration back;
// then, whatever it found, it exits.
//
// One guard a run, started on the first switch and kept until the program
// ends; a program that never switches starts none.
#include <sys/types.h>

namespace platform::sdl {

// The display is about to switch to width x height: starts the guard
// unless it runs already, and waits (at most two seconds) until it has
// noted what the screen shows now, the configuration it gives back. Called
// before the switch, so that a program killed inside it leaves the display
// to the guard too. When the guard cannot run the reason is printed once
// on standard error, and the program goes on without it.
void ArmDisplayGuard(int width, int height);
// The display is given back: the guard has nothing to do.
void GuardModeGivenBack();
// The guard's process, 0 if none: it is no child of a message box.
pid_t DisplayGuardProcess();
// The end of the socket: the guard exits (the program's end does the same).
void EndDisplayGuard();

}  // namespace platform::sdl
