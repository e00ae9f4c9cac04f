#pragma once
// Work the program does ahead of need, on threads of its own: looking up
// the text window's face and making the synthesizer with its SoundFont.
// Nothing on the title screen waits for either, and on a machine with few
// cores either of them slows the main thread and the X server while they
// put the title on screen: even threads that only wait cost the process
// its single-threaded fast paths, and working ones share its memory map,
// its loader and the cores. So the work is asked for early and begins
// once the first frame has been presented, at the lowest priority.
#include <functional>
#include <future>
#include <memory>

namespace platform {

namespace ahead {
void Add(std::function<void()> job);
}  // namespace ahead

// `work` runs on a thread of its own once ReleaseAheadWork has been
// called; the future answers its result.
template <class Result>
std::future<Result> DoAhead(std::function<Result()> work) {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    ahead::Add([task] { (*task)(); });
    return result;
}

// Starts the work asked for so far (and any asked for later at once):
// called when the first frame has been presented, and by whoever is about
// to wait for a result (a message box wanting the font before any frame,
// the program ending early), so that nothing waits for work not begun.
void ReleaseAheadWork();

// Whether ReleaseAheadWork has been called: work asked for and not wanted
// any more need not be started just to be thrown away.
bool AheadWorkReleased();

// Waits for every thread started; work never started is dropped. Called
// as the program ends, and again, harmlessly, at its exit.
void FinishAheadWork();

// Called once the work ahead has been taken: the pages the helper threads
// touched in heaps of their own and then freed (about a megabyte of
// lookups) go back to the system. The threads keep heaps of their own
// because one heap shared with the main thread made it queue behind them
// for every allocation.
void ReleaseWhatAheadWorkFreed();

}  // namespace platform
