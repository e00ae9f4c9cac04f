#pragma once
// Work the program starts ahead of need, on threads of its own: the text
// window's face and the synthesizer with its SoundFont. Nothing on the
// title screen waits for either, and on a machine with few cores either
// of them slows the main thread and the X server while they put the
// title on screen (they share the process's memory map, its loader and
// the cores). So the threads are started early but hold back until the
// first frame has been presented, and then run at the lowest priority.

namespace platform {

// Called first thing on such a thread: waits until ReleaseAheadWork has
// been called, then lowers the thread's priority, so that it takes only
// the time the main thread and the X server leave over. Once the main
// thread waits for its result, nothing competes with it and it runs at
// full speed.
void HoldBackUntilReleased();

// Lets the work ahead begin: called when the first frame has been
// presented, and by whoever is about to wait for a result of that work
// (a message box wanting the font before any frame, the music opened
// earlier than usual), so that nothing waits for a thread that waits.
void ReleaseAheadWork();

// Called once the work ahead has been taken: the pages the helper threads
// touched in heaps of their own and then freed (about a megabyte of
// lookups) go back to the system. The threads keep heaps of their own
// because one heap shared with the main thread made it queue behind them
// for every allocation.
void ReleaseWhatAheadWorkFreed();

}  // namespace platform
