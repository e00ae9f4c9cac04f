#pragma once
// The reader's place: which click wait of the story they are at, counted
// from 1 at the story's first. It is the whole of what a save or a resume
// needs, since the story runs the same way every time (shell/replay.h). The
// player notes it by itself at every click wait in a small file of its own,
// $XDG_STATE_HOME/kanarie/place, so that it outlives any ending of the
// program, and takes it away when the story reaches its end.
#include <string>

namespace Place {

// The click wait the running story has reached; 0 before its first.
extern int Reached;

void StartUp();
void ShutDown();

// A story starts: it has reached no click wait yet.
void StoryStarts();
// The story has come to its next click wait: counted, and kept as the
// save record's progress. Answers its number.
int Reach();
// Noted in the file; a file that cannot be written is said once on stderr.
void Note(int wait);
// The story has reached its end: no place is kept.
void Clear();
// The place kept in the file (1 to the story's last click wait), or 0.
int Kept();

// A place as the file holds it, and back; 0 for anything else.
std::string Format(int wait);
int Parse(const std::string& text);

}  // namespace Place
