#pragma once
// Resuming at a click wait by replay: the story runs from its first step as
// it always does, with every wait passing at once and nothing shown or
// heard, up to the click wait asked for. There the screen shows what the
// canvases hold, which is what a reader who read up to there sees, and
// the last piece of music asked for starts. Typing keeps the reader's pace
// piece by piece (only without its waits): the shadows of neighbouring
// glyphs overlap, and the pixels must come out as they would.
#include <string>

namespace Replay {

// A story is being replayed.
bool Active();

// Replays up to click wait `target` (from 1), from construction until
// that wait or until it goes out of scope, whichever comes first: an error
// or a stop on the way cannot leave the screen held.
class Run {
public:
    explicit Run(int target);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

// At the story's click wait `wait`: true when the replay passes it at once;
// at its target the replay ends there and the wait is the reader's.
bool PassClickWait(int wait);

// A piece of music asked for while replaying is kept, not opened: true
// then. The last one starts once, where the replay ends.
bool KeepMusic(const std::string& name);

}  // namespace Replay
