#pragma once
// Work the program starts ahead of need, on threads of its own, while the
// main thread opens the display and puts the title on screen.

namespace platform {

// Called first thing on such a thread: it runs at the lowest priority, so
// that on a machine with few cores it takes only the time the main thread
// and the X server leave over. Once the main thread waits for its result,
// nothing competes with it and it runs at full speed.
void GiveWayToTheMainThread();

// Called once the work done ahead has been taken: the pages the helper
// threads touched in heaps of their own and then freed (about a megabyte
// of lookups) go back to the system. The threads keep heaps of their own
// because one heap shared with the main thread made it queue for every
// allocation behind them while it opened the display.
void ReleaseWhatAheadWorkFreed();

}  // namespace platform
